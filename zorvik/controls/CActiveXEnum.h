#pragma once

#include <windows.h>
#include <objidl.h>

namespace Zorvik {

// The container's enumerator over its one object.
//
// Threads: the UI thread.
class CActiveXEnum final : public IEnumUnknown {
 public:
  explicit CActiveXEnum(IUnknown* object);
  CActiveXEnum(const CActiveXEnum&) = delete;
  CActiveXEnum& operator=(const CActiveXEnum&) = delete;

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(Next)(ULONG count, IUnknown** items, ULONG* fetched) override;
  STDMETHOD(Skip)(ULONG count) override;
  STDMETHOD(Reset)() override;
  STDMETHOD(Clone)(IEnumUnknown** clone) override;

 private:
  ~CActiveXEnum();

  LONG m_refCount = 1;
  ULONG m_position = 0;
  IUnknown* m_object;  // held with a reference
};

}  // namespace Zorvik
