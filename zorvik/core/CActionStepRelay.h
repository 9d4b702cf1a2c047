#pragma once

#include <windows.h>

namespace Zorvik {

// Steps every running action animation of the process from one shared
// multimedia timer, so that any number of them run at once (the system
// gives a process only a few such timers; Wine 16).
//
// The timer only watches the clock: when a step of some window comes due,
// it posts one kMsgActionStep to that window, and no other until the UI
// thread has handled it (or it has waited a second, since a message loop
// may drop it). The window's manager hands the message back to
// Deliver, which runs every step of the window that is due, each with the
// present time: steps that came due meanwhile are merged into one, showing
// the value for now. After a delivery the timer waits at least a
// millisecond before it posts again, and while input or a window timer
// waits the steps rest until a window timer of their own (which comes
// after both), so that posted steps never keep input, painting or window
// timers from the window.
//
// A step belongs to an owner (its control, a key that is never touched
// here) and to the owner's window, which follows the owner from form to
// form (MoveOwner); without a window a step waits. A window that ends
// halts its steps. The timer runs only while some step has a window, and
// is given back when none has.
//
// Threads: Now and the timer's callback on any thread; everything else on
// the UI thread of the step's window, where the steps run. The callback
// reads the steps and posts under the table's lock; steps are run, halted
// and forgotten with the lock released.
class CActionStepRelay {
 public:
  class IStep {
   public:
    // Runs the step for the present time (Now's clock).
    virtual void RunStep(DWORD now) = 0;
    // The step's window ends: the step stops without running.
    virtual void Halt() = 0;

   protected:
    ~IStep() = default;
  };

  // Milliseconds of the multimedia clock.
  static DWORD Now();
  // Registers the step of `owner` in `window` (null while the owner has
  // none), first due at `due` and then every `interval` ms (no period for
  // an interval of 0). A ticket, never 0; 0 when no timer can be had for
  // the step, and nothing is registered then.
  static UINT Add(IStep* step, const void* owner, HWND window, DWORD due, int interval);
  static void Forget(UINT ticket);
  // When the step is due next.
  static void SetDue(UINT ticket, DWORD due);
  // The owner's steps go on in `window` (null: in none).
  static void MoveOwner(const void* owner, HWND window);
  // The window ends: every step in it halts.
  static void HaltWindow(HWND window);
  // Runs the window's steps that are due (kMsgActionStep, kActionStepTimerId).
  static void Deliver(HWND window);

  static int GetLiveCount();
  // Whether the shared timer runs.
  static bool IsTimerRunning();
};

}  // namespace Zorvik
