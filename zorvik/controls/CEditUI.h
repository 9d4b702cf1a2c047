#pragma once

#include <windows.h>

#include "controls/CFieldImages.h"
#include "controls/CLabelUI.h"

namespace Zorvik {

class CEditWnd;

// A single-line text field. While it is not being edited it paints like a
// label: its text (one mask character per character in password mode) or,
// when empty, its tip. Focus or a click opens a native edit window exactly
// over its text area; every change typed there is copied back and sent as
// "textchanged", Return sends "return", and the window closes itself when
// it loses the keyboard focus. A pattern set with "regularcheck" is checked
// when the focus leaves: a text that fails it is put back to what it was
// before editing and "editRegex" tells the outcome (6 match, 7 no match).
//
// While a native window is open, control timer kTimerId reports text
// changes as "editTimer" every timer delay.
//
// Threads: the UI thread.
class CEditUI : public CLabelUI {
 public:
  static const int kTimerId = 1650;

  CEditUI();
  ~CEditUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  UINT GetControlFlags() const override;

  void SetText(const wchar_t* text) override;
  void SetEnabled(bool enabled = true) override;
  void SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetPos(RECT rect) override;
  void SetVisible(bool visible = true) override;
  void SetParentVisible(bool visible) override;
  SIZE EstimateSize(SIZE available) override;
  void DoEvent(TEventRecord& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  void PaintBkColor(HDC hdc) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

  int GetMaxChar() const { return m_maxChar; }
  void SetMaxChar(int maxChar);
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly);
  bool IsNumberOnly() const { return (m_windowStyle & ES_NUMBER) != 0; }
  // Applies to the next native window.
  void SetNumberOnly(bool numberOnly);
  bool IsPasswordMode() const { return m_passwordMode; }
  void SetPasswordMode(bool passwordMode);
  wchar_t GetPasswordChar() const { return m_passwordChar; }
  UINT GetWindowStyle() const { return m_windowStyle; }

  UINT GetTimerDelay() const { return m_timerDelay; }
  void SetTimerDelay(UINT delay);
  bool IsTimerEnabled() const { return m_timerEnabled; }
  void SetTimerEnabled(bool enabled) { m_timerEnabled = enabled; }

  const CWideString& GetRegularCheck() const { return m_regularCheck; }
  void SetRegularCheck(const wchar_t* pattern);
  const CWideString& GetRegularTip() const { return m_regularTip; }
  void SetRegularTip(const wchar_t* tip);

  void SetNormalImage(const wchar_t* image);
  void SetHotImage(const wchar_t* image);
  void SetFocusedImage(const wchar_t* image);
  void SetDisabledImage(const wchar_t* image);

  const CWideString& GetTipValue() const { return m_tipValue; }
  void SetTipValue(const wchar_t* tip) { m_tipValue.Assign(tip); }
  DWORD GetTipValueColor() const { return m_tipValueColor; }
  void SetTipValueColor(DWORD color) { m_tipValueColor = color; }
  DWORD GetNativeBkColor() const { return m_nativeBkColor; }
  void SetNativeBkColor(DWORD color) { m_nativeBkColor = color; }
  DWORD GetNativeTextColor() const { return m_nativeTextColor; }
  void SetNativeTextColor(DWORD color) { m_nativeTextColor = color; }

  // The native window while one is open, else null.
  CEditWnd* GetNativeWindow() const { return m_nativeWindow; }
  // Where the native window goes: the control less its text padding,
  // narrowed to one text line centred vertically.
  RECT GetEditRect() const;

  // For the native window: its text was changed by the user.
  void TakeTypedText(const wchar_t* text);
  // For the native window: it got the keyboard focus.
  void BeginEditing();
  // For the native window: it lost the keyboard focus with this selection.
  void PauseEditing(DWORD start, DWORD end);
  // For the native window: it is gone.
  void ForgetNativeWindow(CEditWnd* window);

 private:
  // No native window, or only one that is closing.
  bool NeedsNativeWindow() const;
  void OpenNativeWindow();
  // Selects the native window's whole text.
  void SelectAllInNativeWindow();
  // Sends "editTimer" when the text changed since the last report.
  void ReportTextChange();
  // The text as it is now passes the pattern (an empty pattern passes all).
  bool TextMatchesPattern() const;
  // The pattern check when the focus leaves; false after putting the text
  // back.
  bool CheckPattern();
  // A hidden edit must not keep its native window.
  void DropFocusWhenHidden();
  // Hands the keyboard back to the form's window, on which the native
  // window closes.
  void CloseNativeWindow();
  void SetImage(CWideString& slot, const wchar_t* image);

  UINT m_timerDelay = 500;
  CEditWnd* m_nativeWindow = nullptr;
  bool m_timerEnabled = false;
  CWideString m_lastReportedText;
  int m_maxChar = -1;
  bool m_readOnly = false;
  bool m_passwordMode = false;
  wchar_t m_passwordChar = L'*';
  CWideString m_regularCheck;
  CWideString m_regularTip;
  CWideString m_textBeforeEditing;
  // The native window closed while the edit kept the form's focus (the
  // form was minimised or left): the window that opens next goes on with
  // this selection and the text from before editing.
  bool m_editingPaused = false;
  DWORD m_pausedSelStart = 0;
  DWORD m_pausedSelEnd = 0;
  CFieldImages m_images;
  CWideString m_tipValue;
  DWORD m_tipValueColor = 0xFFBAC0C5;
  DWORD m_nativeBkColor = 0xFFFFFFFF;
  DWORD m_nativeTextColor = 0;
  UINT m_windowStyle = 0;
};

}  // namespace Zorvik
