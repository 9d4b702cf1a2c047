/*
 * Turns the stacking container into a resizable pane whose separator strip can be dragged, and
 * works out how much room each unsized child gets. A button-down inside the strip starts a drag,
 * copying the item rectangle into `m_newPos`. Each mouse move then goes to `OnDragMove`, which
 * changes `m_newPos` and the fixed size. Release copies `m_newPos` back into the item rectangle
 * and asks the parent to lay out again. Outside immediate mode the layout is registered for
 * post-paint while dragging, so `DoPostPaint` can draw the strip at its pending place.
 */
#include "core/CStackLayoutUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "base/CRectangle.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

const UINT kSepDragging = 0x40;
const DWORD kDragStripColor = 0xAA000000;

}  // namespace

CStackLayoutUI::CStackLayoutUI(bool vertical) : m_vertical(vertical) {}

UINT CStackLayoutUI::GetControlFlags() const { return IsEnabled() && m_sepSize != 0 ? kFlagSetCursor : 0; }

bool CStackLayoutUI::IsDragging() const { return (m_sepState & kSepDragging) != 0; }

void CStackLayoutUI::SetSepImmMode(bool immediate) {
  if (m_sepImmediate == immediate) return;
  // Button-up only unregisters when not immediate, so switching to immediate mid-drag must
  // unregister here or the registration would stay.
  if (IsDragging() && !m_sepImmediate && m_manager) m_manager->RemovePostPaint(this);
  m_sepImmediate = immediate;
}

RECT CStackLayoutUI::GetSepRect(bool useNew) const {
  RECT strip = useNew && IsDragging() ? m_newPos : m_itemRect;
  LONG& nearEdge = m_vertical ? strip.top : strip.left;
  LONG& farEdge = m_vertical ? strip.bottom : strip.right;
  // A separator wider than the layout is the whole layout.
  if (m_sepSize >= 0) {
    if (nearEdge < farEdge - m_sepSize) nearEdge = farEdge - m_sepSize;
  } else {
    if (nearEdge - m_sepSize < farEdge) farEdge = nearEdge - m_sepSize;
  }
  return strip;
}

// Example: 300 available, one child sized 100, one unsized, no padding, gap 10: fixed total 110,
// share 190.
int CStackLayoutUI::MeasureShare(SIZE available, int* placed) {
  int adjustables = 0;
  int fixedTotal = 0;
  *placed = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    if (!child->IsVisible() || child->IsFloat()) continue;
    SIZE size = child->EstimateSize(available);
    int along = m_vertical ? size.cy : size.cx;
    // An unsized child counts as adjustable and adds only its padding to the fixed total.
    if (along == 0) {
      ++adjustables;
    } else {
      along = m_vertical ? ClampHeight(child, along) : ClampWidth(child, along);
    }
    RECT padding = child->GetPadding();
    fixedTotal += along + (m_vertical ? padding.top + padding.bottom : padding.left + padding.right);
    ++*placed;
  }
  fixedTotal += (*placed - 1) * m_childPadding;
  if (adjustables == 0) return 0;
  return std::max<int>(0, ((m_vertical ? available.cy : available.cx) - fixedTotal) / adjustables);
}

void CStackLayoutUI::DoEvent(TEventRecord& event) {
  if (m_sepSize == 0) {
    CContainerUI::DoEvent(event);
    return;
  }
  POINT point = event.mousePoint;
  RECT strip = GetSepRect(false);
  switch (event.type) {
    case kEventButtonDown:
      // The click is consumed here, so children under the strip never see it.
      if (!IsEnabled() || !::PtInRect(&strip, point)) break;
      m_sepState |= kSepDragging;
      m_lastMouse = point;
      m_newPos = m_itemRect;
      if (!m_sepImmediate && m_manager) m_manager->AddPostPaint(this);
      return;
    case kEventButtonUp:
      if (!IsDragging()) break;
      m_sepState &= ~kSepDragging;
      m_itemRect = m_newPos;
      if (!m_sepImmediate && m_manager) m_manager->RemovePostPaint(this);
      MarkParentLayoutDirty();
      return;
    case kEventMouseMove:
      if (!IsDragging()) break;
      OnDragMove(point);
      return;
    case kEventSetCursor:
      if (!IsEnabled() || !::PtInRect(&strip, point)) break;
      ::SetCursor(::LoadCursor(nullptr, m_vertical ? IDC_SIZENS : IDC_SIZEWE));
      return;
  }
  CContainerUI::DoEvent(event);
}

