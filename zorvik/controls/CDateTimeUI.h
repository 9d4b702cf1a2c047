#pragma once

#include <windows.h>

#include "controls/CLabelUI.h"

namespace Zorvik {

class CDateTimeWnd;

// A label that shows a date as "YYYY-MM-DD" (today's when it is made).
// Focus or a click opens a native date picker over it; the picked date is
// taken when the picker loses the focus to a click outside it, Backspace or
// Delete empty the text and Esc leaves the date as it was. Hidden or
// disabled, the control closes its picker as Esc does.
//
// Threads: the UI thread.
class CDateTimeUI : public CLabelUI {
 public:
  // What the picker did with the date when it closed.
  enum UpdateState { kUpdateNone = 0, kUpdateTake = 1, kUpdateClear = 2, kUpdateCancel = 3 };

  CDateTimeUI();
  ~CDateTimeUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void DoEvent(TEventRecord& event) override;
  void SetEnabled(bool enabled = true) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  // An open picker moves with the control.
  void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetPos(RECT rect) override;

  const SYSTEMTIME& GetTime() const { return m_date; }
  void SetTime(const SYSTEMTIME& date) { m_date = date; }
  int GetUpdateState() const { return m_updateState; }
  void SetUpdateState(int state) { m_updateState = state; }
  // The text after the update state: the date for kUpdateTake, empty for
  // kUpdateClear, unchanged otherwise.
  void UpdateText();

  // The picker while one is open, else null.
  CDateTimeWnd* GetNativeWindow() const { return m_nativeWindow; }
  // For the picker: it is gone.
  void ForgetNativeWindow(CDateTimeWnd* window);

 private:
  void OpenNativeWindow();
  // Closes an open picker without taking its date.
  void CloseNativeWindow();

  SYSTEMTIME m_date = {};
  int m_updateState = kUpdateNone;
  CDateTimeWnd* m_nativeWindow = nullptr;
};

}  // namespace Zorvik
