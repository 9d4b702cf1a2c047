/*
 * Initialises the SDK against the platform: a signed GET of the game, channel, time and device
 * fields, whose JSON reply must carry code 200. Only a full success stores 1 in platform_state,
 * which Login and later Init calls test. Every failure leaves it at 0, so the game can call Init
 * again.
 */
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Utils/httpUtil.h"
#include "Utils/jsonutil.h"
#include "Utils/timeutil.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/PlatformRequest.h"
#include "Velmora/Velmora.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

void Velmora::Init(SDKResult& result) {
  RunGuarded("Velmora::Init", result, [&] { InitFlow(result); });
}

void Velmora::InitFlow(SDKResult& result) {
  result.event = "init";
  if (platform_state.load() > 0) {
    SPDLOG_INFO("VelmoraSDK already initialized.");
    result.code = 200;
    result.status = "success";
    result.msg = "VelmoraSDK already initialized.";
    return;
  }

  nlohmann::json request = nlohmann::json::object();
  request["game_code"] = GlobalConfig::game_code;
  request["channel_code"] = GlobalConfig::channel_code;
  request["timestamp"] = timeutil::UnixSeconds();
  request["mac"] = GlobalConfig::mac;
  Reporter::EnqueueELK("VelmoraSDK_Init", "Start");
  HttpParameters query = httputil::AddSign(request);

  HttpResponse response = PlatformRequest("Init", GlobalConfig::url_init).Get(query);
  if (!httputil::Success(response, "VelmoraSDK Init")) {
    std::string error = httputil::ErrorText(response);
    SPDLOG_ERROR("VelmoraSDK Init failed");
    Reporter::EnqueueELK("VelmoraSDK_Init_Failed", error);
    SetError(result, PlatformRequest::FailureCode(response), "VelmoraSDK Init failed:" + error);
    return;
  }

  try {
    nlohmann::json reply = jsonutil::Parse(response.text);
    const nlohmann::json& code = jsonutil::Member(reply, "code");
    // Compared as JSON values: an integer 200 and a float 200.0 both match, while a text "200"
    // does not, so the text takes this failure branch.
    if (code != 200) {
      Reporter::EnqueueELK("VelmoraSDK_Init_Failed", jsonutil::Dump(reply));
      result.code = jsonutil::Int32(code);
      // 200.5 is no success, yet read as an integer it would tell the game 200.
      if (result.code == 200) throw std::domain_error("not a whole number: " + jsonutil::Dump(code));
      result.status = "error";
      // A msg that is not a text throws here, after result.code was already set. The catch below
      // then replaces the whole answer with 20002.
      result.msg = "VelmoraSDK Init failed: " + jsonutil::Member(reply, "msg").get<std::string>();
      SPDLOG_ERROR("VelmoraSDK Init failed with code: {}", result.code);
      return;
    }
  } catch (const std::exception& e) {
    SPDLOG_ERROR("Failed to parse VelmoraSDK response: {}", e.what());
    Reporter::EnqueueELK("VelmoraSDK_Init_Json_Failed", response.text);
    SetError(result, 20002, std::string("VelmoraSDK Init JSON parse failed: ") + e.what());
    return;
  }

  // Stored only after every check on the reply has passed, so a failed init keeps Login answering
  // 20100.
  platform_state.store(1);
  SPDLOG_INFO("VelmoraSDK Init success");
  result.code = 200;
  result.status = "success";
  result.msg = "VelmoraSDK initialized success";
  // Queued rather than sent, so Init returns without waiting on the record.
  PublishEvent(1, false);
  Reporter::EnqueueELK("VelmoraSDK_Init", "Success");
}
