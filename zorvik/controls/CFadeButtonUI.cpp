#include "controls/CFadeButtonUI.h"

#include <wchar.h>

#include "core/CRenderKit.h"

namespace Zorvik {

CFadeButtonUI::CFadeButtonUI() : CUIAnimation(this) {}

// The fades' timers belong to the window; they end before the button does.
CFadeButtonUI::~CFadeButtonUI() { StopAnimation(0); }

const wchar_t* CFadeButtonUI::GetClass() const { return L"FadeButtonUI"; }

LPVOID CFadeButtonUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"FadeButton") == 0) return static_cast<CFadeButtonUI*>(this);
  return CButtonUI::GetInterface(name);
}

void CFadeButtonUI::SetNormalImage(const wchar_t* image) {
  CButtonUI::SetNormalImage(image);
  m_restingImage.Assign(image);
}

void CFadeButtonUI::DoInit() {
  CButtonUI::DoInit();
  ResumeAnimations();
}

// Each fade drops the other's first-paint mark: after an enter and a leave
// with no paint between them the fade-out must start from the hot image and
// end resting on the normal one.
void CFadeButtonUI::DoEvent(TEventRecord& event) {
  if (event.type == kEventMouseEnter && !IsAnimationRunning(kFadeInId)) {
    m_fadeAlpha = 0;
    m_entered = true;
    m_left = false;
    StopAnimation(kFadeOutId);
    StartAnimation(kFadeFrameMs, kFadeFrames, kFadeInId);
    Invalidate();
    return;
  }
  if (event.type == kEventMouseLeave && !IsAnimationRunning(kFadeOutId)) {
    m_fadeAlpha = 0;
    m_left = true;
    m_entered = false;
    StopAnimation(kFadeInId);
    StartAnimation(kFadeFrameMs, kFadeFrames, kFadeOutId);
    Invalidate();
    return;
  }
  if (event.type == kEventTimer) OnAnimationElapse(static_cast<int>(event.wParam));
  CButtonUI::DoEvent(event);
}

void CFadeButtonUI::OnAnimationStep(int totalFrames, int currentFrame, int) {
  m_fadeAlpha = static_cast<BYTE>(static_cast<double>(currentFrame) / totalFrames * 255.0);
  if (m_fadeAlpha == 0) m_fadeAlpha = 10;
  Invalidate();
}

void CFadeButtonUI::DrawFaded(HDC hdc, CWideString& image, BYTE fade) {
  if (!CRenderKit::DrawImageString(hdc, m_manager, m_itemRect, m_paintRect, image.GetData(), nullptr, true, fade)) {
    image.Empty();
  }
}

void CFadeButtonUI::PaintStatusImage(HDC hdc) {
  RefreshFocusAndEnabledBits();
  CWideString* stateImage = nullptr;
  if (m_state & kStateDisabled) {
    stateImage = &m_disabledImage;
  } else if (m_state & kStatePushed) {
    stateImage = &m_pushedImage;
  } else if (m_state & kStateFocused) {
    stateImage = &m_focusedImage;
  }
  if (stateImage != nullptr && !stateImage->IsEmpty() && DrawStateImage(hdc, *stateImage)) return;

  if (m_normalImage.IsEmpty()) return;
  const bool fadingIn = IsAnimationRunning(kFadeInId);
  if (!fadingIn && !IsAnimationRunning(kFadeOutId)) {
    DrawStateImage(hdc, m_restingImage);
    return;
  }
  // The first paint of a fade shows where it starts from.
  if (m_entered) {
    m_entered = false;
    m_restingImage = m_hotImage;
    DrawStateImage(hdc, m_normalImage);
    return;
  }
  if (m_left) {
    m_left = false;
    m_restingImage = m_normalImage;
    DrawStateImage(hdc, m_hotImage);
    return;
  }
  m_fadeOutImage = fadingIn ? m_normalImage : m_hotImage;
  m_fadeInImage = fadingIn ? m_hotImage : m_normalImage;
  DrawFaded(hdc, m_fadeOutImage, static_cast<BYTE>(255 - m_fadeAlpha));
  DrawFaded(hdc, m_fadeInImage, m_fadeAlpha);
}

}  // namespace Zorvik
