#pragma once

#include <windows.h>

#include "controls/CControlWnd.h"

namespace Zorvik {

class CEditUI;

// The native edit window of a CEditUI while it is being edited: a
// superclass of the system "Edit" placed over the control's text area. It
// copies every change back into the control, closes itself when it loses
// the keyboard focus and deletes itself with its window.
//
// The control may die first (a page removed while editing): it then
// abandons the window, which touches nothing of it from then on.
//
// Threads: the UI thread.
class CEditWnd : public CControlWnd {
 public:
  // Creates, fills and focuses the window over the owner's edit rectangle;
  // null when the window cannot be created.
  static CEditWnd* OpenFor(CEditUI* owner);

  // Moves the window over the owner's current edit rectangle.
  void FollowOwner();
  // The window lost the keyboard focus and closes on a message it posted
  // itself.
  bool IsClosing() const { return m_closing; }

 protected:
  const wchar_t* GetWindowClassName() const override;
  const wchar_t* GetSuperClassName() const override;
  LRESULT HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool CreateControlWindow() override;
  void OnWindowGone() override;
  void ForgetOwner() override { m_owner = nullptr; }

 private:
  explicit CEditWnd(CEditUI* owner) : m_owner(owner) {}
  ~CEditWnd() override;

  // The owner's edit rectangle in the parent window's coordinates (screen
  // coordinates for the popup of a layered window).
  RECT GetTargetRect() const;
  bool IsPopup() const;

  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);

  CEditUI* m_owner;
  HBRUSH m_brush = nullptr;
  bool m_initialised = false;
  bool m_closing = false;
};

}  // namespace Zorvik
