#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <memory>
#include <string>
#include <vector>

// What the TLS peer check reads from one certificate of a server's chain:
// its decoded extensions, its key, its signature and its name for messages.
// A view: the certificate stays its owner's.
class TlsCertificate {
 public:
  struct LocalDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
  };
  using Decoded = std::unique_ptr<void, LocalDeleter>;

  explicit TlsCertificate(const CERT_CONTEXT* certificate) : certificate_(certificate) {}

  // The subject's common name (or what best names it), for failure texts.
  std::string Name() const;
  // An extension decoded as crypt32's `struct_type`. True with `decoded` set,
  // or null when the certificate lacks it; false when it is there but cannot
  // be read.
  bool Extension(const char* oid, const char* struct_type, Decoded& decoded) const;
  // Bits of an RSA key, also one for RSA-PSS signatures only; 0 for keys of
  // other kinds.
  DWORD RsaKeyBits() const;
  // "MD2", "MD4" or "MD5" when the issuer signed with that digest, else null.
  const char* WeakDigest() const;
  // Whether the alternative names hold an IP entry of exactly `address`
  // (4 or 16 bytes). False when they cannot be read.
  bool NamesIpAddress(const std::vector<BYTE>& address) const;
  // The certificate has a non-empty subject.
  bool HasSubject() const;
  // Byte for byte the same certificate.
  bool SameAs(const CERT_CONTEXT* other) const;

  const CERT_CONTEXT* context() const { return certificate_; }

 private:
  const CERT_CONTEXT* certificate_;
};
