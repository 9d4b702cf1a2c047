// Plays a game that links VMPCSDK.dll through its header and import library.
// Takes one JSON command per line on stdin and prints JSON lines on stdout.
//
//   [EXPORT, ARG...]   calls that export; its arguments in the header's
//                      order: a text is a JSON string, {"hex": HEX} for
//                      bytes that a JSON string can't carry (such as
//                      broken UTF-8), or null; a callback
//                      one of "record" (prints each answer), "gated" (the
//                      answer first waits up to 10 s for the export to
//                      return, then prints whether it had) or null.
//                      -> {"returned": EXPORT} once the export is back
//   each answer        -> {"callback": TEXT, "caller_thread": BOOL
//                          [, "after_return": BOOL]}
//   ["pid"]            -> {"pid": PID}, this process's id
//   ["wait", N, MS]    -> {"answers": COUNT} once N answers came in since
//                         start, or after MS milliseconds
//   ["reports", THREADS, CALLS]
//                      THREADS threads, released together, each call
//                      VMPC_Report CALLS times with the role id
//                      1000 * thread + call and a callback that counts
//                      -> {"calls": N, "answered_once": N, "tids": [TID...]}
//                         where answered_once counts the calls answered
//                         exactly once, with code 200, on their own thread
//                         before they returned; tids are the threads' ids
//   ["memory"]        -> {"peak_working_set": BYTES} of this process so far
//   ["storm", THREADS, ROUNDS, ORDER_TEXT]
//                      every thread calls all 13 exports ROUNDS times; then
//                      waits up to 120 s for the answers owed
//                      -> {"calls": {EVENT: N}, "answers": {EVENT: N},
//                          "bad_answers": N}
#include "VMPCSDK.h"

#include <windows.h>
#include <psapi.h>
#include <fcntl.h>
#include <io.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;

std::mutex g_print_lock;
DWORD g_main_thread = 0;
HANDLE g_returned = nullptr;  // set once the export under test is back

std::mutex g_count_lock;
std::condition_variable g_counted;
int g_answers = 0;
std::map<std::string, int> g_answers_by_event;
int g_bad_answers = 0;

void Print(const json& line) {
  const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace);
  std::lock_guard<std::mutex> guard(g_print_lock);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Count(const char* text) {
  std::string event;
  bool good = false;
  try {
    const json answer = json::parse(text);
    good = answer.is_object() && answer.size() == 5 && answer.at("code").is_number_integer();
    event = answer.at("event").get<std::string>();
  } catch (const std::exception&) {
  }
  std::lock_guard<std::mutex> guard(g_count_lock);
  ++g_answers;
  ++g_answers_by_event[event];
  if (!good) {
    ++g_bad_answers;
  }
  g_counted.notify_all();
}

void Record(const char* text) {
  Print({{"callback", text}, {"caller_thread", GetCurrentThreadId() == g_main_thread}});
  Count(text);
}

void Gated(const char* text) {
  const bool after_return = WaitForSingleObject(g_returned, 10000) == WAIT_OBJECT_0;
  Print({{"callback", text},
         {"caller_thread", GetCurrentThreadId() == g_main_thread},
         {"after_return", after_return}});
  Count(text);
}

void Silent(const char* text) { Count(text); }

VMPCCallBack CallbackOf(const json& token) {
  if (token.is_null()) return nullptr;
  const std::string name = token.get<std::string>();
  if (name == "record") return Record;
  if (name == "gated") return Gated;
  throw std::runtime_error("unknown callback " + name);
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// Keeps the text alive for the call; null stays null.
struct Text {
  explicit Text(const json& value) : is_null(value.is_null()) {
    if (value.is_object()) {
      text = FromHex(value.at("hex").get<std::string>());
    } else if (!is_null) {
      text = value.get<std::string>();
    }
  }
  const char* get() const { return is_null ? nullptr : text.c_str(); }
  bool is_null;
  std::string text;
};

void CallExport(const json& command) {
  const std::string name = command.at(0).get<std::string>();
  auto arg = [&command](std::size_t i) { return command.at(i); };
  ResetEvent(g_returned);
  if (name == "VMPC_Init") {
    VMPC_Init(Text(arg(1)).get(), CallbackOf(arg(2)));
  } else if (name == "VMPC_Login") {
    VMPC_Login(CallbackOf(arg(1)));
  } else if (name == "VMPC_Report") {
    VMPC_Report(Text(arg(1)).get(), CallbackOf(arg(2)));
  } else if (name == "VMPC_Payment") {
    VMPC_Payment(Text(arg(1)).get(), CallbackOf(arg(2)));
  } else if (name == "VMPC_GameExit") {
    VMPC_GameExit(CallbackOf(arg(1)));
  } else if (name == "VMPC_BindAccount") {
    VMPC_BindAccount(Text(arg(1)).get(), CallbackOf(arg(2)));
  } else if (name == "VMPC_SetCallBack") {
    VMPC_SetCallBack(CallbackOf(arg(1)));
  } else if (name == "VMPC_SwitchAccount") {
    VMPC_SwitchAccount(CallbackOf(arg(1)));
  } else if (name == "VMPC_ReStartGame") {
    VMPC_ReStartGame();
  } else if (name == "VMPC_LanguageSwitch") {
    VMPC_LanguageSwitch(Text(arg(1)).get());
  } else if (name == "VMPC_OverlayNavTo") {
    VMPC_OverlayNavTo(Text(arg(1)).get());
  } else if (name == "VMPC_EventFAQ") {
    VMPC_EventFAQ(Text(arg(1)).get());
  } else if (name == "VMPC_Update") {
    VMPC_Update();
  } else {
    throw std::runtime_error("unknown command " + name);
  }
  // The line first: a gated answer released by the event must come after it.
  Print({{"returned", name}});
  SetEvent(g_returned);
}

json Wait(int count, int milliseconds) {
  std::unique_lock<std::mutex> guard(g_count_lock);
  g_counted.wait_for(guard, std::chrono::milliseconds(milliseconds),
                     [count] { return g_answers >= count; });
  return {{"answers", g_answers}};
}

thread_local int t_report_answers = 0;
thread_local bool t_report_good = true;

void CountReport(const char* text) {
  ++t_report_answers;
  if (std::string(text).rfind("{\"code\":200,", 0) != 0) t_report_good = false;
}

json Reports(int threads, int calls) {
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> ready{0};
  std::atomic<int> answered_once{0};
  std::vector<unsigned long> tids(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      tids[t] = GetCurrentThreadId();
      ++ready;
      WaitForSingleObject(go, INFINITE);
      for (int n = 0; n < calls; ++n) {
        const std::string text = "{\"type\":\"login\",\"role_id\":" + std::to_string(1000 * t + n) +
                                 ",\"role_name\":\"r" + std::to_string(t) + "\"}";
        const int before = t_report_answers;
        t_report_good = true;
        VMPC_Report(text.c_str(), CountReport);
        if (t_report_answers == before + 1 && t_report_good) ++answered_once;
      }
    });
  }
  while (ready.load() < threads) Sleep(1);
  SetEvent(go);
  for (std::thread& worker : workers) worker.join();
  CloseHandle(go);
  return {{"calls", threads * calls}, {"answered_once", answered_once.load()}, {"tids", tids}};
}

