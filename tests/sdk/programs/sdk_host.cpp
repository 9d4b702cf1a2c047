// Stands in for a game: loads VMPCSDK.dll (beside this program, or the path
// given with --dll=PATH) and reports each step on stdout. With --free it
// frees the library again and says whether the module is still mapped.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

void Say(const char* format, unsigned long a = 0, unsigned long b = 0) {
  std::printf(format, a, b);
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::wstring dll = L"VMPCSDK.dll";
  bool free_it = false;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg.rfind(L"--dll=", 0) == 0) {
      dll = arg.substr(6);
    } else if (arg == L"--free") {
      free_it = true;
    }
  }
  LocalFree(argv);
  if (dll.find(L'\\') == std::wstring::npos) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring path = exe;
    dll = path.substr(0, path.rfind(L'\\') + 1) + dll;
  }

  Say("host pid=%lu tid=%lu\n", GetCurrentProcessId(), GetCurrentThreadId());
  HMODULE sdk = LoadLibraryW(dll.c_str());
  if (!sdk) {
    Say("load failed %lu\n", GetLastError());
    return 2;
  }
  Say("host loaded\n");
  if (free_it) {
    FreeLibrary(sdk);
    Say(GetModuleHandleW(L"VMPCSDK.dll") ? "host freed, still mapped\n"
                                          : "host freed, unmapped\n");
  }
  Say("host exiting\n");
  return 0;
}
