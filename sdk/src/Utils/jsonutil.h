#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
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

// Nesting that any text of a game or of the platform stays well inside.
constexpr int kMaxNesting = 256;

// Parses like the JSON library, but a text nested deeper than kMaxNesting
// arrays and objects throws std::length_error. Copying and writing JSON
// recurse once per level, so a deeper text taken in would end the thread
// with a stack overflow instead of a result.
nlohmann::json Parse(const std::string& text);

// A JSON number as a 32-bit integer, any fraction dropped. Anything but a
// number throws the JSON library's type error: the library's own integer
// reading takes true for 1. A number beyond 32 bits throws std::out_of_range
// rather than wrapping round to some other code, even to 200.
int32_t Int32(const nlohmann::json& number);

}  // namespace jsonutil
