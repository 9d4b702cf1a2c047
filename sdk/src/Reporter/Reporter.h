#pragma once

#include "Reporter/EntryQueue.h"

#include <nlohmann/json.hpp>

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
// Threads: any thread may enqueue; it takes no lock and never waits for the
// network (a game calls from its render and audio threads). One sender thread
// per queue posts the entries in the order they were queued, one attempt
// each, over one HTTP session that it keeps. The Send functions post at once
// on the calling thread, each through a session of its own, and share
// nothing mutable with the senders.
class Reporter {
 public:
  // Take their arguments by value: a caller that hands them over with
  // std::move spares a copy.
  static void EnqueueELK(std::string event_name, std::string detail);
  static void EnqueueDSSP(std::string topic, nlohmann::json record);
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

  EntryQueue<ELKEvent> log_queue_;
  EntryQueue<DSSPRecord> data_queue_;
  std::thread log_thread_;
  std::thread data_thread_;
};
