#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class HttpSession;

struct ELKEvent {
  std::string event_name;
  std::string detail;
};

struct DSSPRecord {
  std::string topic;
  nlohmann::json record;
};

// Telemetry to the two collectors: named log events (ELK) and JSON records
// under a topic (DSSP).
//
// Threads: any thread may enqueue; it takes that queue's lock only to append
// and never waits for the network. One sender thread per queue posts the
// entries in order, with its lock released, one attempt each, over one HTTP
// session that it keeps. The Send functions post at once on the calling
// thread, each through a session of its own, and share nothing mutable with
// the senders. No code holds both locks.
class Reporter {
 public:
  static void EnqueueELK(const std::string& event_name, const std::string& detail);
  static void EnqueueDSSP(const std::string& topic, const nlohmann::json& record);
  // Reply body of a successful post, empty text after a failed one.
  static std::string SendToELK(const std::string& event_name, const std::string& detail);
  static std::string SendToDSSP(const std::string& topic, const nlohmann::json& record);
  // Posts everything queued, then ends both senders; later entries are
  // dropped. Programs that link the SDK statically call it before leaving
  // main, while the settings and the log still exist. It also runs by itself
  // at exit, where the library's senders are already gone and it only marks
  // the queues stopped.
  static void Shutdown();

  Reporter();
  ~Reporter();
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;

 private:
  static Reporter& Instance();
  // The posts behind the Send functions, through a session that a sender
  // keeps for its next post.
  static std::string PostToELK(HttpSession& session, const std::string& event_name, const std::string& detail);
  static std::string PostToDSSP(HttpSession& session, const std::string& topic, const nlohmann::json& record);
  void LogLoop();
  void DataLoop();
  void Stop();

  std::atomic<bool> stop_{false};
  std::thread log_thread_;
  std::thread data_thread_;
  std::mutex log_lock_;
  std::mutex data_lock_;
  std::condition_variable log_signal_;
  std::condition_variable data_signal_;
  std::deque<ELKEvent> log_queue_;
  std::deque<DSSPRecord> data_queue_;
};
