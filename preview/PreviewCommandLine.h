#pragma once

#include <string>

namespace Zorvik {

// The preview takes everything after its own name on the command line as one
// path, blanks included, the way the shell passes a file dropped on it. The
// shell quotes a path with blanks, so one enclosing pair of double quotes is
// removed; an unquoted path with blanks stays whole.
std::wstring PreviewPathFromCommandLine(const wchar_t* commandLine);

// The folder up to and including the last backslash, and the file name after
// it; without a backslash the folder is empty.
struct TSkinLocation {
  std::wstring folder;
  std::wstring file;
};
TSkinLocation SplitSkinPath(const std::wstring& path);

// Only ".xml" in lower case counts as an interface file.
bool IsXmlPath(const std::wstring& path);

}  // namespace Zorvik
