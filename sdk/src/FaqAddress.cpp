#include "FaqAddress.h"

#include "Utils/HttpSession.h"

namespace {

// Bytes of the UTF-8 character that starts at `at`, or 1 for a byte that
// starts none, so that a broken byte goes on its own, as it always did.
std::size_t CharacterBytes(const std::string& text, std::size_t at) {
  const auto byte = [&text](std::size_t i) -> unsigned {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned lead = byte(at);
  // The second byte's range shuts out overlong forms, surrogates and code
  // points past U+10FFFF.
  unsigned low = 0x80;
  unsigned high = 0xBF;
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
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned next = byte(at + i);
    if (next < (i == 1 ? low : 0x80u) || next > (i == 1 ? high : 0xBFu)) {
      return 1;
    }
  }
  return length;
}

}  // namespace

FaqAddress MakeFaqAddress(const std::string& url_faq, const std::string& event,
                          const std::string& lang, const std::string& channel) {
  FaqAddress address;
  const std::string head = url_faq + "?event=";
  const std::string tail =
      "&lang=" + HttpSession::UrlEncode(lang) + "&channel=" + HttpSession::UrlEncode(channel);
  address.length_without_event = head.size() + tail.size();
  if (address.length_without_event > FaqAddress::kMaxLength) {
    return address;
  }
  // Whole characters only, each with all of its escapes.
  const std::size_t room = FaqAddress::kMaxLength - address.length_without_event;
  std::string encoded;
  std::size_t kept = 0;
  while (kept < event.size()) {
    const std::size_t bytes = CharacterBytes(event, kept);
    const std::string character = HttpSession::UrlEncode(event.substr(kept, bytes));
    if (encoded.size() + character.size() > room) {
      break;
    }
    encoded += character;
    kept += bytes;
  }
  address.text = head + encoded + tail;
  address.event_bytes_kept = kept;
  return address;
}
