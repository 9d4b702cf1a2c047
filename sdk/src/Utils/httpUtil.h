#pragma once

#include "Utils/HttpResponse.h"
#include "Utils/HttpSession.h"

#include <nlohmann/json.hpp>

#include <string>

// Preparing and judging the SDK's signed requests; sending is the caller's.
namespace httputil {

// "k=v&k=v" over the members in key byte order: strings bare, other values
// as compact JSON, nothing escaped. Empty for null, {} and []; a value whose
// elements have no names logs "BuildParams error: ..." and gives empty text.
std::string BuildParams(const nlohmann::json& params);

// MD5 (lower-case hex) of BuildParams followed by the app secret; empty text
// when there is nothing to sign.
std::string Sign(const nlohmann::json& params);

// Adds "sign" to `params` when an app secret is set, then lists every member
// as a query parameter in key order. Throws the JSON library's error for an
// argument that is neither an object nor null.
HttpParameters AddSign(nlohmann::json& params);

// True only for a completed transfer with HTTP status 200; logs why not.
bool Success(const HttpResponse& response, const std::string& label);

// Why `response` failed, for a result's msg; empty when it succeeded.
std::string ErrorText(const HttpResponse& response);

}  // namespace httputil
