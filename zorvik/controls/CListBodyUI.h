#pragma once

#include "core/CVerticalLayoutUI.h"

namespace Zorvik {

class CListUI;

// The scrolling part of a list that holds its items. Items are at least as
// wide as the header wants to be, and the horizontal bar scrolls the header
// with the items. Its events go to the list.
//
// Threads: the UI thread.
class CListBodyUI : public CVerticalLayoutUI {
 public:
  explicit CListBodyUI(CListUI* owner);

  void SetPos(RECT rect) override;
  void SetScrollPos(SIZE pos) override;
  void DoEvent(TEventRecord& event) override;

 protected:
  // Every item spans the row; fixed widths do not count.
  int GetChildWidth(CControlUI* child, int rowWidth, const RECT& padding) const override;

 private:
  // The width the header's columns need, 0 without header items.
  int GetHeaderWidth() const;

  CListUI* m_owner;
};

}  // namespace Zorvik
