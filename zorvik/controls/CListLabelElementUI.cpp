/*
 * Paints a list item as a background plus one text and estimates its size from the owner's list
 * info. The height comes from the item font and text padding; when no width is fixed, the width
 * comes from measuring the text on one line. Mouse handling goes first to the shared item helper,
 * m_item.HandleMouse, and then to the base element.
 */
#include "controls/CListLabelElementUI.h"

#include <cwchar>

#include "controls/ListItemPainting.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Room around an item's text when its height is not fixed.
const int kItemTextAir = 8;

}  // namespace

CListLabelElementUI::CListLabelElementUI() {}

const wchar_t* CListLabelElementUI::GetClass() const { return L"ListLabelElementUI"; }

LPVOID CListLabelElementUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ListLabelElement") == 0) return static_cast<CListLabelElementUI*>(this);
  return CListElementUI::GetInterface(name);
}

void CListLabelElementUI::DoEvent(TEventRecord& event) {
  if (ForwardWhenMouseDisabled(event)) return;
  if (m_item.HandleMouse(*this, *this, event)) return;
  CListElementUI::DoEvent(event);
}

int CListLabelElementUI::EstimateItemHeight(const tagTListInfo& info) const {
  int height = m_manager ? m_manager->GetFontInfo(info.font)->metrics.tmHeight : 0;
  // Example: a 16-pixel font with top and bottom padding of 2 gives 16 + 4 + 8 = 28.
  return height + info.textPadding.top + info.textPadding.bottom + kItemTextAir;
}

DWORD CListLabelElementUI::GetItemTextColor(const tagTListInfo& info) const {
  return ListItemTextColor(info, IsHot(), m_item.selected, IsEnabled());
}

SIZE CListLabelElementUI::EstimateSize(SIZE) {
  SIZE size = {0, 0};
  if (m_item.owner == nullptr) return size;
  const tagTListInfo& info = *m_item.owner->GetListInfo();
  size.cy = m_fixedHeight > 0 ? m_fixedHeight : EstimateItemHeight(info);
  size.cx = m_fixedWidth;
  if (size.cx == 0 && m_manager) {
    // A wide scratch rectangle lets DT_CALCRECT measure the text on one line, and the horizontal
    // alignment bits are cleared for the measurement.
    RECT measured = {0, 0, 9999, size.cy};
    UINT style = (info.textStyle & ~(DT_CENTER | DT_RIGHT)) | DT_SINGLELINE | DT_CALCRECT;
    if (info.showHtml) {
      int links = 0;
      CRenderKit::DrawHtmlText(m_manager->GetWindowDC(), m_manager, measured, m_text.GetData(), 0, nullptr, nullptr,
                               links, style);
    } else {
      CRenderKit::DrawText(m_manager->GetWindowDC(), m_manager, measured, m_text.GetData(), 0, info.font, style);
    }
    // Example: text measuring 60 with left and right padding of 2 gives 64.
    size.cx = measured.right - measured.left + info.textPadding.left + info.textPadding.right;
  }
  return size;
}

void CListLabelElementUI::DoPaint(HDC hdc, const RECT& paint) {
  // Stores the visible part of the item in m_paintRect for later image drawing, and skips painting
  // when the item lies outside the paint area.
  if (!::IntersectRect(&m_paintRect, &paint, &m_itemRect)) return;
  DrawItemBk(hdc, m_itemRect);
  DrawItemText(hdc, m_itemRect);
}

void CListLabelElementUI::DrawItemText(HDC hdc, const RECT& rect) {
  if (m_item.owner == nullptr) return;
  const tagTListInfo& info = *m_item.owner->GetListInfo();
  DrawListItemText(*this, hdc, rect, info, GetItemTextColor(info));
}

}  // namespace Zorvik
