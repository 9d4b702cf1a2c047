#pragma once

#include <windows.h>
#include <downloadmgr.h>

namespace Zorvik {

class CWebBrowserUI;

// The download-manager service a web browser control offers its browser
// (IDownloadManager): each download goes to the control's Download. The
// browser may keep it past the control; once the control lets go
// (Detach), downloads are left to the browser (E_FAIL).
//
// Threads: the UI thread.
class CDownloadManagerService final : public IDownloadManager {
 public:
  explicit CDownloadManagerService(CWebBrowserUI* owner) : m_owner(owner) {}
  CDownloadManagerService(const CDownloadManagerService&) = delete;
  CDownloadManagerService& operator=(const CDownloadManagerService&) = delete;

  void Detach() { m_owner = nullptr; }

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(Download)(IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb, LONG bindFlags,
                      BINDINFO* bindInfo, LPCOLESTR headers, LPCOLESTR redirect, UINT codePage) override;

 private:
  ~CDownloadManagerService() = default;

  LONG m_refCount = 1;
  CWebBrowserUI* m_owner;
};

}  // namespace Zorvik
