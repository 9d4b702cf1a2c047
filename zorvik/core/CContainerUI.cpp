/*
 * Keeps an ordered list of child controls and up to two scroll bars, and passes the container's
 * manager, visibility, enabled state, position and paint on to them. Children come in through
 * InsertChild and JoinChild, which refuse null, cycles and controls another container lists. They
 * leave through Remove, RemoveAll or the destructor by way of DestroyChild, which deletes, queues
 * or detaches them according to the auto and delayed flags. Scrolling moves the bars first and
 * then offsets the non-float children by the change the bars actually took. Handlers run during
 * many of these steps may delete the container, so those loops hold a CControlWatch and stop once
 * it reports the container gone.
 */
#include "core/CContainerUI.h"

#include <cstdlib>

#include "base/AttributeValues.h"
#include "core/CPaintClip.h"
#include "core/CScrollBarUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// Wheel directions as the manager reports them in the event's wParam.
const int kWheelAway = 0;
const int kWheelTowards = 1;
// Pixels per line when no scroll step is set. Vertically the default font's height is added, so a
// 16-pixel font gives 24-pixel lines; horizontally it stays 8.
const int kDefaultLineStep = 8;

// IntersectRect reports an empty overlap as failure, so two rectangles that only touch along an
// edge do not meet.
bool Meets(const RECT& a, const RECT& b) {
  RECT overlap;
  return ::IntersectRect(&overlap, &a, &b) != FALSE;
}

// The keys a scrolling container answers, on either axis.
struct TScrollKey {
  WCHAR key;
  void (CContainerUI::*vertical)();
  void (CContainerUI::*horizontal)();
};
// DoEvent walks this table in order and takes the first entry whose key matches. It calls the
// vertical member while the vertical bar can scroll, and the horizontal member otherwise. Left and
// right arrows are absent, so those keys fall through to the base handling.
const TScrollKey kScrollKeys[] = {
    {VK_PRIOR, &CContainerUI::PageUp, &CContainerUI::PageLeft},
    {VK_NEXT, &CContainerUI::PageDown, &CContainerUI::PageRight},
    {VK_END, &CContainerUI::ScrollToBottom, &CContainerUI::ScrollToRight},
    {VK_HOME, &CContainerUI::ScrollToTop, &CContainerUI::ScrollToLeft},
    {VK_UP, &CContainerUI::LineUp, &CContainerUI::LineLeft},
    {VK_DOWN, &CContainerUI::LineDown, &CContainerUI::LineRight},
};

}  // namespace

CContainerUI::CContainerUI() {}

CContainerUI::~CContainerUI() {
  // Children go at once: the manager's queue would outlive their parent.
  // They leave the list first, like the bars their pointers, so that a
  // child's OnDestroy handler asking its parent finds nothing deleted.
  m_delayedDestroy = false;
  // With the flag off, DestroyChild deletes each child itself when auto-destroy is on, and
  // detaches it otherwise; nothing is handed to the manager's queue.
  CPointerArray children(m_items);
  m_items.Empty();
  for (int i = 0; i < children.GetSize(); ++i) DestroyChild(static_cast<CControlUI*>(children[i]));
  CScrollBarUI* vertical = m_verticalScrollBar;
  CScrollBarUI* horizontal = m_horizontalScrollBar;
  m_verticalScrollBar = nullptr;
  m_horizontalScrollBar = nullptr;
  delete vertical;
  delete horizontal;
}

const wchar_t* CContainerUI::GetClass() const { return L"ContainerUI"; }

// "IContainer" gives the interface pointer and "Container" the class pointer; any other name goes
// to the base, and a null name gives null before any comparison.
LPVOID CContainerUI::GetInterface(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  if (wcscmp(name, L"IContainer") == 0) return static_cast<IContainerUI*>(this);
  if (wcscmp(name, L"Container") == 0) return static_cast<CContainerUI*>(this);
  return CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int index) const { return static_cast<CControlUI*>(m_items.GetAt(index)); }

// Null gives -1 without searching the list.
int CContainerUI::GetItemIndex(CControlUI* control) const { return control ? m_items.Find(control) : -1; }

// Moves a listed child to another place in the list. The range check uses the size before removal,
// so a last place stays valid: for [A,B,C], moving A to 2 removes it to give [B,C] and then
// inserts it to give [B,C,A].
bool CContainerUI::SetItemIndex(CControlUI* control, int index) {
  int current = GetItemIndex(control);
  if (current < 0) return false;
  // An index past the end would drop the child from the list while it
  // stays owned by no one.
  if (index < 0 || index >= m_items.GetSize()) return false;
  MarkLayoutDirty();
  m_items.Remove(current);
  return m_items.InsertAt(index, control);
}

