#pragma once

#include "Utils/HttpResponse.h"

#include <string>

// Which redirects a request follows. A request goes only to the scheme, host
// and port it was made for: its headers (a collector's key) and its body are
// meant for that server alone, and a request begun on https must never go on
// in clear, where anyone on the way could read it or answer it. Redirects
// within that origin are followed, a few at most, so that a server sending a
// request round in a loop cannot make it re-send its body dozens of times.
class RedirectRule {
 public:
  static constexpr int kMaxRedirects = 3;

  explicit RedirectRule(const std::string& first_url);

  // Counts one redirect to the absolute URL `target`. OK when it may be
  // followed; otherwise the error that ends the request, with its message in
  // `refusal`, which names origins only (a path or query may hold secrets).
  HttpErrorCode Check(const std::string& target, std::string& refusal);

 private:
  // "scheme://host:port" of a URL, lower-case, the port given also where
  // the scheme implies it and an IPv6 address with its zone; empty when the
  // URL can't be read.
  static std::string Origin(const std::string& url);

  std::string origin_;
  int followed_ = 0;
};
