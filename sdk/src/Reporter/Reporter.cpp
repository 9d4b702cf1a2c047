#include "Reporter/Reporter.h"

#include "Global.h"
#include "Utils/HttpSession.h"
#include "Utils/httpUtil.h"
#include "Utils/jsonutil.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <exception>

namespace {

constexpr std::chrono::milliseconds kPostTimeout{5000};

// Built with the library, before anything can enqueue, and never destroyed,
// only stopped at exit: when the library is unloaded with the process,
// Windows has ended the senders inside their waits or posts, and what they
// were using must stay as they left it.
Reporter& g_reporter = *new Reporter();
const int g_stop_at_exit = std::atexit([] { Reporter::Shutdown(); });

// Posts the entries of one queue in order until it is closed and empty, one
// attempt each, all through one session, so that a collector that keeps the
// connection alive gets one connection per sender. A post that throws is
// logged under `send_name` and its entry dropped; nothing leaves the thread,
// which would end the game.
template <typename Entry, typename Send>
void RunSender(const char* collector, const char* send_name, EntryQueue<Entry>& queue, Send send) {
  try {
    HttpSession session;
    Entry entry;
    while (queue.Pop(entry)) {
      try {
        send(session, entry);
      } catch (const std::exception& e) {
        SPDLOG_ERROR("Exception in {}: {}", send_name, e.what());
      } catch (...) {
        SPDLOG_ERROR("Unknown exception in {}", send_name);
      }
    }
  } catch (...) {
    SPDLOG_ERROR("{} sender stopped by an exception", collector);
  }
}

}  // namespace

Reporter& Reporter::Instance() { return g_reporter; }

Reporter::Reporter() {
  log_thread_ = std::thread(&Reporter::LogLoop, this);
  data_thread_ = std::thread(&Reporter::DataLoop, this);
}

Reporter::~Reporter() { Stop(); }

void Reporter::Shutdown() { Instance().Stop(); }

void Reporter::Stop() {
  // At process exit Windows has already ended both senders, possibly inside
  // a lock, and the loader lock is held: nothing may be waited for, woken or
  // even detached (the thread library has locks of its own). The thread
  // objects are left behind, and whatever was still queued goes with the
  // process.
  if (Global::Unloading()) {
    log_queue_.CloseQuietly();
    data_queue_.CloseQuietly();
    new std::thread(std::move(log_thread_));
    new std::thread(std::move(data_thread_));
    return;
  }
  // Both are woken before either is joined, so the data sender ends while
  // the log sender may still be posting its last entries.
  log_queue_.Close();
  data_queue_.Close();
  if (log_thread_.joinable()) log_thread_.join();
  if (data_thread_.joinable()) data_thread_.join();
}

void Reporter::EnqueueELK(std::string event_name, std::string detail) {
  Instance().log_queue_.Push(ELKEvent{std::move(event_name), std::move(detail)});
}

void Reporter::EnqueueDSSP(std::string topic, nlohmann::json record) {
  Instance().data_queue_.Push(DSSPRecord{std::move(topic), std::move(record)});
}

void Reporter::LogLoop() {
  RunSender("ELK", "SendToELK", log_queue_,
            [](HttpSession& session, const ELKEvent& event) { PostToELK(session, event.event_name, event.detail); });
}

void Reporter::DataLoop() {
  RunSender("DSSP", "SendToDSSP", data_queue_,
            [](HttpSession& session, const DSSPRecord& record) { PostToDSSP(session, record.topic, record.record); });
}

std::string Reporter::SendToELK(const std::string& event_name, const std::string& detail) {
  HttpSession session;
  return PostToELK(session, event_name, detail);
}

std::string Reporter::SendToDSSP(const std::string& topic, const nlohmann::json& record) {
  HttpSession session;
  return PostToDSSP(session, topic, record);
}

std::string Reporter::PostToELK(HttpSession& session, const std::string& event_name, const std::string& detail) {
  nlohmann::json info = nlohmann::json::object();
  info["detail"] = detail;
  info["event_name"] = event_name;
  nlohmann::json item = nlohmann::json::object();
  item["data_name"] = GlobalConfig::elk_name;
  item["info"] = std::move(info);
  item["mac"] = GlobalConfig::mac;
  nlohmann::json body = nlohmann::json::array();
  body.push_back(std::move(item));

  session.NewRequest();
  session.SetUrl(GlobalConfig::url_elk);
  session.SetBody(jsonutil::Dump(body));
  session.SetHeader("Content-Type", "application/json");
  session.SetHeader("client-key", GlobalConfig::elk_key);
  session.SetTimeout(kPostTimeout);
  HttpResponse response = session.Post();
  if (!httputil::Success(response, "ELK Report")) {
    SPDLOG_ERROR("ELK Report {} Failed:", event_name);
    return std::string();
  }
  SPDLOG_INFO("ELK Report {} Success", event_name);
  return response.text;
}

std::string Reporter::PostToDSSP(HttpSession& session, const std::string& topic, const nlohmann::json& record) {
  nlohmann::json data = nlohmann::json::array();
  data.push_back(record);
  nlohmann::json para = nlohmann::json::object();
  para["data"] = std::move(data);
  para["mq"] = topic;
  nlohmann::json paras = nlohmann::json::array();
  paras.push_back(std::move(para));
  nlohmann::json body = nlohmann::json::object();
  body["para"] = std::move(paras);
  body["type"] = "object";

  session.NewRequest();
  session.SetUrl(GlobalConfig::url_dssp);
  session.SetParameters({{"opt", "put"}, {"type", "json"}});
  session.SetBody(jsonutil::Dump(body));
  session.SetHeader("Content-Type", "application/json");
  session.SetTimeout(kPostTimeout);
  HttpResponse response = session.Post();
  if (!httputil::Success(response, "DSSP Report")) {
    SPDLOG_ERROR("DSSP Report {} Failed:", topic);
    return std::string();
  }
  SPDLOG_INFO("DSSP Report {} Success", response.text);
  return response.text;
}
