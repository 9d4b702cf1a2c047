#include "Utils/HttpSession.h"

#include "Utils/CurlDriver.h"
#include "Utils/RedirectRule.h"
#include "Utils/SchannelCalls.h"
#include "Utils/TlsPeerCheck.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace {

// libcurl wants one global initialisation before any handle, and never from
// DllMain (it loads system libraries), so it happens on the first request.
CURLcode InitialiseCurlOnce() {
  static std::once_flag once;
  static CURLcode result = CURLE_FAILED_INIT;
  std::call_once(once, [] {
    result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result == CURLE_OK) SerialiseCurlSchannelCalls();
  });
  return result;
}

// Takes one request's replies as libcurl hands them over, piece by piece,
// and notes which part passed its bound. Returning less than given makes
// libcurl end the transfer with a write error, so nothing more is read or
// inflated.
struct ReplySink {
  std::string* body = nullptr;
  std::size_t header_bytes = 0;
  const char* passed = nullptr;  // "body" or "headers"
  std::size_t bound = 0;

  size_t Refuse(const char* part, std::size_t part_bound) {
    passed = part;
    bound = part_bound;
    return 0;
  }
};

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<ReplySink*>(target);
  const size_t length = size * count;
  if (length > HttpSession::kMaxReplyBytes - sink->body->size()) {
    return sink->Refuse("body", HttpSession::kMaxReplyBytes);
  }
  try {
    sink->body->append(data, length);
    return length;
  } catch (...) {
    return 0;
  }
}

// libcurl has stored the line already; it is only counted here.
size_t CountHeader(char*, size_t size, size_t count, void* target) {
  auto* sink = static_cast<ReplySink*>(target);
  const size_t length = size * count;
  if (length > HttpSession::kMaxHeaderBytes - sink->header_bytes) {
    return sink->Refuse("headers", HttpSession::kMaxHeaderBytes);
  }
  sink->header_bytes += length;
  return length;
}

struct CurlDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct PeerCheck {
  CURL* curl = nullptr;
  std::string failure;
};

// Runs before each request is sent, on a new connection or one kept from an
// earlier request.
int CheckPeerBeforeSending(void* data, char*, char*, int, int) {
  auto* check = static_cast<PeerCheck*>(data);
  try {
    return TlsPeerCheck::Verify(check->curl, check->failure) ? CURL_PREREQFUNC_OK
                                                             : CURL_PREREQFUNC_ABORT;
  } catch (...) {
    check->failure = "SSL: the server's certificate could not be checked";
    return CURL_PREREQFUNC_ABORT;
  }
}

}  // namespace

HttpSession::HttpSession() = default;

HttpSession::~HttpSession() {
  // The driver's multi handle holds the connections; it goes first.
  driver_.reset();
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

void HttpSession::NewRequest() {
  url_.clear();
  parameters_.clear();
  body_.clear();
  headers_.clear();
  timeout_ = std::chrono::milliseconds(0);
}

void HttpSession::SetUrl(std::string url) { url_ = std::move(url); }

void HttpSession::SetParameters(HttpParameters parameters) { parameters_ = std::move(parameters); }

void HttpSession::SetBody(std::string body) { body_ = std::move(body); }

void HttpSession::SetHeader(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
}

void HttpSession::SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

HttpResponse HttpSession::Get() { return Send(false); }

HttpResponse HttpSession::Post() { return Send(true); }

std::string HttpSession::UrlEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return encoded;
}

std::string HttpSession::FullUrl() const {
  if (parameters_.empty()) return url_;
  std::string url = url_;
  url += url.find('?') == std::string::npos ? '?' : '&';
  bool first = true;
  for (const auto& [key, value] : parameters_) {
    if (!first) url += '&';
    first = false;
    url += UrlEncode(key);
    url += '=';
    url += UrlEncode(value);
  }
  return url;
}

