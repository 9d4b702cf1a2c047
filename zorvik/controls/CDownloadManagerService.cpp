/*
 * Gives the browser an IDownloadManager with its own reference count and forwards each download to
 * the owning control. Once Detach has cleared the owner, each download fails.
 */
#include "controls/CDownloadManagerService.h"

#include "controls/CWebBrowserUI.h"
#include "controls/WebBrowserIds.h"

namespace Zorvik {

STDMETHODIMP CDownloadManagerService::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Both accepted IIDs resolve to the same pointer, since IDownloadManager is the only base.
  if (iid != IID_IUnknown && iid != kIID_IDownloadManager) return E_NOINTERFACE;
  *out = static_cast<IDownloadManager*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CDownloadManagerService::AddRef() { return ::InterlockedIncrement(&m_refCount); }

STDMETHODIMP_(ULONG) CDownloadManagerService::Release() {
  LONG count = ::InterlockedDecrement(&m_refCount);
  // The local count is returned, not the member, so nothing is read from the object after delete.
  if (count == 0) delete this;
  return count;
}

STDMETHODIMP CDownloadManagerService::Download(IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb,
                                               LONG bindFlags, BINDINFO* bindInfo, LPCOLESTR headers,
                                               LPCOLESTR redirect, UINT codePage) {
  if (m_owner == nullptr) return E_FAIL;
  return m_owner->Download(moniker, bindContext, bindVerb, bindFlags, bindInfo, headers, redirect, codePage);
}

}  // namespace Zorvik
