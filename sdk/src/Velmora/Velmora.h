#pragma once

#include "SDKResult.h"
#include "Velmora/SharedText.h"

#include <atomic>
#include <cstdint>
#include <string>

// The SDK's platform client: the state the flows share, and the flows.
//
// Threads: the game's threads and the login and payment workers run flows
// on the one process-wide object at the same time. The texts are copied in
// and out under their own locks, the state and the heartbeat time are
// atomics, and no flow lets an exception escape: it answers -1 instead.
class Velmora {
 public:
  // "os_type" in the platform's and the collectors' records.
  static constexpr int kWindowsOsType = 7;

  static Velmora& Instance();

  // Initialises against the platform once; later calls answer at once.
  void Init(SDKResult& result);
  // A game report: a "webheart" record, plus a heartbeat at most every 300 s.
  void Report(SDKResult& result, const std::string& report_text);
  // A "publish_initiator_event" record; `send_now` posts it on this thread.
  void PublishEvent(int32_t action_type, bool send_now);
  // Creates the platform order for the game's order text; on code 200 the
  // result's data is the created order, ready for Pay.
  void Order(SDKResult& result, const std::string& order_text);
  // Pays an order that Order created: posts its data, extended in place, and
  // hands the payment page to the helper program.
  void Pay(SDKResult& result, nlohmann::json& order_data);
  // Takes the player's ids from the game's command line; without them, and
  // unless the launcher started the game, starts the launcher. Never sends a
  // request.
  void Login(SDKResult& result);
  // Binding is refused in this system: always 20104.
  void BindAccount(SDKResult& result);
  // Asks the helper to show its pages in `language`; answers nothing.
  void LanguageSwitch(const std::string& language);
  // Posts the exit records at once, on this thread; always 200.
  void GameExit(SDKResult& result);

  // A REG_SZ value under HKEY_LOCAL_MACHINE; false when the key or value is
  // missing or of another type.
  static bool ReadRegString(const std::wstring& key_path, const std::wstring& value_name,
                            std::wstring& text);

  SharedText role_id_text;    // compact JSON of the last reported role id
  SharedText role_name_text;  // compact JSON of the last reported role name
  SharedText fuse_uid;        // the publisher's user id, from login
  SharedText channel_uid;     // the channel's user id, from login
  std::atomic<int32_t> platform_state{0};  // > 0 once an init succeeded
  // When the last heartbeat was queued, in 100 ns units since 1970 (UTC).
  std::atomic<int64_t> last_heartbeat{0};

 private:
  void InitFlow(SDKResult& result);
  void ReportFlow(SDKResult& result, const std::string& report_text);
  void OrderFlow(SDKResult& result, const std::string& order_text);
  void PayFlow(SDKResult& result, nlohmann::json& order_data);
  void LoginFlow(SDKResult& result);
  void StartLauncher();
  void GameExitFlow(SDKResult& result);
};
