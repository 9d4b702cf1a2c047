#pragma once

#include <windows.h>

namespace Zorvik {

// Converts UTF-8 bytes to UTF-16 with exactly the result of
// MultiByteToWideChar(CP_UTF8, 0, ...). Well-formed text is decoded here,
// several times faster than the system does it; the first malformed sequence
// hands the whole input to the system, so broken bytes become whatever the
// system makes of them, on every version of it.
//
// `out` must have room for `length` units: no input converts to more units
// than it has bytes. Returns the units written, or -1 when the system's
// conversion fails. With `stopAtNul` the result ends before the first U+0000
// of the whole conversion, and nothing behind that is decoded.
int Utf8ToWide(const BYTE* bytes, int length, wchar_t* out, bool stopAtNul);

}  // namespace Zorvik
