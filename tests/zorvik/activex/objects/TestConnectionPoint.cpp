/*
 * Keeps the event sinks advised on one test object and calls them by dispid. Advise stores an
 * IDispatch reference under a fresh cookie and Unadvise drops it. Fire invokes a copy of the list,
 * and the destructor releases whatever is left. Reference counting and the container are the
 * owner's, so a reference to the point keeps the owner alive.
 */
#include "TestConnectionPoint.h"

#include "TestObjectLog.h"

namespace ZorvikTestObjects {

TestConnectionPoint::TestConnectionPoint(IConnectionPointContainer* owner, const std::wstring& kind, REFIID events)
    : m_owner(owner), m_kind(kind), m_events(events) {}

// Each stored sink carries the single reference QueryInterface gave in Advise; sinks never
// unadvised are released here.
TestConnectionPoint::~TestConnectionPoint() {
  for (TSink& sink : m_sinks) sink.sink->Release();
}

HRESULT TestConnectionPoint::Fire(DISPID dispid, DISPPARAMS* params) {
  if (m_sinks.empty()) return CONNECT_E_NOCONNECTION;
  HRESULT first = S_OK;
  // A sink may unadvise while it is called.
  std::vector<TSink> sinks = m_sinks;
  for (size_t i = 0; i < sinks.size(); ++i) {
    // Holds the sink across its call, since an Unadvise from inside Invoke releases the list's
    // reference.
    sinks[i].sink->AddRef();
    HRESULT hr = sinks[i].sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params, nullptr,
                                       nullptr, nullptr);
    sinks[i].sink->Release();
    // Only the first sink's answer is kept. With sinks A then B, A's S_FALSE is returned even when
    // B fails.
    if (i == 0) first = hr;
  }
  return first;
}

STDMETHODIMP TestConnectionPoint::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Answers IUnknown with this point's own pointer, not the owner's.
  if (iid != IID_IUnknown && iid != IID_IConnectionPoint) return E_NOINTERFACE;
  *out = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) TestConnectionPoint::AddRef() { return m_owner->AddRef(); }
STDMETHODIMP_(ULONG) TestConnectionPoint::Release() { return m_owner->Release(); }

STDMETHODIMP TestConnectionPoint::GetConnectionInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = m_events;
  return S_OK;
}

STDMETHODIMP TestConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) return E_POINTER;
  *container = m_owner;
  m_owner->AddRef();
  return S_OK;
}

// As the real objects do: the sink is asked for the event interface, then
// for IDispatch.
STDMETHODIMP TestConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (sink == nullptr || cookie == nullptr) return E_POINTER;
  IDispatch* dispatch = nullptr;
  // A sink offering neither interface is refused before a cookie is used.
  if (FAILED(sink->QueryInterface(m_events, reinterpret_cast<void**>(&dispatch))) &&
      FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  *cookie = m_nextCookie++;
  m_sinks.push_back({*cookie, dispatch});
  Log(m_kind, L"Advise", Join({GuidText(m_events), Number(*cookie)}));
  return S_OK;
}

STDMETHODIMP TestConnectionPoint::Unadvise(DWORD cookie) {
  // Logged before the lookup, so an unknown cookie still leaves a line.
  Log(m_kind, L"Unadvise", Number(cookie));
  for (size_t i = 0; i < m_sinks.size(); ++i) {
    if (m_sinks[i].cookie != cookie) continue;
    IDispatch* sink = m_sinks[i].sink;
    m_sinks.erase(m_sinks.begin() + i);
    sink->Release();
    return S_OK;
  }
  return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP TestConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (connections) *connections = nullptr;
  return E_NOTIMPL;
}

}  // namespace ZorvikTestObjects
