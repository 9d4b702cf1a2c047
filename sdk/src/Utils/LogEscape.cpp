/*
 * Escapes logged text in runs: CleanPrefix measures the longest run that can be written unchanged,
 * and Append copies that run, escapes the single byte that ended it, and repeats until the text is
 * used up.
 */
#include "Utils/LogEscape.h"

#include "Utils/Utf8Character.h"

std::size_t LogEscape::CleanPrefix(const char* text, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t at = 0;
  while (at < size) {
    const unsigned char byte = bytes[at];
    if ((byte >= 0x20 && byte < 0x7F) || byte == '\t') {
      ++at;
      continue;
    }
    // Below 0x80 and not printable, so an ASCII control character, which Append escapes.
    if (byte < 0x80) return at;
    const std::size_t length = Utf8CharacterLength(bytes + at, size - at);
    // A length of zero ends the clean run at this byte, so Append escapes it alone.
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
