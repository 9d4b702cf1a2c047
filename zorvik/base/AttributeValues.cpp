/*
 * Parses attribute text into booleans, decimal integers, RECT and SIZE lists and hexadecimal
 * colours. A null string yields false or zeros. Numbers beyond int range are clamped rather than
 * wrapped.
 */
#include "base/AttributeValues.h"

#include <climits>
#include <cwchar>

namespace Zorvik {

namespace {

// For example, "3000000000" reads as INT_MAX.
int ClampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Reads one number at `text` and returns where it ended (at `text` itself
// when there was no number).
const wchar_t* ReadNumber(const wchar_t* text, int* value) {
  wchar_t* end = nullptr;
  // When no digits are found, wcstoll returns 0 and sets end to text, so the caller sees no
  // progress.
  long long number = wcstoll(text, &end, 10);
  *value = ClampToInt(number);
  return end;
}

}  // namespace

// Only the exact lowercase "true" counts; "True" or "1" read as false.
bool ReadBoolValue(const wchar_t* text) { return text && wcscmp(text, L"true") == 0; }

int ReadIntValue(const wchar_t* text) {
  int value = 0;
  if (text) ReadNumber(text, &value);
  return value;
}

// Slots start at zero so that missing numbers read as 0. After each number exactly one character,
// of any kind, is skipped. For example, "1,,3" with count 4 gives 1, 0, 3, 0.
void ReadIntList(const wchar_t* text, int* values, int count) {
  for (int i = 0; i < count; ++i) values[i] = 0;
  if (text == nullptr) return;
  const wchar_t* cursor = text;
  for (int i = 0; i < count; ++i) {
    cursor = ReadNumber(cursor, &values[i]);
    if (*cursor == 0) return;
    ++cursor;  // the separator
  }
}

RECT ReadRectValue(const wchar_t* text) {
  int values[4];
  ReadIntList(text, values, 4);
  RECT rect = {values[0], values[1], values[2], values[3]};
  return rect;
}

SIZE ReadSizeValue(const wchar_t* text) {
  int values[2];
  ReadIntList(text, values, 2);
  SIZE size = {values[0], values[1]};
  return size;
}

DWORD ReadColorValue(const wchar_t* text) {
  if (text == nullptr) return 0;
  if (*text == L'#') ++text;
  unsigned long long value = wcstoull(text, nullptr, 16);
  // Values above 32 bits, including wcstoull's overflow result, become 0xFFFFFFFF.
  return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(value);
}

}  // namespace Zorvik
