#pragma once

#include <string>

#include "forms/WindowImplBase.h"

// Where the host's form comes from: a folder, or a zip file with the form
// inside it.
struct THostSkin {
  std::wstring folder;   // with its trailing backslash
  std::wstring zipFile;  // empty for a folder skin
  std::wstring formFile;
};

// The sample host's form window: an application window on WindowImplBase
// with the base's behaviour left in place ("closebtn" and its kind work,
// keys reach the manager). It logs every notification and WM_CLOSE on
// stdout and runs the commands that arrive from its stdin reader.
class CHostWnd : public Zorvik::WindowImplBase {
 public:
  // The stdin reader posts each command line here; lParam owns a std::string.
  // Clear of the framework's own private messages (0x8001 deletes the
  // controls a container removed).
  static const UINT kMsgHostCommand = WM_APP + 0x100;
  // Clear of the manager's timer ids (below 256).
  static const UINT_PTR kInputSyncTimer = 0x7E57;

  CHostWnd(const THostSkin& skin, bool reportFirstPaint);

  Zorvik::CWideString GetSkinFile() const override;
  Zorvik::CWideString GetSkinFolder() const override;
  int GetResourceType() const override;
  Zorvik::CWideString GetZipFileName() const override;

  void Notify(Zorvik::TNotifyRecord& notify) override;
  LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

  // Answers "sync" once the keyboard and mouse input queued so far has been
  // handled: posted commands come before input, a timer only after it.
  void SyncAfterInput();

 protected:
  const wchar_t* GetWindowClassName() const override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ReportFirstPaint();

  THostSkin m_skin;
  bool m_reportFirstPaint;
  int m_inputSyncs = 0;
};
