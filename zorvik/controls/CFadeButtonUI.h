#pragma once

#include <windows.h>

#include "controls/CButtonUI.h"
#include "core/CUIAnimation.h"

namespace Zorvik {

// A button that cross-fades between its normal and hot images when the
// mouse enters (animation 8) or leaves (animation 9): 30 frames of 10 ms.
// Between fades it shows its resting image: the hot one after a fade-in,
// the normal one after a fade-out. Entering and leaving are its own, so the
// button's hot state never comes on.
//
// Threads: the UI thread.
class CFadeButtonUI : public CButtonUI, public CUIAnimation {
 public:
  static constexpr int kFadeInId = 8;
  static constexpr int kFadeOutId = 9;
  static constexpr int kFadeFrames = 30;
  static constexpr int kFadeFrameMs = 10;

  CFadeButtonUI();
  ~CFadeButtonUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  // A fade that ran when the button left its window goes on.
  void DoInit() override;
  void DoEvent(TEventRecord& event) override;
  void PaintStatusImage(HDC hdc) override;
  // The resting image becomes a copy of it too.
  void SetNormalImage(const wchar_t* image) override;

  void OnAnimationStep(int totalFrames, int currentFrame, int animationId) override;

  BYTE GetFadeAlpha() const { return m_fadeAlpha; }
  const CWideString& GetRestingImage() const { return m_restingImage; }

 private:
  // Draws an image string over the button with a constant alpha; one that
  // fails is emptied.
  void DrawFaded(HDC hdc, CWideString& image, BYTE fade);

  CWideString m_fadeOutImage;
  CWideString m_fadeInImage;
  CWideString m_restingImage;
  BYTE m_fadeAlpha = 0;
  bool m_entered = false;
  bool m_left = false;
};

}  // namespace Zorvik
