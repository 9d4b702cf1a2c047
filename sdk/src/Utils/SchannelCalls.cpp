#include "Utils/SchannelCalls.h"

#define SECURITY_WIN32
#include <windows.h>
#include <sspi.h>

#include <mutex>

// libcurl's dispatch table for the security provider, filled by
// curl_global_init from InitSecurityInterfaceA (libcurl is built without
// UNICODE). It reaches secur32 through nothing else.
extern "C" PSecurityFunctionTableA s_pSecFn;

namespace {

SecurityFunctionTableA g_provider;  // the provider's own entries
SecurityFunctionTableA g_locked;    // what libcurl calls instead

template <typename Entry>
struct Locked;

template <typename Result, typename... Args>
struct Locked<Result(SEC_ENTRY*)(Args...)> {
  template <Result(SEC_ENTRY* SecurityFunctionTableA::*Member)(Args...)>
  static Result SEC_ENTRY Call(Args... args) {
    std::lock_guard<SlimLock> hold(SchannelCallLock());
    return (g_provider.*Member)(args...);
  }
};

// Wine's ntdll, also Proton's, names its version; Windows' has no such entry.
bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace

// The entries of the table's first version, which every provider gives and
// which hold all that libcurl calls. Later ones may be missing from the
// provider's table, so they are neither read nor offered.
#define FIRST_VERSION_ENTRIES(X) \
  X(EnumerateSecurityPackagesA) \
  X(QueryCredentialsAttributesA) \
  X(AcquireCredentialsHandleA) \
  X(FreeCredentialsHandle) \
  X(InitializeSecurityContextA) \
  X(AcceptSecurityContext) \
  X(CompleteAuthToken) \
  X(DeleteSecurityContext) \
  X(ApplyControlToken) \
  X(QueryContextAttributesA) \
  X(ImpersonateSecurityContext) \
  X(RevertSecurityContext) \
  X(MakeSignature) \
  X(VerifySignature) \
  X(FreeContextBuffer) \
  X(QuerySecurityPackageInfoA) \
  X(ExportSecurityContext) \
  X(ImportSecurityContextA) \
  X(AddCredentialsA) \
  X(QuerySecurityContextToken) \
  X(EncryptMessage) \
  X(DecryptMessage)

#define COPY_ENTRY(name) g_provider.name = s_pSecFn->name;
#define LOCK_ENTRY(name) \
  g_locked.name =        \
      g_provider.name ? &Locked<decltype(SecurityFunctionTableA::name)>::template Call<&SecurityFunctionTableA::name> : nullptr;

SlimLock& SchannelCallLock() {
  static SlimLock lock;
  return lock;
}

void SerialiseCurlSchannelCalls() {
  if (!s_pSecFn || !RunsUnderWine()) return;
  g_provider = SecurityFunctionTableA{};
  g_provider.dwVersion = 1;
  FIRST_VERSION_ENTRIES(COPY_ENTRY)
  g_locked = SecurityFunctionTableA{};
  g_locked.dwVersion = 1;
  FIRST_VERSION_ENTRIES(LOCK_ENTRY)
  s_pSecFn = &g_locked;
}
