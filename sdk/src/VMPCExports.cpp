// The functions a game calls: each logs its entry and exit, copies its text
// argument and hands over to the manager.
#include "VMPCManager.h"
#include "VMPCSDK.h"

#include "Utils/logutil.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/Velmora.h"

#include <spdlog/spdlog.h>

#include <string>

namespace {

// Nothing may leave an export: the game is not built to catch our exceptions.
template <typename Body>
void RunExport(const char* name, Body body) {
  try {
    CallLog scope(name);
    RunLoggingExceptions(name, body);
  } catch (...) {
  }
}

std::string CopyText(const char* text, const char* name) {
  if (!text) {
    SPDLOG_ERROR("{} got a null text, read as empty", name);
    return std::string();
  }
  return text;
}

}  // namespace

void __stdcall VMPC_BindAccount(const char* json, VMPCCallBack callback) {
  RunExport("VMPC_BindAccount", [&] {
    VMPCManager::BindAccount(CopyText(json, "VMPC_BindAccount"), callback);
  });
}

void __stdcall VMPC_EventFAQ(const char* event) {
  RunExport("VMPC_EventFAQ", [&] { VMPCManager::EventFAQ(CopyText(event, "VMPC_EventFAQ")); });
}

void __stdcall VMPC_GameExit(VMPCCallBack callback) {
  RunExport("VMPC_GameExit", [&] { VMPCManager::GameExit(callback); });
}

void __stdcall VMPC_Init(const char* json, VMPCCallBack callback) {
  RunExport("VMPC_Init", [&] { VMPCManager::Init(CopyText(json, "VMPC_Init"), callback); });
}

void __stdcall VMPC_LanguageSwitch(const char* language) {
  RunExport("VMPC_LanguageSwitch", [&] {
    Velmora::Instance().LanguageSwitch(CopyText(language, "VMPC_LanguageSwitch"));
  });
}

void __stdcall VMPC_Login(VMPCCallBack callback) {
  RunExport("VMPC_Login", [&] { VMPCManager::Login(callback); });
}

void __stdcall VMPC_OverlayNavTo(const char* text) {
  RunExport("VMPC_OverlayNavTo", [&] { CopyText(text, "VMPC_OverlayNavTo"); });
}

void __stdcall VMPC_Payment(const char* json, VMPCCallBack callback) {
  RunExport("VMPC_Payment",
            [&] { VMPCManager::Payment(CopyText(json, "VMPC_Payment"), callback); });
}

void __stdcall VMPC_ReStartGame(void) {
  RunExport("VMPC_ReStartGame", [] { VMPCManager::ReStartGame(); });
}

void __stdcall VMPC_Report(const char* json, VMPCCallBack callback) {
  RunExport("VMPC_Report", [&] { VMPCManager::Report(CopyText(json, "VMPC_Report"), callback); });
}

void __stdcall VMPC_SetCallBack(VMPCCallBack callback) {
  RunExport("VMPC_SetCallBack", [&] { VMPCManager::SetCallBack(callback); });
}

void __stdcall VMPC_SwitchAccount(VMPCCallBack callback) {
  RunExport("VMPC_SwitchAccount", [&] { VMPCManager::SwitchAccount(callback); });
}

// Called every frame by some games: it must cost nothing, not even a log line.
void __stdcall VMPC_Update(void) {}
