#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// The outcome of one SDK operation; the manager turns it into the callback's
// JSON text.
struct SDKResult {
  int32_t code = 0;
  nlohmann::json data;
  std::string event;
  std::string status;
  std::string msg;
};

// Makes the result a failure with this code and message; data and event stay.
void SetError(SDKResult& result, int32_t code, std::string msg);

// Fills the result owed when an unexpected exception stopped a flow; the
// event stays as the flow set it.
void SetUnknownError(SDKResult& result);