int CContainerUI::GetCount() const { return m_items.GetSize(); }

// Add and AddAt both go through InsertChild, so each applies the same adoption checks; AddAt's
// index is checked in JoinChild.
bool CContainerUI::Add(CControlUI* control) { return InsertChild(control, m_items.GetSize()); }

bool CContainerUI::AddAt(CControlUI* control, int index) { return InsertChild(control, index); }

// The container's checks run first, and the child's own CanJoin can still refuse the container.
bool CContainerUI::CanAdopt(CControlUI* control) const {
  return CanAdoptWithItsHolder(control) && control->CanJoin(this);
}

// Refuses null, this container or any of its ancestors (the walk goes up from this), and a control
// already held elsewhere.
bool CContainerUI::CanAdoptWithItsHolder(CControlUI* control) const {
  if (control == nullptr) return false;
  // A container inside itself would be walked, laid out and deleted for
  // ever.
  for (const CControlUI* ancestor = this; ancestor; ancestor = ancestor->GetParent()) {
    if (ancestor == control) return false;
  }
  return !IsHeldElsewhere(control);
}

// Judged by the holder's list: the builder and the list controls give a
// control its parent before they add it.
bool CContainerUI::IsHeldElsewhere(CControlUI* control) {
  CWindowManagerUI* manager = control->GetManager();
  // The window's root counts as held even though no container lists it.
  if (manager && manager->GetRoot() == control) return true;
  CControlUI* parent = control->GetParent();
  if (parent == nullptr) return false;
  // A parent that is no container, or one whose list lacks the control, leaves the control free to
  // be adopted.
  IContainerUI* holder = static_cast<IContainerUI*>(parent->GetInterface(L"IContainer"));
  return holder != nullptr && holder->GetItemIndex(control) >= 0;
}

bool CContainerUI::InsertChild(CControlUI* control, int index) {
  if (!CanAdopt(control)) return false;
  return JoinChild(control, index);
}

// Appends without the adoption checks, so a control listed in another container can be shown here
// too; only null is refused.
bool CContainerUI::ShowHeldChild(CControlUI* control) {
  if (control == nullptr) return false;
  return JoinChild(control, m_items.GetSize());
}

bool CContainerUI::JoinChild(CControlUI* control, int index) {
  // Checked first so that a refused child is left exactly as it came.
  if (index < 0 || index > m_items.GetSize()) return false;
  // With a manager, the control and its subtree are handed to it with this container as parent.
  if (m_manager) {
    m_manager->InitControls(control, this);
  } else {
    // Outside a window the parent still counts: it is how a later Add
    // finds the control held and the container's ancestors.
    control->SetManager(control->GetManager(), this, false);
  }
  if (IsVisible()) {
    // A control kept from a hidden container comes with its parent hidden.
    if (!control->IsVisible()) control->SetParentVisible(true);
    MarkLayoutDirty();
  } else {
    // A hidden container only tells the child that its parent is hidden; no layout is marked,
    // since nothing of the child shows.
    control->SetParentVisible(false);
  }
  return m_items.InsertAt(index, control);
}

// A null or unlisted control gives false and is left alone. Otherwise the list drops the child
// before DestroyChild runs, so the child's teardown no longer finds itself here.
bool CContainerUI::Remove(CControlUI* control) {
  int index = GetItemIndex(control);
  if (index < 0) return false;
  MarkLayoutDirty();
  m_items.Remove(index);
  DestroyChild(control);
  return true;
}

bool CContainerUI::RemoveAt(int index) { return Remove(GetItemAt(index)); }

void CContainerUI::RemoveAll() {
  // Detached from the list first: a child's destructor must not find
  // itself or its siblings here.
  CPointerArray children(m_items);
  m_items.Empty();
  for (int i = 0; i < children.GetSize(); ++i) DestroyChild(static_cast<CControlUI*>(children[i]));
  MarkLayoutDirty();
}

// Three outcomes: without auto-destroy the child is detached and stays alive for its keeper; with
// delayed destroy and a manager it is queued; otherwise it is deleted at once. A container without
// a manager therefore deletes at once even when delayed destroy is set.
void CContainerUI::DestroyChild(CControlUI* child) {
  if (child == nullptr) return;
  if (!m_autoDestroy) {
    DetachChild(child);
    return;
  }
  if (m_delayedDestroy && m_manager) {
    m_manager->AddDelayedCleanup(child);
  } else {
    delete child;
  }
}

