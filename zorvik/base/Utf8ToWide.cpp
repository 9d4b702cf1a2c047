#include "base/Utf8ToWide.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace Zorvik {

namespace {

bool IsContinuation(BYTE b) { return (b & 0xC0) == 0x80; }

// True for four bytes that are all in 0x01..0x7F: a byte with its top bit
// set shows in `word`, a zero byte borrows and shows in `word - 0x01010101`.
bool AllPlainAscii(uint32_t word) { return ((word | (word - 0x01010101u)) & 0x80808080u) == 0; }

// Decodes well-formed UTF-8 into out. False at the first malformed or cut
// sequence; `out` then holds a partial result that the caller discards.
bool DecodeWellFormed(const BYTE* in, const BYTE* end, wchar_t*& out, bool stopAtNul) {
  while (in < end) {
    // Markup is mostly ASCII: widen eight bytes a step while it lasts.
    while (end - in >= 8) {
      uint32_t low;
      uint32_t high;
      memcpy(&low, in, 4);
      memcpy(&high, in + 4, 4);
      if (!AllPlainAscii(low) || !AllPlainAscii(high)) break;
      uint32_t units[4] = {
          (low & 0xFFu) | ((low & 0xFF00u) << 8), ((low >> 16) & 0xFFu) | ((low >> 8) & 0xFF0000u),
          (high & 0xFFu) | ((high & 0xFF00u) << 8), ((high >> 16) & 0xFFu) | ((high >> 8) & 0xFF0000u)};
      memcpy(out, units, sizeof(units));
      in += 8;
      out += 8;
    }
    if (in == end) break;
    BYTE lead = *in;
    if (lead < 0x80) {
      if (lead == 0 && stopAtNul) return true;
      *out++ = lead;
      ++in;
      continue;
    }
    const ptrdiff_t left = end - in;
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (left < 2 || !IsContinuation(in[1])) return false;
      *out++ = static_cast<wchar_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
      in += 2;
      continue;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
      if (left < 3 || !IsContinuation(in[1]) || !IsContinuation(in[2])) return false;
      // Neither overlong forms nor UTF-16 surrogates are well-formed.
      if ((lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] >= 0xA0)) return false;
      *out++ = static_cast<wchar_t>(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
      in += 3;
      continue;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
      if (left < 4 || !IsContinuation(in[1]) || !IsContinuation(in[2]) || !IsContinuation(in[3])) return false;
      // Nothing overlong and nothing above U+10FFFF.
      if ((lead == 0xF0 && in[1] < 0x90) || (lead == 0xF4 && in[1] >= 0x90)) return false;
      uint32_t above = ((((lead & 0x07u) << 18) | ((in[1] & 0x3Fu) << 12) | ((in[2] & 0x3Fu) << 6) |
                         (in[3] & 0x3Fu)) -
                        0x10000u);
      *out++ = static_cast<wchar_t>(0xD800 + (above >> 10));
      *out++ = static_cast<wchar_t>(0xDC00 + (above & 0x3FF));
      in += 4;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

int Utf8ToWide(const BYTE* bytes, int length, wchar_t* out, bool stopAtNul) {
  if (length <= 0) return 0;
  wchar_t* written = out;
  if (DecodeWellFormed(bytes, bytes + length, written, stopAtNul)) return static_cast<int>(written - out);
  int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes), length, out, length);
  if (units <= 0) return -1;
  return stopAtNul ? static_cast<int>(wcsnlen(out, static_cast<size_t>(units))) : units;
}

}  // namespace Zorvik
