#pragma once

namespace Zorvik {

class CControlUI;
class CWindowManagerUI;

// Follows a control across a call into code that may remove it: a
// notification's handlers, an event delegate, a message box's loop, the text
// services. The control counts as gone once it is deleted or belongs no
// longer to the manager it had when the watch began: a container that
// removes a child detaches it at once even when it deletes it only later,
// and replacing the whole form detaches every old control. Watches live on
// the stack and nest; the control's destructor clears all of its own.
//
// Threads: the UI thread.
class CControlWatch {
 public:
  explicit CControlWatch(CControlUI* control);
  ~CControlWatch();
  CControlWatch(const CControlWatch&) = delete;
  CControlWatch& operator=(const CControlWatch&) = delete;

  // The control while it lives on its manager; null once it is gone (or
  // when none was given).
  CControlUI* Get() const;
  bool Gone() const { return Get() == nullptr; }
  // Whether the control still exists, on its manager or removed from it.
  bool Exists() const { return m_control != nullptr; }

 private:
  friend class CControlUI;
  CControlUI* m_control;
  CWindowManagerUI* m_manager;
  CControlWatch* m_outer;
};

}  // namespace Zorvik
