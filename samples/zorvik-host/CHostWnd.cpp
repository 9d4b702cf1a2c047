#include "CHostWnd.h"

#include <cstdio>
#include <memory>

#include "HostCommands.h"
#include "HostOutput.h"
#include "SenderRemoval.h"
#include "core/CControlUI.h"

using namespace Zorvik;

CHostWnd::CHostWnd(const THostSkin& skin, bool reportFirstPaint) : m_skin(skin), m_reportFirstPaint(reportFirstPaint) {}

const wchar_t* CHostWnd::GetWindowClassName() const { return L"ZorvikHostWnd"; }
CWideString CHostWnd::GetSkinFile() const { return m_skin.formFile.c_str(); }
CWideString CHostWnd::GetSkinFolder() const { return m_skin.folder.c_str(); }
int CHostWnd::GetResourceType() const { return m_skin.zipFile.empty() ? kSkinFiles : kSkinZipFile; }
CWideString CHostWnd::GetZipFileName() const { return m_skin.zipFile.c_str(); }

void CHostWnd::Notify(TNotifyRecord& notify) {
  CWideString sender = notify.sender != nullptr ? notify.sender->GetName() : CWideString();
  HostOutput::WriteRecord({"notify", HostOutput::Field(notify.type.GetData()), HostOutput::Field(sender.GetData()),
                           std::to_string(static_cast<long long>(static_cast<LONG_PTR>(notify.wParam))),
                           std::to_string(static_cast<long long>(notify.lParam))});
  WindowImplBase::Notify(notify);
  RunArmedRemoval(*this, notify);
}

// The window closes the usual way (the default procedure destroys it); the
// line shows who asked, by the code in wParam.
LRESULT CHostWnd::OnClose(UINT, WPARAM wParam, LPARAM, bool& handled) {
  HostOutput::WriteRecord({"close", std::to_string(static_cast<unsigned long long>(wParam))});
  handled = false;
  return 0;
}

LRESULT CHostWnd::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
  ::PostQuitMessage(0);
  handled = false;
  return 0;
}

// Esc closes the host; every key still goes on to the manager and so to the
// focused control.
LRESULT CHostWnd::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled) {
  if (wParam == VK_ESCAPE) Close(IDCANCEL);
  handled = false;
  return 0;
}

void CHostWnd::SyncAfterInput() {
  ++m_inputSyncs;
  ::SetTimer(GetHWND(), kInputSyncTimer, USER_TIMER_MINIMUM, nullptr);
}

LRESULT CHostWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgHostCommand) {
    std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(lParam));
    RunHostCommand(*this, *line);
    return 0;
  }
  if (message == WM_TIMER && wParam == kInputSyncTimer) {
    // A timer comes only once no input is queued; a loop that fetches only
    // timers could bring it earlier.
    if (HIWORD(::GetQueueStatus(QS_INPUT)) != 0) return 0;
    ::KillTimer(GetHWND(), kInputSyncTimer);
    for (; m_inputSyncs > 0; --m_inputSyncs) RunHostCommand(*this, "[\"sync\"]");
    return 0;
  }
  LRESULT result = WindowImplBase::HandleMessage(message, wParam, lParam);
  if (message == WM_PAINT && m_reportFirstPaint) {
    m_reportFirstPaint = false;
    ReportFirstPaint();
  }
  return result;
}

// For the benchmark: milliseconds from the process's creation to the end of
// the first paint, then the host closes.
void CHostWnd::ReportFirstPaint() {
  FILETIME created, exited, kernel, user, now;
  ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER start = {{created.dwLowDateTime, created.dwHighDateTime}};
  ULARGE_INTEGER end = {{now.dwLowDateTime, now.dwHighDateTime}};
  char ms[32];
  snprintf(ms, sizeof ms, "%.1f", (end.QuadPart - start.QuadPart) / 10000.0);
  HostOutput::WriteRecord({"firstpaint", ms});
  Close(IDOK);
}