// A child the caller keeps leaves the window with its subtree, so that it
// can be kept past the window's end or added to another one.
void CContainerUI::DetachChild(CControlUI* child) {
  // Another container that shows the child (a combo box's drop-down) has
  // it in hand: that one lets go of it.
  if (child->GetParent() != this && child->GetParent() != nullptr) return;
  // Without a manager, SetManager with null manager and null parent clears the subtree's manager
  // and parent directly.
  if (m_manager) {
    m_manager->DetachControls(child);
  } else {
    child->SetManager(nullptr, nullptr, false);
  }
}

// Children and bars are given the manager before the container itself, each with this container as
// parent, including the bars, which CreateScrollBar left without one.
void CContainerUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  for (int i = 0; i < m_items.GetSize(); ++i) ChildAt(i)->SetManager(manager, this, init);
  if (m_verticalScrollBar) m_verticalScrollBar->SetManager(manager, this, init);
  if (m_horizontalScrollBar) m_horizontalScrollBar->SetManager(manager, this, init);
  CControlUI::SetManager(manager, parent, init);
}

void CContainerUI::SetPos(RECT rect) {
  // The OnSize handlers of the container and of its children may remove
  // or delete it, or end the form.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (watch.Gone() || m_items.IsEmpty()) return;
  // Unlike GetInnerRect, the bars are not subtracted here, and each non-float child gets the whole
  // inner rectangle. For an item rectangle of 0,0,200,100 with an inset of 5 on every side, every
  // child is placed at 5,5,195,95.
  RECT inner = m_itemRect;
  inner.left += m_inset.left;
  inner.top += m_inset.top;
  inner.right -= m_inset.right;
  inner.bottom -= m_inset.bottom;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    // Hidden children keep whatever rectangle they had.
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
    } else {
      child->SetPos(inner);
    }
    if (watch.Gone()) return;
  }
}

// An unchanged flag returns before anything runs. After the base call, each child's parent flag
// takes the container's IsVisible, read again for each child.
void CContainerUI::SetVisible(bool visible) {
  if (m_visible == visible) return;
  CControlWatch watch(this);
  CControlUI::SetVisible(visible);
  if (!watch.Gone()) PassToChildren(&CControlUI::SetParentVisible, &CControlUI::IsVisible);
}

// No early return: the parent flag is always passed on to the children, even when unchanged.
void CContainerUI::SetParentVisible(bool visible) {
  CControlWatch watch(this);
  CControlUI::SetParentVisible(visible);
  if (!watch.Gone()) PassToChildren(&CControlUI::SetParentVisible, &CControlUI::IsVisible);
}

// The flag is set directly, without the base setter. The repaint happens only when every child was
// told and the container still exists.
void CContainerUI::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (PassToChildren(&CControlUI::SetEnabled, &CControlUI::IsEnabled)) Invalidate();
}

// Calls the setter on each child with the container's own state, walking a copy of the list so
// that handlers may change the real one. For example, if A's handler removes B from [A,B,C], step
// 1 finds C in B's place, searches for B, does not find it and skips it. Returns false once the
// container is gone.
bool CContainerUI::PassToChildren(void (CControlUI::*setter)(bool), bool (CControlUI::*state)() const) {
  CControlWatch watch(this);
  CPointerArray children(m_items);
  for (int i = 0; i < children.GetSize(); ++i) {
    CControlUI* child = static_cast<CControlUI*>(children[i]);
    // Unchanged lists find each child in its place; a changed one is searched.
    if (ChildAt(i) != child && m_items.Find(child) < 0) continue;
    // The state is read again for each child: a handler may have changed it.
    (child->*setter)((this->*state)());
    if (watch.Gone()) return false;
  }
  return true;
}

// Only the bars follow the container's mouse flag; the children keep their own.
void CContainerUI::SetMouseEnabled(bool enabled) {
  if (m_verticalScrollBar) m_verticalScrollBar->SetMouseEnabled(enabled);
  if (m_horizontalScrollBar) m_horizontalScrollBar->SetMouseEnabled(enabled);
  CControlUI::SetMouseEnabled(enabled);
}

RECT CContainerUI::GetInset() const { return m_inset; }

// Neither setter checks its range; both only mark the layout dirty, so the next layout uses the
// new values.
void CContainerUI::SetInset(RECT inset) {
  m_inset = inset;
  MarkLayoutDirty();
}

int CContainerUI::GetChildPadding() const { return m_childPadding; }

void CContainerUI::SetChildPadding(int padding) {
  m_childPadding = padding;
  MarkLayoutDirty();
}

bool CContainerUI::IsAutoDestroy() const { return m_autoDestroy; }
void CContainerUI::SetAutoDestroy(bool autoDestroy) { m_autoDestroy = autoDestroy; }
bool CContainerUI::IsDelayedDestroy() const { return m_delayedDestroy; }
void CContainerUI::SetDelayedDestroy(bool delayed) { m_delayedDestroy = delayed; }
// Read by FindControl: while it is off, a hit test inside the container never reaches the
// children.
bool CContainerUI::IsMouseChildEnabled() const { return m_mouseChildEnabled; }
void CContainerUI::SetMouseChildEnabled(bool enabled) { m_mouseChildEnabled = enabled; }

