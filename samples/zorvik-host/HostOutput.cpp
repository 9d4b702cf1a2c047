/*
 * Makes log fields from wide text by escaping tab, line ends and backslash and then converting to
 * UTF-8. It writes each record as one WriteFile call on the standard output handle, outside any C
 * runtime buffering.
 */
#include "HostOutput.h"

#include <windows.h>

namespace HostOutput {

std::string Field(const wchar_t* text) {
  std::wstring escaped;
  // A null text gives an empty field, just as an empty text does.
  for (const wchar_t* p = text != nullptr ? text : L""; *p != L'\0'; ++p) {
    switch (*p) {
      case L'\t': escaped += L"\\t"; break;
      case L'\n': escaped += L"\\n"; break;
      case L'\r': escaped += L"\\r"; break;
      case L'\\': escaped += L"\\\\"; break;
      default: escaped += *p; break;
    }
  }
  // With no buffer, this call only returns the UTF-8 byte count, and that count sizes the second
  // call's output exactly.
  int size = ::WideCharToMultiByte(CP_UTF8, 0, escaped.c_str(), static_cast<int>(escaped.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string out(size, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, escaped.c_str(), static_cast<int>(escaped.size()), out.data(), size, nullptr,
                        nullptr);
  return out;
}

void WriteRecord(const std::vector<std::string>& fields) {
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  // A process without a standard output drops the record silently.
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += '\t';
    text += fields[i];
  }
  text += '\n';
  DWORD written = 0;
  ::WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace HostOutput
