#pragma once

#include "Utils/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CurlDriver;

using HttpParameters = std::vector<std::pair<std::string, std::string>>;

// HTTP requests over libcurl: set a request up, then Get or Post. A session
// keeps its libcurl handle, and with it the server's connection, for its
// next request, which starts with NewRequest and sets every option afresh;
// a connection the server has closed meanwhile is replaced by libcurl. A
// session is used by one thread at a time. TLS peer certificates are always
// verified against the Windows certificate store, on every request, also on
// a connection kept; an unreachable revocation server is no failure.
//
// Replies may come compressed, and a few kilobytes on the wire can inflate
// to gigabytes: a reply body that passes kMaxReplyBytes once decoded is cut
// off as it arrives and fails the request with FILESIZE_EXCEEDED. So do
// header and trailer lines past kMaxHeaderBytes, which libcurl keeps (it
// bounds the headers of a response, but not the trailers of a chunked body).
//
// Redirects are followed only to the scheme, host and port the request was
// made for, three at most (RedirectRule); 307 and 308 repeat a POST with its
// body and headers, 301, 302 and 303 go on as a GET. A redirect elsewhere, or
// one too many, fails the request with nothing sent there and no reply taken.
class HttpSession {
 public:
  // Both far above any reply of the platform or the collectors.
  static constexpr std::size_t kMaxReplyBytes = 16 * 1024 * 1024;
  // All header and trailer lines of a request's responses, redirects included.
  static constexpr std::size_t kMaxHeaderBytes = 1024 * 1024;

  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  // Forgets the last request's URL, parameters, body, headers and time-out;
  // the connection stays.
  void NewRequest();
  void SetUrl(std::string url);
  // Sent as the query string, each key and value percent-encoded, in order.
  void SetParameters(HttpParameters parameters);
  void SetBody(std::string body);
  void SetHeader(std::string name, std::string value);
  // For the whole request, its connections and redirects included.
  void SetTimeout(std::chrono::milliseconds timeout);

  HttpResponse Get();
  HttpResponse Post();

  // Every byte but ASCII letters, digits and "-._~" as %XX (upper-case hex).
  static std::string UrlEncode(const std::string& text);
  // libcurl's result code, as the SDK names it.
  static HttpErrorCode ErrorCodeFromCurl(int curl_code);

 private:
  HttpResponse Send(bool post);
  // One exchange with `url`; `header_bytes` carries the count of header
  // lines across a request's redirects, and `redirect_url` gets the address
  // of a redirect the reply asks for.
  HttpResponse Perform(const std::string& url, bool post, std::chrono::milliseconds timeout,
                       std::size_t& header_bytes, std::string& redirect_url);
  std::string FullUrl() const;

  void* curl_ = nullptr;  // CURL*, made by the first request
  std::unique_ptr<CurlDriver> driver_;  // keeps the connections
  std::string url_;
  HttpParameters parameters_;
  std::string body_;
  HttpParameters headers_;
  std::chrono::milliseconds timeout_{0};
};
