/*
 * Takes the player's ids from the process command line rather than from the platform, and only
 * after a successful Init. The ids go into fuse_uid and channel_uid for the later flows, and every
 * command-line key is handed back to the game. When fuse_uid is missing, the failure record names
 * the parent process. Unless that parent is the launcher, the launcher's install folder is looked
 * up in the registry, native view first and then WOW6432Node, and the launcher is started from
 * there.
 */
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Utils/CmdLineParser.h"
#include "Utils/logutil.h"
#include "Utils/sysutil.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/Velmora.h"

#include <shlwapi.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace {

constexpr char kLoginFailed[] = "VelmoraSDK_Login_Failed";
constexpr char kNotLaunched[] = "VelmoraSDK_Login_Not_Launched_By_Launcher";

// Every distinct key of the command line with its first value, so the game
// sees whatever the launcher passed along with the ids.
nlohmann::json CommandLineData(const CmdLineParser& parser) {
  nlohmann::json data = nlohmann::json::object();
  for (const CmdLineParser::Pair& pair : parser.Pairs()) {
    const std::string key = sysutil::WideToUtf8(pair.first);
    // A key that is already present is skipped, so a repeated key costs one GetValue lookup rather
    // than one per repeat. Keys that convert to empty text are dropped.
    if (key.empty() || data.contains(key)) {
      continue;
    }
    data[key] = sysutil::WideToUtf8(parser.GetValue(pair.first));
  }
  return data;
}

// "SOFTWARE\<game>\<channel>\<server>" below `root`.
std::wstring LauncherKey(const wchar_t* root) {
  // Example: game "g1", channel "c2" and server "s3" under root "SOFTWARE\\" give
  // "SOFTWARE\\g1\\c2\\s3".
  return std::wstring(root) + sysutil::Utf8ToWide(GlobalConfig::game_code) + L"\\" +
         sysutil::Utf8ToWide(GlobalConfig::channel_code) + L"\\" +
         sysutil::Utf8ToWide(GlobalConfig::server_id);
}

}  // namespace

void Velmora::Login(SDKResult& result) {
  RunGuarded("Velmora::Login", result, [&] { LoginFlow(result); });
}

void Velmora::LoginFlow(SDKResult& result) {
  result.event = "login";
  // Nothing is read from the command line until an Init has succeeded.
  if (platform_state.load() <= 0) {
    SPDLOG_ERROR("VelmoraSDK not initialized.");
    Reporter::EnqueueELK(kLoginFailed, "SDK not initialized");
    SetError(result, 20100, "VelmoraSDK not initialized.");
    return;
  }

  const CmdLineParser parser(GetCommandLineW());
  // Without the key the helper stays where it was found at load: an empty
  // path would hand every later launch to whatever program started the game.
  const std::wstring launcher = parser.GetValue(L"launcher");
  if (!launcher.empty()) {
    Global::SetHelperPath(launcher);
  }

  // fuse_uid is replaced only by a non-empty id, so a login that fails here leaves the previous
  // value in place.
  const std::string fuse = sysutil::WideToUtf8(parser.GetValue(L"fuse_uid"));
  if (fuse.empty()) {
    SPDLOG_ERROR("VelmoraSDK Login failed: FuseUID is empty.");
    // The parent's file name and the whole command line go into the record, to show what started
    // the game without ids.
    const std::wstring parent_path = sysutil::GetParentProcessPath();
    const std::string parent = sysutil::WideToUtf8(PathFindFileNameW(parent_path.c_str()));
    Reporter::EnqueueELK(kLoginFailed, "FuseUID is empty_" + parent + "_" +
                                           sysutil::WideToUtf8(parser.CommandLine()));
    SetError(result, 20101, "FuseUID is empty.");
    // The launcher started us without ids: starting it again would not help.
    if (!Global::IsLauncher(parent_path)) {
      StartLauncher();
    }
    return;
  }
  // Stored before channel_uid is checked, so a login answered 20102 still leaves this new fuse_uid
  // for reports, orders and payments.
  fuse_uid.Set(fuse);

  const std::string channel = sysutil::WideToUtf8(parser.GetValue(L"channel_uid"));
  if (channel.empty()) {
    SPDLOG_ERROR("VelmoraSDK Login failed: ChannelUID is empty.");
    Reporter::EnqueueELK(kLoginFailed, "ChannelUID is empty");
    SetError(result, 20102, "ChannelUID is empty");
    return;
  }
  channel_uid.Set(channel);

  // Only the channel id is masked in the log. The ELK record below carries both ids in full.
  SPDLOG_INFO("VelmoraSDK Login with FuseUID: {}, ChannelUID: {}", fuse,
              LogUtil::Mask(channel, "*"));
  Reporter::EnqueueELK("VelmoraSDK_Login_Success", fuse + "_" + channel);
  result.code = 200;
  result.status = "success";
  result.msg = "VelmoraSDK Login success from command line";
  // The data includes every key, so fuse_uid, channel_uid and launcher reach the game as well.
  result.data = CommandLineData(parser);
}

void Velmora::StartLauncher() {
  std::wstring folder;
  // The second read runs only when the first fails. folder is written only by a successful read,
  // so it is never left half-filled.
  if (!ReadRegString(LauncherKey(L"SOFTWARE\\"), L"InstPath", folder) &&
      !ReadRegString(LauncherKey(L"SOFTWARE\\WOW6432Node\\"), L"InstPath", folder)) {
    SPDLOG_ERROR("VelmoraSDK not launched by Launcher. Invoke Failed.Missing Reg Info");
    Reporter::EnqueueELK(kNotLaunched, "Failed Missing Reg Info");
    return;
  }

  const std::wstring launcher = folder + L"\\" + Global::kLauncherFileName;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // No arguments are passed, and the launcher's own folder is its working directory. Handles are
  // not inherited, and the SDK does not wait for the launcher.
  if (!CreateProcessW(launcher.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    const DWORD error = GetLastError();
    SPDLOG_ERROR("VelmoraSDK not launched by Launcher. Invoke Failed. Error: {}", error);
    Reporter::EnqueueELK(kNotLaunched, "Invoke Failed. Error: " + std::to_string(error));
    return;
  }
  SPDLOG_INFO("VelmoraSDK not launched by Launcher. Invoke Success");
  Reporter::EnqueueELK(kNotLaunched, "Invoke Success");
  // Both handles are closed at once, since nothing here watches the launcher afterwards.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

bool Velmora::ReadRegString(const std::wstring& key_path, const std::wstring& value_name,
                            std::wstring& text) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD size = 0;
  bool read = false;
  // The first query passes no buffer: it only learns the value's type and its size in bytes.
  if (RegQueryValueExW(key, value_name.c_str(), nullptr, &type, nullptr, &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ) {
    // As many units as the value has bytes, one more kept zero: the text ends
    // in a zero unit even when the value was stored without one.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(size) + 1, L'\0');
    // Only half the buffer is offered, so its last unit is never written. Example: a 10-byte value
    // gets 11 units; 20 bytes are offered, and unit 10 stays zero.
    DWORD bytes = size * sizeof(wchar_t);
    if (RegQueryValueExW(key, value_name.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer.data()), &bytes) == ERROR_SUCCESS) {
      // Copies up to the first zero unit, so a value with an embedded zero gives only its first
      // part.
      text = buffer.data();
      read = true;
    }
  }
  RegCloseKey(key);
  return read;
}
