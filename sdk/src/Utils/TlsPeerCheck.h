#pragma once

#include <string>

// Checks, before a request is sent, that the TLS server of an established
// libcurl connection shows a certificate that chains to a root the Windows
// certificate store trusts, through authorities allowed to vouch for it
// (TlsChainRules), and that names the host asked for. libcurl leaves this to
// Schannel, whose check some Windows compatibility layers (Wine, Proton)
// skip, and their crypt32 reports few faulty chains; this check holds
// wherever the SDK runs.
class TlsPeerCheck {
 public:
  // True for a connection that is not TLS or whose server passes; otherwise
  // false with the reason in `failure`.
  static bool Verify(void* curl_handle, std::string& failure);
};
