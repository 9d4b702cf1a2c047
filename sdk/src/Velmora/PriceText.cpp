#include "Velmora/PriceText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// 2^63, the least magnitude that int64_t cannot hold.
constexpr double kCentsLimit = 9223372036854775808.0;

}  // namespace

std::string PriceText(const nlohmann::json& price) {
  if (price.is_string()) return price.get<std::string>();

  const double value = price.get<double>();
  const double cents = std::round(value * 100.0);  // halves away from zero
  if (!std::isfinite(cents) || cents >= kCentsLimit || cents < -kCentsLimit) {
    throw std::out_of_range(fmt::format("price out of range: {}", value));
  }

  // Written from the whole cents rather than from cents / 100.0, so that the
  // digits are exact at any size and a price that rounds to nothing is "0",
  // not "-0".
  const int64_t signed_cents = static_cast<int64_t>(cents);
  const uint64_t magnitude =
      signed_cents < 0 ? 0 - static_cast<uint64_t>(signed_cents) : static_cast<uint64_t>(signed_cents);
  std::string text = signed_cents < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  const uint64_t fraction = magnitude % 100;
  if (fraction % 10 != 0) {
    text += fmt::format(".{:02}", fraction);
  } else if (fraction != 0) {
    text += fmt::format(".{}", fraction / 10);
  }
  return text;
}
