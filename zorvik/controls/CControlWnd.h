#pragma once

#include <windows.h>

#include "base/TEventRecord.h"
#include "core/CWindowWnd.h"

namespace Zorvik {

class CControlUI;

// The native window a control opens while it is edited (an edit box, a
// date picker): a superclass of a system control that deletes itself with
// its window.
//
// The window may end inside one of its own handlers (the owner is destroyed
// by something the handler called): the object then lives on until that
// handler has returned.
//
// Threads: the UI thread.
class CControlWnd : public CWindowWnd {
 public:
  // Creates the window; when that fails the object deletes itself and the
  // answer is false.
  bool Open();
  // The owner is done with the window (it is being destroyed, or closes the
  // window without taking anything from it): the window forgets it, so
  // that nothing it does on its way out reaches the owner, and goes.
  void Abandon();

  // What the owning controls do alike: the I-beam over an enabled owner,
  // and while the window is open the focus kept through a resize of the
  // form and the wheel ignored. True when the event is done with.
  static bool HandleOwnerEvent(CControlUI& owner, bool windowOpen, const TEventRecord& event);

 protected:
  // Creates and prepares the window; false when it cannot be created.
  virtual bool CreateControlWindow() = 0;
  // The window's messages. After anything that may reach the owner, the
  // window may be gone: GetHWND() is then null and the owner forgotten.
  virtual LRESULT HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The window is gone; the owner is forgotten right after, and the object
  // deleted once no handler of it runs.
  virtual void OnWindowGone() = 0;
  virtual void ForgetOwner() = 0;
  LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
  void OnFinalMessage(HWND window) final;

  // Set while Open creates the window: a window that ends on the way is
  // deleted by Open, not by its final message.
  bool m_creating = false;
  // Handlers of this window now running, and whether the window ended
  // under them.
  int m_handlerDepth = 0;
  bool m_ended = false;
};

}  // namespace Zorvik
