// Starting the helper program Pagrum, which shows the payment pages, the
// account switch, the language switch and the re-login.
#include "Global.h"

#include "Utils/sysutil.h"

#include <shlwapi.h>

namespace Global {

namespace {

// The helper's file, or the launcher that started the game in its place;
// empty when there is neither.
std::wstring FindHelper() {
  std::wstring path = HelperPath();
  if (PathFileExistsW(path.c_str())) {
    return path;
  }
  // The launcher can show the helper's pages itself. Any other parent (a
  // shell, a debugger) would be started with switches it does not know.
  std::wstring parent = sysutil::GetParentProcessPath();
  if (!IsLauncher(parent)) {
    return std::wstring();
  }
  SetHelperPath(parent);
  return parent;
}

// Quoted where needed, so that a folder such as "C:\Program Files" or an
// argument holding blanks can neither split nor add switches.
std::wstring HelperCommandLine(const std::wstring& path, const std::vector<std::string>& arguments) {
  std::wstring command_line = sysutil::QuoteArgument(path) + L" ";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) {
      command_line += L' ';
    }
    command_line += sysutil::QuoteArgument(sysutil::Utf8ToWide(arguments[i]));
  }
  return command_line;
}

}  // namespace

int LaunchPagrum(const std::vector<std::string>& arguments) {
  const std::wstring path = FindHelper();
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return ERROR_FILE_NOT_FOUND;
  }
  std::wstring command_line = HelperCommandLine(path, arguments);
  const std::wstring game_dir = sysutil::GetModuleDir(nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), &command_line[0], nullptr, nullptr, FALSE, 0, nullptr,
                      game_dir.empty() ? nullptr : game_dir.c_str(), &startup, &process)) {
    return static_cast<int>(GetLastError());
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return 0;
}

}  // namespace Global
