#pragma once

#include "SDKResult.h"

#include <spdlog/spdlog.h>

#include <exception>

// Runs one flow so that no exception leaves it: whatever escapes the flow's
// own handling is logged and answered as -1 "Unknown Error".
template <typename Flow>
void RunGuarded(const char* flow_name, SDKResult& result, Flow&& flow) {
  try {
    flow();
    return;
  } catch (const std::exception& e) {
    SPDLOG_ERROR("{} stopped by an exception: {}", flow_name, e.what());
  } catch (...) {
    SPDLOG_ERROR("{} stopped by an unknown exception", flow_name);
  }
  SetUnknownError(result);
}
