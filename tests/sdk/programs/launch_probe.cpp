// Plays a game that starts the helper program: runs the SDK's start-up in
// this program (so the helper is looked for under this program's folder),
// then takes one JSON command per line on stdin and answers each with one
// JSON line on stdout:
//
//   ["launch", [ARG, ...]]  -> {"status": N, "helper_path": PATH}
//   ["set_helper_path", PATH] -> {"helper_path": PATH}
#include "Global.h"
#include "Utils/sysutil.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

nlohmann::json Run(const nlohmann::json& command) {
  const std::string name = command.at(0).get<std::string>();
  if (name == "launch") {
    const int status = Global::LaunchPagrum(command.at(1).get<std::vector<std::string>>());
    return {{"status", status}, {"helper_path", sysutil::WideToUtf8(Global::HelperPath())}};
  }
  if (name == "set_helper_path") {
    Global::SetHelperPath(sysutil::Utf8ToWide(command.at(1).get<std::string>()));
    return {{"helper_path", sysutil::WideToUtf8(Global::HelperPath())}};
  }
  return {{"error", "unknown command " + name}};
}

}  // namespace

int main() {
  Global::Init(GetModuleHandleW(nullptr));
  std::string line;
  while (std::getline(std::cin, line)) {
    nlohmann::json answer;
    try {
      answer = Run(nlohmann::json::parse(line));
    } catch (const std::exception& e) {
      answer = {{"error", e.what()}};
    }
    std::printf("%s\n", answer.dump().c_str());
    std::fflush(stdout);
  }
  spdlog::shutdown();
  return 0;
}
