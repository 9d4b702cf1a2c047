/*
 * Turns each export into a platform flow and one answer to the game's callback, built through
 * ResultToJson and Response. Init, Report, GameExit, BindAccount and SwitchAccount fill an
 * SDKResult and answer on the calling thread. Login and Payment hand a copied capture to
 * StartWorker. Its detached thread answers later, or StartWorker answers at once when no thread
 * starts. ReStartGame, EventFAQ and SetCallBack give no answer.
 */
#include "VMPCManager.h"

#include "FaqAddress.h"
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Utils/jsonutil.h"
#include "Velmora/FlowGuard.h"
#include "Velmora/Velmora.h"

#include <process.h>
#include <shellapi.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// Concurrent VMPC_Init calls may each bring a version.
std::mutex g_game_ver_lock;

// Each operation that calls this returns at once when it fails, so a null callback gets no call
// and no work is done.
bool HasCallback(VMPCCallBack callback, const char* operation) {
  if (callback) {
    return true;
  }
  SPDLOG_ERROR("Callback function is null in VMPCManager::{}", operation);
  return false;
}

void Answer(const std::string& function_name, const SDKResult& result, VMPCCallBack callback) {
  VMPCManager::Response(function_name, result.code, VMPCManager::ResultToJson(result), callback);
}

// A login or payment worker's capture; it dies with the worker's thread.
struct Worker {
  // The pointer is kept as given, so it must point at text that lives as long as the thread;
  // string literals do.
  const char* function_name;
  std::function<void()> work;
};

unsigned __stdcall RunWorker(void* argument) {
  // Takes ownership back from StartWorker, so the capture is freed when this function returns.
  std::unique_ptr<Worker> worker(static_cast<Worker*>(argument));
  RunLoggingExceptions(worker->function_name, worker->work);
  return 0;
}

// Runs `work` on a new detached thread, which answers the game itself. When
// no thread can be started, the game still gets its one answer, -1, here.
// The thread comes straight from the C runtime: under load, threads started
// through std::thread's POSIX layer were seen never to run, leaving the game
// without its answer.
void StartWorker(const char* function_name, const char* event, VMPCCallBack callback,
                 std::function<void()> work) {
  std::string error;
  try {
    auto worker = std::make_unique<Worker>(Worker{function_name, std::move(work)});
    // The worker is released only after the thread exists; before that, any failure leaves it
    // owned here and freed.
    const uintptr_t thread = _beginthreadex(nullptr, 0, RunWorker, worker.get(), 0, nullptr);
    if (thread) {
      worker.release();
      // Closing the handle does not stop the thread; nothing here waits for it.
      CloseHandle(reinterpret_cast<HANDLE>(thread));
      return;
    }
    error = std::strerror(errno);
  } catch (const std::exception& e) {
    // Allocating or moving the capture can throw; that also ends in the error answer below.
    error = e.what();
  }
  SPDLOG_ERROR("{} could not start its worker: {}", function_name, error);
  SDKResult result;
  result.event = event;
  SetUnknownError(result);
  Answer(function_name, result, callback);
}

// Any parse or type error, such as a game_ver that is not a string, is logged and swallowed, so
// Init still answers; only the assignment holds the lock.
void TakeGameVersion(const std::string& init_text) {
  try {
    const nlohmann::json init = nlohmann::json::parse(init_text);
    if (init.is_object() && init.contains("game_ver")) {
      std::string version = init.at("game_ver").get<std::string>();
      std::lock_guard<std::mutex> guard(g_game_ver_lock);
      GlobalConfig::game_ver = std::move(version);
    }
  } catch (const std::exception& e) {
    SPDLOG_ERROR("VMPCManager::Init param Parse Exception {}", e.what());
  }
}

