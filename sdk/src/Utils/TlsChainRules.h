#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

// The rules a server's certificate chain must meet, decided from the chain's
// own certificates rather than from crypt32's verdict on them, which some
// Windows compatibility layers (Wine, Proton) leave out: the chain ends in a
// certificate of the trusted root store; every issuer is a certificate
// authority allowed to sign certificates, within its path length and name
// constraints; below the root no MD2, MD4 or MD5 signature and no RSA key
// under 2048 bits.
class TlsChainRules {
 public:
  // `host` and `address` as for TlsNameConstraints::Check.
  static bool Check(const CERT_CHAIN_CONTEXT& chain, const std::string& host, const std::vector<BYTE>& address,
                    std::string& failure);
};