// The start is clamped into the list, so for 5 children an index of 9 starts at 4. A selectable
// child answers "ListItem" and is visible and enabled. A backward search that finds none retries
// forward from 0. A forward search from 2 looks only at 2 to 4 and gives -1 without looking at 0
// and 1.
int CContainerUI::FindSelectable(int index, bool forward) const {
  int count = m_items.GetSize();
  if (count == 0) return -1;
  if (index < 0) index = 0;
  if (index > count - 1) index = count - 1;
  int step = forward ? 1 : -1;
  for (int i = index; i >= 0 && i < count; i += step) {
    CControlUI* child = ChildAt(i);
    if (child->GetInterface(L"ListItem") != nullptr && child->IsVisible() && child->IsEnabled()) return i;
  }
  return forward ? -1 : FindSelectable(0, true);
}

bool CContainerUI::IsVerticalBarShown() const {
  return m_verticalScrollBar != nullptr && m_verticalScrollBar->IsVisible();
}

bool CContainerUI::IsHorizontalBarShown() const {
  return m_horizontalScrollBar != nullptr && m_horizontalScrollBar->IsVisible();
}

// The item rectangle less the inset and any shown bar. For 0,0,200,100 with no inset and a shown
// vertical bar 10 wide, this gives 0,0,190,100.
RECT CContainerUI::GetInnerRect() const {
  RECT inner = m_itemRect;
  inner.left += m_inset.left;
  inner.top += m_inset.top;
  inner.right -= m_inset.right;
  inner.bottom -= m_inset.bottom;
  if (IsVerticalBarShown()) inner.right -= m_verticalScrollBar->GetFixedWidth();
  if (IsHorizontalBarShown()) inner.bottom -= m_horizontalScrollBar->GetFixedHeight();
  return inner;
}

// The minimum is applied before the maximum, so the maximum wins when the two conflict. With a
// minimum of 50 and a maximum of 30, a width of 10 becomes 50 and then 30.
int CContainerUI::ClampWidth(const CControlUI* child, int cx) {
  if (cx < child->GetMinWidth()) cx = child->GetMinWidth();
  if (cx > child->GetMaxWidth()) cx = child->GetMaxWidth();
  return cx;
}

int CContainerUI::ClampHeight(const CControlUI* child, int cy) {
  if (cy < child->GetMinHeight()) cy = child->GetMinHeight();
  if (cy > child->GetMaxHeight()) cy = child->GetMaxHeight();
  return cy;
}

// An axis without a shown bar reads 0, both here and in GetScrollRange.
SIZE CContainerUI::GetScrollPos() const {
  SIZE pos = {0, 0};
  if (IsHorizontalBarShown()) pos.cx = m_horizontalScrollBar->GetScrollPos();
  if (IsVerticalBarShown()) pos.cy = m_verticalScrollBar->GetScrollPos();
  return pos;
}

SIZE CContainerUI::GetScrollRange() const {
  SIZE range = {0, 0};
  if (IsHorizontalBarShown()) range.cx = m_horizontalScrollBar->GetScrollRange();
  if (IsVerticalBarShown()) range.cy = m_verticalScrollBar->GetScrollRange();
  return range;
}

// Children move by the change the bars actually took, not by the change asked for. From position
// 40 with a range of 100, asking for 500 leaves the bar at 100, so the children move up by 60.
void CContainerUI::SetScrollPos(SIZE pos) {
  int dx = 0;
  int dy = 0;
  MoveScrollBars(pos, &dx, &dy);
  if (dx == 0 && dy == 0) return;
  MoveChildrenBy(dx, dy);
}

// An axis whose bar is hidden reports no change, whatever the request.
void CContainerUI::MoveScrollBars(SIZE pos, int* dx, int* dy) {
  *dx = 0;
  *dy = 0;
  if (IsVerticalBarShown()) {
    int old = m_verticalScrollBar->GetScrollPos();
    m_verticalScrollBar->SetScrollPos(pos.cy);
    *dy = m_verticalScrollBar->GetScrollPos() - old;
  }
  if (IsHorizontalBarShown()) {
    int old = m_horizontalScrollBar->GetScrollPos();
    m_horizontalScrollBar->SetScrollPos(pos.cx);
    *dx = m_horizontalScrollBar->GetScrollPos() - old;
  }
}

