#include "Utils/jsonutil.h"

namespace jsonutil {

std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json& Member(const nlohmann::json& object, const std::string& key) {
  static const nlohmann::json null_value;
  if (!object.is_object()) return object[key];  // throws "cannot use operator[] ..."
  auto it = object.find(key);
  return it == object.end() ? null_value : *it;
}

}  // namespace jsonutil
