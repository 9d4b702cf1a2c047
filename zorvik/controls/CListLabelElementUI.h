#pragma once

#include "controls/CListElementUI.h"

namespace Zorvik {

// A list item that shows one text across its whole width, in the owner's
// item font, colours and alignment. A press selects it, a release sends
// "itemclick".
//
// Threads: the UI thread.
class CListLabelElementUI : public CListElementUI {
 public:
  CListLabelElementUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void DoEvent(TEventRecord& event) override;
  SIZE EstimateSize(SIZE available) override;
  void DoPaint(HDC hdc, const RECT& paint) override;
  void DrawItemText(HDC hdc, const RECT& rect) override;

 protected:
  // The owner's item font height plus the text padding and some air.
  int EstimateItemHeight(const tagTListInfo& info) const;
  // The text colour of the item's present state.
  DWORD GetItemTextColor(const tagTListInfo& info) const;
};

}  // namespace Zorvik
