/*
 * Decides whether a request may follow each redirect: the constructor fixes the origin of the
 * first URL, and each Check counts one redirect and compares its target's origin with that one,
 * refusing once three have been followed.
 */
#include "Utils/RedirectRule.h"

#include "Utils/sysutil.h"

#include <curl/curl.h>

#include <memory>

namespace {

// A part libcurl doesn't have comes back as an empty string; the text is copied out before
// curl_free releases it.
std::string UrlPart(CURLU* url, CURLUPart which, unsigned int flags) {
  char* part = nullptr;
  if (curl_url_get(url, which, &part, flags) != CURLUE_OK || !part) return std::string();
  std::unique_ptr<char, decltype(&curl_free)> owned(part, curl_free);
  return owned.get();
}

}  // namespace

RedirectRule::RedirectRule(const std::string& first_url) : origin_(Origin(first_url)) {}

std::string RedirectRule::Origin(const std::string& url) {
  // Read as libcurl reads the address it is to connect to, which takes one
  // without a scheme for http.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(),
                              CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::string();
  }
  const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME, 0);
  std::string host = UrlPart(parsed.get(), CURLUPART_HOST, 0);
  // A link-local address names a machine only together with its interface.
  const std::string zone = UrlPart(parsed.get(), CURLUPART_ZONEID, 0);
  // Example: host "[fe80::1]" with zone "eth0" becomes "[fe80::1%25eth0]", so the same address on
  // two interfaces gives two origins.
  if (!zone.empty() && host.size() > 2 && host.back() == ']') host.insert(host.size() - 1, "%25" + zone);
  const std::string port = UrlPart(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (scheme.empty() || host.empty()) return std::string();
  return sysutil::LowerAscii(scheme + "://" + host + (port.empty() ? "" : ":" + port));
}

HttpErrorCode RedirectRule::Check(const std::string& target, std::string& refusal) {
  if (followed_ == kMaxRedirects) {
    refusal = "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed";
    return HttpErrorCode::TOO_MANY_REDIRECTS;
  }
  const std::string origin = Origin(target);
  // An unreadable first URL leaves origin_ empty, so every redirect is refused.
  if (origin_.empty() || origin != origin_) {
    refusal = "Redirect from " + origin_ + " to " + (origin.empty() ? "an unreadable address" : origin) +
              " refused: a request stays on its own scheme, host and port";
    return HttpErrorCode::UNSUPPORTED_PROTOCOL;
  }
  ++followed_;
  return HttpErrorCode::OK;
}
