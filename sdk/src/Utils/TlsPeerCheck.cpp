#include "Utils/TlsPeerCheck.h"

#include "Utils/TlsCertificate.h"
#include "Utils/SchannelCalls.h"
#include "Utils/TlsChainRules.h"
#include "Utils/sysutil.h"

#include <curl/curl.h>

#define SECURITY_WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <wincrypt.h>
#include <sspi.h>
#include <schannel.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

// Scheme and host of the address the connection serves (after redirects).
bool SchemeAndHost(CURL* curl, std::string& scheme, std::string& host) {
  char* effective = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) != CURLE_OK || !effective) return false;
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, effective, 0) != CURLUE_OK) return false;
  char* part = nullptr;
  if (curl_url_get(url.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK) return false;
  std::unique_ptr<char, CurlTextDeleter> scheme_text(part);
  if (curl_url_get(url.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK) return false;
  std::unique_ptr<char, CurlTextDeleter> host_text(part);
  scheme = scheme_text.get();
  host = host_text.get();
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return true;
}

std::string Hex(DWORD code) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08lX", static_cast<unsigned long>(code));
  return text;
}

// SECURITY_FLAG_IGNORE_CERT_CN_INVALID, whose header wininet.h the SDK has
// no other use for.
constexpr DWORD kIgnoreServerName = 0x00001000;

// The bytes of a host that is an IPv4 or IPv6 address; empty for a name.
std::vector<BYTE> IpAddressOf(const std::string& host) {
  in6_addr v6;
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
    return std::vector<BYTE>(reinterpret_cast<BYTE*>(&v6), reinterpret_cast<BYTE*>(&v6) + sizeof(v6));
  }
  in_addr v4;
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
    return std::vector<BYTE>(reinterpret_cast<BYTE*>(&v4), reinterpret_cast<BYTE*>(&v4) + sizeof(v4));
  }
  return {};
}

struct CertDeleter {
  void operator()(const CERT_CONTEXT* cert) const { CertFreeCertificateContext(cert); }
  void operator()(const CERT_CHAIN_CONTEXT* chain) const { CertFreeCertificateChain(chain); }
};

}  // namespace

bool TlsPeerCheck::Verify(void* curl_handle, std::string& failure) {
  CURL* curl = static_cast<CURL*>(curl_handle);
  std::string scheme;
  std::string host;
  if (!SchemeAndHost(curl, scheme, host)) {
    failure = "SSL: the server's address could not be read";
    return false;
  }
  if (scheme != "https") return true;

  curl_tlssessioninfo* session = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session ||
      session->backend != CURLSSLBACKEND_SCHANNEL || !session->internals) {
    failure = "SSL: no TLS session to check";
    return false;
  }
  PCCERT_CONTEXT leaf_raw = nullptr;
  SECURITY_STATUS status;
  {
    std::lock_guard<SlimLock> hold(SchannelCallLock());
    status = QueryContextAttributesW(static_cast<CtxtHandle*>(session->internals), SECPKG_ATTR_REMOTE_CERT_CONTEXT,
                                     &leaf_raw);
  }
  std::unique_ptr<const CERT_CONTEXT, CertDeleter> leaf(leaf_raw);
  if (status != SEC_E_OK || !leaf) {
    failure = "SSL: the server sent no certificate (" + Hex(static_cast<DWORD>(status)) + ")";
    return false;
  }

  LPSTR usages[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH),
                    const_cast<LPSTR>(szOID_SERVER_GATED_CRYPTO),
                    const_cast<LPSTR>(szOID_SGC_NETSCAPE)};
  CERT_CHAIN_PARA chain_para = {};
  chain_para.cbSize = sizeof(chain_para);
  chain_para.RequestedUsage.dwType = USAGE_MATCH_TYPE_OR;
  chain_para.RequestedUsage.Usage.cUsageIdentifier = ARRAYSIZE(usages);
  chain_para.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
  // The chain is built from what the server sent and the certificate stores
  // alone: no issuer that a certificate names, no root and no revocation
  // list is fetched. This runs inside libcurl's callback, where the request's
  // time-out does not: a fetch would wait as long as that server likes (on
  // the game's thread, for init), and would take an issuer from an address
  // given by a certificate not yet checked. Wine heeds the cache-only flag
  // alone; Windows takes all of them, and there the AIA flag also keeps
  // out an issuer that Schannel fetched into the URL cache during the
  // handshake, and the time-out holds should a fetch still be tried.
  // Revocation is Schannel's part, best effort; this check is about trust
  // and names only.
  chain_para.dwUrlRetrievalTimeout = 1;
  constexpr DWORD kNothingFromTheNetwork =
      CERT_CHAIN_CACHE_ONLY_URL_RETRIEVAL | CERT_CHAIN_DISABLE_AIA | CERT_CHAIN_DISABLE_AUTH_ROOT_AUTO_UPDATE;
  PCCERT_CHAIN_CONTEXT chain_raw = nullptr;
  if (!CertGetCertificateChain(nullptr, leaf.get(), nullptr, leaf->hCertStore, &chain_para, kNothingFromTheNetwork,
                               nullptr, &chain_raw)) {
    failure = "SSL: the server's certificate chain could not be built (" + Hex(GetLastError()) + ")";
    return false;
  }
  std::unique_ptr<const CERT_CHAIN_CONTEXT, CertDeleter> chain(chain_raw);

  // An address is matched here against the IP entries of the certificate's
  // alternative names only; crypt32 would compare it with DNS names and the
  // common name as text.
  const std::vector<BYTE> address = IpAddressOf(host);
  std::wstring server_name = sysutil::Utf8ToWide(host);
  HTTPSPolicyCallbackData https = {};
  https.cbStruct = sizeof(https);
  https.dwAuthType = AUTHTYPE_SERVER;
  https.fdwChecks = address.empty() ? 0 : kIgnoreServerName;
  https.pwszServerName = server_name.data();
  CERT_CHAIN_POLICY_PARA policy = {};
  policy.cbSize = sizeof(policy);
  policy.pvExtraPolicyPara = &https;
  CERT_CHAIN_POLICY_STATUS verdict = {};
  verdict.cbSize = sizeof(verdict);
  if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &verdict)) {
    failure = "SSL: the server's certificate could not be checked (" + Hex(GetLastError()) + ")";
    return false;
  }
  if (verdict.dwError != 0) {
    failure = "SSL: the server's certificate is not trusted for " + host + " (" + Hex(verdict.dwError) + ")";
    return false;
  }
  if (!TlsChainRules::Check(*chain, host, address, failure)) return false;
  if (!address.empty() && !TlsCertificate(leaf.get()).NamesIpAddress(address)) {
    failure = "SSL: the server's certificate names no IP address " + host +
              " (an address matches only an IP entry of its alternative names)";
    return false;
  }
  return true;
}
