#pragma once

#include <windows.h>

#include "core/CTabLayoutUI.h"
#include "core/CUIAnimation.h"

namespace Zorvik {

// A tab layout that slides a newly selected page in: the whole layout is
// moved off its place (sideways by its width less 52 pixels, or with
// "animation_direction" "vertical" by its height, from the side of the old
// page) and back over 15 frames of 10 ms; the page shows from the first
// frame. When the slide cannot start (no window yet, as while a child
// layout builds its file, or no timer), the page shows at once in place.
//
// Threads: the UI thread.
class CAnimationTabLayoutUI : public CTabLayoutUI, public CUIAnimation {
 public:
  static constexpr int kSlideId = 1;
  static constexpr int kSlideFrames = 15;
  static constexpr int kSlideFrameMs = 10;

  CAnimationTabLayoutUI();
  ~CAnimationTabLayoutUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  // A slide that ran when the layout left its window goes on.
  void DoInit() override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void OnPageSelected(int index) override;
  // A removed page is no longer the one a slide is to show.
  bool Remove(CControlUI* control) override;
  void RemoveAll() override;

  void OnAnimationStep(int totalFrames, int currentFrame, int animationId) override;
  void OnAnimationStop(int animationId) override;

  bool IsVerticalSlide() const { return m_vertical; }
  void SetVerticalSlide(bool vertical) { m_vertical = vertical; }
  bool IsSlideEnabled() const { return m_slideEnabled; }
  void SetSlideEnabled(bool enabled) { m_slideEnabled = enabled; }

 private:
  bool m_vertical = false;
  RECT m_movingRect = {0, 0, 0, 0};
  RECT m_targetRect = {0, 0, 0, 0};
  CControlUI* m_shownPage = nullptr;  // borrowed
  bool m_pageShown = false;
  bool m_slideEnabled = true;
};

}  // namespace Zorvik
