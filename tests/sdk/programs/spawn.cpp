// Starts a program with an exact command line, which Wine's own argument
// quoting can't give: "spawn [--no-wait] FILE", where FILE holds UTF-8 text
// whose first line is the program's path and second line the command line.
// Waits for the child and exits with its exit code, unless --no-wait.
//
// A copy named riduruvi.exe plays the publisher's launcher as the game's
// parent, and the SDK may start that launcher again in its helper's place,
// with the helper's switches: started with no arguments or with a switch of
// one dash, the spawner records its start as the other stand-ins do.
#include "Recorder.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring Wide(const std::string& utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], size);
  return wide;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argv[1][0] == '-' && argv[1][1] != '-')) {
    return RecordStart();
  }
  bool wait = true;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-wait") == 0) {
      wait = false;
    } else {
      file = argv[i];
    }
  }
  if (!file) {
    std::fprintf(stderr, "usage: spawn [--no-wait] FILE\n");
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t line_end = text.find('\n');
  if (!in || line_end == std::string::npos) {
    std::fprintf(stderr, "spawn: %s must hold the program and the command line\n", file);
    return 2;
  }
  std::wstring program = Wide(text.substr(0, line_end));
  if (!program.empty() && program.back() == L'\r') {
    program.pop_back();
  }
  std::wstring command_line = Wide(text.substr(line_end + 1));

  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program.c_str(), &command_line[0], nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &si, &pi)) {
    std::fprintf(stderr, "spawn: CreateProcess failed with %lu\n", GetLastError());
    return 3;
  }
  CloseHandle(pi.hThread);
  DWORD code = 0;
  if (wait) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &code);
  }
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}