// Moves the dragged edge with the mouse, within the layout's minimum and
// maximum size. The pointer must have passed the edge before the edge moves.
void CStackLayoutUI::OnDragMove(POINT point) {
  int along = m_vertical ? point.y : point.x;
  int delta = along - (m_vertical ? m_lastMouse.y : m_lastMouse.x);
  // The last mouse point moves on even when the move below is dropped, so the motion made before
  // the pointer passes the edge is never applied.
  m_lastMouse = point;
  RECT moved = m_newPos;
  LONG& movedStart = m_vertical ? moved.top : moved.left;
  LONG& movedEnd = m_vertical ? moved.bottom : moved.right;
  int newStart = m_vertical ? m_newPos.top : m_newPos.left;
  int newEnd = m_vertical ? m_newPos.bottom : m_newPos.right;
  int newSize = newEnd - newStart;
  int minSize = m_vertical ? m_minHeight : m_minWidth;
  int maxSize = m_vertical ? m_maxHeight : m_maxWidth;
  if (m_sepSize >= 0) {
    // With a positive size, growing waits until the pointer is at least the strip's width past the
    // far edge, and shrinking waits until it is back before that edge.
    if (delta > 0 && along < newEnd + m_sepSize) return;
    if (delta < 0 && along > newEnd) return;
    movedEnd += delta;
    if (movedEnd - movedStart <= minSize) {
      // At or below the minimum already, the move is dropped; otherwise the edge snaps to exactly
      // the minimum. The maximum works the same way.
      if (newSize <= minSize) return;
      movedEnd = movedStart + minSize;
    }
    if (movedEnd - movedStart >= maxSize) {
      if (newSize >= maxSize) return;
      movedEnd = movedStart + maxSize;
    }
  } else {
    if (delta > 0 && along < newStart) return;
    if (delta < 0 && along > newStart + m_sepSize) return;
    movedStart += delta;
    if (movedEnd - movedStart <= minSize) {
      if (newSize <= minSize) return;
      movedStart = movedEnd - minSize;
    }
    if (movedEnd - movedStart >= maxSize) {
      if (newSize >= maxSize) return;
      movedStart = movedEnd - maxSize;
    }
  }
  // Taken before `m_newPos` changes, so the strip's old place is repainted too.
  CRectangle repaint(GetSepRect(true));
  m_newPos = moved;
  // Stored directly: the parent lays the pane out on release (or below).
  (m_vertical ? m_fixedHeight : m_fixedWidth) = movedEnd - movedStart;
  // The item rectangle stays as it was until release, so its strip is invalidated along with the
  // strip's old and new drag places.
  if (!m_sepImmediate) {
    repaint.Join(GetSepRect(true));
    repaint.Join(GetSepRect(false));
    if (m_manager) m_manager->Invalidate(repaint);
    return;
  }
  m_itemRect = moved;
  MarkParentLayoutDirty();
}

void CStackLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  // A null value is read as an empty one.
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"sepimm") == 0) {
    SetSepImmMode(ReadBoolValue(value));
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void CStackLayoutUI::DoPostPaint(HDC hdc, const RECT& paint) {
  if (IsDragging() && !m_sepImmediate) CRenderKit::DrawColor(hdc, GetSepRect(true), kDragStripColor);
}

}  // namespace Zorvik
