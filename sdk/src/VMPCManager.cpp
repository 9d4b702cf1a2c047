#include "VMPCManager.h"

#include "Utils/jsonutil.h"

std::string VMPCManager::ResultToJson(const SDKResult& result) {
  nlohmann::json text = {
      {"code", result.code},
      {"event", result.event},
      {"status", result.status},
      {"msg", result.msg},
      {"data", result.data},
  };
  return jsonutil::Dump(text);
}
