/*
 * Turns a game report into a webheart record queued for the DSSP collector. It also remembers the
 * last non-null role id and name for the other flows. Across all threads, a heartbeat record is
 * queued at most once every 300 s. PublishEvent builds the publish_initiator_event record and
 * either sends it at once or queues it; unlike the flows, it has no result and only logs its
 * failures.
 */
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Utils/jsonutil.h"
#include "Utils/sysutil.h"
#include "Utils/timeutil.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/Velmora.h"

#include <spdlog/spdlog.h>

namespace {

constexpr int64_t kHeartbeatInterval = 3'000'000'000;  // 300 s in 100 ns units

}  // namespace

void Velmora::Report(SDKResult& result, const std::string& report_text) {
  RunGuarded("Velmora::Report", result, [&] { ReportFlow(result, report_text); });
}

void Velmora::ReportFlow(SDKResult& result, const std::string& report_text) {
  result.event = "report";
  // An empty text is answered with 20103 before any parse.
  if (report_text.empty()) {
    SetError(result, 20103, "Report data is empty.");
    SPDLOG_ERROR("VelmoraSDK Report failed: {}", result.msg);
    return;
  }

  std::string type;
  std::string role_id;
  std::string role_name;
  nlohmann::json properties = nlohmann::json::object();
  try {
    nlohmann::json report = jsonutil::Parse(report_text);
    type = jsonutil::Member(report, "type").get<std::string>();
    // Kept as compact JSON: a number 42 becomes "42", and a text "Ann" becomes "\"Ann\"" with its
    // quotes. A null value dumps as "null" and leaves the last remembered text in place.
    role_id = jsonutil::Dump(jsonutil::Member(report, "role_id"));
    role_name = jsonutil::Dump(jsonutil::Member(report, "role_name"));
    if (!role_id.empty() && role_id != "null") role_id_text.Set(role_id);
    if (!role_name.empty() && role_name != "null") role_name_text.Set(role_name);
    // The properties keep the game's original JSON values, not the dumped texts.
    properties["player_server_id"] = jsonutil::Member(report, "server_id");
    properties["player_server_name"] = jsonutil::Member(report, "server_name");
    properties["player_role_id"] = jsonutil::Member(report, "role_id");
    properties["player_role_name"] = jsonutil::Member(report, "role_name");
  } catch (const std::exception& e) {
    SPDLOG_ERROR("VelmoraSDK Report JSON parse failed: {}", e.what());
    SetError(result, 20002, std::string("VelmoraSDK Report JSON parse failed: ") + e.what());
    return;
  }

  const std::string user = fuse_uid.Get();
  nlohmann::json record = nlohmann::json::object();
  record["sdk_version"] = GlobalConfig::sdk_version;
  record["product_id"] = GlobalConfig::game_code;
  record["channel_id"] = GlobalConfig::channel_code;
  record["pid"] = GlobalConfig::pid;
  // Both user ids are empty texts until the first Login; the record is queued regardless.
  record["uid"] = channel_uid.Get();
  record["business_uid"] = user;
  record["ip"] = "";
  record["os"] = "windows";
  record["os_type"] = Velmora::kWindowsOsType;
  record["mac"] = GlobalConfig::mac;
  // Whole seconds times 1000, so this millisecond field always ends in 000.
  record["event_time"] = timeutil::UnixSeconds() * 1000;
  record["event_type"] = "webheart";
  // The properties travel as URL-encoded JSON text inside the record.
  record["event_properties"] = sysutil::UrlEncode(jsonutil::Dump(properties));

  // Reports on several threads may race here: the exchange lets exactly one
  // of them queue the heartbeat.
  int64_t now = timeutil::UnixTicks();
  int64_t last = last_heartbeat.load();
  if (now - last > kHeartbeatInterval && last_heartbeat.compare_exchange_strong(last, now)) {
    Reporter::EnqueueELK("VelmoraSDK_Tick",
                         user + "_" + role_id_text.Get() + "_" + role_name_text.Get());
  }
  // The record is moved into the queue and not used again here.
  Reporter::EnqueueDSSP("sdk_web_heart_001", std::move(record));

  result.code = 200;
  result.status = "success";
  result.msg = "VelmoraSDK Report success";
  SPDLOG_INFO("VelmoraSDK Report {} success, FuseUID: {}, RoleID: {},RoleName: {}", type, user,
              role_id, role_name);
}

void Velmora::PublishEvent(int32_t action_type, bool send_now) {
  // Telemetry owes nobody a result: a failure here is logged and dropped.
  try {
    nlohmann::json remark = nlohmann::json::object();
    remark["channel_code"] = GlobalConfig::channel_code;
    // Read when the record is built, so a record made before Login carries empty user ids.
    remark["channel_uid"] = channel_uid.Get();

    nlohmann::json record = nlohmann::json::object();
    record["mac"] = GlobalConfig::mac;
    record["client_ip"] = "";
    record["os_type"] = Velmora::kWindowsOsType;
    record["pid"] = GlobalConfig::pid;
    record["business"] = "orvo";
    record["business_type"] = "velmora_sdk";
    record["gamecode"] = GlobalConfig::game_code;
    record["action_mode"] = "1";
    record["action_type"] = action_type;
    record["action_source"] = 2;
    record["client_ver"] = GlobalConfig::sdk_version;
    record["remark_ext"] = sysutil::UrlEncode(jsonutil::Dump(remark));
    record["send_time"] = timeutil::UnixSeconds();
    record["uid"] = fuse_uid.Get();

    if (send_now) {
      // Posted on this thread when asked; otherwise the record is moved into the queue below.
      Reporter::SendToDSSP("publish_initiator_event", record);
    } else {
      Reporter::EnqueueDSSP("publish_initiator_event", std::move(record));
    }
  } catch (const std::exception& e) {
    SPDLOG_ERROR("VelmoraSDK PublishEvent {} failed: {}", action_type, e.what());
  }
}
