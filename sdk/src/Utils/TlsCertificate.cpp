/*
 * Reads, for the chain check, one certificate of a server's chain: its display name, decoded
 * extensions, RSA key length, signature digest, IP alternative names, subject and encoded bytes.
 * Extension is the shared decoder that NamesIpAddress builds on. It clears the caller's holder,
 * then decodes with crypt32's allocating flag, so that Decoded later frees the memory with
 * LocalFree. It tells a missing extension (true, null) from one it cannot read (false). Every
 * method reads through the borrowed context and none frees it.
 */
#include "Utils/TlsCertificate.h"

#include "Utils/sysutil.h"

#include <cstring>

std::string TlsCertificate::Name() const {
  // Starts empty, so that a name the call does not fill falls back to "(no name)".
  wchar_t name[256] = L"";
  CertGetNameStringW(certificate_, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, ARRAYSIZE(name));
  return name[0] ? sysutil::WideToUtf8(name) : std::string("(no name)");
}

bool TlsCertificate::Extension(const char* oid, const char* struct_type, Decoded& decoded) const {
  // Cleared first, so that a missing or unreadable extension never leaves an earlier decode in the
  // caller's holder.
  decoded.reset();
  const CERT_INFO* info = certificate_->pCertInfo;
  const CERT_EXTENSION* extension = CertFindExtension(oid, info->cExtension, info->rgExtension);
  // An absent extension is not an error: true, with `decoded` left null.
  if (!extension) return true;
  void* memory = nullptr;
  DWORD size = 0;
  if (!CryptDecodeObjectEx(X509_ASN_ENCODING, struct_type, extension->Value.pbData, extension->Value.cbData,
                           CRYPT_DECODE_ALLOC_FLAG, nullptr, &memory, &size)) {
    return false;
  }
  // From here the holder owns crypt32's allocation and frees it with LocalFree.
  decoded.reset(memory);
  return true;
}

DWORD TlsCertificate::RsaKeyBits() const {
  const CERT_PUBLIC_KEY_INFO& key = certificate_->pCertInfo->SubjectPublicKeyInfo;
  const char* algorithm = key.Algorithm.pszObjId;
  if (!algorithm) return 0;
  // A copy, so the RSA-PSS case can change the algorithm without touching the certificate.
  CERT_PUBLIC_KEY_INFO rsa = key;
  // A key marked for RSA-PSS signatures only is the same RSA key, which
  // crypt32 measures under the plain RSA name.
  if (std::strcmp(algorithm, szOID_RSA_SSA_PSS) == 0) {
    rsa.Algorithm.pszObjId = const_cast<char*>(szOID_RSA_RSA);
    // The PSS parameters are dropped along with the name change.
    rsa.Algorithm.Parameters = {};
  } else if (std::strcmp(algorithm, szOID_RSA_RSA) != 0) {
    return 0;
  }
  // crypt32 answers 0 when it cannot measure the key.
  return CertGetPublicKeyLength(X509_ASN_ENCODING, &rsa);
}

const char* TlsCertificate::WeakDigest() const {
  // Both the PKCS #1 and the older OIW names of each.
  static const struct {
    const char* oid;
    const char* digest;
  } kWeak[] = {
      {szOID_RSA_MD2RSA, "MD2"},     {szOID_RSA_MD4RSA, "MD4"},     {szOID_RSA_MD5RSA, "MD5"},
      {szOID_OIWSEC_md4RSA, "MD4"},  {szOID_OIWSEC_md5RSA, "MD5"},  {szOID_OIWSEC_md4RSA2, "MD4"},
  };
  const char* algorithm = certificate_->pCertInfo->SignatureAlgorithm.pszObjId;
  if (!algorithm) return nullptr;
  for (const auto& weak : kWeak) {
    if (std::strcmp(algorithm, weak.oid) == 0) return weak.digest;
  }
  return nullptr;
}

bool TlsCertificate::NamesIpAddress(const std::vector<BYTE>& address) const {
  Decoded decoded;
  // An unreadable extension and an absent one both give false.
  if (!Extension(szOID_SUBJECT_ALT_NAME2, X509_ALTERNATE_NAME, decoded) || !decoded) return false;
  const auto* names = static_cast<const CERT_ALT_NAME_INFO*>(decoded.get());
  for (DWORD i = 0; i < names->cAltEntry; ++i) {
    const CERT_ALT_NAME_ENTRY& entry = names->rgAltEntry[i];
    // The lengths are compared first, so memcmp stays within both buffers, and a 4-byte address
    // never matches a 16-byte entry.
    if (entry.dwAltNameChoice == CERT_ALT_NAME_IP_ADDRESS && entry.IPAddress.cbData == address.size() &&
        std::memcmp(entry.IPAddress.pbData, address.data(), address.size()) == 0) {
      return true;
    }
  }
  return false;
}

bool TlsCertificate::HasSubject() const {
  // An empty name is the 2-byte empty SEQUENCE.
  return certificate_->pCertInfo->Subject.cbData > 2;
}

bool TlsCertificate::SameAs(const CERT_CONTEXT* other) const {
  // A null `other` is false. Sizes are compared before bytes, so memcmp reads only as far as both
  // encodings reach.
  return other && other->cbCertEncoded == certificate_->cbCertEncoded &&
         std::memcmp(other->pbCertEncoded, certificate_->pbCertEncoded, certificate_->cbCertEncoded) == 0;
}