// Redirects are followed here, one at a time, rather than by libcurl, which
// would hand the request's headers to any host a redirect names and would
// only learn of a refused one after connecting there.
HttpResponse HttpSession::Send(bool post) {
  std::string url = FullUrl();
  RedirectRule redirects(url);
  const auto started = std::chrono::steady_clock::now();
  std::size_t header_bytes = 0;
  for (;;) {
    // The time-out is for the whole request, redirects included; libcurl
    // reads 0 as none, so a request out of time gets the shortest one.
    std::chrono::milliseconds timeout = timeout_;
    if (timeout_.count() > 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      timeout = std::max(timeout_ - spent, std::chrono::milliseconds(1));
    }
    std::string target;
    HttpResponse response = Perform(url, post, timeout, header_bytes, target);
    if (target.empty()) return response;
    HttpErrorCode refused = redirects.Check(target, response.error_message);
    if (refused != HttpErrorCode::OK) {
      response.error_code = refused;
      std::string().swap(response.text);  // nothing of a redirect not followed is taken
      return response;
    }
    // As browsers and libcurl do: only 307 and 308 repeat a POST with its
    // body, the others go on as a GET.
    post = post && (response.status_code == 307 || response.status_code == 308);
    url = std::move(target);
  }
}

HttpResponse HttpSession::Perform(const std::string& url, bool post, std::chrono::milliseconds timeout,
                                  std::size_t& header_bytes, std::string& redirect_url) {
  HttpResponse response;
  CURLcode init = InitialiseCurlOnce();
  if (init != CURLE_OK) {
    response.error_code = ErrorCodeFromCurl(init);
    response.error_message = curl_easy_strerror(init);
    return response;
  }
  if (!curl_) curl_ = curl_easy_init();
  if (!curl_) {
    response.error_code = HttpErrorCode::FAILED_INIT;
    response.error_message = curl_easy_strerror(CURLE_FAILED_INIT);
    return response;
  }
  CURL* handle = static_cast<CURL*>(curl_);
  if (!driver_) driver_ = std::make_unique<CurlDriver>();
  // Options point into this call's memory: none may outlive it, and none
  // of the last request's may carry over. Connections survive a reset.
  curl_easy_reset(handle);
  struct ResetAfter {
    CURL* handle;
    ~ResetAfter() { curl_easy_reset(handle); }
  } reset_after{handle};

  std::unique_ptr<curl_slist, CurlDeleter> headers;
  auto add_header = [&headers](const std::string& line) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown) {
      headers.release();
      headers.reset(grown);
    }
  };
  for (const auto& [name, value] : headers_) {
    // "Name;" is libcurl's way of sending a header with an empty value.
    add_header(value.empty() ? name + ";" : name + ": " + value);
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  add_header("Expect:");

  char error_buffer[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  ReplySink sink;
  sink.body = &response.text;
  sink.header_bytes = header_bytes;
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, CountHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Payment replies carry the address the helper program opens: the server
  // must prove who it is. Revocation lists are often out of reach on player
  // machines, so only a certificate known to be revoked fails.
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT));
  // TLS 1.0 and 1.1 are retired as unsafe; a server that offers nothing newer
  // is refused in the handshake.
  curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  PeerCheck peer_check;
  peer_check.curl = handle;
  curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, CheckPeerBeforeSending);
  curl_easy_setopt(handle, CURLOPT_PREREQDATA, &peer_check);
  if (post) {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body_.data());
  } else {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }

  CURLcode result = driver_->Run(handle);
  header_bytes = sink.header_bytes;
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  response.status_code = status;
  char* location = nullptr;
  const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  if (result == CURLE_OK && redirect &&
      curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
    redirect_url = location;
  }
  response.error_code = ErrorCodeFromCurl(result);
  if (result == CURLE_ABORTED_BY_CALLBACK && !peer_check.failure.empty()) {
    response.error_code = HttpErrorCode::PEER_FAILED_VERIFICATION;
    response.error_message = peer_check.failure;
  } else if (result == CURLE_WRITE_ERROR && sink.passed) {
    response.error_code = HttpErrorCode::FILESIZE_EXCEEDED;
    response.error_message =
        std::string("Reply ") + sink.passed + " passed " + std::to_string(sink.bound) + " bytes";
    std::string().swap(response.text);  // a cut-off reply is no reply: its memory goes at once
  } else if (result != CURLE_OK) {
    response.error_message = error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(result);
  }
  return response;
}

