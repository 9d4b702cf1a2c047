#pragma once

#include <windows.h>
#include <shellapi.h>

namespace Zorvik {

// A window's icon in the shell's notification area, with a tooltip. The
// shell sends the icon's mouse messages to the window as message 28.
//
// Threads: the UI thread of the window.
class CTrayIconUI {
 public:
  CTrayIconUI();
  // An icon still shown goes with its owner.
  ~CTrayIconUI();
  CTrayIconUI(const CTrayIconUI&) = delete;
  CTrayIconUI& operator=(const CTrayIconUI&) = delete;

  // Adds the icon resource `iconId` of the program for the window; nothing
  // for a null window or id 0.
  void CreateTrayIcon(HWND window, UINT iconId);
  void DeleteTrayIcon();
  // The text is kept (at most 127 characters); true when the shown icon
  // took it.
  bool SetTooltipText(const wchar_t* text);
  // True when the shown icon took the new picture.
  bool SetIcon(HICON icon);

  bool IsCreated() const { return m_created; }
  HICON GetIcon() const { return m_icon; }
  const NOTIFYICONDATAW& GetData() const { return m_data; }

  static const UINT kCallbackMessage = 28;

 private:
  bool m_created = false;
  HICON m_icon = nullptr;
  NOTIFYICONDATAW m_data;
};

}  // namespace Zorvik
