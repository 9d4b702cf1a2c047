/*
 * Answers the browser face of a test object by routing to its TestControlObject. IUnknown goes to
 * the owner's IOleObject and Invoke to its test methods. Navigate2 goes to the owner's navigation
 * log, and get_Document returns the document the owner keeps.
 */
#include "TestBrowser.h"

#include <string>

#include "TestControlObject.h"

namespace ZorvikTestObjects {

STDMETHODIMP TestBrowser::QueryInterface(REFIID iid, void** out) {
  return static_cast<IOleObject*>(m_owner)->QueryInterface(iid, out);
}
STDMETHODIMP_(ULONG) TestBrowser::AddRef() { return static_cast<IOleObject*>(m_owner)->AddRef(); }
STDMETHODIMP_(ULONG) TestBrowser::Release() { return static_cast<IOleObject*>(m_owner)->Release(); }

STDMETHODIMP TestBrowser::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}
STDMETHODIMP TestBrowser::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
STDMETHODIMP TestBrowser::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP TestBrowser::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                 UINT*) {
  return m_owner->InvokeTestMethod(dispid, params, result);
}

STDMETHODIMP TestBrowser::Navigate2(VARIANT* url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) {
  if (url == nullptr) return E_INVALIDARG;
  // A URL passed as VT_BYREF|VT_VARIANT is unwrapped one level. A non-string or null BSTR is
  // logged by its type number, so a VT_I4 URL logs "(vt 3)".
  VARIANT* value = V_VT(url) == (VT_BYREF | VT_VARIANT) ? V_VARIANTREF(url) : url;
  std::wstring text = V_VT(value) == VT_BSTR && V_BSTR(value) ? V_BSTR(value) : L"(vt " + std::to_wstring(V_VT(value)) + L")";
  m_owner->Navigated(text);
  return S_OK;
}

STDMETHODIMP TestBrowser::get_Document(IDispatch** document) {
  if (document == nullptr) return E_POINTER;
  *document = m_owner->Document();
  // S_FALSE with a null out value until a Navigate2 has made the document. Otherwise the caller
  // gets its own reference.
  if (*document == nullptr) return S_FALSE;
  (*document)->AddRef();
  return S_OK;
}

}  // namespace ZorvikTestObjects
