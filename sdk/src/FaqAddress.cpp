#include "FaqAddress.h"

#include "Utils/HttpSession.h"
#include "Utils/Utf8Character.h"

namespace {

// Bytes of the UTF-8 character that starts at `at`, or 1 for a byte that
// starts none, so that a broken byte goes on its own, as it always did.
std::size_t CharacterBytes(const std::string& text, std::size_t at) {
  const std::size_t length = Utf8CharacterLength(
      reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
  return length == 0 ? 1 : length;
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
