/*
 * Makes a test object's IDispatch a thin forwarder. IUnknown calls go through the owner's
 * IOleObject, so identity and count are shared. Invoke hands each dispid to the owner's test
 * methods.
 */
#include "TestAutomation.h"

#include "TestControlObject.h"

namespace ZorvikTestObjects {

STDMETHODIMP TestAutomation::QueryInterface(REFIID iid, void** out) {
  return static_cast<IOleObject*>(m_owner)->QueryInterface(iid, out);
}
STDMETHODIMP_(ULONG) TestAutomation::AddRef() { return static_cast<IOleObject*>(m_owner)->AddRef(); }
STDMETHODIMP_(ULONG) TestAutomation::Release() { return static_cast<IOleObject*>(m_owner)->Release(); }

STDMETHODIMP TestAutomation::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}
STDMETHODIMP TestAutomation::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
STDMETHODIMP TestAutomation::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

// Interface id, locale, flags and exception details are ignored. An unknown dispid comes back from
// the owner as DISP_E_MEMBERNOTFOUND.
STDMETHODIMP TestAutomation::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                    EXCEPINFO*, UINT*) {
  return m_owner->InvokeTestMethod(dispid, params, result);
}

}  // namespace ZorvikTestObjects
