/*
 * Thin wrappers that give the SDK one way to write, read and index JSON. Dump always replaces bad
 * UTF-8, Member reads absent keys as null, Parse caps nesting through the parser callback, and
 * Int32 narrows numbers with range checks instead of wrapping.
 */
#include "Utils/jsonutil.h"

#include <limits>
#include <stdexcept>

namespace jsonutil {

std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json& Member(const nlohmann::json& object, const std::string& key) {
  // A function-local static, because the function returns a reference that must outlive the call
  // when the key is absent.
  static const nlohmann::json null_value;
  if (!object.is_object()) return object[key];  // throws "cannot use operator[] ..."
  auto it = object.find(key);
  return it == object.end() ? null_value : *it;
}

nlohmann::json Parse(const std::string& text) {
  using event = nlohmann::json::parse_event_t;
  return nlohmann::json::parse(text, [](int depth, event kind, const nlohmann::json&) {
    // depth counts the levels already open around this one
    if ((kind == event::object_start || kind == event::array_start) && depth >= kMaxNesting) {
      throw std::length_error("JSON nested deeper than " + std::to_string(kMaxNesting) +
                              " levels");
    }
    // Returning true keeps every parsed value; the callback rejects only by throwing.
    return true;
  });
}

int32_t Int32(const nlohmann::json& number) {
  using limits = std::numeric_limits<int32_t>;
  const double value = number.get<double>();  // the type error for a non-number
  if (number.is_number_unsigned()) {
    if (number.get<uint64_t>() <= static_cast<uint64_t>(limits::max())) {
      return static_cast<int32_t>(number.get<uint64_t>());
    }
  } else if (number.is_number_integer()) {
    const int64_t whole = number.get<int64_t>();
    if (whole >= limits::min() && whole <= limits::max()) return static_cast<int32_t>(whole);
  } else if (value > limits::min() - 1.0 && value < limits::max() + 1.0) {
    return static_cast<int32_t>(value);
  }
  throw std::out_of_range("number out of range: " + Dump(number));
}

}  // namespace jsonutil
