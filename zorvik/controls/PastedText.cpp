/*
 * Reads CF_UNICODETEXT from the clipboard, normalises its line ends the way a rich edit stores
 * them, and trims text to a character limit without splitting a surrogate pair.
 */
#include "controls/PastedText.h"

namespace Zorvik {

namespace {

std::wstring ReadClipboardText(HWND owner) {
  std::wstring text;
  if (!::OpenClipboard(owner)) return text;
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  const wchar_t* locked = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : nullptr;
  if (locked) {
    // A text without its terminating NUL ends with its memory block.
    size_t capacity = ::GlobalSize(data) / sizeof(wchar_t);
    size_t length = 0;
    while (length < capacity && locked[length] != L'\0') ++length;
    text.assign(locked, length);
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

}  // namespace

std::wstring ReadPastedText(HWND owner, bool multiline) {
  std::wstring raw = ReadClipboardText(owner);
  std::wstring pasted;
  pasted.reserve(raw.size());
  // "a\r\r\nb\nc" becomes "a b\rc" with multiline and "a" without it.
  for (size_t i = 0; i < raw.size(); ++i) {
    wchar_t c = raw[i];
    if (c != L'\r' && c != L'\n') {
      pasted += c;
      continue;
    }
    if (!multiline) break;
    // The soft line break of a plain edit becomes one space.
    if (c == L'\r' && raw.compare(i, 3, L"\r\r\n") == 0) {
      pasted += L' ';
      i += 2;
      continue;
    }
    // A "\r\n" pair is consumed as one line end.
    if (c == L'\r' && i + 1 < raw.size() && raw[i + 1] == L'\n') ++i;
    pasted += L'\r';
  }
  return pasted;
}

std::wstring CutPastedText(const std::wstring& text, int count) {
  if (count <= 0) return std::wstring();
  size_t keep = static_cast<size_t>(count);
  if (keep >= text.size()) return text;
  // A count of 3 with a high surrogate at index 2 keeps 2 characters, dropping the lone half.
  if (IS_HIGH_SURROGATE(text[keep - 1])) --keep;
  return text.substr(0, keep);
}

}  // namespace Zorvik