// Read the way atoi reads: blanks, a sign, then digits up to the first other
// character; 0 without digits.
int64_t LeadingInteger(const std::string& text) {
  // Examples: " 42abc" gives 42, "-7" gives -7, and "abc" or empty text gives 0.
  return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

void VMPCManager::Init(const std::string& init_text, VMPCCallBack callback) {
  if (!HasCallback(callback, "Init")) {
    return;
  }
  SDKResult result;
  result.event = "init";
  RunGuarded("VMPCManager::Init", result, [&] {
    TakeGameVersion(init_text);
    // Built in a local and moved in last, so a throw partway leaves result.data as it was.
    nlohmann::json data = nlohmann::json::object();
    data["pid"] = GlobalConfig::pid;
    data["mac"] = GlobalConfig::mac;
    data["sub_channel_id"] = GlobalConfig::sub_channel_id;
    data["server_id"] = LeadingInteger(GlobalConfig::server_id);
    data["sdkInit"] = true;
    data["env"] = "production";
    Velmora::Instance().Init(result);
    // Set again once the platform's Init has returned, whatever event it wrote into the shared
    // result.
    result.event = "init";
    data["area"] = GlobalConfig::area;
    data["country"] = GlobalConfig::area;
    data["currency"] = GlobalConfig::currency;
    data["lang"] = GlobalConfig::lang;
    data["display_lang"] = GlobalConfig::lang;
    result.data = std::move(data);
  });
  Answer("VMPCManager::Init", result, callback);
}

void VMPCManager::Login(VMPCCallBack callback) {
  if (!HasCallback(callback, "Login")) {
    return;
  }
  Velmora* client = &Velmora::Instance();
  // The lambda copies the singleton's address and the callback because it runs after this call has
  // returned.
  StartWorker("VMPCManager::Login", "login", callback, [client, callback] {
    SDKResult result;
    client->Login(result);
    Answer("VMPCManager::Login::<lambda_1>::operator ()", result, callback);
  });
}

void VMPCManager::Payment(const std::string& order_text, VMPCCallBack callback) {
  if (!HasCallback(callback, "Payment")) {
    return;
  }
  Velmora* client = &Velmora::Instance();
  // order_text is captured by value: the caller's string ends with the export, before the worker
  // runs.
  StartWorker("VMPCManager::Payment", "order", callback, [client, order_text, callback] {
    SDKResult result;
    client->Order(result, order_text);
    // Only an order answered with 200 goes on to Pay, whose result then replaces the order's; any
    // other order result is the answer as it stands.
    if (result.code == 200) {
      SDKResult paid;
      client->Pay(paid, result.data);
      result = std::move(paid);
    }
    Answer("VMPCManager::Payment::<lambda_1>::operator ()", result, callback);
  });
}

void VMPCManager::Report(const std::string& report_text, VMPCCallBack callback) {
  if (!HasCallback(callback, "Report")) {
    return;
  }
  SDKResult result;
  // Runs on the caller's thread, so the game's callback is called before VMPC_Report returns.
  Velmora::Instance().Report(result, report_text);
  Answer("VMPCManager::Report", result, callback);
}

void VMPCManager::GameExit(VMPCCallBack callback) {
  if (!HasCallback(callback, "GameExit")) {
    return;
  }
  SDKResult result;
  Velmora::Instance().GameExit(result);
  Answer("VMPCManager::GameExit", result, callback);
}

void VMPCManager::BindAccount(const std::string& bind_text, VMPCCallBack callback) {
  if (!HasCallback(callback, "BindAccount")) {
    return;
  }
  SDKResult result;
  // bind_text is not passed on.
  Velmora::Instance().BindAccount(result);
  Answer("VMPCManager::BindAccount", result, callback);
}

void VMPCManager::SwitchAccount(VMPCCallBack callback) {
  if (!HasCallback(callback, "SwitchAccount")) {
    return;
  }
  SDKResult result;
  result.event = "switch_account";
  RunGuarded("VMPCManager::SwitchAccount", result, [&] {
    // A status of 0 is success; any other value becomes error 20003 with that status in msg.
    const int status = Global::LaunchPagrum({"-switchaccount"});
    SPDLOG_INFO("VelmoraSDK SwitchAccount: {}", status);
    // Without the helper nothing switches; the game must not be told it did.
    if (status != 0) {
      SetError(result, 20003, "Launch Pagrum failed: " + std::to_string(status));
      return;
    }
    result.code = 200;
    result.status = "success";
    result.msg = "VelmoraSDK SwitchAccount success";
  });
  Answer("VMPCManager::SwitchAccount", result, callback);
}

void VMPCManager::ReStartGame() {
  SPDLOG_INFO("ReStartGame");
  // Nothing answers here: the status is only logged.
  const int status = Global::LaunchPagrum({"-relogin"});
  SPDLOG_INFO("VelmoraSDK RestartGame Code:{}", status);
}

void VMPCManager::EventFAQ(const std::string& event) {
  SPDLOG_INFO("Event {} FAQ", event);
  // Queued before the address is built, so an event whose page can't be opened is still reported.
  Reporter::EnqueueELK("FAQ_Event", event + "_" + Velmora::Instance().fuse_uid.Get());
  const FaqAddress address =
      MakeFaqAddress(GlobalConfig::url_faq, event, GlobalConfig::lang, GlobalConfig::channel_code);
  if (address.text.empty()) {
    SPDLOG_ERROR("FAQ page not opened: its address takes {} characters without the event, more "
                 "than {}",
                 address.length_without_event, FaqAddress::kMaxLength);
    return;
  }
  if (address.event_bytes_kept < event.size()) {
    SPDLOG_INFO("FAQ event of {} bytes cut to its first {} bytes: the page address stays within {} "
                "characters",
                event.size(), address.event_bytes_kept, FaqAddress::kMaxLength);
  }
  // The shell runs outside code that has ended the game before: what we
  // logged goes to the file first rather than with the next periodic flush.
  spdlog::default_logger_raw()->flush();
  const HINSTANCE opened =
      ShellExecuteA(nullptr, "open", address.text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteA returns a value above 32 on success and an error code at or below 32 otherwise.
  if (reinterpret_cast<INT_PTR>(opened) > 32) {
    return;
  }
  // No default browser: the page still opens where Internet Explorer exists.
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = "Open";
  info.lpFile = "iexplore.exe";
  info.lpParameters = address.text.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExA(&info);
}

void VMPCManager::SetCallBack(VMPCCallBack callback) {
  if (!HasCallback(callback, "SetCallBack")) {
    return;
  }
  // The callback is only checked and logged, not stored.
  SPDLOG_INFO("Set Callback function in VMPCManager::SetCallBack");
}

void VMPCManager::Response(const std::string& function_name, int32_t code, const std::string& json,
                           VMPCCallBack callback) {
  SPDLOG_INFO("{} Response Code:{}", function_name, code);
  if (callback) {
    // The text stays valid only for the length of this call.
    callback(json.c_str());
  }
}

std::string VMPCManager::ResultToJson(const SDKResult& result) {
  nlohmann::json text = {
      {"code", result.code},
      {"event", result.event},
      {"status", result.status},
      {"msg", result.msg},
      {"data", result.data},
  };
  // Dump writes keys in byte order and replaces invalid UTF-8, so a server message with bad bytes
  // still reaches the game.
  return jsonutil::Dump(text);
}
