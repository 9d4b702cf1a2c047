#pragma once

namespace Zorvik {

// Frame-counted animations of a control, stepped by its window's control
// timers on the UI thread. Animated controls take CUIAnimation as a second
// base class and forward their timer events to OnAnimationElapse.
class IUIAnimation {
 public:
  virtual ~IUIAnimation() = default;
  virtual bool StartAnimation(int elapse, int totalFrames, int animationId = 0, bool loop = false) = 0;
  virtual void StopAnimation(int animationId = 0) = 0;
  virtual bool IsAnimationRunning(int animationId) = 0;
  virtual int GetCurrentFrame(int animationId = 0) = 0;
  virtual bool SetCurrentFrame(int frame, int animationId = 0) = 0;
  virtual void OnAnimationStep(int totalFrames, int currentFrame, int animationId) = 0;
  virtual void OnAnimationStart(int animationId, bool firstLoop) = 0;
  virtual void OnAnimationStop(int animationId) = 0;
  virtual void OnAnimationElapse(int animationId) = 0;
};

}  // namespace Zorvik