// Every export from many threads at once; the answers owed are counted by
// the event each one must carry.
json Storm(int threads, int rounds, const std::string& order_text) {
  std::map<std::string, int> calls;
  std::mutex calls_lock;
  int owed = 0;
  {
    std::lock_guard<std::mutex> guard(g_count_lock);
    g_answers_by_event.clear();
    g_bad_answers = 0;
    owed = g_answers;
  }
  auto called = [&](const char* event) {
    std::lock_guard<std::mutex> guard(calls_lock);
    ++calls[event];
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int r = 0; r < rounds; ++r) {
        const std::string role = "{\"type\":\"login\",\"role_id\":" + std::to_string(t) +
                                 ",\"role_name\":\"r" + std::to_string(r) + "\"}";
        VMPC_Init("{\"game_ver\":\"9.9.9\"}", Silent);
        called("init");
        VMPC_Login(Silent);
        called("login");
        VMPC_Report(role.c_str(), Silent);
        called("report");
        VMPC_Payment(order_text.c_str(), Silent);
        called("payment");
        VMPC_BindAccount("{}", Silent);
        called("bind_account");
        VMPC_SwitchAccount(Silent);
        called("switch_account");
        VMPC_SetCallBack(Silent);
        VMPC_LanguageSwitch("en");
        VMPC_OverlayNavTo("shop");
        VMPC_EventFAQ("storm");
        VMPC_ReStartGame();
        VMPC_Update();
        VMPC_GameExit(Silent);
        called("game_exit");
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  int total = 0;
  for (const auto& entry : calls) total += entry.second;
  {
    std::unique_lock<std::mutex> guard(g_count_lock);
    g_counted.wait_for(guard, std::chrono::seconds(120),
                       [&] { return g_answers >= owed + total; });
  }
  // A moment more, so that an answer given twice would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::lock_guard<std::mutex> guard(g_count_lock);
  json answers = g_answers_by_event;
  // A payment answers with its order's event or its payment's.
  int payments = 0;
  for (const char* event : {"order", "velmora_pay"}) {
    if (answers.contains(event)) {
      payments += answers[event].get<int>();
      answers.erase(event);
    }
  }
  answers["payment"] = payments;
  return {{"calls", calls}, {"answers", answers}, {"bad_answers", g_bad_answers}};
}

json Memory() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) {
    throw std::runtime_error("GetProcessMemoryInfo failed");
  }
  return {{"peak_working_set", static_cast<unsigned long long>(counters.PeakWorkingSetSize)}};
}

}  // namespace

int main() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  g_main_thread = GetCurrentThreadId();
  g_returned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::string line;
  while (std::getline(std::cin, line)) {
    try {
      const json command = json::parse(line);
      const std::string name = command.at(0).get<std::string>();
      if (name == "pid") {
        Print({{"pid", GetCurrentProcessId()}});
      } else if (name == "wait") {
        Print(Wait(command.at(1).get<int>(), command.at(2).get<int>()));
      } else if (name == "reports") {
        Print(Reports(command.at(1).get<int>(), command.at(2).get<int>()));
      } else if (name == "memory") {
        Print(Memory());
      } else if (name == "storm") {
        Print(Storm(command.at(1).get<int>(), command.at(2).get<int>(),
                    command.at(3).get<std::string>()));
      } else {
        CallExport(command);
      }
    } catch (const std::exception& e) {
      Print({{"host_error", e.what()}});
    }
  }
  return 0;
}
