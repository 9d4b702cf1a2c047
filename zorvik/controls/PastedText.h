#pragma once

#include <windows.h>

#include <string>

namespace Zorvik {

// The clipboard's text as a paste puts it into a rich edit: every line end
// ("\r\n", "\r" or "\n") becomes one "\r", the one character the text
// services keep for it, and "\r\r\n" one space as they make it; a
// single-line editor takes the first line only.
// Empty when the clipboard holds no text or another program keeps it open.
std::wstring ReadPastedText(HWND owner, bool multiline);

// The first count characters of text (none for a count below 1), one less
// where the last would be the first half of a surrogate pair.
std::wstring CutPastedText(const std::wstring& text, int count);

}  // namespace Zorvik
