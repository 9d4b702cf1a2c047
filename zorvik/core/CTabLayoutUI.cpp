#include "core/CTabLayoutUI.h"

#include <algorithm>
#include <cwchar>

#include "base/AttributeValues.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

CTabLayoutUI::CTabLayoutUI() {}

const wchar_t* CTabLayoutUI::GetClass() const { return L"TabLayoutUI"; }

LPVOID CTabLayoutUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"TabLayout") == 0) return static_cast<CTabLayoutUI*>(this);
  return CContainerUI::GetInterface(name);
}

// Whether a page shows is asked before it joins: in a hidden tab layout
// every page reports hidden once added, and none would become current.
bool CTabLayoutUI::Add(CControlUI* control) {
  const bool visible = control != nullptr && control->IsVisible();
  if (!CContainerUI::Add(control)) return false;
  if (m_currentIndex == -1 && visible) {
    m_currentIndex = GetItemIndex(control);
  } else {
    control->SetVisible(false);
  }
  return true;
}

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
  const bool visible = control != nullptr && control->IsVisible();
  if (!CContainerUI::AddAt(control, index)) return false;
  if (m_currentIndex == -1 && visible) {
    m_currentIndex = GetItemIndex(control);
  } else if (m_currentIndex != -1 && index <= m_currentIndex) {
    // Inserted before the current page, which moves up by one.
    ++m_currentIndex;
  } else {
    control->SetVisible(false);
  }
  return true;
}

bool CTabLayoutUI::Remove(CControlUI* control) {
  int index = GetItemIndex(control);
  if (!CContainerUI::Remove(control)) return false;
  if (index == m_currentIndex) {
    if (GetCount() > 0) {
      m_currentIndex = 0;
      GetItemAt(0)->SetVisible(true);
    } else {
      m_currentIndex = -1;
    }
    MarkParentLayoutDirty();
  } else if (index < m_currentIndex) {
    --m_currentIndex;
  }
  return true;
}

void CTabLayoutUI::RemoveAll() {
  m_currentIndex = -1;
  CContainerUI::RemoveAll();
  MarkParentLayoutDirty();
}

bool CTabLayoutUI::SelectItem(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == m_currentIndex) return true;
  int old = m_currentIndex;
  m_direction = old < index ? -1 : 1;
  m_currentIndex = index;
  // Focus changes reach the application, which may remove pages or the
  // layout: a hidden page that held the focus sends "killfocus". The pages
  // are walked as they were, passing over those removed meanwhile; the
  // current index follows removals.
  CControlWatch watch(this);
  CControlUI* selected = GetItemAt(index);
  CPointerArray pages(m_items);
  for (int i = 0; i < pages.GetSize(); ++i) {
    CControlUI* page = static_cast<CControlUI*>(pages[i]);
    if (GetItemIndex(page) < 0) continue;
    if (page != selected) {
      page->SetVisible(false);
      if (watch.Gone()) return true;
      continue;
    }
    page->SetVisible(true);
    page->SetFocus();
    if (watch.Gone()) return true;
    if (GetItemIndex(page) < 0) continue;
    OnPageSelected(m_currentIndex);
    if (watch.Gone()) return true;
    // A layout that has no place yet (a form still being built) places the
    // page when it gets one: laid out now, the page would take the empty
    // rectangle for its parent's first size.
    if (!::IsRectEmpty(&m_itemRect)) {
      SetPos(m_itemRect);
      if (watch.Gone()) return true;
    }
  }
  MarkParentLayoutDirty();
  if (m_manager) {
    m_manager->TabToNextControl(true);
    if (watch.Gone()) return true;
    SurvivesNotify(L"tabselect", m_currentIndex, old);
  }
  return true;
}

void CTabLayoutUI::OnPageSelected(int) {}

void CTabLayoutUI::SetPos(RECT rect) {
  // The OnSize handlers of the layout and of its pages may remove or delete
  // it, or end the form.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (watch.Gone()) return;
  RECT inner = {m_itemRect.left + m_inset.left, m_itemRect.top + m_inset.top, m_itemRect.right - m_inset.right,
                m_itemRect.bottom - m_inset.bottom};
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* child = GetItemAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      if (watch.Gone()) return;
      continue;
    }
    if (i != m_currentIndex) continue;
    RECT padding = child->GetPadding();
    RECT page = {inner.left + padding.left, inner.top + padding.top, inner.right - padding.right,
                 inner.bottom - padding.bottom};
    int pageWidth = std::max<int>(0, static_cast<int>(page.right - page.left));
    int pageHeight = std::max<int>(0, static_cast<int>(page.bottom - page.top));
    SIZE size = child->EstimateSize(SIZE{pageWidth, pageHeight});
    if (size.cx == 0) size.cx = pageWidth;
    if (size.cy == 0) size.cy = pageHeight;
    size.cx = ClampWidth(child, size.cx);
    size.cy = ClampHeight(child, size.cy);
    child->SetPos(RECT{page.left, page.top, page.left + size.cx, page.top + size.cy});
    if (watch.Gone()) return;
  }
}

void CTabLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"selectedid") == 0) SelectItem(ReadIntValue(value));
  CContainerUI::SetAttribute(name, value);
}

}  // namespace Zorvik
