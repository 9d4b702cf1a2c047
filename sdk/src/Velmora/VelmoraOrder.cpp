/*
 * Creates a platform order from the game's order JSON. The text is parsed, its price turned into
 * the platform's price text, and OrderBody builds the signed body, which is posted with retries. A
 * reply that parses is copied into the result whole, so the game sees the platform's own code,
 * status, msg and data, and a non-200 code is only logged here. Fail keeps the error answer, its
 * log line and its failure record together.
 */
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Utils/httpUtil.h"
#include "Utils/jsonutil.h"
#include "Utils/sysutil.h"
#include "Utils/timeutil.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/PlatformRequest.h"
#include "Velmora/PriceText.h"
#include "Velmora/Velmora.h"

#include <spdlog/spdlog.h>

namespace {

void Fail(SDKResult& result, int32_t code, const std::string& msg, const std::string& detail) {
  SetError(result, code, msg);
  SPDLOG_ERROR("VelmoraSDK Order failed: {}", msg);
  Reporter::EnqueueELK("VelmoraSDK_Order_Failed", detail);
}

// The order as the platform takes it: the game's own fields signed together
// with the client time, then the SDK's device and settings fields unsigned.
nlohmann::json OrderBody(const nlohmann::json& order, const std::string& order_id,
                         const std::string& price) {
  using jsonutil::Member;
  nlohmann::json body = nlohmann::json::object();
  body["c_timestamp"] = timeutil::UnixSeconds();
  body["game_code"] = GlobalConfig::game_code;
  body["channel_code"] = GlobalConfig::channel_code;
  body["extension"] = Member(order, "extension");
  body["fuse_uid"] = Member(order, "fuse_uid");
  body["game_app_key"] = Member(order, "game_app_key");
  body["order_id"] = order_id;
  body["price"] = price;
  // Dumped as JSON text: a number 42 goes out as "42", while a text "42" goes out with its quotes
  // as "\"42\"". The same holds for role_id, role_level and server_code.
  body["product_id"] = jsonutil::Dump(Member(order, "product_id"));
  body["product_name"] = Member(order, "product_name");
  body["role_id"] = jsonutil::Dump(Member(order, "role_id"));
  body["role_name"] = Member(order, "role_name");
  body["role_level"] = jsonutil::Dump(Member(order, "role_level"));
  body["server_code"] = jsonutil::Dump(Member(order, "server_code"));
  body["server_name"] = Member(order, "server_name");
  body["sign"] = Member(order, "sign");
  body["timestamp"] = Member(order, "timestamp");

  // Signs every field set so far, including game_code, channel_code and the game's own sign and
  // timestamp. A change to any of them changes c_sign.
  body["c_sign"] = httputil::Sign(body);
  body["notify_id"] = GlobalConfig::notify_id;
  body["os_type"] = Velmora::kWindowsOsType;
  body["os_ver"] = "";
  body["pid"] = GlobalConfig::pid;
  body["mac"] = GlobalConfig::mac;
  // The mac also fills dev_id and device_id.
  body["dev_id"] = GlobalConfig::mac;
  body["device_id"] = GlobalConfig::mac;
  body["area_code"] = GlobalConfig::area;
  body["time_zone"] = sysutil::GetTimeZone();
  body["account_area_code"] = GlobalConfig::area;
  return body;
}

}  // namespace

void Velmora::Order(SDKResult& result, const std::string& order_text) {
  RunGuarded("Velmora::Order", result, [&] { OrderFlow(result, order_text); });
}

void Velmora::OrderFlow(SDKResult& result, const std::string& order_text) {
  // Read once, so every log line and record of this order names the same user, even if a login
  // replaces the id meanwhile.
  const std::string user = fuse_uid.Get();
  SPDLOG_INFO("VelmoraSDK Start Order For {} [{}]", user, role_name_text.Get());
  result.event = "order";
  // An empty text is refused with 20105 before any parse.
  if (order_text.empty()) {
    const std::string msg = "Order Bill data is empty";
    Fail(result, 20105, msg, msg);
    return;
  }

  std::string order_id;
  std::string body_text;
  // A parse error, an order_id that is not a text, or a price that PriceText refuses all land in
  // the 20002 branch. That record carries the whole order text.
  try {
    const nlohmann::json order = jsonutil::Parse(order_text);
    order_id = jsonutil::Member(order, "order_id").get<std::string>();
    // Queued only once order_id has been read, so an order text without one sends only the failure
    // record.
    Reporter::EnqueueELK("VelmoraSDK_Order_Start", user + "_" + order_id);
    const std::string price = PriceText(jsonutil::Member(order, "price"));
    body_text = jsonutil::Dump(OrderBody(order, order_id, price));
  } catch (const std::exception& e) {
    const std::string msg = std::string("Order Req JSON parse failed: ") + e.what();
    Fail(result, 20002, msg, msg + " Bill:" + order_text);
    return;
  }

  const HttpResponse response = PlatformRequest("Order", GlobalConfig::url_order).Post(body_text);
  if (!httputil::Success(response, "VelmoraSDK Order")) {
    SetError(result, PlatformRequest::FailureCode(response),
             "Order failed: " + httputil::ErrorText(response));
    SPDLOG_ERROR("VelmoraSDK Order failed {}", result.msg);
    Reporter::EnqueueELK("VelmoraSDK_Order_Failed", result.msg);
    return;
  }

  try {
    const nlohmann::json reply = jsonutil::Parse(response.text);
    // The fields are read one at a time. If status or msg cannot be read, Fail answers 20002 in
    // place of the code already copied.
    result.code = jsonutil::Int32(jsonutil::Member(reply, "code"));
    result.status = jsonutil::Member(reply, "status").get<std::string>();
    result.msg = jsonutil::Member(reply, "msg").get<std::string>();
    result.data = jsonutil::Member(reply, "data");
  } catch (const std::exception& e) {
    const std::string msg = std::string("Order Resp JSON parse failed: ") + e.what();
    Fail(result, 20002, msg, msg + " Resp:" + response.text);
    return;
  }

  // A parsed non-200 reply is passed to the game as the platform gave it; here it is only logged
  // and recorded.
  if (result.code != 200) {
    SPDLOG_ERROR("VelmoraSDK Order failed, Code:{} Msg:{}", result.code, result.msg);
    Reporter::EnqueueELK("VelmoraSDK_Order_Failed", result.msg + " Resp:" + response.text);
    return;
  }
  SPDLOG_INFO("VelmoraSDK Order success, FuseUID: {}, OfferID: {}", user, order_id);
  Reporter::EnqueueELK("VelmoraSDK_Order_Success", user + "_" + order_id);
}
