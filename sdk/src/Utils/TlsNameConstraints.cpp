/*
 * Decides whether one certificate authority in a built chain may vouch for the certificates
 * beneath it and for the host being contacted. Check reads the authority's name-constraints
 * extension and collects the host, as a DNS name or as IP bytes. It then adds every name the lower
 * elements carry, through AddNames. Each name is tested against the permitted and excluded
 * subtrees with AnyOfForm and AnyHolds, which go through Within: DNS names match by suffix at a
 * label boundary, and addresses match by masked network. The first name that fails ends the check,
 * with its reason in failure.
 */
#include "Utils/TlsNameConstraints.h"

#include "Utils/TlsCertificate.h"
#include "Utils/sysutil.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

namespace {

// One name to test. form selects the field that matters: text for a DNS name (empty when the entry
// had no string), address for an IP entry, and neither for any other kind.
struct Name {
  DWORD form = 0;             // CERT_ALT_NAME_*
  std::string text;           // a DNS name, lower case
  std::vector<BYTE> address;  // an IP address
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "allowed.example" holds itself and the names under it; ".allowed.example"
// only the names under it.
bool WithinDns(const std::string& name, const std::string& base) {
  // An empty base holds every name; Within passes a null DNS entry as empty.
  if (base.empty()) return true;
  // With a leading dot the name must be strictly longer, so ".allowed.example" holds
  // "a.allowed.example" but not "allowed.example" itself.
  if (base.front() == '.') return name.size() > base.size() && EndsWith(name, base);
  // Without the dot a suffix must fall on a label boundary: "allowed.example" holds
  // "x.allowed.example" but not "notallowed.example".
  return name == base || EndsWith(name, "." + base);
}

// The subtree is the network's address followed by its mask.
bool WithinNetwork(const std::vector<BYTE>& address, const CRYPT_DATA_BLOB& network) {
  // The sizes must pair: a 4-byte address needs an 8-byte subtree, and a 16-byte address needs a
  // 32-byte one, so an IPv4 address never matches an IPv6 subtree.
  if (network.cbData != 2 * address.size()) return false;
  const BYTE* mask = network.pbData + address.size();
  for (size_t i = 0; i < address.size(); ++i) {
    if ((address[i] & mask[i]) != (network.pbData[i] & mask[i])) return false;
  }
  return true;
}

bool Within(const Name& name, const CERT_ALT_NAME_ENTRY& base) {
  // Names of different kinds never hold each other; for kinds other than DNS and IP the result is
  // false.
  if (base.dwAltNameChoice != name.form) return false;
  if (name.form == CERT_ALT_NAME_DNS_NAME) {
    // The base is lower-cased the same way as the name, so the comparison ignores ASCII case.
    return WithinDns(name.text, sysutil::LowerAscii(sysutil::WideToUtf8(base.pwszDNSName ? base.pwszDNSName : L"")));
  }
  if (name.form == CERT_ALT_NAME_IP_ADDRESS) return WithinNetwork(name.address, base.IPAddress);
  return false;
}

bool AnyOfForm(const CERT_GENERAL_SUBTREE* subtrees, DWORD count, DWORD form) {
  return std::any_of(subtrees, subtrees + count,
                     [form](const CERT_GENERAL_SUBTREE& s) { return s.Base.dwAltNameChoice == form; });
}

bool AnyHolds(const CERT_GENERAL_SUBTREE* subtrees, DWORD count, const Name& name) {
  return std::any_of(subtrees, subtrees + count,
                     [&name](const CERT_GENERAL_SUBTREE& s) { return Within(name, s.Base); });
}

std::string Describe(const Name& name) {
  if (name.form == CERT_ALT_NAME_DNS_NAME) return name.text;
  // A certificate's IP entry may have any length; only 4 or 16 bytes are
  // read as an address.
  const size_t size = name.address.size();
  const int family = size == 4 ? AF_INET : size == 16 ? AF_INET6 : AF_UNSPEC;
  char text[64] = "";
  // Odd lengths, or a failed conversion, give a byte count instead; the text is used only in
  // failure messages.
  if (family == AF_UNSPEC || !inet_ntop(family, name.address.data(), text, sizeof(text))) {
    return "an IP entry of " + std::to_string(size) + " bytes";
  }
  return text;
}

// The names a certificate carries: its alternative names, and its subject
// as a directory name.
bool AddNames(const TlsCertificate& certificate, std::vector<Name>& names) {
  TlsCertificate::Decoded decoded;
  // A failed read fails the check. A read that yields nothing means there are no alternative
  // names, and only the subject may be added.
  if (!certificate.Extension(szOID_SUBJECT_ALT_NAME2, X509_ALTERNATE_NAME, decoded)) return false;
  if (decoded) {
    const auto* alternatives = static_cast<const CERT_ALT_NAME_INFO*>(decoded.get());
    for (DWORD i = 0; i < alternatives->cAltEntry; ++i) {
      const CERT_ALT_NAME_ENTRY& entry = alternatives->rgAltEntry[i];
      Name name;
      name.form = entry.dwAltNameChoice;
      if (name.form == CERT_ALT_NAME_DNS_NAME && entry.pwszDNSName) {
        name.text = sysutil::LowerAscii(sysutil::WideToUtf8(entry.pwszDNSName));
      } else if (name.form == CERT_ALT_NAME_IP_ADDRESS) {
        name.address.assign(entry.IPAddress.pbData, entry.IPAddress.pbData + entry.IPAddress.cbData);
      }
      names.push_back(std::move(name));
    }
  }
  // The subject enters as an empty directory name, so it matters only when the authority
  // constrains directory names, which Check then refuses.
  if (certificate.HasSubject()) names.push_back(Name{CERT_ALT_NAME_DIRECTORY_NAME, {}, {}});
  return true;
}

}  // namespace

bool TlsNameConstraints::Check(const CERT_SIMPLE_CHAIN& chain, DWORD issuer, const std::string& host,
                               const std::vector<BYTE>& address, std::string& failure) {
  TlsCertificate authority(chain.rgpElement[issuer]->pCertContext);
  TlsCertificate::Decoded decoded;
  if (!authority.Extension(szOID_NAME_CONSTRAINTS, X509_NAME_CONSTRAINTS, decoded)) {
    failure = "SSL: the name constraints of \"" + authority.Name() + "\" could not be read";
    return false;
  }
  // Nothing decoded means the authority carries no name constraints, so every name passes.
  if (!decoded) return true;
  const auto* constraints = static_cast<const CERT_NAME_CONSTRAINTS_INFO*>(decoded.get());

  std::vector<Name> names;
  // The host is checked first: as an IP name when the caller supplied address bytes, otherwise as
  // a lower-cased DNS name.
  if (address.empty()) {
    names.push_back(Name{CERT_ALT_NAME_DNS_NAME, sysutil::LowerAscii(host), {}});
  } else {
    names.push_back(Name{CERT_ALT_NAME_IP_ADDRESS, {}, address});
  }
  // Only elements 0 through issuer-1 are tested; this authority's constraints do not reach the
  // elements above it.
  for (DWORD below = 0; below < issuer; ++below) {
    TlsCertificate certificate(chain.rgpElement[below]->pCertContext);
    if (!AddNames(certificate, names)) {
      failure = "SSL: the alternative names of \"" + certificate.Name() + "\" could not be read";
      return false;
    }
  }

  const CERT_GENERAL_SUBTREE* permitted = constraints->rgPermittedSubtree;
  const DWORD permitted_count = constraints->cPermittedSubtree;
  const CERT_GENERAL_SUBTREE* excluded = constraints->rgExcludedSubtree;
  const DWORD excluded_count = constraints->cExcludedSubtree;
  for (const Name& name : names) {
    if (name.form != CERT_ALT_NAME_DNS_NAME && name.form != CERT_ALT_NAME_IP_ADDRESS) {
      // A kind that cannot be compared passes only when neither list holds any subtree of that
      // kind.
      if (AnyOfForm(permitted, permitted_count, name.form) || AnyOfForm(excluded, excluded_count, name.form)) {
        failure = "SSL: \"" + authority.Name() + "\" constrains a kind of name that cannot be checked here";
        return false;
      }
      continue;
    }
    // A permitted list restricts a kind only when it has at least one subtree of that kind; for
    // example, permitted DNS subtrees alone leave IP names free. Excluded subtrees apply whenever
    // one holds the name.
    bool outside_permitted =
        AnyOfForm(permitted, permitted_count, name.form) && !AnyHolds(permitted, permitted_count, name);
    if (outside_permitted || AnyHolds(excluded, excluded_count, name)) {
      failure = "SSL: \"" + authority.Name() + "\" may not vouch for " + Describe(name) + " (name constraints)";
      return false;
    }
  }
  return true;
}
