// The account binding, the language switch and the game's exit.
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/Velmora.h"

#include <spdlog/spdlog.h>

namespace {

// PublishEvent's action type for the game's exit.
constexpr int32_t kGameExitAction = 19;

}  // namespace

void Velmora::BindAccount(SDKResult& result) {
  RunGuarded("Velmora::BindAccount", result, [&] {
    result.event = "bind_account";
    SPDLOG_ERROR("VelmoraSDK not logged in or QR code not available.");
    // The event name's spelling is what the collector's dashboards know.
    Reporter::EnqueueELK("VelmoaSDK_BindAccount_Failed", fuse_uid.Get());
    SetError(result, 20104, "VelmoraSDK not logged in or QR code not available.");
  });
}

void Velmora::LanguageSwitch(const std::string& language) {
  const int status = Global::LaunchPagrum({"-display_lang=" + language});
  SPDLOG_INFO("VelmoraSDK LanguageSwitch Code:{}", status);
}

void Velmora::GameExit(SDKResult& result) {
  RunGuarded("Velmora::GameExit", result, [&] { GameExitFlow(result); });
}

void Velmora::GameExitFlow(SDKResult& result) {
  result.event = "game_exit";
  // Both records go out now, on this thread: queued ones might not leave
  // before the game ends.
  PublishEvent(kGameExitAction, true);
  try {
    Reporter::SendToELK("VelmoraSDK_GameExit", fuse_uid.Get());
  } catch (const std::exception& e) {
    // The game is leaving either way; a lost record must not change its answer.
    SPDLOG_ERROR("VelmoraSDK GameExit report failed: {}", e.what());
  }
  result.code = 200;
  result.status = "success";
  result.msg = "VelmoraSDK GameExit";
  SPDLOG_INFO("VelmoraSDK GameExit");
}
