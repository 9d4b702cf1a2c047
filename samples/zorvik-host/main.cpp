// ZorvikHost: a sample application on the framework and the test host of its
// controls. It opens a form from a skin folder or a zip file:
//
//   ZorvikHost.exe <skin folder or .zip> [form file, default main.xml] [--first-paint]
//
// and logs on stdout its window handle ("window", handle) once the window
// exists, one line per notification ("notify", type, sender name, wParam,
// lParam) and one per WM_CLOSE ("close", wParam). Commands arrive as JSON
// arrays, one per line, on stdin (see HostCommands.h). With --first-paint it
// prints the milliseconds from its start to the end of its first paint and
// closes. Esc closes it; the exit code is 0.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "CHostWnd.h"
#include "HostOutput.h"
#include "core/CWindowManagerUI.h"

namespace {

bool EndsWithNoCase(const std::wstring& text, const wchar_t* suffix) {
  size_t length = wcslen(suffix);
  return text.size() >= length && _wcsicmp(text.c_str() + text.size() - length, suffix) == 0;
}

// A folder gets its trailing backslash; a zip is split into its folder and
// file name.
THostSkin SkinFromArguments(const std::wstring& skin, const std::wstring& form) {
  THostSkin result;
  result.formFile = form;
  if (EndsWithNoCase(skin, L".zip")) {
    size_t slash = skin.find_last_of(L"\\/");
    result.folder = slash == std::wstring::npos ? std::wstring() : skin.substr(0, slash + 1);
    result.zipFile = slash == std::wstring::npos ? skin : skin.substr(slash + 1);
  } else {
    result.folder = skin;
    if (!result.folder.empty() && result.folder.back() != L'\\' && result.folder.back() != L'/') result.folder += L'\\';
  }
  return result;
}

// Hands each stdin line to the window's thread; the window owns it from then on.
DWORD WINAPI ReadCommands(void* window) {
  HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE) return 0;
  std::string pending;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    pending.append(buffer, read);
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      auto* line = new std::string(pending.substr(0, end));
      pending.erase(0, end + 1);
      if (!::PostMessageW(static_cast<HWND>(window), CHostWnd::kMsgHostCommand, 0, reinterpret_cast<LPARAM>(line))) {
        delete line;
        return 0;
      }
    }
  }
  return 0;
}

// The window object, and with it the form's controls and the COM objects
// they host, ends here, while COM is still there for them.
int RunHost(const THostSkin& skin, bool reportFirstPaint) {
  CHostWnd host(skin, reportFirstPaint);
  if (host.Create(nullptr, L"Zorvik Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT) == nullptr) {
    HostOutput::WriteRecord({"error", "the window could not be created"});
    return 1;
  }
  host.CenterWindow();
  HostOutput::WriteRecord({"window", std::to_string(reinterpret_cast<UINT_PTR>(host.GetHWND()))});
  HANDLE reader = ::CreateThread(nullptr, 0, ReadCommands, host.GetHWND(), 0, nullptr);
  if (reader != nullptr) ::CloseHandle(reader);
  Zorvik::CWindowManagerUI::MessageLoop();
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> positional;
  bool reportFirstPaint = false;
  for (int i = 1; i < count; ++i) {
    if (wcscmp(argv[i], L"--first-paint") == 0) {
      reportFirstPaint = true;
    } else {
      positional.push_back(argv[i]);
    }
  }
  ::LocalFree(argv);
  if (positional.empty() || positional.size() > 2) {
    HostOutput::WriteRecord({"error", "usage: ZorvikHost <skin folder or .zip> [form file] [--first-paint]"});
    return 2;
  }
  THostSkin skin = SkinFromArguments(positional[0], positional.size() > 1 ? positional[1] : L"main.xml");

  if (FAILED(::CoInitialize(nullptr))) return 1;
  int exitCode = RunHost(skin, reportFirstPaint);
  ::CoUninitialize();
  return exitCode;
}