// Float children keep their place. The others move against the scroll: scrolling down by 60 lifts
// each of them 60 pixels. The repaint is skipped if a handler ended the container.
void CContainerUI::MoveChildrenBy(int dx, int dy) {
  CControlWatch watch(this);
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* child = ChildAt(i);
    if (!child->IsVisible() || child->IsFloat()) continue;
    RECT moved = child->GetPos();
    ::OffsetRect(&moved, -dx, -dy);
    child->SetPos(moved);
    if (watch.Gone()) return;
  }
  Invalidate();
}

void CContainerUI::SetScrollStepSize(int size) {
  // Zero or a negative size keeps the previous step.
  if (size > 0) m_scrollStepSize = size;
}

int CContainerUI::GetScrollStepSize() const { return m_scrollStepSize; }

// Relative to the current positions, so an axis without a shown bar starts from 0 and its bar is
// left untouched.
void CContainerUI::ScrollBy(int dx, int dy) {
  SIZE pos = GetScrollPos();
  pos.cx += dx;
  pos.cy += dy;
  SetScrollPos(pos);
}

int CContainerUI::GetVerticalLineStep() const {
  // A set step size replaces the font-based line on both axes.
  if (m_scrollStepSize > 0) return m_scrollStepSize;
  // A line is the default font's height with some air.
  int step = kDefaultLineStep;
  if (m_manager) step += m_manager->GetDefaultFontInfo()->metrics.tmHeight;
  return step;
}

int CContainerUI::GetHorizontalLineStep() const {
  return m_scrollStepSize > 0 ? m_scrollStepSize : kDefaultLineStep;
}

// The control's height less its top and bottom inset and a shown horizontal bar, so PageUp and
// PageDown move by one visible height.
int CContainerUI::GetPageHeight() const {
  int page = GetHeight() - m_inset.top - m_inset.bottom;
  if (IsHorizontalBarShown()) page -= m_horizontalScrollBar->GetFixedHeight();
  return page;
}

int CContainerUI::GetPageWidth() const {
  int page = GetWidth() - m_inset.left - m_inset.right;
  if (IsVerticalBarShown()) page -= m_verticalScrollBar->GetFixedWidth();
  return page;
}

void CContainerUI::LineUp() { ScrollBy(0, -GetVerticalLineStep()); }
void CContainerUI::LineDown() { ScrollBy(0, GetVerticalLineStep()); }
void CContainerUI::PageUp() { ScrollBy(0, -GetPageHeight()); }
void CContainerUI::PageDown() { ScrollBy(0, GetPageHeight()); }
// The ScrollTo methods scroll by the distance to an edge. At position 30 with a range of 100,
// ScrollToBottom scrolls by 70 and ScrollToTop by -30.
void CContainerUI::ScrollToTop() { ScrollBy(0, -GetScrollPos().cy); }
void CContainerUI::ScrollToBottom() { ScrollBy(0, GetScrollRange().cy - GetScrollPos().cy); }
void CContainerUI::LineLeft() { ScrollBy(-GetHorizontalLineStep(), 0); }
void CContainerUI::LineRight() { ScrollBy(GetHorizontalLineStep(), 0); }
void CContainerUI::PageLeft() { ScrollBy(-GetPageWidth(), 0); }
void CContainerUI::PageRight() { ScrollBy(GetPageWidth(), 0); }
void CContainerUI::ScrollToLeft() { ScrollBy(-GetScrollPos().cx, 0); }
void CContainerUI::ScrollToRight() { ScrollBy(GetScrollRange().cx - GetScrollPos().cx, 0); }

// A new bar takes the window's default attributes for its kind.
CScrollBarUI* CContainerUI::CreateScrollBar(bool horizontal) {
  auto* bar = new CScrollBarUI;
  if (horizontal) bar->SetHorizontal(true);
  bar->SetOwner(this);
  // The bar gets the manager but no parent here; the container's SetManager later gives it this
  // container as parent.
  bar->SetManager(m_manager, nullptr, false);
  const wchar_t* kind = horizontal ? L"HScrollBar" : L"VScrollBar";
  // The window's defaults apply only when a manager exists at creation; later attributes such as
  // "vscrollbarstyle" are applied on top of them.
  const wchar_t* defaults = m_manager ? m_manager->GetDefaultAttributeList(kind) : nullptr;
  if (defaults) bar->SetAttributesFromText(defaults);
  return bar;
}

// A wanted bar that already exists is kept with its attributes and position; only a missing bar is
// created, and only an unwanted one is deleted.
void CContainerUI::EnableScrollBar(bool vertical, bool horizontal) {
  if (vertical && m_verticalScrollBar == nullptr) {
    m_verticalScrollBar = CreateScrollBar(false);
  } else if (!vertical && m_verticalScrollBar) {
    delete m_verticalScrollBar;
    m_verticalScrollBar = nullptr;
  }
  if (horizontal && m_horizontalScrollBar == nullptr) {
    m_horizontalScrollBar = CreateScrollBar(true);
  } else if (!horizontal && m_horizontalScrollBar) {
    delete m_horizontalScrollBar;
    m_horizontalScrollBar = nullptr;
  }
  MarkLayoutDirty();
}