HttpErrorCode HttpSession::ErrorCodeFromCurl(int curl_code) {
  switch (static_cast<CURLcode>(curl_code)) {
    case CURLE_OK: return HttpErrorCode::OK;
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpErrorCode::UNSUPPORTED_PROTOCOL;
    case CURLE_FAILED_INIT: return HttpErrorCode::FAILED_INIT;
    case CURLE_URL_MALFORMAT: return HttpErrorCode::URL_MALFORMAT;
    case CURLE_NOT_BUILT_IN: return HttpErrorCode::NOT_BUILT_IN;
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpErrorCode::COULDNT_RESOLVE_PROXY;
    case CURLE_COULDNT_RESOLVE_HOST: return HttpErrorCode::COULDNT_RESOLVE_HOST;
    case CURLE_COULDNT_CONNECT: return HttpErrorCode::COULDNT_CONNECT;
    case CURLE_WEIRD_SERVER_REPLY: return HttpErrorCode::WEIRD_SERVER_REPLY;
    case CURLE_REMOTE_ACCESS_DENIED: return HttpErrorCode::REMOTE_ACCESS_DENIED;
    case CURLE_HTTP2: return HttpErrorCode::HTTP2;
    case CURLE_PARTIAL_FILE: return HttpErrorCode::PARTIAL_FILE;
    case CURLE_QUOTE_ERROR: return HttpErrorCode::QUOTE_ERROR;
    case CURLE_HTTP_RETURNED_ERROR: return HttpErrorCode::HTTP_RETURNED_ERROR;
    case CURLE_WRITE_ERROR: return HttpErrorCode::WRITE_ERROR;
    case CURLE_UPLOAD_FAILED: return HttpErrorCode::UPLOAD_FAILED;
    case CURLE_READ_ERROR: return HttpErrorCode::READ_ERROR;
    case CURLE_OUT_OF_MEMORY: return HttpErrorCode::OUT_OF_MEMORY;
    case CURLE_OPERATION_TIMEDOUT: return HttpErrorCode::OPERATION_TIMEDOUT;
    case CURLE_RANGE_ERROR: return HttpErrorCode::RANGE_ERROR;
    case CURLE_HTTP_POST_ERROR: return HttpErrorCode::HTTP_POST_ERROR;
    case CURLE_SSL_CONNECT_ERROR: return HttpErrorCode::SSL_CONNECT_ERROR;
    case CURLE_BAD_DOWNLOAD_RESUME: return HttpErrorCode::BAD_DOWNLOAD_RESUME;
    case CURLE_FILE_COULDNT_READ_FILE: return HttpErrorCode::FILE_COULDNT_READ_FILE;
    case CURLE_FUNCTION_NOT_FOUND: return HttpErrorCode::FUNCTION_NOT_FOUND;
    case CURLE_ABORTED_BY_CALLBACK: return HttpErrorCode::ABORTED_BY_CALLBACK;
    case CURLE_BAD_FUNCTION_ARGUMENT: return HttpErrorCode::BAD_FUNCTION_ARGUMENT;
    case CURLE_INTERFACE_FAILED: return HttpErrorCode::INTERFACE_FAILED;
    case CURLE_TOO_MANY_REDIRECTS: return HttpErrorCode::TOO_MANY_REDIRECTS;
    case CURLE_UNKNOWN_OPTION: return HttpErrorCode::UNKNOWN_OPTION;
    case CURLE_SETOPT_OPTION_SYNTAX: return HttpErrorCode::SETOPT_OPTION_SYNTAX;
    case CURLE_GOT_NOTHING: return HttpErrorCode::GOT_NOTHING;
    case CURLE_SSL_ENGINE_NOTFOUND: return HttpErrorCode::SSL_ENGINE_NOTFOUND;
    case CURLE_SSL_ENGINE_SETFAILED: return HttpErrorCode::SSL_ENGINE_SETFAILED;
    case CURLE_SEND_ERROR: return HttpErrorCode::SEND_ERROR;
    case CURLE_RECV_ERROR: return HttpErrorCode::RECV_ERROR;
    case CURLE_SSL_CERTPROBLEM: return HttpErrorCode::SSL_CERTPROBLEM;
    case CURLE_SSL_CIPHER: return HttpErrorCode::SSL_CIPHER;
    case CURLE_PEER_FAILED_VERIFICATION: return HttpErrorCode::PEER_FAILED_VERIFICATION;
    case CURLE_BAD_CONTENT_ENCODING: return HttpErrorCode::BAD_CONTENT_ENCODING;
    case CURLE_FILESIZE_EXCEEDED: return HttpErrorCode::FILESIZE_EXCEEDED;
    case CURLE_USE_SSL_FAILED: return HttpErrorCode::USE_SSL_FAILED;
    case CURLE_SEND_FAIL_REWIND: return HttpErrorCode::SEND_FAIL_REWIND;
    case CURLE_SSL_ENGINE_INITFAILED: return HttpErrorCode::SSL_ENGINE_INITFAILED;
    case CURLE_LOGIN_DENIED: return HttpErrorCode::LOGIN_DENIED;
    case CURLE_SSL_CACERT_BADFILE: return HttpErrorCode::SSL_CACERT_BADFILE;
    case CURLE_SSL_SHUTDOWN_FAILED: return HttpErrorCode::SSL_SHUTDOWN_FAILED;
    case CURLE_AGAIN: return HttpErrorCode::AGAIN;
    case CURLE_SSL_CRL_BADFILE: return HttpErrorCode::SSL_CRL_BADFILE;
    case CURLE_SSL_ISSUER_ERROR: return HttpErrorCode::SSL_ISSUER_ERROR;
    case CURLE_CHUNK_FAILED: return HttpErrorCode::CHUNK_FAILED;
    case CURLE_NO_CONNECTION_AVAILABLE: return HttpErrorCode::NO_CONNECTION_AVAILABLE;
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return HttpErrorCode::SSL_PINNEDPUBKEYNOTMATCH;
    case CURLE_SSL_INVALIDCERTSTATUS: return HttpErrorCode::SSL_INVALIDCERTSTATUS;
    case CURLE_HTTP2_STREAM: return HttpErrorCode::HTTP2_STREAM;
    case CURLE_RECURSIVE_API_CALL: return HttpErrorCode::RECURSIVE_API_CALL;
    case CURLE_AUTH_ERROR: return HttpErrorCode::AUTH_ERROR;
    case CURLE_HTTP3: return HttpErrorCode::HTTP3;
    case CURLE_QUIC_CONNECT_ERROR: return HttpErrorCode::QUIC_CONNECT_ERROR;
    case CURLE_PROXY: return HttpErrorCode::PROXY;
    case CURLE_SSL_CLIENTCERT: return HttpErrorCode::SSL_CLIENTCERT;
    case CURLE_UNRECOVERABLE_POLL: return HttpErrorCode::UNRECOVERABLE_POLL;
#if LIBCURL_VERSION_NUM >= 0x080600
    case CURLE_TOO_LARGE: return HttpErrorCode::TOO_LARGE;
#endif
    default: return HttpErrorCode::UNKNOWN_ERROR;  // FTP, TFTP, SSH and retired codes
  }
}
