/*
 * Extends the text list element with optional per-column check boxes and icons drawn before the
 * text. GetColumnParts splits each padded column into check box, icon and text rectangles using
 * the owner's list info. HitTest and DrawItemText both use it, so the areas that take clicks match
 * the areas that are drawn. A button press takes focus, toggles a check box under the pointer and
 * sends "list_check_click" before the base text handling runs; a double click sends
 * "list_item_dbclick" with the column.
 */
#include "controls/CListImageTextElementUI.h"

#include <algorithm>
#include <cwchar>

#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Space between a check box, an icon and the text.
const int kPartGap = 2;

// A part of the given size at `left` in the padded column, centred
// vertically and cut to the column.
RECT PlacePart(const RECT& padded, int left, SIZE size) {
  // Example: padded top 10, bottom 40 and a 16-high part give top (40 - 16 - 10) / 2 + 10 = 17 and
  // bottom 33; a part wider than the remaining room is cut at padded.right.
  RECT part;
  part.left = left;
  part.right = std::min<LONG>(left + size.cx, padded.right);
  part.top = (padded.bottom - size.cy - padded.top) / 2 + padded.top;
  part.bottom = std::min<LONG>(part.top + size.cy, padded.bottom);
  return part;
}

}  // namespace

CListImageTextElementUI::CListImageTextElementUI() {}

const wchar_t* CListImageTextElementUI::GetClass() const { return L"ListImageTextElementUI"; }

LPVOID CListImageTextElementUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ListImageTextElement") == 0) return static_cast<CListImageTextElementUI*>(this);
  return CListTextElementUI::GetInterface(name);
}

int CListImageTextElementUI::GetOwnerColumnCount() const {
  return m_item.owner ? m_item.owner->GetListInfo()->columnCount : 0;
}

bool CListImageTextElementUI::SetIcon(int column, const wchar_t* normal, const wchar_t* selected) {
  // Icons are bounded by kMaxListColumns, not by the owner's column count; a column out of range
  // returns false before anything changes.
  if (!m_normalIcons.Set(column, normal, kMaxListColumns)) return false;
  m_selectedIcons.Set(column, selected, kMaxListColumns);
  InvalidateItem();
  return true;
}

bool CListImageTextElementUI::SetCheckBox(int column, bool hasCheckBox) {
  if (!m_hasCheckBox.Set(column, hasCheckBox, kMaxListColumns)) return false;
  InvalidateItem();
  return true;
}

bool CListImageTextElementUI::SetCheckImages(int column, const wchar_t* unchecked, const wchar_t* checked) {
  if (!m_uncheckedImages.Set(column, unchecked, kMaxListColumns)) return false;
  m_checkedImages.Set(column, checked, kMaxListColumns);
  InvalidateItem();
  return true;
}

bool CListImageTextElementUI::SetChecked(int column, bool checked) {
  // Unlike the other setters, which accept any column below kMaxListColumns, this one is bounded
  // by the owner's present column count.
  if (!m_checked.Set(column, checked, GetOwnerColumnCount())) return false;
  InvalidateItem();
  return true;
}

CListImageTextElementUI::TColumnParts CListImageTextElementUI::GetColumnParts(int column, const RECT& rect) const {
  TColumnParts parts = {};
  // Without an owner or with a column outside 0..kMaxListColumns - 1, every part stays empty.
  if (m_item.owner == nullptr || column < 0 || column >= kMaxListColumns) return parts;
  const tagTListInfo& info = *m_item.owner->GetListInfo();
  RECT whole = {info.columns[column].left, rect.top, info.columns[column].right, rect.bottom};
  RECT padded = GetPaddedColumnRect(info, column, rect);
  // A column whose padding leaves no room gives all-empty parts, so HitTest never finds it and
  // only its column line is drawn.
  if (padded.right <= padded.left || padded.bottom <= padded.top) return parts;
  parts.column = whole;
  int left = padded.left;
  if (HasCheckBox(column)) {
    parts.checkBox = PlacePart(padded, left, info.checkImageSize);
    // Each part starts kPartGap past the end of the previous one; for example, padded left 10 and
    // a 16-wide check box put the icon at 28.
    left = parts.checkBox.right + kPartGap;
  }
  if (HasIcon(column)) {
    parts.icon = PlacePart(padded, left, info.iconImageSize);
    left = parts.icon.right + kPartGap;
  }
  parts.text = padded;
  // The text never starts past the column's right edge, so an over-full column leaves an empty
  // text rectangle.
  parts.text.left = std::min<LONG>(left, padded.right);
  return parts;
}

