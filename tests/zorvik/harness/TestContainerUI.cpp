/*
 * A minimal IContainerUI over a vector of owned child pointers. Add and AddAt attach a child to
 * the manager or to none, hide it if the container is hidden, and place it. SetPos and the
 * visibility setters pass changes down, FindControl and DoPaint walk the same list, and removal
 * hands children to delayed clean-up or deletes them.
 */
#include "TestContainerUI.h"

#include "core/CPaintClip.h"
#include "core/CWindowManagerUI.h"

using Zorvik::CControlUI;

namespace ZorvikTest {

TestContainerUI::~TestContainerUI() {
  // Children still listed are deleted directly here, even when a manager is present.
  for (CControlUI* child : m_children) delete child;
  m_children.clear();
}

LPVOID TestContainerUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"IContainer") == 0) return static_cast<Zorvik::IContainerUI*>(this);
  return RecordingControlUI::GetInterface(name);
}

void TestContainerUI::SetManager(Zorvik::CWindowManagerUI* manager, CControlUI* parent, bool init) {
  // Children are told first, with this container as their parent, then the container itself.
  for (CControlUI* child : m_children) child->SetManager(manager, this, init);
  RecordingControlUI::SetManager(manager, parent, init);
}

void TestContainerUI::PlaceChild(CControlUI* child) {
  // A child without a positive fixed width and height is left alone. For example, a container at
  // (100,50) with a child at origin (10,20), size 30x40, gives (110,70,140,110).
  if (child->GetFixedWidth() <= 0 || child->GetFixedHeight() <= 0) return;
  SIZE origin = child->GetFixedOrigin();
  RECT rect = {GetPos().left + origin.cx, GetPos().top + origin.cy, 0, 0};
  rect.right = rect.left + child->GetFixedWidth();
  rect.bottom = rect.top + child->GetFixedHeight();
  child->SetPos(rect);
}

void TestContainerUI::SetPos(RECT rect) {
  // The base runs first, so GetPos already holds the new rectangle when children are placed from
  // it.
  RecordingControlUI::SetPos(rect);
  for (CControlUI* child : m_children) PlaceChild(child);
}

void TestContainerUI::SetVisible(bool visible) {
  if (m_visible == visible) return;
  RecordingControlUI::SetVisible(visible);
  for (CControlUI* child : m_children) child->SetParentVisible(IsVisible());
}

void TestContainerUI::SetParentVisible(bool visible) {
  RecordingControlUI::SetParentVisible(visible);
  for (CControlUI* child : m_children) child->SetParentVisible(IsVisible());
}

CControlUI* TestContainerUI::FindControl(Zorvik::FindControlProc proc, LPVOID data, UINT flags) {
  if ((flags & Zorvik::kFindVisible) && !IsVisible()) return nullptr;
  if ((flags & Zorvik::kFindEnabled) && !IsEnabled()) return nullptr;
  // With kFindHitTest, data must point at a POINT; a miss on the container's own rectangle prunes
  // the whole subtree.
  if ((flags & Zorvik::kFindHitTest) && !::PtInRect(&GetPos(), *static_cast<POINT*>(data))) return nullptr;
  if (flags & Zorvik::kFindMeFirst) {
    CControlUI* result = CControlUI::FindControl(proc, data, flags);
    if (result) return result;
  }
  int count = GetCount();
  for (int i = 0; i < count; ++i) {
    // kFindTopFirst walks from the last child, which paints on top: with three children, i=0 reads
    // index 2.
    CControlUI* child = m_children[(flags & Zorvik::kFindTopFirst) ? count - 1 - i : i];
    CControlUI* result = child->FindControl(proc, data, flags);
    if (result) return result;
  }
  // Under kFindMeFirst the container was already tried above, so it is not offered twice.
  if (flags & Zorvik::kFindMeFirst) return nullptr;
  return CControlUI::FindControl(proc, data, flags);
}

void TestContainerUI::DoPaint(HDC hdc, const RECT& paint) {
  RECT clip;
  // Nothing is drawn when the paint rectangle misses the container; otherwise drawing is clipped
  // to the overlap.
  if (!::IntersectRect(&clip, &paint, &GetPos())) return;
  Zorvik::CPaintClip clipper;
  clipper.ClipToRect(hdc, clip);
  RecordingControlUI::DoPaint(hdc, paint);
  // List order is paint order, so later children cover earlier ones; hidden or non-overlapping
  // children are skipped.
  for (CControlUI* child : m_children) {
    RECT overlap;
    if (child->IsVisible() && ::IntersectRect(&overlap, &paint, &child->GetPos())) child->DoPaint(hdc, paint);
  }
}

CControlUI* TestContainerUI::GetItemAt(int index) const {
  return index >= 0 && index < GetCount() ? m_children[index] : nullptr;
}

int TestContainerUI::GetItemIndex(CControlUI* control) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (m_children[i] == control) return i;
  }
  return -1;
}

bool TestContainerUI::SetItemIndex(CControlUI* control, int index) {
  int current = GetItemIndex(control);
  // Moving c to 0 in [a,b,c] erases then inserts, giving [c,a,b]; an index past the last slot is
  // refused before anything is erased.
  if (current < 0 || index < 0 || index >= GetCount()) return false;
  m_children.erase(m_children.begin() + current);
  m_children.insert(m_children.begin() + index, control);
  MarkLayoutDirty();
  return true;
}

bool TestContainerUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool TestContainerUI::AddAt(CControlUI* control, int index) {
  // index may equal GetCount, which appends.
  if (control == nullptr || index < 0 || index > GetCount()) return false;
  if (m_manager) {
    m_manager->InitControls(control, this);
  } else {
    control->SetManager(nullptr, this, false);
  }
  if (!IsVisible()) control->SetParentVisible(false);
  m_children.insert(m_children.begin() + index, control);
  PlaceChild(control);
  MarkLayoutDirty();
  return true;
}

void TestContainerUI::DeleteChild(CControlUI* child) {
  if (m_manager) {
    m_manager->AddDelayedCleanup(child);
  } else {
    delete child;
  }
}

bool TestContainerUI::Remove(CControlUI* control) {
  int index = GetItemIndex(control);
  if (index < 0) return false;
  m_children.erase(m_children.begin() + index);
  DeleteChild(control);
  MarkLayoutDirty();
  return true;
}

bool TestContainerUI::RemoveAt(int index) { return Remove(GetItemAt(index)); }

void TestContainerUI::RemoveAll() {
  std::vector<CControlUI*> children;
  // Swapping first leaves the list empty before any child is deleted.
  children.swap(m_children);
  for (CControlUI* child : children) DeleteChild(child);
  MarkLayoutDirty();
}

}  // namespace ZorvikTest
