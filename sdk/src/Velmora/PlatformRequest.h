#pragma once

#include "Utils/HttpResponse.h"
#include "Utils/HttpSession.h"

#include <chrono>
#include <cstdint>
#include <string>

// The one way the SDK talks to the publisher's platform (init, order, pay):
// each attempt is a fresh session with a 5000 ms time-out; an attempt whose
// transport failed is retried up to 4 attempts in all, 1500 ms apart, while
// any HTTP reply, whatever its status, ends the attempts.
class PlatformRequest {
 public:
  static constexpr int kMaxAttempts = 4;
  static constexpr std::chrono::milliseconds kRetryDelay{1500};
  static constexpr std::chrono::milliseconds kTimeout{5000};

  // `operation` names the request in the retry line: "Init", "Order", "Pay".
  PlatformRequest(std::string operation, std::string url);

  // A GET with these query parameters.
  HttpResponse Get(const HttpParameters& query) const;
  // A POST of this JSON text.
  HttpResponse Post(const std::string& json_body) const;

  // The result code of a reply that httputil::Success refused: 20000 when
  // the transport failed, 20001 for an HTTP status other than 200.
  static int32_t FailureCode(const HttpResponse& response);

 private:
  template <typename Attempt>
  HttpResponse Send(Attempt attempt) const;

  std::string operation_;
  std::string url_;
};
