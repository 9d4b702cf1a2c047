#pragma once

#include "base/CPointerArray.h"
#include "core/IUIAnimation.h"

namespace Zorvik {

class CControlUI;

// Runs animations by id: each is a control timer of the owner (the timer id
// is the animation id) that counts frames 0..total and calls the hooks.
// The owner forwards its timer events (event type 24, wParam = id) to
// OnAnimationElapse and must stop its animations before it dies.
//
// Threads: the UI thread only.
class CUIAnimation : public IUIAnimation {
 public:
  explicit CUIAnimation(CControlUI* owner);
  ~CUIAnimation() override;
  CUIAnimation(const CUIAnimation&) = delete;
  CUIAnimation& operator=(const CUIAnimation&) = delete;

  // False when the id runs already, elapse or frames are not positive, there
  // is no owner or its window refuses the timer.
  bool StartAnimation(int elapse, int totalFrames, int animationId = 0, bool loop = false) override;
  // Id 0 stops every animation of the owner.
  void StopAnimation(int animationId = 0) override;
  bool IsAnimationRunning(int animationId) override;
  // -1 when the id does not run.
  int GetCurrentFrame(int animationId = 0) override;
  // True when the id runs and 0 <= frame <= its total.
  bool SetCurrentFrame(int frame, int animationId = 0) override;
  void OnAnimationStep(int totalFrames, int currentFrame, int animationId) override {}
  void OnAnimationStart(int animationId, bool firstLoop) override {}
  void OnAnimationStop(int animationId) override {}
  // One timer tick: the start hook before frame 0, a step per frame, and the
  // stop hook after the last frame (then the frames start over when looping).
  void OnAnimationElapse(int animationId) override;

  // The timers of running animations are the owner's window's: an owner
  // that joins a window (after leaving another) calls this from its DoInit
  // so that they go on from the frame they reached. Timers that run
  // already stay as they are.
  void ResumeAnimations();

 private:
  struct TAnimationData;

  TAnimationData* FindAnimation(int animationId) const;
  int FindIndex(int animationId) const;
  void KillOwnerTimer(int animationId);

  CControlUI* m_owner;
  CPointerArray m_animations;  // TAnimationData*, owned
};

}  // namespace Zorvik
