/*
 * Checks a server's chain by its own certificates. Check takes the first simple chain, whose
 * elements run from the server's certificate at 0 up to the top at count - 1. It first requires
 * that top to be in the current user's Root store. It then walks every element, rejecting weak
 * digests and short RSA keys below the top. For each issuer above the leaf it calls CheckIssuer,
 * with the number of issuers under it, and TlsNameConstraints::Check for that position. The first
 * broken rule sets `failure` to a text naming the certificate and ends the walk.
 */
#include "Utils/TlsChainRules.h"

#include "Utils/TlsCertificate.h"
#include "Utils/TlsNameConstraints.h"

#include <memory>

namespace {

// A 1024-bit RSA key fails. A non-RSA key measures 0 and is not held to this.
constexpr DWORD kMinRsaBits = 2048;

struct StoreCloser {
  void operator()(void* store) const { CertCloseStore(store, 0); }
};

// Found by its hash and compared whole: a look-up by issuer and serial
// number alone would take a certificate that copies both for a trusted one.
bool InTrustedRoots(const TlsCertificate& top) {
  // Opened read-only and closed by StoreCloser on every return.
  std::unique_ptr<void, StoreCloser> roots(CertOpenStore(
      CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER | CERT_STORE_READONLY_FLAG, L"Root"));
  if (!roots) return false;
  BYTE hash[20];
  DWORD size = sizeof(hash);
  // The SHA-1 hash property fills 20 bytes.
  if (!CertGetCertificateContextProperty(top.context(), CERT_SHA1_HASH_PROP_ID, hash, &size)) return false;
  CRYPT_HASH_BLOB blob = {size, hash};
  const CERT_CONTEXT* found = nullptr;
  // Passing the last match back continues the search and frees that context, so only the match
  // returned early is freed here.
  while ((found = CertFindCertificateInStore(roots.get(), X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &blob,
                                             found))) {
    if (top.SameAs(found)) {
      CertFreeCertificateContext(found);
      return true;
    }
  }
  return false;
}

bool CheckWeakness(const TlsCertificate& certificate, std::string& failure) {
  if (const char* digest = certificate.WeakDigest()) {
    failure = "SSL: \"" + certificate.Name() + "\" is signed with " + digest + ", which can be forged";
    return false;
  }
  DWORD bits = certificate.RsaKeyBits();
  if (bits != 0 && bits < kMinRsaBits) {
    failure = "SSL: \"" + certificate.Name() + "\" has an RSA key of " + std::to_string(bits) +
              " bits, under " + std::to_string(kMinRsaBits);
    return false;
  }
  return true;
}

// `authorities_below` counts the issuers between this one and the leaf.
// The trusted root may lack the extensions (old roots are version 1
// certificates); what it states still holds.
bool CheckIssuer(const TlsCertificate& issuer, bool is_root, DWORD authorities_below, std::string& failure) {
  TlsCertificate::Decoded decoded;
  // An unreadable extension fails. One with fCA false fails. An absent one passes only for the
  // trusted root.
  const bool readable = issuer.Extension(szOID_BASIC_CONSTRAINTS2, X509_BASIC_CONSTRAINTS2, decoded);
  const auto* basic = static_cast<const CERT_BASIC_CONSTRAINTS2_INFO*>(decoded.get());
  if (!readable || (basic ? !basic->fCA : !is_root)) {
    failure = "SSL: \"" + issuer.Name() + "\" signs certificates but is no certificate authority";
    return false;
  }
  // The root's path length limits the issuers beneath it. With a limit of 0 and one authority
  // below (i = 2), the check fails.
  if (basic && basic->fPathLenConstraint && authorities_below > basic->dwPathLenConstraint) {
    failure = "SSL: \"" + issuer.Name() + "\" allows " + std::to_string(basic->dwPathLenConstraint) +
              " certificate authorities below it, the chain has " + std::to_string(authorities_below);
    return false;
  }
  // `decoded` is reused; Extension resets it before decoding.
  if (!issuer.Extension(szOID_KEY_USAGE, X509_KEY_USAGE, decoded)) {
    failure = "SSL: the key usage of \"" + issuer.Name() + "\" could not be read";
    return false;
  }
  // Without the extension a key's use is not restricted.
  const auto* usage = static_cast<const CRYPT_BIT_BLOB*>(decoded.get());
  // keyCertSign sits in the first byte of the bit string, so an empty bit string counts as lacking
  // it.
  if (usage && (usage->cbData == 0 || !(usage->pbData[0] & CERT_KEY_CERT_SIGN_KEY_USAGE))) {
    failure = "SSL: \"" + issuer.Name() + "\" may not sign certificates (no keyCertSign)";
    return false;
  }
  return true;
}

}  // namespace

bool TlsChainRules::Check(const CERT_CHAIN_CONTEXT& chain, const std::string& host,
                          const std::vector<BYTE>& address, std::string& failure) {
  // Guarded first, so `count - 1` below cannot wrap around.
  if (chain.cChain == 0 || chain.rgpChain[0]->cElement == 0) {
    failure = "SSL: the server's certificate chain is empty";
    return false;
  }
  const CERT_SIMPLE_CHAIN& simple = *chain.rgpChain[0];
  const DWORD count = simple.cElement;
  TlsCertificate top(simple.rgpElement[count - 1]->pCertContext);
  if (!InTrustedRoots(top)) {
    failure = "SSL: the server's certificate chain reaches no trusted root (it ends at \"" + top.Name() + "\")";
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    TlsCertificate certificate(simple.rgpElement[i]->pCertContext);
    const bool is_root = i == count - 1;
    // The trusted root itself is not held to the digest and key rules.
    if (!is_root && !CheckWeakness(certificate, failure)) return false;
    // The leaf signs nothing, so the issuer and name rules start at its issuer.
    if (i == 0) continue;
    if (!CheckIssuer(certificate, is_root, i - 1, failure)) return false;
    // Given the whole simple chain and the issuer's index, so it can weigh the certificates below
    // it.
    if (!TlsNameConstraints::Check(simple, i, host, address, failure)) return false;
  }
  return true;
}
