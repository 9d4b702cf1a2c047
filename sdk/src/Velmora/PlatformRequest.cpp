/*
 * Every platform request goes through Send: Get and Post only wrap a lambda that builds a fresh
 * HttpSession. Send calls that lambda again for each retry, so no retried attempt reuses a session
 * from a failed try. FailureCode then maps a refused reply to a result code.
 */
#include "Velmora/PlatformRequest.h"

#include "ResultCodes.h"

#include <spdlog/spdlog.h>

#include <thread>

PlatformRequest::PlatformRequest(std::string operation, std::string url)
    : operation_(std::move(operation)), url_(std::move(url)) {}

HttpResponse PlatformRequest::Get(const HttpParameters& query) const {
  // The lambda holds query and url_ by reference. It runs only inside Send, before Get returns, so
  // those references outlive every attempt.
  return Send([&] {
    HttpSession session;
    session.SetUrl(url_);
    session.SetParameters(query);
    session.SetTimeout(kTimeout);
    return session.Get();
  });
}

HttpResponse PlatformRequest::Post(const std::string& json_body) const {
  return Send([&] {
    HttpSession session;
    session.SetUrl(url_);
    session.SetBody(json_body);
    session.SetHeader("Content-Type", "application/json");
    session.SetTimeout(kTimeout);
    return session.Post();
  });
}

template <typename Attempt>
HttpResponse PlatformRequest::Send(Attempt attempt) const {
  HttpResponse response = attempt();
  // made counts the attempts already sent. With kMaxAttempts 4, the loop can run for made 1, 2 and
  // 3: at most three retries follow the first try, with up to 4.5 s of sleep beyond the time-outs.
  for (int made = 1; made < kMaxAttempts && response.error_code != HttpErrorCode::OK; ++made) {
    SPDLOG_INFO("VelmoraSDK_{} Req failed for {},retry after {}ms", operation_,
                CurlCodeName(response.error_code), kRetryDelay.count());
    std::this_thread::sleep_for(kRetryDelay);
    response = attempt();
  }
  return response;
}

int32_t PlatformRequest::FailureCode(const HttpResponse& response) {
  return response.error_code != HttpErrorCode::OK ? 20000 : 20001;
}
