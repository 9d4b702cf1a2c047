#include "controls/CAnimationTabLayoutUI.h"

#include <wchar.h>

namespace Zorvik {

namespace {

// The slide starts this much short of a whole width away. Its frames still
// move a whole width, so the layout passes its place by as much before the
// last frame puts it back.
const int kSlideShortfall = 52;

}  // namespace

CAnimationTabLayoutUI::CAnimationTabLayoutUI() : CUIAnimation(this) { m_direction = 1; }

CAnimationTabLayoutUI::~CAnimationTabLayoutUI() { StopAnimation(0); }

const wchar_t* CAnimationTabLayoutUI::GetClass() const { return L"AnimationTabLayoutUI"; }

LPVOID CAnimationTabLayoutUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"AnimationTabLayout") == 0) return static_cast<CAnimationTabLayoutUI*>(this);
  return CTabLayoutUI::GetInterface(name);
}

void CAnimationTabLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"animation_direction") == 0 && wcscmp(value, L"vertical") == 0) {
    m_vertical = true;
  }
  CTabLayoutUI::SetAttribute(name, value);
}

void CAnimationTabLayoutUI::DoInit() {
  CTabLayoutUI::DoInit();
  ResumeAnimations();
}

void CAnimationTabLayoutUI::DoEvent(TEventRecord& event) {
  if (event.type == kEventTimer) {
    // A frame's OnSize handlers may remove or delete the layout.
    CControlWatch watch(this);
    OnAnimationElapse(static_cast<int>(event.wParam));
    if (watch.Gone()) return;
  }
  CTabLayoutUI::DoEvent(event);
}

// The page waiting for the slide's first frame may go before that frame;
// it is deleted then (at once or on a later message) and must not be shown.
bool CAnimationTabLayoutUI::Remove(CControlUI* control) {
  if (control != nullptr && control == m_shownPage) m_shownPage = nullptr;
  return CTabLayoutUI::Remove(control);
}

void CAnimationTabLayoutUI::RemoveAll() {
  m_shownPage = nullptr;
  CTabLayoutUI::RemoveAll();
}

void CAnimationTabLayoutUI::OnPageSelected(int index) {
  // A layout without a place yet (a form still being built) has nowhere to
  // slide to: the page shows at once when it is laid out. A slide still
  // waiting for its first frame ends, or that frame would show its page
  // beside this one.
  if (!m_slideEnabled || ::IsRectEmpty(&m_itemRect)) {
    StopAnimation(kSlideId);
    m_shownPage = nullptr;
    m_pageShown = true;
    return;
  }
  CControlUI* page = GetItemAt(index);
  if (page == nullptr) return;
  m_pageShown = false;
  m_shownPage = page;
  // The page has just taken the focus: hiding it sends "killfocus", whose
  // handlers may remove it or the layout.
  CControlWatch watch(this);
  page->SetVisible(false);
  if (watch.Gone() || m_shownPage != page) return;

  m_targetRect = m_itemRect;
  const int d = m_direction;
  m_movingRect = m_targetRect;
  if (m_vertical) {
    const int height = m_targetRect.bottom - m_targetRect.top;
    m_movingRect.top -= height * d;
    m_movingRect.bottom -= height * d;
  } else {
    const int shift = (m_targetRect.left - m_targetRect.right + kSlideShortfall) * d;
    m_movingRect.left += shift;
    m_movingRect.right += shift;
  }
  StopAnimation(kSlideId);
  if (StartAnimation(kSlideFrameMs, kSlideFrames, kSlideId)) return;
  // No slide: the page must not stay hidden waiting for a first frame.
  m_pageShown = true;
  page->SetVisible(true);
}

void CAnimationTabLayoutUI::OnAnimationStep(int totalFrames, int currentFrame, int) {
  if (!m_pageShown) {
    m_pageShown = true;
    if (m_shownPage) m_shownPage->SetVisible(true);
  }
  if (currentFrame >= totalFrames) {
    m_movingRect = m_targetRect;
  } else if (m_vertical) {
    const int step = (m_targetRect.bottom - m_targetRect.top) * m_direction / totalFrames;
    m_movingRect.top += step;
    m_movingRect.bottom += step;
  } else {
    const int step = (m_targetRect.right - m_targetRect.left) * m_direction / totalFrames;
    m_movingRect.left += step;
    m_movingRect.right += step;
  }
  SetPos(m_movingRect);
}

void CAnimationTabLayoutUI::OnAnimationStop(int) { MarkParentLayoutDirty(); }

}  // namespace Zorvik