int CListImageTextElementUI::HitTest(POINT point, UINT* flags) const {
  if (flags) *flags = 0;
  int count = GetOwnerColumnCount();
  for (int i = 0; i < count; ++i) {
    // Hit tests use the item's own rectangle, the same rectangle that DoPaint passes to
    // DrawItemText.
    TColumnParts parts = GetColumnParts(i, m_itemRect);
    if (!::PtInRect(&parts.column, point)) continue;
    // Returns the first column that holds the point; the check-box flag is set only inside that
    // column's check-box rectangle, which is empty when the column has no check box.
    if (flags) *flags = kHitColumn | (::PtInRect(&parts.checkBox, point) ? kHitCheckBox : 0);
    return i;
  }
  return -1;
}

void CListImageTextElementUI::DoEvent(TEventRecord& event) {
  if (ForwardWhenMouseDisabled(event)) return;
  if (event.type == kEventDoubleClick && IsEnabled()) {
    int column = HitTest(event.mousePoint, nullptr);
    InvalidateItem();
    // The column is -1 when the double click missed every column, and a double click never reaches
    // the base text handling.
    SurvivesNotify(L"list_item_dbclick", static_cast<WPARAM>(m_item.index), column);
    return;
  }
  if (event.type == kEventButtonDown) {
    // Focus changes and the check's notification reach the application,
    // which may remove the item.
    CControlWatch watch(this);
    SetFocus();
    if (watch.Gone()) return;
    UINT flags = 0;
    // A disabled item still takes focus but hits no column, so its check boxes cannot be toggled.
    int column = IsEnabled() ? HitTest(event.mousePoint, &flags) : -1;
    if (column >= 0 && (flags & kHitCheckBox) && HasCheckBox(column)) {
      m_checked.Set(column, !IsChecked(column), GetOwnerColumnCount());
      InvalidateItem();
      // When SurvivesNotify returns false, it stops without the base handler; otherwise the press
      // goes on to the selection handling.
      if (!SurvivesNotify(L"list_check_click", static_cast<WPARAM>(m_item.index), column)) return;
    }
  }
  CListTextElementUI::DoEvent(event);
}

void CListImageTextElementUI::DrawPartImage(HDC hdc, const RECT& rect, const wchar_t* image) {
  if (image == nullptr || image[0] == 0 || ::IsRectEmpty(&rect)) return;
  // m_paintRect holds the part of the item that DoPaint is painting, and images are drawn against
  // it.
  CRenderKit::DrawImageString(hdc, m_manager, rect, m_paintRect, image);
}

void CListImageTextElementUI::DrawItemText(HDC hdc, const RECT& rect) {
  // The link count is cleared because this element draws HTML without collecting links, which
  // keeps the base element's link cursor and link clicks off.
  m_linkCount = 0;
  if (m_item.owner == nullptr || m_manager == nullptr) return;
  const tagTListInfo& info = *m_item.owner->GetListInfo();
  DWORD color = GetItemTextColor(info);
  UINT style = info.textStyle | DT_SINGLELINE;
  for (int i = 0; i < info.columnCount; ++i) {
    TColumnParts parts = GetColumnParts(i, rect);
    if (HasCheckBox(i)) {
      DrawPartImage(hdc, parts.checkBox, IsChecked(i) ? m_checkedImages.Get(i) : m_uncheckedImages.Get(i));
    }
    // While the item is selected, only the selected icon is used, with no fallback to the normal
    // icon.
    DrawPartImage(hdc, parts.icon, m_item.selected ? m_selectedIcons.Get(i) : m_normalIcons.Get(i));
    const wchar_t* text = GetColumnText(i);
    if (text && text[0] && !::IsRectEmpty(&parts.text)) {
      if (info.showHtml) {
        int links = 0;
        CRenderKit::DrawHtmlText(hdc, m_manager, parts.text, text, color, nullptr, nullptr, links, style);
      } else {
        CRenderKit::DrawText(hdc, m_manager, parts.text, text, color, info.font, style);
      }
    }
    DrawColumnLine(hdc, info, i, rect);
  }
}

}  // namespace Zorvik
