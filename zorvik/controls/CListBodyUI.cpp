#include "controls/CListBodyUI.h"

#include <algorithm>

#include "controls/CListHeaderUI.h"
#include "controls/CListUI.h"

namespace Zorvik {

CListBodyUI::CListBodyUI(CListUI* owner) : m_owner(owner) {}

int CListBodyUI::GetHeaderWidth() const {
  CListHeaderUI* header = m_owner ? m_owner->GetHeader() : nullptr;
  if (header == nullptr || header->GetCount() == 0) return 0;
  SIZE available = {0, 0};
  return std::max<int>(0, header->EstimateSize(available).cx);
}

// The header's width decides the horizontal bar before the items are
// stacked under what the bar leaves, in rows at least as wide as the
// header.
void CListBodyUI::SetPos(RECT rect) {
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (watch.Gone()) return;
  RECT inner = GetInnerRect();
  int headerWidth = GetHeaderWidth();
  FitHorizontalBar(inner, headerWidth);
  StackChildren(inner, headerWidth);
}

int CListBodyUI::GetChildWidth(CControlUI* child, int rowWidth, const RECT& padding) const {
  return ClampWidth(child, std::max<int>(0, rowWidth - padding.left - padding.right));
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

bool CListBodyUI::Remove(CControlUI* control) {
  if (m_owner == nullptr) return RemoveItem(control);
  return GetItemIndex(control) >= 0 && m_owner->Remove(control);
}

void CListBodyUI::RemoveAll() {
  if (m_owner == nullptr) {
    RemoveItems();
  } else {
    m_owner->RemoveAll();
  }
}

bool CListBodyUI::RemoveItem(CControlUI* control) { return CVerticalLayoutUI::Remove(control); }
void CListBodyUI::RemoveItems() { CVerticalLayoutUI::RemoveAll(); }

void CListBodyUI::DoEvent(TEventRecord& event) {
  if (m_owner) {
    m_owner->DoEvent(event);
  } else {
    CVerticalLayoutUI::DoEvent(event);
  }
}

}  // namespace Zorvik
