#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace jsonutil {

// The SDK's one JSON text form: compact, keys in byte order, non-ASCII as raw
// UTF-8. Bytes that are not valid UTF-8 (a server's reply, a local code page
// text) become U+FFFD instead of throwing, so no answer is lost to them.
std::string Dump(const nlohmann::json& value);

// The member `key` of `object`, where an absent member reads as null. An
// `object` that is not a JSON object throws the JSON library's type error,
// which the calling flow reports.
const nlohmann::json& Member(const nlohmann::json& object, const std::string& key);

}  // namespace jsonutil
