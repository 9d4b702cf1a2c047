// Runs the SDK's start-up inside this program, as if the program were the
// library (cfg.dat beside it, its own file version), then prints the settings
// and the system helpers' answers as one JSON object.
// "-probe_wait_parent" first waits until the parent process has exited.
#include "Global.h"
#include "Utils/sysutil.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <tlhelp32.h>

#include <cstdio>

namespace {

void WaitForParentExit() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == GetCurrentProcessId()) {
      parent = entry.th32ParentProcessID;
    }
  }
  CloseHandle(snapshot);
  if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, parent)) {
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
  }
}

}  // namespace

int main() {
  if (wcsstr(GetCommandLineW(), L"-probe_wait_parent")) {
    WaitForParentExit();
  }
  // Lines reach this console only when the log file can't be opened; there
  // they show the function that each one carries.
  spdlog::set_pattern("[%l] [%!] %v");
  Global::Init(GetModuleHandleW(nullptr));

  using namespace GlobalConfig;
  nlohmann::json settings = {
      {"pid", pid},
      {"lang", lang},
      {"area", area},
      {"currency", currency},
      {"game_code", game_code},
      {"game_app_key", game_app_key},
      {"server_id", server_id},
      {"temp_id", temp_id},
      {"notify_id", notify_id},
      {"channel_code", channel_code},
      {"sub_channel_id", sub_channel_id},
      {"channel_app_id", channel_app_id},
      {"channel_app_key", channel_app_key},
      {"channel_server_id", channel_server_id},
      {"channel_game_version", channel_game_version},
      {"game_wnd_cls_name", game_wnd_cls_name},
      {"client_secret", client_secret},
      {"elk_key", elk_key},
      {"elk_name", elk_name},
      {"url_faq", url_faq},
      {"url_elk", url_elk},
      {"url_dssp", url_dssp},
      {"url_init", url_init},
      {"url_login", url_login},
      {"url_order", url_order},
      {"url_pay", url_pay},
      {"url_epic_pay", url_epic_pay},
      {"url_steam_pay", url_steam_pay},
      {"mac", mac},
      {"sdk_version", sdk_version},
      {"game_ver", game_ver},
      {"helper_path", sysutil::WideToUtf8(Global::HelperPath())},
  };
  const nlohmann::json report = {
      {"settings", settings},
      {"module_dir", sysutil::WideToUtf8(sysutil::GetModuleDir(nullptr))},
      {"module_version", sysutil::WideToUtf8(sysutil::GetModuleVersion(nullptr))},
      {"parent", sysutil::WideToUtf8(sysutil::GetParentProcessPath())},
      {"time_zone", sysutil::GetTimeZone()},
      {"mac_address", sysutil::GetMacAddress()},
  };
  spdlog::shutdown();
  std::printf("%s\n", report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  std::fflush(stdout);
  return 0;
}
