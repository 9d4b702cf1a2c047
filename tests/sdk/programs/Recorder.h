// What an outside program stand-in records about its own start: the command
// line, as UTF-8, in a file named after the program plus ".cmdline", and the
// working folder in one plus ".cwd". The command line goes last and appears
// whole (written aside, then renamed), so a test that sees it may read both.
// Every start also adds its command line as one line to ".starts".
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

inline std::string RecorderUtf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) {
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], size, nullptr, nullptr);
  }
  return utf8;
}

inline bool RecorderWrite(const std::wstring& path, const std::string& content,
                          const wchar_t* mode = L"wb") {
  FILE* out = _wfopen(path.c_str(), mode);
  if (!out) {
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
  return std::fclose(out) == 0 && written;
}

// Returns the exit code for the stand-in: 0 when both records were written.
inline int RecordStart() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  const std::wstring record = exe;
  const std::string command_line = RecorderUtf8(GetCommandLineW());
  if (!RecorderWrite(record + L".starts", command_line + "\n", L"ab") ||
      !RecorderWrite(record + L".cwd", RecorderUtf8(folder)) ||
      !RecorderWrite(record + L".cmdline.part", command_line) ||
      !MoveFileExW((record + L".cmdline.part").c_str(), (record + L".cmdline").c_str(),
                   MOVEFILE_REPLACE_EXISTING)) {
    return 1;
  }
  return 0;
}
