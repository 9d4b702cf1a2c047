/*
 * Keeps one NOTIFYICONDATAW record for the icon and hands it to the shell with Shell_NotifyIconW.
 * CreateTrayIcon fills the record and adds the icon. Each setter stores its field and then
 * modifies the shown icon. DeleteTrayIcon, or the destructor while the icon is created, removes
 * the icon again. The record is always sized as the XP layout and keeps kCallbackMessage.
 */
#include "core/CTrayIconUI.h"

#include <cstring>
#include <cwchar>

#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

// The record as shells since Windows XP read it.
const DWORD kRecordSize = NOTIFYICONDATAW_V3_SIZE;
static_assert(sizeof(void*) != 4 || kRecordSize == 952, "the XP record is 952 bytes in 32-bit programs");
// This is the number of characters szTip holds, less its terminator.
const size_t kTipLength = sizeof(static_cast<NOTIFYICONDATAW*>(nullptr)->szTip) / sizeof(wchar_t) - 1;

}  // namespace

CTrayIconUI::CTrayIconUI() {
  // The record is zeroed so that fields never set are empty when the shell reads them.
  memset(&m_data, 0, sizeof(m_data));
  m_data.cbSize = kRecordSize;
  m_data.uCallbackMessage = kCallbackMessage;
}

CTrayIconUI::~CTrayIconUI() {
  if (m_created) DeleteTrayIcon();
}

void CTrayIconUI::CreateTrayIcon(HWND window, UINT iconId) {
  if (window == nullptr || iconId == 0) return;
  // The framework's module instance is never set: the program's own icons.
  HINSTANCE instance = CWindowManagerUI::GetInstance();
  if (instance == nullptr) instance = ::GetModuleHandleW(nullptr);
  m_icon = ::LoadIconW(instance, MAKEINTRESOURCEW(iconId));
  m_data.hWnd = window;
  m_data.uID = iconId;
  m_data.hIcon = m_icon;
  m_data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_data.uCallbackMessage = kCallbackMessage;
  ::Shell_NotifyIconW(NIM_ADD, &m_data);
  m_created = true;
}

void CTrayIconUI::DeleteTrayIcon() {
  // A record that never named a window has nothing in the shell.
  if (m_data.hWnd) ::Shell_NotifyIconW(NIM_DELETE, &m_data);
  m_created = false;
  m_data.uCallbackMessage = kCallbackMessage;
}

bool CTrayIconUI::SetTooltipText(const wchar_t* text) {
  if (text == nullptr) return false;
  // wcsncpy leaves no terminator when the text fills kTipLength, so the last slot is set to 0;
  // longer text is cut.
  wcsncpy(m_data.szTip, text, kTipLength);
  m_data.szTip[kTipLength] = 0;
  if (!m_created) return false;
  // uFlags names only the tip, so NIM_MODIFY leaves the icon and the message as they are.
  m_data.uFlags = NIF_TIP;
  return ::Shell_NotifyIconW(NIM_MODIFY, &m_data) != FALSE;
}

bool CTrayIconUI::SetIcon(HICON icon) {
  if (icon == nullptr) return false;
  m_icon = icon;
  m_data.hIcon = icon;
  if (!m_created) return false;
  // Only the icon is named, so the tooltip and the message stay as the shell has them.
  m_data.uFlags = NIF_ICON;
  return ::Shell_NotifyIconW(NIM_MODIFY, &m_data) != FALSE;
}

}  // namespace Zorvik