CScrollBarUI* CContainerUI::GetVerticalScrollBar() const { return m_verticalScrollBar; }
CScrollBarUI* CContainerUI::GetHorizontalScrollBar() const { return m_horizontalScrollBar; }

void CContainerUI::PlaceFloatChild(int index) {
  CControlUI* child = ChildAt(index);
  if (child == nullptr || !child->IsVisible() || !child->IsFloat()) return;
  SIZE origin = child->GetFixedOrigin();
  int width = child->GetFixedWidth();
  int height = child->GetFixedHeight();
  const RECT& parent = m_itemRect;
  RECT placed;
  // A negative origin is measured from the far edge to the child's far edge.
  if (origin.cx >= 0) {
    placed.left = parent.left + origin.cx;
    placed.right = placed.left + width;
  } else {
    placed.right = parent.right + origin.cx;
    placed.left = placed.right - width;
  }
  if (origin.cy >= 0) {
    placed.top = parent.top + origin.cy;
    placed.bottom = placed.top + height;
  } else {
    placed.bottom = parent.bottom + origin.cy;
    placed.top = placed.bottom - height;
  }
  // Relative moves follow the parent's growth since the child's first
  // layout in it, which leaves the child's own values as they are.
  TRelativePos relative = child->GetRelativePos();
  int parentWidth = parent.right - parent.left;
  int parentHeight = parent.bottom - parent.top;
  // The first layout with a recorded size of 0 only records the parent's size and places the child
  // unadjusted. Later layouts shift and grow the child by the percentages of the growth: if the
  // parent grew from 300 to 400 wide with a move of 50 percent, left moves by 50.
  if (relative.relative && relative.parentCx != 0) {
    int dx = parentWidth - relative.parentCx;
    int dy = parentHeight - relative.parentCy;
    placed.left += relative.moveXPercent * dx / 100;
    placed.top += dy * relative.moveYPercent / 100;
    placed.right = placed.left + width + dx * relative.zoomXPercent / 100;
    placed.bottom = placed.top + height + dy * relative.zoomYPercent / 100;
  } else if (relative.relative) {
    child->SetRelativeParentSize(parentWidth, parentHeight);
  }
  child->PlaceAsFloat(placed);
}

// Returns true when the layout changed: the bar was shown or hidden, or its position was clamped.
// A width of 200 needing 350 sets the range to 150; a newly shown bar starts at position 0 and
// takes its height from the bottom of the rectangle.
bool CContainerUI::FitHorizontalBar(RECT& rect, int neededWidth) {
  if (m_horizontalScrollBar == nullptr) return false;
  int width = rect.right - rect.left;
  bool shown = m_horizontalScrollBar->IsVisible();
  if (width < neededWidth) {
    int oldPos = m_horizontalScrollBar->GetScrollPos();
    m_horizontalScrollBar->SetScrollRange(neededWidth - width);
    // A shorter range clamps the position: the children laid out at the
    // old one must follow.
    if (shown) return m_horizontalScrollBar->GetScrollPos() != oldPos;
    m_horizontalScrollBar->SetVisible(true);
    m_horizontalScrollBar->SetScrollPos(0);
    rect.bottom -= m_horizontalScrollBar->GetFixedHeight();
    return true;
  }
  if (!shown) return false;
  m_horizontalScrollBar->SetVisible(false);
  m_horizontalScrollBar->SetScrollRange(0);
  m_horizontalScrollBar->SetScrollPos(0);
  rect.bottom += m_horizontalScrollBar->GetFixedHeight();
  return true;
}

