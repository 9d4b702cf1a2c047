/*
 * Gives the Flash event handler its reference count, which the last Release deletes, and default
 * hooks that each acknowledge with S_OK and nothing more.
 */
#include "controls/CFlashEventHandler.h"

namespace Zorvik {

ULONG CFlashEventHandler::AddRef() { return ::InterlockedIncrement(&m_refCount); }

ULONG CFlashEventHandler::Release() {
  LONG count = ::InterlockedDecrement(&m_refCount);
  // The value returned comes from the decrement itself, so it is valid even after deletion.
  if (count == 0) delete this;
  return count;
}

HRESULT CFlashEventHandler::OnReadyStateChange(long) { return S_OK; }
HRESULT CFlashEventHandler::OnProgress(long) { return S_OK; }
HRESULT CFlashEventHandler::FSCommand(const wchar_t*, const wchar_t*) { return S_OK; }
HRESULT CFlashEventHandler::FlashCall(const wchar_t*) { return S_OK; }

}  // namespace Zorvik
