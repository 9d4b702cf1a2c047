#pragma once

#include <windows.h>
#include <mshtmhst.h>

#include <string>

namespace ZorvikTestObjects {

// The document of a test browser: it takes a UI handler through ICustomDoc
// as a page does and, as a page would, asks it for the host flags and tells
// it of a script error; each answer is logged.
class TestDocument final : public IDispatch, public ICustomDoc {
 public:
  explicit TestDocument(const std::wstring& kind) : m_kind(kind) {}

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;
  STDMETHOD(SetUIHandler)(IDocHostUIHandler* handler) override;

 private:
  ~TestDocument();

  LONG m_refCount = 1;
  std::wstring m_kind;
  IDocHostUIHandler* m_handler = nullptr;
};

}  // namespace ZorvikTestObjects
