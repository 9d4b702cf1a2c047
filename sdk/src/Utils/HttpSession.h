#pragma once

#include "Utils/HttpResponse.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

using HttpParameters = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange over libcurl: set the request up, then Get or Post once.
// A session is used by one thread at a time; each request attempt takes a
// fresh session. TLS peer certificates are always verified against the
// Windows certificate store; an unreachable revocation server is no failure.
class HttpSession {
 public:
  void SetUrl(std::string url);
  // Sent as the query string, each key and value percent-encoded, in order.
  void SetParameters(HttpParameters parameters);
  void SetBody(std::string body);
  void SetHeader(std::string name, std::string value);
  // For the whole transfer, connection included.
  void SetTimeout(std::chrono::milliseconds timeout);

  HttpResponse Get() const;
  HttpResponse Post() const;

  // Every byte but ASCII letters, digits and "-._~" as %XX (upper-case hex).
  static std::string UrlEncode(const std::string& text);
  // libcurl's result code, as the SDK names it.
  static HttpErrorCode ErrorCodeFromCurl(int curl_code);

 private:
  HttpResponse Perform(bool post) const;
  std::string FullUrl() const;

  std::string url_;
  HttpParameters parameters_;
  std::string body_;
  HttpParameters headers_;
  std::chrono::milliseconds timeout_{0};
};
