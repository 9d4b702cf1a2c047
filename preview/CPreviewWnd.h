#pragma once

#include "forms/WindowImplBase.h"

namespace Zorvik {

// The preview's window: shows the form of one XML file from the file's own
// folder. Esc, Alt+F4 and the system menu end the program; the form's
// controls only show themselves, so "closebtn" and its kind do nothing here.
// The object deletes itself when its native window is gone.
class CPreviewWnd : public WindowImplBase {
 public:
  CPreviewWnd() = default;

  virtual void SetSkinFile(const wchar_t* file);
  virtual void SetSkinFolder(const wchar_t* folder);

  CWideString GetSkinFile() const override;
  CWideString GetSkinFolder() const override;
  LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  LRESULT OnNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void Notify(TNotifyRecord& notify) override;

 protected:
  const wchar_t* GetWindowClassName() const override;
  void OnFinalMessage(HWND window) override;

 private:
  CWideString m_skinFolder;
  CWideString m_skinFileName;
};

}  // namespace Zorvik
