#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>
#include <vector>

namespace ZorvikTestObjects {

// The one connection point of a test object: keeps the advised sinks (as
// IDispatch) and fires events at them. Its reference count is its owner's.
class TestConnectionPoint : public IConnectionPoint {
 public:
  TestConnectionPoint(IConnectionPointContainer* owner, const std::wstring& kind, REFIID events);
  ~TestConnectionPoint();

  // Invokes every sink; gives the first sink's answer, or
  // CONNECT_E_NOCONNECTION without one.
  HRESULT Fire(DISPID dispid, DISPPARAMS* params);
  size_t SinkCount() const { return m_sinks.size(); }

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(GetConnectionInterface)(IID* iid) override;
  STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** container) override;
  STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) override;
  STDMETHOD(Unadvise)(DWORD cookie) override;
  STDMETHOD(EnumConnections)(IEnumConnections** connections) override;

 private:
  struct TSink {
    DWORD cookie;
    IDispatch* sink;
  };

  IConnectionPointContainer* m_owner;
  std::wstring m_kind;
  IID m_events;
  std::vector<TSink> m_sinks;
  DWORD m_nextCookie = 1;
};

}  // namespace ZorvikTestObjects
