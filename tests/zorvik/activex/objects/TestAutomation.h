#pragma once

#include <windows.h>
#include <oaidl.h>

namespace ZorvikTestObjects {

class TestControlObject;

// A test object's IDispatch (and Flash's IShockwaveFlash): the object's
// test methods. Its identity and reference count are the object's.
class TestAutomation : public IDispatch {
 public:
  explicit TestAutomation(TestControlObject* owner) : m_owner(owner) {}

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

 private:
  TestControlObject* m_owner;
};

}  // namespace ZorvikTestObjects
