#pragma once

#include <windows.h>
#include <oaidl.h>

#include "controls/CActiveXUI.h"
#include "core/ITranslateAccelerator.h"

namespace Zorvik {

class CEventSinkRelay;
class CFlashEventHandler;

// A hosted Shockwave Flash object ("Flash"). The control listens to the
// object's events through its connection point and hands them to the
// application's event handler (none by default: events are acknowledged
// and dropped). Its key translation passes keys to the object while the
// object's window has the focus; the control does not register it with the
// manager, an application that wants it calls AddTranslateAccelerator. (The
// manager asks only the first translation registered: a Flash control
// registered before a web browser would leave the browser none.)
//
// The event sink is part of the control: its reference count never deletes
// anything, and the control unadvises before it goes. The object is
// advised a relay (CEventSinkRelay) that passes events on to it, so that an
// object still holding the sink after a handler ended the control touches
// nothing of the control. Each handler is held for the length of its call.
//
// Threads: the UI thread.
class CFlashUI : public CActiveXUI, public IDispatch, public ITranslateAccelerator {
 public:
  CFlashUI();
  ~CFlashUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  bool DoCreateControl() override;
  // Disconnects the events and lets go of IShockwaveFlash; the object goes
  // when the control is created again or destroyed.
  void ReleaseControl() override;

  // Installs the handler (holding a reference) in place of the one before;
  // null removes it.
  void SetFlashEventHandler(CFlashEventHandler* handler);
  CFlashEventHandler* GetFlashEventHandler() const { return m_handler; }

  // IUnknown and the event sink (_IShockwaveFlashEvents)
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

  // ITranslateAccelerator: S_FALSE for anything but keys and while the
  // focus is outside the object's window.
  LRESULT TranslateAccelerator(MSG* msg) override;

 private:
  HRESULT RegisterEventHandler(bool advise);

  IDispatch* m_flash = nullptr;  // the object's IShockwaveFlash
  DWORD m_cookie = 0;
  CFlashEventHandler* m_handler = nullptr;
  LONG m_refCount = 0;
  CEventSinkRelay* m_sink = nullptr;  // what the object is advised
};

}  // namespace Zorvik
