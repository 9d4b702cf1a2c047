#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

// A certificate authority's name constraints over the certificates below it
// in a server's chain. DNS names and IP addresses are checked against the
// permitted and excluded subtrees; a constraint on any other kind of name
// refuses a chain that carries such a name, since it cannot be checked here.
class TlsNameConstraints {
 public:
  // Whether element `issuer` of `chain` lets the elements below it, and the
  // host the connection is for, carry their names: `host` as asked for,
  // `address` its bytes when it is an IP address, else empty.
  static bool Check(const CERT_SIMPLE_CHAIN& chain, DWORD issuer, const std::string& host,
                    const std::vector<BYTE>& address, std::string& failure);
};
