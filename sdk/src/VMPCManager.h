#pragma once

#include "SDKResult.h"
#include "VMPCSDK.h"

#include <string>

// Carries each export's call to its platform flow and the flow's result back
// to the game's callback. Holds no state.
//
// Threads: any of the game's threads may call any operation, several at the
// same time. Login and Payment start a detached worker per call, which runs
// the flow and calls the callback; every other operation works and answers
// on the calling thread before it returns. An operation given a null
// callback logs that and does nothing.
class VMPCManager {
 public:
  static void Init(const std::string& init_text, VMPCCallBack callback);
  static void Login(VMPCCallBack callback);
  static void Payment(const std::string& order_text, VMPCCallBack callback);
  static void Report(const std::string& report_text, VMPCCallBack callback);
  static void GameExit(VMPCCallBack callback);
  // The game's text is accepted but not used: binding is always refused.
  static void BindAccount(const std::string& bind_text, VMPCCallBack callback);
  static void SwitchAccount(VMPCCallBack callback);
  static void ReStartGame();
  static void EventFAQ(const std::string& event);
  static void SetCallBack(VMPCCallBack callback);

  // Logs "<function_name> Response Code:<code>", then calls the callback with
  // the text when there is one: the only place where a game callback runs.
  static void Response(const std::string& function_name, int32_t code, const std::string& json,
                       VMPCCallBack callback);

  // The callback's text: {"code":..,"data":..,"event":..,"msg":..,"status":..}.
  static std::string ResultToJson(const SDKResult& result);
};
