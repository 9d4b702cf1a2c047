#pragma once

#include <windows.h>

#include <string>

namespace ZorvikTestObjects {

// One line per call a test object receives: its kind, the call and the
// call's values, separated by tabs, e.g. "Windowless\tSetExtent\t2646\t1323".
// The lines are kept for ZorvikTestObjectsTakeLog and, when the variable
// ZORVIK_TEST_OBJECTS_LOG is "stdout", also written to stdout behind the
// field "object", as the sample host writes its own lines.
void Log(const std::wstring& kind, const std::wstring& call, const std::wstring& values = std::wstring());

// Copies the lines logged so far into the buffer and forgets them; gives
// the length written, or the length needed (with its terminating zero)
// when the buffer is too small, keeping the lines.
int TakeLog(wchar_t* buffer, int capacity);

// Helpers for the values of a line.
std::wstring Number(long long value);
std::wstring Hex(unsigned long value);  // 0x%08X
std::wstring RectText(const RECT& rect);  // "l,t,r,b"
std::wstring GuidText(REFGUID guid);
// Joins values with tabs.
std::wstring Join(std::initializer_list<std::wstring> values);

}  // namespace ZorvikTestObjects
