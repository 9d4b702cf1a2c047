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
  // Code reaches the items through the list's GetList(): what it removes
  // here goes through the list's own removal (RemoveAt too), which keeps
  // the selection, the items' owner and a tree's nodes sound.
  bool Remove(CControlUI* control) override;
  void RemoveAll() override;

 protected:
  // Every item spans the row; fixed widths do not count.
  int GetChildWidth(CControlUI* child, int rowWidth, const RECT& padding) const override;

 private:
  friend class CListUI;

  // The width the header's columns need, 0 without header items.
  int GetHeaderWidth() const;
  // The container's own removals, for the list.
  bool RemoveItem(CControlUI* control);
  void RemoveItems();

  CListUI* m_owner;
};

}  // namespace Zorvik
