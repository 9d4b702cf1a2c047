/*
 * Shared lifetime handling for the native windows that controls open while they are edited. Open
 * creates the window through the subclass and deletes the object on failure. HandleMessage counts
 * nested handlers around HandleControlMessage. OnFinalMessage tells the subclass, forgets the
 * owner, and deletes the object at once or once the outermost handler returns.
 */
#include "controls/CControlWnd.h"

#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// False leaves the event to the owner. A disabled owner gets no I-beam, and a resize defers the
// focus back to the owner only while the window is open and the owner has a manager.
bool CControlWnd::HandleOwnerEvent(CControlUI& owner, bool windowOpen, const TEventRecord& event) {
  switch (event.type) {
    case kEventSetCursor:
      if (!owner.IsEnabled()) return false;
      ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
      return true;
    case kEventWindowSize:
      if (!windowOpen || owner.GetManager() == nullptr) return false;
      owner.GetManager()->DeferFocus(&owner);
      return true;
    case kEventScrollWheel:
      return windowOpen;
    default:
      return false;
  }
}

bool CControlWnd::Open() {
  m_creating = true;
  bool created = CreateControlWindow();
  m_creating = false;
  // A window that ended during creation skipped its final-message cleanup, so the failed object is
  // deleted here.
  if (!created) delete this;
  return created;
}

void CControlWnd::Abandon() {
  ForgetOwner();
  ::DestroyWindow(m_window);
}

LRESULT CControlWnd::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler whose window ended under it has nothing left to pass on.
  if (m_window == nullptr) return 0;
  return ::CallWindowProcW(m_savedProc, m_window, message, wParam, lParam);
}

LRESULT CControlWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  ++m_handlerDepth;
  LRESULT result = HandleControlMessage(message, wParam, lParam);
  if (--m_handlerDepth == 0 && m_ended) delete this;
  return result;
}

void CControlWnd::OnFinalMessage(HWND) {
  if (m_creating) return;
  OnWindowGone();
  // Handlers still running must not reach an owner that may go next.
  ForgetOwner();
  if (m_handlerDepth > 0) {
    m_ended = true;
  } else {
    delete this;
  }
}

}  // namespace Zorvik
