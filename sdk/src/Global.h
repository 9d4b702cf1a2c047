// The SDK's process-wide settings and its start-up.
//
// Settings are plain globals without a lock: start-up writes them on the
// loading thread before any export runs; afterwards only VMPC_Init writes
// (game_ver) and every flow reads them from any thread. They are built during
// static initialisation of Global.cpp, so other files must not read them from
// their own static initialisers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace GlobalConfig {

// Keys of cfg.dat; the first eleven are also command-line keys.
extern std::string pid;
extern std::string lang;
extern std::string area;
extern std::string currency;
extern std::string game_code;
extern std::string game_app_key;
extern std::string server_id;
extern std::string temp_id;
extern std::string notify_id;
extern std::string channel_code;
extern std::string sub_channel_id;
extern std::string channel_app_id;
extern std::string channel_app_key;
extern std::string channel_server_id;
extern std::string channel_game_version;
extern std::string game_wnd_cls_name;
extern std::string client_secret;
extern std::string elk_key;
extern std::string elk_name;
extern std::string url_faq;
extern std::string url_elk;
extern std::string url_dssp;
extern std::string url_init;
extern std::string url_login;
extern std::string url_order;
extern std::string url_pay;
extern std::string url_epic_pay;
extern std::string url_steam_pay;

// Command line only; filled with the machine's MAC when not given.
extern std::string mac;
// The library's file version once loaded; it is also part of the cfg.dat key.
extern std::string sdk_version;
// Set by VMPC_Init from the game's JSON.
extern std::string game_ver;

}  // namespace GlobalConfig

namespace Global {

// Runs at load on the loading thread: opens the log, learns the version,
// applies cfg.dat beside the library and then the command line, fills in the
// MAC. Failures are logged and swallowed.
void Init(HMODULE module);

// Set when the library is detached. From then on the loader lock is held and,
// since the library is pinned, the process is exiting with every other thread
// already gone: exit-time destructors must neither join nor wait on threads.
bool Unloading();
void SetUnloading();

// The publisher's launcher, known by its file name (compared without case).
constexpr wchar_t kLauncherFileName[] = L"riduruvi.exe";
bool IsLauncher(const std::wstring& path);

// Path of the helper program Pagrum: "Utils\Pagrum.exe" under the game's
// folder from load on. Login and payment threads read and replace it at the
// same time, so it lives behind a lock and is handed out as a copy.
std::wstring HelperPath();
void SetHelperPath(std::wstring path);

// Starts the helper with these arguments, each one switch, and does not wait
// for it. Returns 0 when the process was created, else the system error
// (also left in GetLastError). When the helper file is missing, the launcher
// that started the game takes its place from then on; without that launcher
// the answer is ERROR_FILE_NOT_FOUND.
int LaunchPagrum(const std::vector<std::string>& arguments);

}  // namespace Global
