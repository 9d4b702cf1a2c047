/*
 * Implements the test browser's document as a COM object with its own interlocked reference count.
 * Its IDispatch has no type information and no members, and ICustomDoc receives the UI handler.
 * SetUIHandler keeps the handler, then asks it for host info and sends it a script-error command,
 * logging each outcome.
 */
#include "TestDocument.h"

#include <docobj.h>

#include "TestObjectIds.h"
#include "TestObjectLog.h"

namespace ZorvikTestObjects {

TestDocument::~TestDocument() {
  if (m_handler) m_handler->Release();
}

STDMETHODIMP TestDocument::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // IUnknown is answered with the IDispatch pointer, so every query for IUnknown returns the same
  // address, as COM identity requires.
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *out = static_cast<IDispatch*>(this);
  } else if (iid == kIID_ICustomDoc) {
    *out = static_cast<ICustomDoc*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) TestDocument::AddRef() { return ::InterlockedIncrement(&m_refCount); }

STDMETHODIMP_(ULONG) TestDocument::Release() {
  LONG count = ::InterlockedDecrement(&m_refCount);
  if (count == 0) delete this;
  return count;
}

STDMETHODIMP TestDocument::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}
STDMETHODIMP TestDocument::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
STDMETHODIMP TestDocument::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
STDMETHODIMP TestDocument::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP TestDocument::SetUIHandler(IDocHostUIHandler* handler) {
  Log(m_kind, L"SetUIHandler", handler ? L"set" : L"null");
  // AddRef comes before Release, so setting the same handler again never drops its count to zero
  // in between.
  if (handler) handler->AddRef();
  if (m_handler) m_handler->Release();
  m_handler = handler;
  if (handler == nullptr) return S_OK;

  DOCHOSTUIINFO info = {};
  // The caller sets cbSize, as DOCHOSTUIINFO requires; the other fields start at zero, so a
  // failing handler logs zeros.
  info.cbSize = sizeof info;
  HRESULT hr = handler->GetHostInfo(&info);
  Log(m_kind, L"HostInfo", Join({Hex(hr), Number(info.cbSize), Hex(info.dwFlags), Number(info.dwDoubleClick)}));

  IOleCommandTarget* commands = nullptr;
  if (SUCCEEDED(handler->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&commands))) && commands) {
    VARIANT out;
    ::VariantInit(&out);
    hr = commands->Exec(&kCGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, OLECMDEXECOPT_DODEFAULT, nullptr,
                        &out);
    // Anything other than a VT_BOOL holding VARIANT_TRUE, including an untouched empty out value,
    // logs false.
    bool goOn = V_VT(&out) == VT_BOOL && V_BOOL(&out) == VARIANT_TRUE;
    Log(m_kind, L"ShowScriptError", Join({Hex(hr), goOn ? L"true" : L"false"}));
    ::VariantClear(&out);
    commands->Release();
  }
  return S_OK;
}

}  // namespace ZorvikTestObjects
