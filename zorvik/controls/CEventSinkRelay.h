#pragma once

#include <windows.h>
#include <oaidl.h>

namespace Zorvik {

// The event sink a control advises on its object's connection point: a
// small COM object of its own that hands each event to the control's
// IDispatch. A source holds its sinks, also for the length of each event,
// and an event's handler may close the form and end the control inside the
// call; the relay outlives the control in the source's hands, so the
// source's Release never reaches into a control that is gone. Once the
// control lets go (Detach), events are acknowledged and dropped.
//
// Threads: the UI thread.
class CEventSinkRelay final : public IDispatch {
 public:
  // `events` is the event interface the source asks its sinks for.
  CEventSinkRelay(IDispatch* target, REFIID events) : m_target(target), m_events(events) {}
  CEventSinkRelay(const CEventSinkRelay&) = delete;
  CEventSinkRelay& operator=(const CEventSinkRelay&) = delete;

  void Detach() { m_target = nullptr; }

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

 private:
  ~CEventSinkRelay() = default;

  LONG m_refCount = 1;
  IDispatch* m_target;
  IID m_events;
};

}  // namespace Zorvik
