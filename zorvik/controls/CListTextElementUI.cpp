/*
 * Shows a list item as one text per column, taken from the list's text callback when there is one
 * and from the element's own column texts otherwise. In HTML mode, each paint collects link
 * rectangles and texts into a fixed set of slots shared by all columns, and LinkAt, GetLinkRect,
 * the cursor flag and the mouse handler all work from what the last paint stored. Presses select
 * through the owning list under its single or multiple selection rules, and releases send "link"
 * or "itemclick".
 */
#include "controls/CListTextElementUI.h"

#include <cwchar>

#include "controls/ListItemPainting.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

CListTextElementUI::CListTextElementUI() {}

const wchar_t* CListTextElementUI::GetClass() const { return L"ListTextElementUI"; }

LPVOID CListTextElementUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ListTextElement") == 0) return static_cast<CListTextElementUI*>(this);
  return CListLabelElementUI::GetInterface(name);
}

UINT CListTextElementUI::GetControlFlags() const {
  // The Return flag is always set, while the cursor flag depends on links found by the last paint,
  // so it stays off until the item has been painted.
  return kFlagWantReturn | (IsEnabled() && m_linkCount > 0 ? kFlagSetCursor : 0);
}

// The list drives the selection of text elements; selecting one does not
// call back into it.
bool CListTextElementUI::Select(bool select) {
  if (!IsEnabled()) return false;
  if (select != m_item.selected) {
    m_item.selected = select;
    InvalidateItem();
  }
  return true;
}

// Selecting a text element does not reach its owner, so "selected" asks the
// owner instead: an item marked selected that its list does not count as
// selected would stay marked through every later selection.
void CListTextElementUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"selected") == 0 && m_item.owner) {
    m_item.owner->SelectItem(m_item.index, false);
    return;
  }
  CListLabelElementUI::SetAttribute(name, value);
}

const wchar_t* CListTextElementUI::GetText(int column) const { return m_columnTexts.Get(column); }

bool CListTextElementUI::SetText(int column, const wchar_t* text) {
  // Texts accept any column below kMaxListColumns; a column out of range returns false without
  // repainting.
  if (!m_columnTexts.Set(column, text, kMaxListColumns)) return false;
  InvalidateItem();
  return true;
}

RECT CListTextElementUI::GetLinkRect(int index) const {
  RECT none = {0, 0, 0, 0};
  // Only slots filled by the last paint count; any other index gives an empty rectangle.
  return index >= 0 && index < m_linkCount ? m_linkRects[index] : none;
}

int CListTextElementUI::LinkAt(POINT point) const {
  for (int i = 0; i < m_linkCount; ++i) {
    if (::PtInRect(&m_linkRects[i], point)) return i;
  }
  return -1;
}

void CListTextElementUI::SelectByPress(const TEventRecord& event) {
  if (!IsEnabled() || m_item.listOwner == nullptr) return;
  // In single selection, a press on an item that is already selected changes nothing.
  if (m_item.listOwner->IsSingleSelect()) {
    if (!m_item.selected) m_item.listOwner->SelectItem(m_item.index, false);
    return;
  }
  // With Control held, a press toggles this item within the multiple selection.
  if (event.keyState & kKeyStateControl) {
    if (m_item.selected) {
      m_item.listOwner->UnSelectItem(m_item.index);
    } else {
      m_item.listOwner->SelectMultiItem(m_item.index, false);
    }
    return;
  }
  // Without Control, the press calls SelectItem unless this item is already the only one selected.
  bool onlySelected = m_item.selected && m_item.listOwner->GetSelectItemCount() == 1;
  if (!onlySelected) m_item.listOwner->SelectItem(m_item.index, false);
}

