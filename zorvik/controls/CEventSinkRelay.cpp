/*
 * Forwards COM event calls from a connection point to a target IDispatch until Detach clears the
 * target. It answers QueryInterface for IUnknown, IDispatch and the event interface it was given,
 * each time as the same IDispatch pointer. The reference count starts at one and the last Release
 * deletes the object. While detached, the type-info calls report E_NOTIMPL and Invoke drops each
 * event with S_OK.
 */
#include "controls/CEventSinkRelay.h"

namespace Zorvik {

STDMETHODIMP CEventSinkRelay::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Any other interface, the event IID included only when it matches m_events, gets E_NOINTERFACE
  // with *out already null.
  if (iid != IID_IUnknown && iid != IID_IDispatch && iid != m_events) return E_NOINTERFACE;
  *out = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CEventSinkRelay::AddRef() { return ::InterlockedIncrement(&m_refCount); }

STDMETHODIMP_(ULONG) CEventSinkRelay::Release() {
  LONG count = ::InterlockedDecrement(&m_refCount);
  // The count returned is the one from the decrement, read before deletion.
  if (count == 0) delete this;
  return count;
}

STDMETHODIMP CEventSinkRelay::GetTypeInfoCount(UINT* count) {
  // While detached, *count is set to 0 before E_NOTIMPL is returned.
  if (m_target) return m_target->GetTypeInfoCount(count);
  if (count) *count = 0;
  return E_NOTIMPL;
}

STDMETHODIMP CEventSinkRelay::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
  if (m_target) return m_target->GetTypeInfo(index, locale, info);
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CEventSinkRelay::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
  if (m_target) return m_target->GetIDsOfNames(iid, names, count, locale, ids);
  return E_NOTIMPL;
}

STDMETHODIMP CEventSinkRelay::Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) {
  // After Detach the source sees each event succeed, and nothing is called.
  if (m_target == nullptr) return S_OK;
  // A source that holds no reference of its own while it fires may let go
  // of its last one when the control unadvises inside the event.
  AddRef();
  HRESULT hr = m_target->Invoke(dispid, iid, locale, flags, params, result, exception, argError);
  Release();
  return hr;
}

}  // namespace Zorvik