// The horizontal bar is placed just below the rectangle, and the vertical bar just to its right.
void CContainerUI::LayoutScrollBars(RECT rect, int neededCx, int neededCy) {
  // Placing anything runs OnSize handlers, which may end the container.
  CControlWatch watch(this);
  if (IsHorizontalBarShown()) {
    RECT bar = {rect.left, rect.bottom, rect.right, rect.bottom + m_horizontalScrollBar->GetFixedHeight()};
    m_horizontalScrollBar->SetPos(bar);
    if (watch.Gone()) return;
  }
  if (m_verticalScrollBar == nullptr) return;
  int height = rect.bottom - rect.top;
  // Showing the vertical bar narrows the children's space, so the whole layout runs again. The
  // flag keeps that nested layout from hiding the bar at once, and it is cleared only if the
  // container survived the nested layout.
  if (neededCy > height && !m_verticalScrollBar->IsVisible()) {
    m_verticalScrollBar->SetVisible(true);
    m_verticalScrollBar->SetScrollRange(neededCy - height);
    m_verticalScrollBar->SetScrollPos(0);
    m_scrollInProgress = true;
    SetPos(m_itemRect);
    if (watch.Exists()) m_scrollInProgress = false;
    return;
  }
  if (!m_verticalScrollBar->IsVisible()) return;
  int extra = neededCy - height;
  // The bar hides only when the content fits and no nested layout from showing it is running; the
  // layout then runs again at full width.
  if (extra <= 0 && !m_scrollInProgress) {
    m_verticalScrollBar->SetVisible(false);
    m_verticalScrollBar->SetScrollPos(0);
    m_verticalScrollBar->SetScrollRange(0);
    SetPos(m_itemRect);
    return;
  }
  RECT bar = {rect.right, rect.top, rect.right + m_verticalScrollBar->GetFixedWidth(), rect.bottom};
  m_verticalScrollBar->SetPos(bar);
  // An unchanged range needs no further work.
  if (watch.Gone() || m_verticalScrollBar->GetScrollRange() == extra) return;
  int oldPos = m_verticalScrollBar->GetScrollPos();
  m_verticalScrollBar->SetScrollRange(std::abs(extra));
  if (watch.Gone()) return;
  // A range that reached 0 hides the bar, although its space is not handed back until the next
  // layout.
  if (m_verticalScrollBar->GetScrollRange() == 0) {
    m_verticalScrollBar->SetVisible(false);
    m_verticalScrollBar->SetScrollPos(0);
  }
  // The position was clamped to the shorter range: the children must follow.
  if (oldPos > m_verticalScrollBar->GetScrollPos()) SetPos(m_itemRect);
}

void CContainerUI::DoEvent(TEventRecord& event) {
  // The event types from mouse move to scroll wheel form one consecutive range of mouse events.
  bool mouseEvent = event.type >= kEventMouseMove && event.type <= kEventScrollWheel;
  if (!IsMouseEnabled() && mouseEvent) {
    // While the container's mouse is off, mouse events go to the parent, or to the base handling
    // at the root.
    if (m_parent) {
      m_parent->DoEvent(event);
    } else {
      CControlUI::DoEvent(event);
    }
    return;
  }
  // Focus events only record the flag; the base handling never sees them.
  if (event.type == kEventSetFocus || event.type == kEventKillFocus) {
    m_focused = event.type == kEventSetFocus;
    return;
  }
  // The vertical bar takes the keys and the wheel when it can scroll;
  // otherwise the horizontal one does.
  bool vertical = m_verticalScrollBar && m_verticalScrollBar->IsVisible() && m_verticalScrollBar->IsEnabled();
  bool horizontal =
      m_horizontalScrollBar && m_horizontalScrollBar->IsVisible() && m_horizontalScrollBar->IsEnabled();
  if (vertical || horizontal) {
    if (event.type == kEventKeyDown) {
      for (const TScrollKey& entry : kScrollKeys) {
        if (event.key != entry.key) continue;
        (this->*(vertical ? entry.vertical : entry.horizontal))();
        return;
      }
    } else if (event.type == kEventScrollWheel) {
      // Only the two known wheel directions scroll; other values, like unlisted keys, reach the
      // base handling.
      int wheel = LOWORD(event.wParam);
      if (wheel == kWheelAway) {
        vertical ? LineUp() : LineLeft();
        return;
      }
      if (wheel == kWheelTowards) {
        vertical ? LineDown() : LineRight();
        return;
      }
    }
  }
  CControlUI::DoEvent(event);
}

