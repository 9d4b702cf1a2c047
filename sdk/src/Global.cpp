/*
 * Builds the SDK's process-wide settings at load and keeps two pieces of shared state. Init opens
 * the log under the executable's SDKLog folder, replaces sdk_version with the library's file
 * version and sets the helper path under the executable's Utils folder. It then overlays cfg.dat
 * and after it the command line, so a command-line value beats cfg.dat and both beat the built-in
 * defaults. The version must be set before cfg.dat is read, because the file's key is derived from
 * it. The unloading flag is atomic and the helper path sits behind a mutex.
 */
#include "Global.h"

#include "CfgKey.h"
#include "Utils/CmdLineParser.h"
#include "Utils/cryptoutil.h"
#include "Utils/logutil.h"
#include "Utils/sysutil.h"

#include <shlwapi.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

// Start-up lines carry "Global::Init" as their function, whichever helper of
// it logs them; the compiler's own name would be the helper's, unqualified.
#define INIT_LOG(severity, ...)                                                              \
  spdlog::log(spdlog::source_loc{__FILE__, __LINE__, "Global::Init"}, spdlog::level::severity, \
              __VA_ARGS__)

namespace GlobalConfig {

// Built-in defaults: each keeps its value unless cfg.dat or, for the keys in kCommandLineKeys, the
// command line supplies a replacement.
std::string pid = "HWJmE9sVuVwi";
std::string lang = "zh-hans";
std::string area = "CN";
std::string currency = "CNY";
std::string game_code = "QRB";
std::string game_app_key = "qrb_5a0c93e7b14d";
std::string server_id = "10046";
std::string temp_id = "265";
std::string notify_id = "65";
std::string channel_code = "velmorapc";
std::string sub_channel_id = "347";
std::string channel_app_id = "1679705";
std::string channel_app_key = "d06de9b77b83f776720708d896268a2c";
std::string channel_server_id = "9826";
std::string channel_game_version = "0.0.0.410";
std::string game_wnd_cls_name = "UnityWndClass";
std::string client_secret = "4ba895d626202da0c56e81151047264f";
std::string elk_key = "Tq7wLm2RxV9bK";
std::string elk_name = "pc_client_qrb_native_official";
std::string url_faq = "https://help.velmora.example/faq";
std::string url_elk = "https://elk.velmora.example/send-steam";
std::string url_dssp = "https://dssp.velmora.example";
std::string url_init = "https://api.velmora.example/init/info";
std::string url_login = "https://api.velmora.example/login/c/place";
std::string url_order = "https://api.velmora.example/pay/c/newPlace";
std::string url_pay = "https://pay.velmora.example/pay/order/create";
std::string url_epic_pay = "https://api.velmora.example/pay/c/operator/epic/QRB";
std::string url_steam_pay = "https://api.velmora.example/pay/steam/callback";
std::string mac;
// Used when the module has no readable file version; either way it feeds the cfg.dat key.
std::string sdk_version = "3.0.0.1";
std::string game_ver = "2.2.0";

}  // namespace GlobalConfig

