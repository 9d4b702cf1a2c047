#include "Utils/LogEscape.h"

namespace {

// Bytes of the well-formed UTF-8 character that starts `text`, or 0 when
// none starts there. The second byte's range rules out overlong forms,
// surrogates and values above U+10FFFF.
std::size_t WholeCharacter(const unsigned char* text, std::size_t size) {
  const unsigned char lead = text[0];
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

}  // namespace

std::size_t LogEscape::CleanPrefix(const char* text, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t at = 0;
  while (at < size) {
    const unsigned char byte = bytes[at];
    if ((byte >= 0x20 && byte < 0x7F) || byte == '\t') {
      ++at;
      continue;
    }
    if (byte < 0x80) return at;
    const std::size_t length = WholeCharacter(bytes + at, size - at);
    if (length == 0) return at;
    at += length;
  }
  return size;
}

void LogEscape::Append(const char* text, std::size_t size, spdlog::memory_buf_t& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::size_t at = 0;
  for (;;) {
    const std::size_t clean = CleanPrefix(text + at, size - at);
    out.append(text + at, text + at + clean);
    at += clean;
    if (at == size) return;
    // One byte at a time: the rest of a broken character may start a whole one.
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte == '\n' || byte == '\r') {
      const char escape[] = {'\\', byte == '\n' ? 'n' : 'r'};
      out.append(escape, escape + sizeof escape);
    } else {
      const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escape, escape + sizeof escape);
    }
  }
}
