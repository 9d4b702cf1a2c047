// How a logged text goes into its line of the log, so that whatever a game
// passes (line breaks, NUL, terminal escapes, broken UTF-8) each log call
// stays one line of UTF-8 text. Printable ASCII, tab and whole, well-formed
// UTF-8 characters are written as they are; the rest is escaped:
//   LF as \n, CR as \r, any other control character below 0x20 and DEL as
//   \xHH, and each byte that is not part of a well-formed UTF-8 character
//   (a stray continuation byte, an overlong form, a surrogate, a value above
//   U+10FFFF, a character cut short) as \xHH, HH being two upper-case hex
//   digits.
// A backslash of the text itself stays as it is, so that paths and JSON in
// log lines read as before; a "\n" in a line may thus also be those two
// characters of the text.
//
// Threads: no state; any thread may call it.
#pragma once

#include <spdlog/common.h>

#include <cstddef>

class LogEscape {
 public:
  // Bytes at the start of `text` that are written as they are: all of them
  // when nothing in it needs escaping.
  static std::size_t CleanPrefix(const char* text, std::size_t size);

  // Appends `text` to `out` as its line shows it.
  static void Append(const char* text, std::size_t size, spdlog::memory_buf_t& out);
};
