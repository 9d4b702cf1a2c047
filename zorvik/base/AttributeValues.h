#pragma once

#include <windows.h>

namespace Zorvik {

// Readers for the values of XML attributes. None of them trusts the text:
// a missing number reads 0 and nothing is read past the value's end.

// "true" exactly is true; every other text (also "True") is false.
bool ReadBoolValue(const wchar_t* text);

// An optional sign and the leading decimal digits; 0 when there are none.
// Numbers beyond the int range are clamped to it.
int ReadIntValue(const wchar_t* text);

// Numbers separated by single characters ("1,2,3,4"): after each number
// exactly one character is skipped. Slots the value does not reach read 0.
void ReadIntList(const wchar_t* text, int* values, int count);
RECT ReadRectValue(const wchar_t* text);
SIZE ReadSizeValue(const wchar_t* text);

// Hexadecimal ARGB with an optional leading '#'.
DWORD ReadColorValue(const wchar_t* text);

}  // namespace Zorvik