bool CListTextElementUI::HandleTextMouse(TEventRecord& event) {
  int link = LinkAt(event.mousePoint);
  switch (event.type) {
    case kEventMouseMove:
      // Repaints only when the pointer moves onto a different link or off one.
      if (link != m_hoveredLink) {
        m_hoveredLink = link;
        InvalidateItem();
      }
      return true;
    case kEventMouseLeave:
      if (m_hoveredLink != -1) {
        m_hoveredLink = -1;
        InvalidateItem();
      }
      return false;  // the label clears the hot state
    case kEventButtonDown:
    case kEventRightButtonDown: {
      // The list's "itemselect" may take the item away.
      CControlWatch watch(this);
      SelectByPress(event);
      if (watch.Gone()) return true;
      InvalidateItem();
      // After selection, the press is also passed to the owner's DoEvent.
      if (m_item.owner) m_item.owner->DoEvent(event);
      return true;
    }
    case kEventButtonUp:
      // A disabled item sends neither notification.
      if (!IsEnabled()) return true;
      if (link >= 0) {
        SurvivesNotify(L"link", static_cast<WPARAM>(link));
      } else {
        SurvivesNotify(L"itemclick");
      }
      return true;
    case kEventSetCursor:
      // Outside links, the event falls through to the label's handler.
      if (link < 0) return false;
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return true;
    default:
      return false;
  }
}

void CListTextElementUI::DoEvent(TEventRecord& event) {
  if (ForwardWhenMouseDisabled(event)) return;
  if (HandleTextMouse(event)) return;
  CListLabelElementUI::DoEvent(event);
}

SIZE CListTextElementUI::EstimateSize(SIZE) {
  SIZE size = {m_fixedWidth, m_fixedHeight};
  // No text is measured: the width is only the fixed width, since the columns come from the owner.
  if (size.cy == 0 && m_item.owner) size.cy = EstimateItemHeight(*m_item.owner->GetListInfo());
  return size;
}

const wchar_t* CListTextElementUI::GetColumnText(int column) {
  IListTextCallbackUI* callback = m_item.listOwner ? m_item.listOwner->GetTextCallback() : nullptr;
  // When a callback is present, it supplies every column's text and the element's own texts are
  // not read.
  return callback ? callback->GetItemText(this, m_item.index, column) : GetText(column);
}

RECT CListTextElementUI::GetPaddedColumnRect(const tagTListInfo& info, int column, const RECT& rect) const {
  RECT padded = {info.columns[column].left + info.textPadding.left, rect.top + info.textPadding.top,
                 info.columns[column].right - info.textPadding.right, rect.bottom - info.textPadding.bottom};
  return padded;
}

void CListTextElementUI::DrawColumnLine(HDC hdc, const tagTListInfo& info, int column, const RECT& rect) {
  // No line is drawn after the last column, with line colour 0, or when vertical lines are off.
  // The line sits on the column's last pixel; for example, a column ending at 200 draws at x 199.
  if (column >= info.columnCount - 1 || info.lineColor == 0 || !info.showVLine) return;
  int x = info.columns[column].right - 1;
  DrawListItemLine(*this, hdc, info, x, rect.top, x, rect.bottom);
}

void CListTextElementUI::DrawItemText(HDC hdc, const RECT& rect) {
  if (m_item.owner == nullptr || m_manager == nullptr) return;
  const tagTListInfo& info = *m_item.owner->GetListInfo();
  DWORD color = GetItemTextColor(info);
  UINT style = info.textStyle | DT_SINGLELINE;
  m_linkCount = 0;
  for (int i = 0; i < info.columnCount; ++i) {
    RECT textRect = GetPaddedColumnRect(info, i, rect);
    const wchar_t* text = GetColumnText(i);
    if (text == nullptr) text = L"";
    if (info.showHtml) {
      // Links of all columns share the item's slots, first come first kept.
      int free = kMaxLinks - m_linkCount;
      RECT* rects = free > 0 ? &m_linkRects[m_linkCount] : nullptr;
      CWideString* texts = free > 0 ? &m_linkTexts[m_linkCount] : nullptr;
      CRenderKit::DrawHtmlText(hdc, m_manager, textRect, text, color, rects, texts, free, style);
      m_linkCount += free;
    } else {
      CRenderKit::DrawText(hdc, m_manager, textRect, text, color, info.font, style);
    }
    DrawColumnLine(hdc, info, i, rect);
  }
  // Slots past the new count are cleared of rectangles and texts left from an earlier paint.
  for (int i = m_linkCount; i < kMaxLinks; ++i) {
    ::SetRectEmpty(&m_linkRects[i]);
    m_linkTexts[i].Empty();
  }
}

}  // namespace Zorvik
