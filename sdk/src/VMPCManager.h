#pragma once

#include "SDKResult.h"

#include <string>

// Carries each export's call to its platform flow and the flow's result back
// to the game's callback. Holds no state.
class VMPCManager {
 public:
  // The callback's text: {"code":..,"data":..,"event":..,"msg":..,"status":..}.
  static std::string ResultToJson(const SDKResult& result);
};
