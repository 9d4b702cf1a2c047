/*
 * Hosts a Shockwave Flash object and routes its events to the installed CFlashEventHandler.
 * DoCreateControl asks for IShockwaveFlash and advises a CEventSinkRelay, created once and reused,
 * that forwards events to this object's Invoke. ReleaseControl unadvises and drops the interface.
 * Invoke checks each event's arguments, then calls the handler through CallHandler, which holds a
 * reference to it for the call. The destructor removes the handler, releases the control, and only
 * then detaches and releases the relay.
 */
#include "controls/CFlashUI.h"

#include <wchar.h>

#include "controls/CDispatchArguments.h"
#include "controls/ConnectionPoints.h"
#include "controls/CEventSinkRelay.h"
#include "controls/CFlashEventHandler.h"
#include "controls/ShockwaveFlashIds.h"

namespace Zorvik {

namespace {

// A null BSTR reaches the handler as an empty string, never as null.
const wchar_t* TextOrEmpty(BSTR text) { return text ? text : L""; }

// The handler may close the form, and with it the control, or uninstall
// itself inside its hook: it is held for the length of its own call, and
// nothing of the control is touched after it.
template <class Hook>
HRESULT CallHandler(CFlashEventHandler* handler, Hook hook) {
  // Without a handler, the event is acknowledged with S_OK.
  if (handler == nullptr) return S_OK;
  handler->AddRef();
  HRESULT hr = hook(handler);
  handler->Release();
  return hr;
}

}  // namespace

CFlashUI::CFlashUI() { CreateControl(kShockwaveFlashClassText); }

CFlashUI::~CFlashUI() {
  // The relay is detached after the unadvise, so a source still holding it afterwards gets each
  // event dropped; the Release gives up the reference the relay was created with.
  SetFlashEventHandler(nullptr);
  ReleaseControl();
  if (m_sink) {
    m_sink->Detach();
    m_sink->Release();
  }
}

const wchar_t* CFlashUI::GetClass() const { return L"FlashUI"; }

LPVOID CFlashUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Flash") == 0) return this;
  return CActiveXUI::GetInterface(name);
}

void CFlashUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  // Forms written for the web browser may carry these.
  if (wcscmp(name, L"homepage") == 0 || wcscmp(name, L"autonavi") == 0) return;
  CActiveXUI::SetAttribute(name, value);
}

void CFlashUI::SetFlashEventHandler(CFlashEventHandler* handler) {
  // The new handler gains its reference before the old one is released, so installing the same
  // handler twice never lets its count reach zero.
  if (handler) handler->AddRef();
  if (m_handler) m_handler->Release();
  m_handler = handler;
}

bool CFlashUI::DoCreateControl() {
  if (!CActiveXUI::DoCreateControl()) return false;
  GetControl(kIID_IShockwaveFlash, reinterpret_cast<void**>(&m_flash));
  RegisterEventHandler(true);
  return true;
}

void CFlashUI::ReleaseControl() {
  RegisterEventHandler(false);
  if (m_flash) m_flash->Release();
  m_flash = nullptr;
}

HRESULT CFlashUI::RegisterEventHandler(bool advise) {
  // The relay is made only on the first advise; an unadvise keeps it for the next one.
  if (advise && m_sink == nullptr) {
    m_sink = new CEventSinkRelay(static_cast<IDispatch*>(this), kDIID_IShockwaveFlashEvents);
  }
  return ConnectEventSink(m_flash, kDIID_IShockwaveFlashEvents, m_sink, advise, m_cookie);
}

// ---- The event sink -------------------------------------------------------------------

STDMETHODIMP CFlashUI::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IDispatch && iid != kDIID_IShockwaveFlashEvents) return E_NOINTERFACE;
  *out = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CFlashUI::AddRef() { return ::InterlockedIncrement(&m_refCount); }
// Never deletes: the count only records references, and the destructor owns the object's life.
STDMETHODIMP_(ULONG) CFlashUI::Release() { return ::InterlockedDecrement(&m_refCount); }

STDMETHODIMP CFlashUI::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
STDMETHODIMP CFlashUI::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
STDMETHODIMP CFlashUI::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

// Arguments are checked before anything reads them, also when no handler
// listens.
STDMETHODIMP CFlashUI::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  CDispatchArguments args(params);
  switch (dispid) {
    case kDispidFlashFSCommand: {
      // FSCommand needs exactly two strings, argument 0 as the command and argument 1 as its
      // arguments. A wrong count and a wrong type give different errors.
      if (args.Count() != 2) return DISP_E_BADPARAMCOUNT;
      BSTR command = nullptr;
      BSTR arguments = nullptr;
      if (!args.GetString(0, &command) || !args.GetString(1, &arguments)) return DISP_E_TYPEMISMATCH;
      return CallHandler(m_handler, [&](CFlashEventHandler* handler) {
        return handler->FSCommand(TextOrEmpty(command), TextOrEmpty(arguments));
      });
    }
    case kDispidFlashCall: {
      BSTR request = nullptr;
      // Unlike the other events, a FlashCall with a wrong count or type is answered with
      // E_INVALIDARG.
      if (args.Count() != 1 || !args.GetString(0, &request)) return E_INVALIDARG;
      return CallHandler(m_handler,
                         [&](CFlashEventHandler* handler) { return handler->FlashCall(TextOrEmpty(request)); });
    }
    case kDispidFlashProgress:
    case kDispidFlashReadyStateChange: {
      // Both events carry a single long; the lambda picks OnProgress or OnReadyStateChange by
      // dispid.
      if (args.Count() != 1) return DISP_E_BADPARAMCOUNT;
      long value = 0;
      if (!args.GetLong(0, &value)) return DISP_E_TYPEMISMATCH;
      return CallHandler(m_handler, [&](CFlashEventHandler* handler) {
        return dispid == kDispidFlashProgress ? handler->OnProgress(value) : handler->OnReadyStateChange(value);
      });
    }
    default:
      // Dispids other than these four are acknowledged without calling the handler.
      return S_OK;
  }
}

// ---- Keys -------------------------------------------------------------------------------

LRESULT CFlashUI::TranslateAccelerator(MSG* msg) { return TranslateKeyInObject(m_flash, msg); }

}  // namespace Zorvik