namespace Global {

namespace {

// Atomic because it is set during detach and read without a lock.
std::atomic<bool> g_unloading{false};

std::mutex g_helper_path_lock;
std::wstring g_helper_path;

constexpr char kLoggerName[] = "vmpc";
constexpr std::size_t kLogFileSize = 5 * 1024 * 1024;
constexpr std::size_t kOlderLogFiles = 5;

// cfg.dat members in the order they are applied; a type error stops the
// reading at its key and keeps the ones before it.
const std::pair<const char*, std::string*> kCfgKeys[] = {
    {"pid", &GlobalConfig::pid},
    {"lang", &GlobalConfig::lang},
    {"area", &GlobalConfig::area},
    {"currency", &GlobalConfig::currency},
    {"game_code", &GlobalConfig::game_code},
    {"game_app_key", &GlobalConfig::game_app_key},
    {"server_id", &GlobalConfig::server_id},
    {"temp_id", &GlobalConfig::temp_id},
    {"notify_id", &GlobalConfig::notify_id},
    {"channel_code", &GlobalConfig::channel_code},
    {"sub_channel_id", &GlobalConfig::sub_channel_id},
    {"channel_app_id", &GlobalConfig::channel_app_id},
    {"channel_app_key", &GlobalConfig::channel_app_key},
    {"channel_server_id", &GlobalConfig::channel_server_id},
    {"channel_game_version", &GlobalConfig::channel_game_version},
    {"game_wnd_cls_name", &GlobalConfig::game_wnd_cls_name},
    {"client_secret", &GlobalConfig::client_secret},
    {"elk_key", &GlobalConfig::elk_key},
    {"elk_name", &GlobalConfig::elk_name},
    {"url_faq", &GlobalConfig::url_faq},
    {"url_elk", &GlobalConfig::url_elk},
    {"url_dssp", &GlobalConfig::url_dssp},
    {"url_init", &GlobalConfig::url_init},
    {"url_login", &GlobalConfig::url_login},
    {"url_order", &GlobalConfig::url_order},
    {"url_pay", &GlobalConfig::url_pay},
    {"url_epic_pay", &GlobalConfig::url_epic_pay},
    {"url_steam_pay", &GlobalConfig::url_steam_pay},
};

// Command-line keys after "mac", in the order they are applied.
const std::pair<const wchar_t*, std::string*> kCommandLineKeys[] = {
    {L"pid", &GlobalConfig::pid},
    {L"lang", &GlobalConfig::lang},
    {L"area", &GlobalConfig::area},
    {L"currency", &GlobalConfig::currency},
    {L"game_code", &GlobalConfig::game_code},
    {L"game_app_key", &GlobalConfig::game_app_key},
    {L"server_id", &GlobalConfig::server_id},
    {L"temp_id", &GlobalConfig::temp_id},
    {L"notify_id", &GlobalConfig::notify_id},
    {L"channel_code", &GlobalConfig::channel_code},
    {L"sub_channel_id", &GlobalConfig::sub_channel_id},
};

// A drive root already ends in a backslash.
std::wstring JoinPath(const std::wstring& folder, const wchar_t* relative) {
  // Examples: folder "C:\" gives "C:\cfg.dat" and folder "C:\Game" gives "C:\Game\cfg.dat"; an
  // empty folder gives "\cfg.dat".
  if (!folder.empty() && folder.back() == L'\\') {
    return folder + relative;
  }
  return folder + L"\\" + relative;
}

void ApplyCfgFile(HMODULE module) {
  // Looked for beside the library given as module, while the log and helper paths use the
  // executable's folder.
  const std::wstring path = JoinPath(sysutil::GetModuleDir(module), L"cfg.dat");
  if (!PathFileExistsW(path.c_str())) {
    INIT_LOG(err, "CFG File Not Exist");
    return;
  }
  // Text mode: CR LF reads as LF, and the Base64 decoding stops at the line end.
  std::ifstream in{std::filesystem::path(path)};
  if (!in.is_open()) {
    INIT_LOG(err, "Failed to open CFG");
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) {
    INIT_LOG(err, "CFG is empty or not readable");
    return;
  }
  const cryptoutil::Bytes cipher = cryptoutil::Base64Decode(text);
  if (cipher.empty()) {
    INIT_LOG(err, "Failed to decode CFG content");
    return;
  }
  // The key is the MD5 hex of head, version and tail, used as its 32 ASCII bytes, so a library
  // with another version needs another cfg.dat.
  const std::string key_text =
      cryptoutil::Md5(std::string(kCfgKeyHead) + GlobalConfig::sdk_version + kCfgKeyTail);
  const cryptoutil::Bytes key(key_text.begin(), key_text.end());
  cryptoutil::Bytes plain = cryptoutil::AesEcbDecrypt(cryptoutil::AesContext(), cipher, key);
  if (plain.empty()) {
    INIT_LOG(err, "Failed to decrypt CFG content");
    return;
  }
  // The padding is trusted as it stands: its count may even exceed a block.
  for (std::size_t padding = plain.back(); padding > 0 && !plain.empty(); --padding) {
    plain.pop_back();
  }
  try {
    // parse throws on malformed text and get<std::string> throws on a non-string member, and both
    // are caught below; valid JSON that is not an object is ignored without a log line.
    const nlohmann::json settings = nlohmann::json::parse(plain.begin(), plain.end());
    if (!settings.is_object()) {
      return;
    }
    for (const auto& [name, setting] : kCfgKeys) {
      if (settings.contains(name)) {
        *setting = settings.at(name).get<std::string>();
      }
    }
  } catch (const std::exception& e) {
    INIT_LOG(err, "Failed to parse CFG {}", e.what());
  }
}

void ApplyCommandLine() {
  const CmdLineParser parser(GetCommandLineW());
  auto take = [&parser](const wchar_t* key, std::string* setting) {
    if (parser.Has(key)) {
      const std::wstring value = parser.GetValue(key);
      // A key given with an empty value leaves the setting as it was, so the command line cannot
      // clear a cfg.dat value.
      if (!value.empty()) {
        *setting = sysutil::WideToUtf8(value);
      }
    }
  };
  take(L"mac", &GlobalConfig::mac);
  // Without a non-empty "mac" on the command line, the machine's own MAC address is used.
  if (GlobalConfig::mac.empty()) {
    GlobalConfig::mac = sysutil::GetMacAddress();
  }
  // Applied after cfg.dat, so these eleven keys override its values; the other cfg.dat keys have
  // no command-line form.
  for (const auto& [key, setting] : kCommandLineKeys) {
    take(key, setting);
  }
}

}  // namespace

void Init(HMODULE module) {
  const std::wstring exe_dir = sysutil::GetModuleDir(nullptr);
  // nullptr gives the executable's folder, so the log lives beside the game rather than beside the
  // library.
  LogUtil::Init(JoinPath(exe_dir, L"SDKLog\\vmpc.log"), kLoggerName, kLogFileSize, kOlderLogFiles);

  const std::wstring version = sysutil::GetModuleVersion(module);
  if (!version.empty()) {
    GlobalConfig::sdk_version = sysutil::WideToUtf8(version);
  }
  SetHelperPath(JoinPath(exe_dir, L"Utils\\Pagrum.exe"));

  // Order matters: cfg.dat needs the version set above, and the command line must come last to win
  // over cfg.dat.
  ApplyCfgFile(module);
  ApplyCommandLine();
  INIT_LOG(info, "VMPC SDK Load Success [{}]", GlobalConfig::sdk_version);
}

bool Unloading() {
  return g_unloading.load();
}

void SetUnloading() {
  g_unloading.store(true);
}

bool IsLauncher(const std::wstring& path) {
  // Only the file-name part is compared, with ASCII A to Z lowered, so "D:\Games\RIDURUVI.EXE"
  // matches while other letters compare as they stand.
  std::wstring name = PathFindFileNameW(path.c_str());
  for (wchar_t& c : name) {
    if (c >= L'A' && c <= L'Z') {
      c = static_cast<wchar_t>(c - L'A' + L'a');
    }
  }
  return name == kLauncherFileName;
}

std::wstring HelperPath() {
  std::lock_guard<std::mutex> guard(g_helper_path_lock);
  // Returns a copy made under the lock, so a concurrent SetHelperPath cannot change the string
  // while it is read.
  return g_helper_path;
}

void SetHelperPath(std::wstring path) {
  std::lock_guard<std::mutex> guard(g_helper_path_lock);
  // Swapping leaves the old path in the parameter, which is destroyed only after the lock is
  // released.
  g_helper_path.swap(path);
}

}  // namespace Global