CControlUI* CContainerUI::FindControl(FindControlProc proc, LPVOID data, UINT flags) {
  if ((flags & kFindVisible) && !IsVisible()) return nullptr;
  if ((flags & kFindEnabled) && !IsEnabled()) return nullptr;
  bool hitTest = (flags & kFindHitTest) != 0;
  if (hitTest) {
    // For hit tests, data points at the POINT being tested; a point outside the item rectangle
    // finds nothing here.
    if (!::PtInRect(&m_itemRect, *static_cast<POINT*>(data))) return nullptr;
    // With the children's mouse off, only the bars and the container itself can answer.
    if (!m_mouseChildEnabled) {
      CControlUI* found = nullptr;
      if (m_verticalScrollBar) found = m_verticalScrollBar->FindControl(proc, data, flags);
      if (found == nullptr && m_horizontalScrollBar) found = m_horizontalScrollBar->FindControl(proc, data, flags);
      if (found == nullptr) found = CControlUI::FindControl(proc, data, flags);
      return found;
    }
  }
  CControlUI* found = nullptr;
  if (m_verticalScrollBar) found = m_verticalScrollBar->FindControl(proc, data, flags);
  if (found) return found;
  if (m_horizontalScrollBar) found = m_horizontalScrollBar->FindControl(proc, data, flags);
  if (found) return found;
  // With kFindMeFirst, the container is asked before its children and is not asked again after
  // them.
  if (flags & kFindMeFirst) {
    found = CControlUI::FindControl(proc, data, flags);
    if (found) return found;
  }
  RECT inner = GetInnerRect();
  int count = m_items.GetSize();
  bool topFirst = (flags & kFindTopFirst) != 0;
  for (int n = 0; n < count; ++n) {
    // kFindTopFirst walks from the last child, which paints last and therefore lies on top.
    CControlUI* child = ChildAt(topFirst ? count - 1 - n : n);
    found = child->FindControl(proc, data, flags);
    if (found == nullptr) continue;
    // A hit under a bar or in the inset belongs to the container, unless a
    // float control answered.
    if (!hitTest || found->IsFloat() || ::PtInRect(&inner, *static_cast<POINT*>(data))) return found;
  }
  if (flags & kFindMeFirst) return nullptr;
  return CControlUI::FindControl(proc, data, flags);
}

void CContainerUI::DoPaint(HDC hdc, const RECT& paint) {
  RECT visible;
  if (!::IntersectRect(&visible, &paint, &m_itemRect)) return;
  // The base call paints the container itself under the clip of its visible part.
  CPaintClip clip;
  clip.ClipToRect(hdc, visible);
  CControlUI::DoPaint(hdc, paint);
  if (!m_items.IsEmpty()) {
    RECT inner = GetInnerRect();
    RECT innerPaint;
    if (::IntersectRect(&innerPaint, &paint, &inner)) {
      // The children's clip ends before the bars, which lie outside it.
      CPaintClip childClip;
      childClip.ClipToRect(hdc, innerPaint);
      for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* child = ChildAt(i);
        if (!child->IsVisible() || !Meets(paint, child->GetPos())) continue;
        if (child->IsFloat()) {
          if (!Meets(m_itemRect, child->GetPos())) continue;
          // Float children paint under the outer clip, so they may cover the inset and the bars;
          // the children's clip is restored afterwards.
          childClip.SelectOldRegion(hdc);
          child->DoPaint(hdc, paint);
          childClip.SelectNewRegion(hdc);
        } else if (Meets(inner, child->GetPos())) {
          child->DoPaint(hdc, paint);
        }
      }
    } else {
      // When the paint area misses the inner rectangle, only float children inside the item
      // rectangle can need painting.
      for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* child = ChildAt(i);
        if (!child->IsVisible() || !child->IsFloat()) continue;
        if (!Meets(paint, child->GetPos()) || !Meets(m_itemRect, child->GetPos())) continue;
        child->DoPaint(hdc, paint);
      }
    }
  }
  // The bars paint after the children, so they lie on top of them.
  if (IsVerticalBarShown() && Meets(paint, m_verticalScrollBar->GetPos())) {
    m_verticalScrollBar->DoPaint(hdc, paint);
  }
  if (IsHorizontalBarShown() && Meets(paint, m_horizontalScrollBar->GetPos())) {
    m_horizontalScrollBar->DoPaint(hdc, paint);
  }
}

// A null value reads as empty. The style attributes create their bar if needed before applying it,
// and each bar attribute keeps the other bar as it is.
void CContainerUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"inset") == 0) {
    SetInset(ReadRectValue(value));
  } else if (wcscmp(name, L"mousechild") == 0) {
    SetMouseChildEnabled(ReadBoolValue(value));
  } else if (wcscmp(name, L"vscrollbar") == 0) {
    EnableScrollBar(ReadBoolValue(value), m_horizontalScrollBar != nullptr);
  } else if (wcscmp(name, L"vscrollbarstyle") == 0) {
    EnableScrollBar(true, m_horizontalScrollBar != nullptr);
    m_verticalScrollBar->SetAttributesFromText(value);
  } else if (wcscmp(name, L"hscrollbar") == 0) {
    EnableScrollBar(m_verticalScrollBar != nullptr, ReadBoolValue(value));
  } else if (wcscmp(name, L"hscrollbarstyle") == 0) {
    EnableScrollBar(m_verticalScrollBar != nullptr, true);
    m_horizontalScrollBar->SetAttributesFromText(value);
  } else if (wcscmp(name, L"childpadding") == 0) {
    SetChildPadding(ReadIntValue(value));
  } else if (wcscmp(name, L"scrollstepsize") == 0) {
    SetScrollStepSize(ReadIntValue(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

}  // namespace Zorvik
