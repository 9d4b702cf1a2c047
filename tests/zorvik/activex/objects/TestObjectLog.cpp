/*
 * Collects one tab-separated line per logged call in a single process-wide buffer that TakeLog
 * hands out and empties. When the environment asks for it, each line is also echoed to stdout as
 * UTF-8, with an "object" field in front. The remaining functions format numbers, rectangles and
 * GUIDs for those lines.
 */
#include "TestObjectLog.h"

#include <objbase.h>

#include <cstdio>

namespace ZorvikTestObjects {

namespace {

std::wstring& Pending() {
  static std::wstring lines;
  return lines;
}

bool LogsToStdout() {
  char value[16] = {};
  DWORD length = ::GetEnvironmentVariableA("ZORVIK_TEST_OBJECTS_LOG", value, sizeof value);
  // A missing variable gives 0, and a value too long for the buffer gives the size it needs (16 or
  // more), so only the exact text "stdout" passes.
  return length > 0 && length < sizeof value && strcmp(value, "stdout") == 0;
}

void WriteStdout(const std::wstring& line) {
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  std::wstring record = L"object\t" + line + L"\n";
  int size = ::WideCharToMultiByte(CP_UTF8, 0, record.data(), static_cast<int>(record.size()), nullptr, 0, nullptr,
                                   nullptr);
  std::string bytes(size, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, record.data(), static_cast<int>(record.size()), bytes.data(), size, nullptr,
                        nullptr);
  DWORD written = 0;
  ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void Log(const std::wstring& kind, const std::wstring& call, const std::wstring& values) {
  std::wstring line = kind + L"\t" + call;
  if (!values.empty()) line += L"\t" + values;
  Pending() += line + L"\n";
  // Read once, at the first Log call; later changes to the variable are not seen.
  static const bool toStdout = LogsToStdout();
  if (toStdout) WriteStdout(line);
}

int TakeLog(wchar_t* buffer, int capacity) {
  std::wstring& lines = Pending();
  int length = static_cast<int>(lines.size());
  // The buffer must also hold the terminating zero. With 10 characters pending, capacity 10
  // returns 11 and keeps the lines, while capacity 11 copies them and returns 10.
  if (buffer == nullptr || capacity <= length) return length + 1;
  lines.copy(buffer, lines.size());
  buffer[length] = L'\0';
  lines.clear();
  return length;
}

std::wstring Number(long long value) { return std::to_wstring(value); }

std::wstring Hex(unsigned long value) {
  wchar_t text[16];
  swprintf(text, 16, L"0x%08lX", value);
  return text;
}

std::wstring RectText(const RECT& rect) {
  return Number(rect.left) + L"," + Number(rect.top) + L"," + Number(rect.right) + L"," + Number(rect.bottom);
}

std::wstring GuidText(REFGUID guid) {
  wchar_t text[64] = {};
  ::StringFromGUID2(guid, text, 64);
  return text;
}

std::wstring Join(std::initializer_list<std::wstring> values) {
  std::wstring joined;
  for (const std::wstring& value : values) {
    if (!joined.empty()) joined += L"\t";
    joined += value;
  }
  return joined;
}

}  // namespace ZorvikTestObjects
