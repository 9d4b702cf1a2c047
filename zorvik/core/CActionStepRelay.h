#pragma once

#include <windows.h>

namespace Zorvik {

// Carries action-animation steps from the multimedia-timer thread to the UI
// thread. A tick only posts a ticket and its clock time to the control's
// window; the window's manager hands the message back here, and the step
// runs on the UI thread, where painting and the control's other work are.
// A ticket is forgotten when its timer is stopped from the UI thread,
// restarted or destroyed, so steps still queued for it are dropped.
//
// Threads: Post from any thread; everything else on the UI thread of the
// window. The ticket table has its own lock.
class CActionStepRelay {
 public:
  class IStep {
   public:
    virtual void RunStep(int currentTime) = 0;

   protected:
    ~IStep() = default;
  };

  // A fresh ticket for the step (never 0, never one in use); 0 when the
  // table cannot grow.
  static UINT Register(IStep* step);
  static void Forget(UINT ticket);
  static bool Post(HWND window, UINT ticket, int currentTime);
  // Runs the step of a live ticket; false when it was forgotten.
  static bool Deliver(WPARAM ticket, LPARAM currentTime);
  static int GetLiveCount();
};

}  // namespace Zorvik
