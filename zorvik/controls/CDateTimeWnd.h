#pragma once

#include <windows.h>

#include "controls/CControlWnd.h"

namespace Zorvik {

class CDateTimeUI;

// The native date picker of a CDateTimeUI: a superclass of the system
// "SysDateTimePick32" laid over the control. It hands the date back to its
// owner when it loses the focus to a click outside itself (not while its
// drop-down calendar is open), and closes itself then, on Backspace or
// Delete and on Esc; it deletes itself with its window.
//
// The control may die first: it then abandons the window, which touches
// nothing of it from then on.
//
// Threads: the UI thread.
class CDateTimeWnd : public CControlWnd {
 public:
  // Creates the picker when needed, puts the owner's date in, shows and
  // focuses it; null when the window cannot be created.
  static CDateTimeWnd* OpenFor(CDateTimeUI* owner);
  // Puts the owner's date in again and shows and focuses the picker.
  void Init();
  // Moves the picker over its owner.
  void FollowOwner();
  // Focuses the picker, keeping the date picked so far, unless it or its
  // drop-down calendar has the keys already.
  void TakeKeys();
  // The owner, hidden or disabled, closes the picker at once without taking
  // its date, the drop-down calendar with it; the keyboard goes back to the
  // form's window when the picker had it. The owner has forgotten the
  // picker already; the object is gone afterwards.
  void Dismiss();

 protected:
  const wchar_t* GetWindowClassName() const override;
  const wchar_t* GetSuperClassName() const override;
  LRESULT HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool CreateControlWindow() override;
  void OnWindowGone() override;
  void ForgetOwner() override { m_owner = nullptr; }

 private:
  explicit CDateTimeWnd(CDateTimeUI* owner) : m_owner(owner) {}
  ~CDateTimeWnd() override = default;

  // Whether the picker, its drop-down calendar or a window inside it has the
  // keys.
  bool HasKeys() const;

  // Whether the drop-down calendar is open or opening (it takes the focus
  // before it shows).
  bool IsCalendarOpen(HWND gainingFocus) const;
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);

  CDateTimeUI* m_owner;
};

}  // namespace Zorvik
