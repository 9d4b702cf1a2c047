// Recognising one well-formed UTF-8 character, for code that must keep a
// text's characters whole (the log's escaping, the FAQ address's cut).
//
// Threads: no state; any thread may call it.
#pragma once

#include <cstddef>

// Bytes of the well-formed UTF-8 character that starts `text` (of `size`
// bytes), or 0 when none starts there: ASCII counts as a character of one
// byte. The second byte's range rules out overlong forms, surrogates and
// values above U+10FFFF.
inline std::size_t Utf8CharacterLength(const unsigned char* text, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char lead = text[0];
  if (lead < 0x80) return 1;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (size < length || text[1] < low || text[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
  }
  return length;
}
