#include "Utils/logutil.h"

#include "Utils/LogSink.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr char kLinePattern[] = "[%Y-%m-%d %H:%M:%S] [P:%P T:%6t] [%-5l] %v";
constexpr auto kFlushInterval = std::chrono::seconds(10);

// Periodic flush on a detached thread that holds the logger only weakly. The
// library's own flusher is joined when the logging shuts down, and that join
// would run under the loader lock at unload; this thread is never joined: it
// ends by itself once the logger is dropped, or with the process.
void StartPeriodicFlush(const std::shared_ptr<spdlog::logger>& logger) {
  std::weak_ptr<spdlog::logger> weak = logger;
  std::thread([weak] {
    for (;;) {
      std::this_thread::sleep_for(kFlushInterval);
      auto alive = weak.lock();
      if (!alive) {
        return;
      }
      alive->flush();
    }
  }).detach();
}

}  // namespace

bool LogUtil::Init(const std::wstring& path, const std::string& name, std::size_t max_size,
                   std::size_t max_files) {
  try {
    auto sink = std::make_shared<LogSink>(path, max_size, max_files);
    auto logger = std::make_shared<spdlog::logger>(name, sink);
    logger->set_level(spdlog::level::info);
    sink->set_pattern(kLinePattern);
    logger->flush_on(spdlog::level::err);
    StartPeriodicFlush(logger);
    spdlog::set_default_logger(logger);
    SPDLOG_INFO("Log Init");
    return true;
  } catch (const std::exception& e) {
    std::printf("Log initialization failed: %s\n", e.what());
    std::fflush(stdout);
    return false;
  }
}

std::string LogUtil::Mask(const std::string& text, const std::string& mask) {
  std::string masked = text;
  const std::size_t n = masked.size();
  if (n < 3 || mask.empty()) {
    return masked;
  }
  for (std::size_t i = n / 4; i < 3 * n / 4; ++i) {
    if (masked[i] != ' ') {
      masked[i] = mask[0];
    }
  }
  return masked;
}

CallLog::CallLog(std::string name) : name_(std::move(name)) {
  SPDLOG_INFO("->{}", name_);
}

CallLog::~CallLog() {
  SPDLOG_INFO("{}->", name_);
}
