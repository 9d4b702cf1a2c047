#pragma once

#include "Utils/HttpResponse.h"

#include <map>
#include <string>

// Every result code the SDK and the outside stores define, with its message.
extern const std::map<int, std::string> ResultCodeMessages;

// The printed name of every transport error code.
extern const std::map<HttpErrorCode, std::string> CurlCodeNames;

// The name of a transport error code; a code missing from the table yields
// its number rather than an exception, since callers sit on request paths.
std::string CurlCodeName(HttpErrorCode code);
