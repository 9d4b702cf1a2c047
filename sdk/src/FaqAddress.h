#pragma once

#include <cstddef>
#include <string>

// The FAQ page's address: url_faq + "?event=" + event + "&lang=" + lang +
// "&channel=" + channel, each value URL-encoded, never longer than kMaxLength
// characters.
//
// Under Wine the page's program gets a mangled command line once that line,
// the handler's command with the address in it, reaches 1,024 characters,
// and from an address of about 1,000 the game dies in shell32 with its stack
// overwritten by the address. Windows takes URLs up to 2,083 characters. The
// bound leaves the handler's own command 256 of those 1,024.
struct FaqAddress {
  static constexpr std::size_t kMaxLength = 768;

  // Empty when the address passes the bound even with an empty event.
  std::string text;
  // How many of the event's bytes the address holds: all of them, or the
  // longest run of whole UTF-8 characters from its start that fits.
  std::size_t event_bytes_kept = 0;
  // The address's length with an empty event.
  std::size_t length_without_event = 0;
};

FaqAddress MakeFaqAddress(const std::string& url_faq, const std::string& event,
                          const std::string& lang, const std::string& channel);
