// Stands in for an outside program: writes the command line it was started
// with, as UTF-8, to a file named after itself plus ".cmdline", and exits 0.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  const wchar_t* line = GetCommandLineW();
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) {
    WideCharToMultiByte(CP_UTF8, 0, line, -1, &utf8[0], size, nullptr, nullptr);
  }

  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  const std::wstring record = std::wstring(exe) + L".cmdline";
  FILE* out = _wfopen(record.c_str(), L"wb");
  if (!out) {
    return 1;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), out);
  std::fclose(out);
  return 0;
}
