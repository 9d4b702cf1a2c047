/*
 * Pays an order that Order created. PayFlow reads game_order_id, adds the channel, game and temp
 * id to the caller's order data, and posts it. PayReply then judges the reply and hands the
 * payment page to the helper through Global::LaunchPagrum. The result starts as success and is
 * overwritten by the first failure, and any throw while reading the reply becomes 20002. Codes
 * 4003 and 4004 start the helper with the whole reply before they are returned as failures.
 */
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Utils/cryptoutil.h"
#include "Utils/httpUtil.h"
#include "Utils/jsonutil.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/PlatformRequest.h"
#include "Velmora/Velmora.h"

#include <spdlog/spdlog.h>

namespace {

void Fail(SDKResult& result, int32_t code, const std::string& msg, const std::string& detail) {
  SetError(result, code, msg);
  SPDLOG_ERROR("Velmora Pay failed: {}", msg);
  Reporter::EnqueueELK("Velmora_Pay_Failed", detail);
}

std::string Base64(const std::string& text) {
  // Encodes the text's raw bytes. The JSON reaches the helper as Base64 text inside -paycode and
  // -paydata.
  return cryptoutil::Base64Encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The address of the payment page in a successful reply's data; empty when
// the reply names none.
std::string PayUrl(const nlohmann::json& data) {
  // Data that is not an object, or has no pc_url, gives an empty address. A pc_url that is not a
  // text throws, which PayFlow answers with 20002.
  if (!data.is_object() || !data.contains("pc_url")) return std::string();
  return data["pc_url"].get<std::string>();
}

// Judges a pay reply that arrived and starts the helper for it; throws for a
// reply it cannot read.
void PayReply(SDKResult& result, const std::string& reply_text, const std::string& user) {
  const nlohmann::json reply = jsonutil::Parse(reply_text);
  result.code = jsonutil::Int32(jsonutil::Member(reply, "code"));
  result.status = jsonutil::Member(reply, "status").get<std::string>();
  result.msg = jsonutil::Member(reply, "msg").get<std::string>();

  // The platform asks the helper to explain why this payment cannot go on.
  if (result.code == 4003 || result.code == 4004) {
    const int status = Global::LaunchPagrum({"-paycode=" + Base64(reply_text)});
    // Read at once after the launch, before any logging below can change the thread's last error.
    const DWORD last_error = GetLastError();
    // A failed launch is only logged: the answer stays the platform's 4003 or 4004.
    if (status != 0) {
      SPDLOG_ERROR("VelmoraSDK Order LaunchPagrum Failed : {}", last_error);
      Reporter::EnqueueELK("VelmoraSDK_Order_LaunchPagrum_Failed", std::to_string(status));
    }
  }
  if (result.code != 200) {
    SPDLOG_ERROR("Velmora Pay failed,Code:{} Msg:{}", result.code, result.msg);
    Reporter::EnqueueELK("Velmora_Pay_Failed", result.msg + " Resp:" + reply_text);
    return;
  }

  // A reply without a page address is as useless as one with an empty
  // address: the helper would open nothing.
  const nlohmann::json& data = jsonutil::Member(reply, "data");
  const std::string pay_url = PayUrl(data);
  if (pay_url.empty()) {
    const std::string msg = "Pay URL is empty";
    Fail(result, 20106, msg, msg + " Resp:" + reply_text);
    return;
  }
  // The whole data object goes to the helper, not just the page address.
  const std::string pay_data = Base64(jsonutil::Dump(data));
  // An order_id that is not a text throws after result.code was set to 200. PayFlow's catch then
  // replaces the answer with 20002.
  const std::string order_id = jsonutil::Member(data, "order_id").get<std::string>();
  result.data = data;

  const int status = Global::LaunchPagrum({"-payurl=" + pay_url, "-paydata=" + pay_data});
  if (status != 0) {
    const std::string msg = "Launch Pagrum failed: " + std::to_string(status);
    Fail(result, 20003, msg, msg);
    return;
  }
  SPDLOG_INFO("VelmoraSDK Pay success, FuseUID: {}, order_id: {}", user, order_id);
  Reporter::EnqueueELK("VelmoraSDK_Pay_Success", user + "_" + order_id);
}

}  // namespace

void Velmora::Pay(SDKResult& result, nlohmann::json& order_data) {
  RunGuarded("Velmora::Pay", result, [&] { PayFlow(result, order_data); });
}

void Velmora::PayFlow(SDKResult& result, nlohmann::json& order_data) {
  // The success fields are set first. Each failure branch overwrites them, and PayReply copies in
  // the reply's own code, status and msg.
  result.code = 200;
  result.status = "success";
  result.msg = "Velmora Pay success";
  result.event = "velmora_pay";

  const std::string user = fuse_uid.Get();
  std::string game_order_id;
  try {
    game_order_id = jsonutil::Member(order_data, "game_order_id").get<std::string>();
  } catch (const std::exception& e) {
    SetError(result, 20002, std::string("Pay Req JSON parse failed: ") + e.what());
    SPDLOG_ERROR("VelmoraSDK Pay failed: {}", result.msg);
    Reporter::EnqueueELK("VelmoraSDK_Pay_Failed", result.msg + " Req:" + jsonutil::Dump(order_data));
    return;
  }
  SPDLOG_INFO("VelmoraSDK Pay for FuseUID: {}, game_order_id: {}", user, game_order_id);
  Reporter::EnqueueELK("VelmoraSDK_Pay", user + "_" + game_order_id);
  // These fields stay in the caller's object after Pay returns, whatever the reply. They are added
  // only once game_order_id has been read.
  order_data["ch"] = GlobalConfig::channel_code;
  order_data["gm"] = GlobalConfig::game_code;
  order_data["tmp_id"] = GlobalConfig::temp_id;

  const HttpResponse response =
      PlatformRequest("Pay", GlobalConfig::url_pay).Post(jsonutil::Dump(order_data));
  if (!httputil::Success(response, "VelmoraSDK Order Create")) {
    const std::string msg = "Order Pay failed: " + httputil::ErrorText(response);
    Fail(result, PlatformRequest::FailureCode(response), msg, msg);
    return;
  }

  try {
    // Whatever PayReply had written into result before a throw is replaced by the 20002 answer in
    // the catch.
    PayReply(result, response.text, user);
  } catch (const std::exception& e) {
    const std::string msg = std::string("Pay Resp JSON parse failed: ") + e.what();
    Fail(result, 20002, msg, msg + " Resp:" + response.text);
  }
}
