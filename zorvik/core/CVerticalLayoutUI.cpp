/*
 * Lays out a vertical stack. SetPos sets the layout's own rectangle and then, if the layout still
 * exists, calls StackChildren for the inner rectangle. StackChildren places the visible children
 * one below another and sizes the bars for their total height. A child with no estimated height
 * gets the share from MeasureShare. Widths come from GetChildWidth, which subclasses may override.
 * Floating children are placed apart and take no room in the stack.
 */
#include "core/CVerticalLayoutUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "core/CScrollBarUI.h"

namespace Zorvik {

CVerticalLayoutUI::CVerticalLayoutUI() : CStackLayoutUI(true) {}

const wchar_t* CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

LPVOID CVerticalLayoutUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"VerticalLayout") == 0) return static_cast<CVerticalLayoutUI*>(this);
  return CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rect) {
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (!watch.Gone()) StackChildren(GetInnerRect());
}

int CVerticalLayoutUI::GetChildWidth(CControlUI* child, int rowWidth, const RECT& padding) const {
  int width = child->GetFixedWidth();
  // A child of fixed width 0 fills the row less its horizontal padding, never below 0.
  if (width == 0) width = std::max<int>(0, static_cast<int>(rowWidth - padding.left - padding.right));
  return ClampWidth(child, width);
}

void CVerticalLayoutUI::StackChildren(RECT inner, int minRowWidth) {
  if (m_items.IsEmpty()) {
    LayoutScrollBars(inner, 0, 0);
    return;
  }
  SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
  if (IsHorizontalBarShown()) available.cx += m_horizontalScrollBar->GetScrollRange();
  // The default INT_MIN keeps the content width.
  int rowWidth = std::max<int>(available.cx, minRowWidth);

  int placed = 0;
  // placed is passed to MeasureShare and gives the number of gaps counted below.
  int share = MeasureShare(available, &placed);

  int x = inner.left - (IsHorizontalBarShown() ? m_horizontalScrollBar->GetScrollPos() : 0);
  int y = inner.top - (IsVerticalBarShown() ? m_verticalScrollBar->GetScrollPos() : 0);
  // remaining is the height still free. Each child's padding, height and gap reduce it, and it is
  // offered to the next child's estimate.
  int remaining = available.cy;
  int needed = 0;
  // The children's OnSize handlers may remove or delete the layout, or end
  // the form.
  CControlWatch watch(this);
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      if (watch.Gone()) return;
      continue;
    }
    RECT padding = child->GetPadding();
    remaining -= padding.top;
    SIZE size = child->EstimateSize(SIZE{available.cx, remaining});
    // An estimate of 0 takes the share.
    if (size.cy == 0) size.cy = share;
    size.cy = ClampHeight(child, size.cy);
    size.cx = GetChildWidth(child, rowWidth, padding);
    RECT pos = {x + padding.left, y + padding.top, x + padding.left + size.cx, y + padding.top + size.cy};
    child->SetPos(pos);
    if (watch.Gone()) return;
    // Example: top padding 2, height 20, bottom padding 3 and child padding 4 move y by 29.
    y += padding.top + size.cy + padding.bottom + m_childPadding;
    needed += padding.top + size.cy + padding.bottom;
    remaining -= size.cy + m_childPadding + padding.bottom;
  }
  // Gaps count only between children: 3 placed children add 2 child paddings, without the trailing
  // gap that y took.
  needed += (placed - 1) * m_childPadding;
  LayoutScrollBars(inner, 0, needed);
}

void CVerticalLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"sepheight") == 0) {
    // Any other name is handled by the stack layout.
    SetSepHeight(ReadIntValue(value));
  } else {
    CStackLayoutUI::SetAttribute(name, value);
  }
}

}  // namespace Zorvik
