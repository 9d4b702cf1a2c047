#pragma once

#include "SDKResult.h"

#include <spdlog/spdlog.h>

#include <exception>

// Runs `body` so that no exception leaves it: one that escapes is logged as
// "<name> stopped by ..." and swallowed. True when the body ran to its end.
template <typename Body>
bool RunLoggingExceptions(const char* name, Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& e) {
    SPDLOG_ERROR("{} stopped by an exception: {}", name, e.what());
  } catch (...) {
    SPDLOG_ERROR("{} stopped by an unknown exception", name);
  }
  return false;
}

// Runs one flow so that no exception leaves it: whatever escapes the flow's
// own handling is logged and answered as -1 "Unknown Error".
template <typename Flow>
void RunGuarded(const char* flow_name, SDKResult& result, Flow&& flow) {
  if (!RunLoggingExceptions(flow_name, flow)) {
    SetUnknownError(result);
  }
}
