#include "controls/CListBodyUI.h"

#include <algorithm>

#include "controls/CListHeaderUI.h"
#include "controls/CListUI.h"
#include "core/CScrollBarUI.h"

namespace Zorvik {

CListBodyUI::CListBodyUI(CListUI* owner) : m_owner(owner) {}

int CListBodyUI::GetHeaderWidth() const {
  CListHeaderUI* header = m_owner ? m_owner->GetHeader() : nullptr;
  if (header == nullptr || header->GetCount() == 0) return 0;
  SIZE available = {0, 0};
  return std::max<int>(0, header->EstimateSize(available).cx);
}

// The vertical stacking of a vertical layout, with the header's width as the
// content width.
void CListBodyUI::SetPos(RECT rect) {
  CControlUI::SetPos(rect);
  RECT inner = GetInnerRect();
  int headerWidth = GetHeaderWidth();
  FitHorizontalBar(inner, headerWidth);
  if (m_items.IsEmpty()) {
    LayoutScrollBars(inner, 0, 0);
    return;
  }
  SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
  if (IsHorizontalBarShown()) available.cx += m_horizontalScrollBar->GetScrollRange();
  int itemWidth = std::max<int>(available.cx, headerWidth);

  int placed = 0;
  int share = MeasureShare(available, &placed);

  int x = inner.left - (IsHorizontalBarShown() ? m_horizontalScrollBar->GetScrollPos() : 0);
  int y = inner.top - (IsVerticalBarShown() ? m_verticalScrollBar->GetScrollPos() : 0);
  int remaining = available.cy;
  int needed = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      continue;
    }
    RECT padding = child->GetPadding();
    remaining -= padding.top;
    SIZE size = child->EstimateSize(SIZE{available.cx, remaining});
    if (size.cy == 0) size.cy = share;
    size.cy = ClampHeight(child, size.cy);
    size.cx = ClampWidth(child, std::max<int>(0, itemWidth - padding.left - padding.right));
    RECT pos = {x + padding.left, y + padding.top, x + padding.left + size.cx, y + padding.top + size.cy};
    child->SetPos(pos);
    y += padding.top + size.cy + padding.bottom + m_childPadding;
    needed += padding.top + size.cy + padding.bottom;
    remaining -= size.cy + m_childPadding + padding.bottom;
  }
  needed += (placed - 1) * m_childPadding;
  LayoutScrollBars(inner, 0, needed);
}

// The header moves first: container items line their children up with the
// header's columns when they are moved.
void CListBodyUI::SetScrollPos(SIZE pos) {
  int dx = 0;
  int dy = 0;
  MoveScrollBars(pos, &dx, &dy);
  if (dx != 0 && m_owner) m_owner->ScrollHeaderBy(dx);
  if (dx == 0 && dy == 0) return;
  MoveChildrenBy(dx, dy);
}

void CListBodyUI::DoEvent(TEventRecord& event) {
  if (m_owner) {
    m_owner->DoEvent(event);
  } else {
    CVerticalLayoutUI::DoEvent(event);
  }
}

}  // namespace Zorvik
