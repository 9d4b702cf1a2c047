#include "PreviewCommandLine.h"

namespace Zorvik {

namespace {

bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

// Skips the program's name as the system's own command-line parsing does:
// a quoted name ends at the next quote, an unquoted one at the first blank.
const wchar_t* SkipProgramName(const wchar_t* text) {
  if (*text == L'"') {
    ++text;
    while (*text != L'\0' && *text != L'"') ++text;
    if (*text == L'"') ++text;
  } else {
    while (*text != L'\0' && !IsBlank(*text)) ++text;
  }
  while (IsBlank(*text)) ++text;
  return text;
}

}  // namespace

std::wstring PreviewPathFromCommandLine(const wchar_t* commandLine) {
  if (commandLine == nullptr) return std::wstring();
  std::wstring path = SkipProgramName(commandLine);
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  return path;
}

TSkinLocation SplitSkinPath(const std::wstring& path) {
  size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return {std::wstring(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool IsXmlPath(const std::wstring& path) {
  static const wchar_t kSuffix[] = L".xml";
  const size_t suffixLength = 4;
  return path.size() >= suffixLength && path.compare(path.size() - suffixLength, suffixLength, kSuffix) == 0;
}

}  // namespace Zorvik
