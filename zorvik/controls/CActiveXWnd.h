#pragma once

#include <windows.h>

#include "core/CWindowWnd.h"

namespace Zorvik {

class CActiveXCtrl;

// The native child window ("ActiveXWnd", titled "UIActiveX") of a windowed
// hosted object: a child of the form's window over the control, inside
// which the object makes its own window. It paints nothing itself and
// activates the object when clicked or focused. It deletes itself when its
// window is destroyed, telling the site first.
//
// Threads: the UI thread.
class CActiveXWnd : public CWindowWnd {
 public:
  // Creates the window over the rectangle (client coordinates of the
  // parent); null when it cannot be made.
  static CActiveXWnd* Open(CActiveXCtrl* site, HWND parent, const RECT& rect, bool visible);

 protected:
  const wchar_t* GetWindowClassName() const override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND window) override;

 private:
  explicit CActiveXWnd(CActiveXCtrl* site) : m_site(site) {}

  // DoVerb on the owner's object with this window and the owner's rectangle.
  void DoVerb(LONG verb);

  // Borrowed: the site outlives its window, which it destroys before it
  // lets go of its owner.
  CActiveXCtrl* m_site;
  // Set once the window stands; a window that fails while it is being made
  // is deleted by Open instead.
  bool m_opened = false;
};

}  // namespace Zorvik
