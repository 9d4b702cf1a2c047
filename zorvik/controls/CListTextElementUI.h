#pragma once

#include "controls/CListLabelElementUI.h"
#include "controls/ListColumnValues.h"

namespace Zorvik {

// A list item with one text per header column, from its own column texts or
// from the list's text callback. With the owner's "itemshowhtml" the texts
// may hold links (at most 8 per item); a release on one sends "link". A
// press selects through the list, with Ctrl adding to or taking from a
// multiple selection.
//
// Threads: the UI thread.
class CListTextElementUI : public CListLabelElementUI {
 public:
  static constexpr int kMaxLinks = 8;

  CListTextElementUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;
  bool Select(bool select = true) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  SIZE EstimateSize(SIZE available) override;
  void DrawItemText(HDC hdc, const RECT& rect) override;

  using CListLabelElementUI::GetText;
  using CListLabelElementUI::SetText;
  // A column's own text; null when it has none.
  const wchar_t* GetText(int column) const;
  // Columns 0..31; the item is repainted.
  bool SetText(int column, const wchar_t* text);

  int GetLinkCount() const { return m_linkCount; }
  RECT GetLinkRect(int index) const;

 protected:
  // The column's text as painted: the list's callback's, else its own.
  const wchar_t* GetColumnText(int column);
  // The column's rectangle in the item's rows less the owner's text padding.
  RECT GetPaddedColumnRect(const tagTListInfo& info, int column, const RECT& rect) const;
  // The line between a column and the next, when the owner draws them.
  void DrawColumnLine(HDC hdc, const tagTListInfo& info, int column, const RECT& rect);
  int LinkAt(POINT point) const;
  // Selection by a press, as the list's selection mode has it.
  void SelectByPress(const TEventRecord& event);
  bool HandleTextMouse(TEventRecord& event);

  int m_linkCount = 0;
  RECT m_linkRects[kMaxLinks] = {};
  CWideString m_linkTexts[kMaxLinks];
  int m_hoveredLink = -1;
  CColumnTexts m_columnTexts;
};

}  // namespace Zorvik
