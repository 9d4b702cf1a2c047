#include "core/CHorizontalLayoutUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "core/CScrollBarUI.h"

namespace Zorvik {

CHorizontalLayoutUI::CHorizontalLayoutUI() : CStackLayoutUI(false) {}

const wchar_t* CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

LPVOID CHorizontalLayoutUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"HorizontalLayout") == 0) return static_cast<CHorizontalLayoutUI*>(this);
  return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rect) {
  // The OnSize handlers of the layout and of its children may remove or
  // delete it, or end the form.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (watch.Gone()) return;
  RECT inner = {m_itemRect.left + m_inset.left, m_itemRect.top + m_inset.top, m_itemRect.right - m_inset.right,
                m_itemRect.bottom - m_inset.bottom};
  if (m_items.IsEmpty()) {
    LayoutScrollBars(inner, 0, 0);
    return;
  }
  inner = GetInnerRect();
  SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
  if (IsHorizontalBarShown()) available.cx += m_horizontalScrollBar->GetScrollRange();

  int placed = 0;
  int share = MeasureShare(available, &placed);

  // The vertical bar's position does not move a row of children.
  int x = inner.left - (IsHorizontalBarShown() ? m_horizontalScrollBar->GetScrollPos() : 0);
  int remaining = available.cx;
  int needed = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      if (watch.Gone()) return;
      continue;
    }
    RECT padding = child->GetPadding();
    remaining -= padding.left;
    SIZE size = child->EstimateSize(SIZE{remaining, available.cy});
    if (size.cx == 0) size.cx = share;
    size.cx = ClampWidth(child, size.cx);
    size.cy = child->GetFixedHeight();
    if (size.cy == 0) size.cy = std::max<int>(0, static_cast<int>(inner.bottom - inner.top - padding.top - padding.bottom));
    size.cy = ClampHeight(child, size.cy);
    RECT pos = {x + padding.left, inner.top + padding.top, x + padding.left + size.cx,
                inner.top + padding.top + size.cy};
    child->SetPos(pos);
    if (watch.Gone()) return;
    x += padding.left + size.cx + padding.right + m_childPadding;
    needed += padding.left + size.cx + padding.right;
    remaining -= size.cx + m_childPadding + padding.right;
  }
  needed += (placed - 1) * m_childPadding;

  // Children laid out for the other state of the bar would overlap it or
  // leave a gap: lay them out once more for the bar as it now is.
  if (FitHorizontalBar(inner, needed) && !m_relayingOut) {
    m_relayingOut = true;
    SetPos(m_itemRect);
    if (watch.Exists()) m_relayingOut = false;
    return;
  }
  LayoutScrollBars(inner, needed, 0);
}

void CHorizontalLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"sepwidth") == 0) {
    SetSepWidth(ReadIntValue(value));
  } else {
    CStackLayoutUI::SetAttribute(name, value);
  }
}

}  // namespace Zorvik
