/*
 * Hosts the browser object through CActiveXUI and wires it to a replaceable
 * CWebBrowserEventHandler. DoCreateControl fetches IWebBrowser2, registers key translation with
 * the manager, navigates to the home page when asked and advises a CEventSinkRelay. Invoke unpacks
 * the DWebBrowserEvents2 arguments, forwards them to the handler and, on each completed
 * navigation, makes this control the document's UI handler. The IDocHostUIHandler methods forward
 * to m_handler and fall back to fixed answers when it is null. QueryService builds the download
 * service on first use. Teardown runs in order: ReleaseControl unadvises and takes the UI handler
 * back while m_browser is still held; the relay and the service are detached before being
 * released.
 */
#include "controls/CWebBrowserUI.h"

#include <exdispid.h>
#include <wchar.h>

#include "controls/CDispatchArguments.h"
#include "controls/ConnectionPoints.h"
#include "controls/CDownloadManagerService.h"
#include "controls/CEventSinkRelay.h"
#include "controls/CWebBrowserEventHandler.h"
#include "controls/WebBrowserIds.h"
#include "core/CControlWatch.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

const wchar_t kWebBrowserClassText[] = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

template <class T>
void ClearOutput(T** output) {
  if (output) *output = nullptr;
}

}  // namespace

// m_handler is set before CreateControl, so any hook reached during creation already has a
// handler.
CWebBrowserUI::CWebBrowserUI() {
  m_defaultHandler = new CWebBrowserEventHandler;
  m_handler = m_defaultHandler;
  CreateControl(kWebBrowserClassText);
}

CWebBrowserUI::~CWebBrowserUI() {
  // ReleaseControl unadvises through m_browser and calls SetUIHandler(nullptr) on the document, so
  // it must run before ReleaseBrowser clears m_browser.
  ReleaseControl();
  ReleaseHosting();
  ReleaseBrowser();
  // Detaching comes before Release because the browser may still hold its own references to the
  // service or the relay; Release drops only this control's reference.
  if (m_downloadService) {
    m_downloadService->Detach();
    m_downloadService->Release();
  }
  if (m_sink) {
    m_sink->Detach();
    m_sink->Release();
  }
  // Only m_defaultHandler is owned: an application's handler is never deleted here, and m_handler
  // is cleared before the default one is freed.
  m_handler = nullptr;
  delete m_defaultHandler;
}

const wchar_t* CWebBrowserUI::GetClass() const { return L"WebBrowserUI"; }

LPVOID CWebBrowserUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"WebBrowser") == 0) return this;
  // The site hands the browser's service queries to this.
  if (name && wcscmp(name, L"ServiceProvider") == 0) return static_cast<IServiceProvider*>(this);
  return CActiveXUI::GetInterface(name);
}

void CWebBrowserUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  // A null value counts as empty, so "autonavi" without a value turns auto navigation off, and
  // "homepage" without one assigns an empty page.
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"homepage") == 0) {
    SetHomePage(value);
  } else if (wcscmp(name, L"autonavi") == 0) {
    // Only the exact lowercase "true" turns it on; "TRUE" or "1" turn it off.
    SetAutoNavigation(wcscmp(value, L"true") == 0);
  } else {
    CActiveXUI::SetAttribute(name, value);
  }
}

// ---- Creation and release -------------------------------------------------------------

bool CWebBrowserUI::DoCreateControl() {
  // The creation's "showactivex" may delete the control.
  CControlWatch watch(this);
  if (!CActiveXUI::DoCreateControl()) {
    // The browser of an object let go of goes too; one still hosted (the
    // creation waits for a window) stays.
    if (!watch.Gone() && m_object == nullptr) ReleaseBrowser();
    return false;
  }
  // Drops a browser left over from an earlier creation before GetControl writes a new pointer into
  // m_browser.
  ReleaseBrowser();
  // The manager is recorded only when registration succeeds, so ReleaseControl removes the control
  // from the same manager it was added to, and only once.
  if (m_manager && m_manager->AddTranslateAccelerator(this)) m_acceleratorManager = m_manager;
  GetControl(IID_IWebBrowser2, reinterpret_cast<void**>(&m_browser));
  // Navigates only when auto navigation is on and a home page is set; NavigateHomePage ignores the
  // switch.
  if (m_autoNavigate && !m_homePage.IsEmpty()) Navigate(m_homePage.GetData());
  RegisterEventHandler(true);
  return true;
}

void CWebBrowserUI::ReleaseControl() {
  m_created = false;
  // The recorded manager is cleared after removal, so a second ReleaseControl, such as the
  // destructor's after an earlier release, removes nothing again.
  if (m_acceleratorManager) m_acceleratorManager->RemoveTranslateAccelerator(this);
  m_acceleratorManager = nullptr;
  RegisterEventHandler(false);
  TakeBackUIHandler();
}

void CWebBrowserUI::ReleaseBrowser() {
  if (m_browser) m_browser->Release();
  m_browser = nullptr;
}

HRESULT CWebBrowserUI::RegisterEventHandler(bool advise) {
  // The relay is made once and reused for each later advise; it is given this control's IDispatch,
  // through which the events reach Invoke.
  if (advise && m_sink == nullptr) {
    m_sink = new CEventSinkRelay(static_cast<IDispatch*>(this), DIID_DWebBrowserEvents2);
  }
  // The same m_cookie is passed on both advise and unadvise, so both calls concern the same
  // connection.
  return ConnectEventSink(m_browser, DIID_DWebBrowserEvents2, m_sink, advise, m_cookie);
}

void CWebBrowserUI::HandOverUIHandler() {
  if (m_browser == nullptr) return;
  IDispatch* document = nullptr;
  // A failing get_Document, or a browser with no document yet, leaves the document held so far
  // untouched.
  if (FAILED(m_browser->get_Document(&document)) || document == nullptr) return;
  ICustomDoc* custom = nullptr;
  // The reference QueryInterface adds to custom is either dropped at once (same document) or kept
  // in m_handledDocument until TakeBackUIHandler releases it.
  if (SUCCEEDED(document->QueryInterface(kIID_ICustomDoc, reinterpret_cast<void**>(&custom))) && custom) {
    // One document at a time holds this control as its UI handler.
    if (custom == m_handledDocument) {
      custom->Release();
    } else {
      // The previous document gets a null UI handler and is released before the new one is stored.
      TakeBackUIHandler();
      m_handledDocument = custom;
    }
    // Runs for the same document too, so every completed navigation sets the handler again.
    m_handledDocument->SetUIHandler(static_cast<IDocHostUIHandler*>(this));
  }
  // The document's reference is dropped on every path that got one, whether or not ICustomDoc was
  // found.
  document->Release();
}

void CWebBrowserUI::TakeBackUIHandler() {
  if (m_handledDocument == nullptr) return;
  // The handler is withdrawn before the release, so the document no longer calls into this
  // control.
  m_handledDocument->SetUIHandler(nullptr);
  m_handledDocument->Release();
  m_handledDocument = nullptr;
}

void CWebBrowserUI::Navigate(const wchar_t* url) {
  if (url == nullptr || url[0] == L'\0' || m_browser == nullptr) return;
  VARIANT target;
  ::VariantInit(&target);
  V_VT(&target) = VT_BSTR;
  // The BSTR is a copy of url, which VariantClear frees after Navigate2.
  V_BSTR(&target) = ::SysAllocString(url);
  m_browser->Navigate2(&target, nullptr, nullptr, nullptr, nullptr);
  ::VariantClear(&target);
}

// An empty home page does nothing, since Navigate returns on an empty url.
void CWebBrowserUI::NavigateHomePage() { Navigate(m_homePage.GetData()); }

HRESULT CWebBrowserUI::Download(IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb, LONG bindFlags,
                                BINDINFO* bindInfo, LPCOLESTR headers, LPCOLESTR redirect, UINT codePage) {
  if (m_handler == nullptr) return E_NOTIMPL;
  return m_handler->Download(moniker, bindContext, bindVerb, bindFlags, bindInfo, headers, redirect, codePage);
}

// ---- IUnknown and the event sink ------------------------------------------------------

STDMETHODIMP CWebBrowserUI::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // IUnknown is always answered through the IDocHostUIHandler base, so every query for IUnknown
  // yields the same pointer; the event dispinterface is answered with IDispatch.
  if (iid == IID_IUnknown || iid == IID_IDocHostUIHandler) {
    *out = static_cast<IDocHostUIHandler*>(this);
  } else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
    *out = static_cast<IDispatch*>(this);
  } else if (iid == IID_IServiceProvider) {
    *out = static_cast<IServiceProvider*>(this);
  } else if (iid == IID_IOleCommandTarget) {
    *out = static_cast<IOleCommandTarget*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CWebBrowserUI::AddRef() { return ::InterlockedIncrement(&m_refCount); }
// Both only count: Release returns the new count and frees nothing.
STDMETHODIMP_(ULONG) CWebBrowserUI::Release() { return ::InterlockedDecrement(&m_refCount); }

STDMETHODIMP CWebBrowserUI::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  ClearOutput(info);
  return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

// Every argument is checked (count, type, the pointers a handler writes
// through) before the handler sees it.
STDMETHODIMP CWebBrowserUI::Invoke(DISPID dispid, REFIID iid, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) {
  // Events come only with IID_NULL, as IDispatch::Invoke requires of riid.
  if (iid != IID_NULL) return E_INVALIDARG;
  CDispatchArguments args(params);
  switch (dispid) {
    case DISPID_BEFORENAVIGATE2: {
      // On a count mismatch, or a failing getter, the method returns before the handler sees any
      // argument.
      if (args.Count() != 7) return DISP_E_BADPARAMCOUNT;
      IDispatch* dispatch = nullptr;
      VARIANT* url = nullptr;
      VARIANT* flags = nullptr;
      VARIANT* frame = nullptr;
      VARIANT* postData = nullptr;
      VARIANT* headers = nullptr;
      VARIANT_BOOL* cancel = nullptr;
      if (!args.GetDispatch(0, &dispatch) || !args.GetVariant(1, &url) || !args.GetVariant(2, &flags) ||
          !args.GetVariant(3, &frame) || !args.GetVariant(4, &postData) || !args.GetVariant(5, &headers) ||
          !args.GetBoolOut(6, &cancel)) {
        return DISP_E_TYPEMISMATCH;
      }
      // cancel is passed through, so a handler can write to it and stop the navigation.
      if (m_handler) m_handler->BeforeNavigate2(dispatch, url, flags, frame, postData, headers, cancel);
      return S_OK;
    }
    case DISPID_NAVIGATEERROR: {
      if (args.Count() != 5) return DISP_E_BADPARAMCOUNT;
      IDispatch* dispatch = nullptr;
      VARIANT* url = nullptr;
      VARIANT* frame = nullptr;
      VARIANT* status = nullptr;
      VARIANT_BOOL* cancel = nullptr;
      if (!args.GetDispatch(0, &dispatch) || !args.GetVariant(1, &url) || !args.GetVariant(2, &frame) ||
          !args.GetVariant(3, &status) || !args.GetBoolOut(4, &cancel)) {
        return DISP_E_TYPEMISMATCH;
      }
      if (m_handler) m_handler->NavigateError(dispatch, url, frame, status, cancel);
      return S_OK;
    }
    case DISPID_NAVIGATECOMPLETE2: {
      if (args.Count() != 2) return DISP_E_BADPARAMCOUNT;
      IDispatch* dispatch = nullptr;
      VARIANT* url = nullptr;
      if (!args.GetDispatch(0, &dispatch) || !args.GetVariant(1, &url)) return DISP_E_TYPEMISMATCH;
      // The document takes this control as its UI handler before the handler's NavigateComplete2
      // runs.
      HandOverUIHandler();
      if (m_handler) m_handler->NavigateComplete2(dispatch, url);
      return S_OK;
    }
    case DISPID_NEWWINDOW3: {
      if (args.Count() != 5) return DISP_E_BADPARAMCOUNT;
      IDispatch** dispatch = nullptr;
      VARIANT_BOOL* cancel = nullptr;
      long flags = 0;
      BSTR context = nullptr;
      BSTR url = nullptr;
      if (!args.GetDispatchOut(0, &dispatch) || !args.GetBoolOut(1, &cancel) || !args.GetLong(2, &flags) ||
          !args.GetString(3, &context) || !args.GetString(4, &url)) {
        return DISP_E_TYPEMISMATCH;
      }
      // The flags arrive as a long and are cast to DWORD for the hook.
      if (m_handler) m_handler->NewWindow3(dispatch, cancel, static_cast<DWORD>(flags), context, url);
      return S_OK;
    }
    // Progress comes as DISPID_PROGRESSCHANGE (108). 105 is the command
    // state (a command and whether it is enabled): it has its own hook and
    // is never taken for progress.
    case DISPID_PROGRESSCHANGE: {
      if (args.Count() != 2) return DISP_E_BADPARAMCOUNT;
      long progress = 0;
      long progressMax = 0;
      if (!args.GetLong(0, &progress) || !args.GetLong(1, &progressMax)) return DISP_E_TYPEMISMATCH;
      if (m_handler) m_handler->ProgressChange(progress, progressMax);
      return S_OK;
    }
    case DISPID_COMMANDSTATECHANGE: {
      if (args.Count() != 2) return DISP_E_BADPARAMCOUNT;
      long command = 0;
      VARIANT_BOOL enable = VARIANT_FALSE;
      if (!args.GetLong(0, &command) || !args.GetBool(1, &enable)) return DISP_E_TYPEMISMATCH;
      if (m_handler) m_handler->CommandStateChange(command, enable);
      return S_OK;
    }
    // Status text is accepted and dropped.
    case DISPID_STATUSTEXTCHANGE:
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

// ---- IDocHostUIHandler ------------------------------------------------------------------

STDMETHODIMP CWebBrowserUI::ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object) {
  // With no handler, each method gives its own fixed answer; here S_FALSE lets the browser show
  // its own context menu.
  return m_handler ? m_handler->ShowContextMenu(id, point, commandTarget, object) : S_FALSE;
}

STDMETHODIMP CWebBrowserUI::GetHostInfo(DOCHOSTUIINFO* info) {
  return m_handler ? m_handler->GetHostInfo(info) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject, IOleCommandTarget* commandTarget,
                                   IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) {
  return m_handler ? m_handler->ShowUI(id, activeObject, commandTarget, frame, document) : S_OK;
}

STDMETHODIMP CWebBrowserUI::HideUI() { return m_handler ? m_handler->HideUI() : S_OK; }
STDMETHODIMP CWebBrowserUI::UpdateUI() { return m_handler ? m_handler->UpdateUI() : S_OK; }

STDMETHODIMP CWebBrowserUI::EnableModeless(BOOL enable) {
  return m_handler ? m_handler->EnableModeless(enable) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::OnDocWindowActivate(BOOL activate) {
  return m_handler ? m_handler->OnDocWindowActivate(activate) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::OnFrameWindowActivate(BOOL activate) {
  return m_handler ? m_handler->OnFrameWindowActivate(activate) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) {
  return m_handler ? m_handler->ResizeBorder(border, window, frameWindow) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::TranslateAccelerator(LPMSG msg, const GUID* commandGroup, DWORD commandId) {
  return m_handler ? m_handler->TranslateAccelerator(msg, commandGroup, commandId) : S_FALSE;
}

STDMETHODIMP CWebBrowserUI::GetOptionKeyPath(LPOLESTR* key, DWORD reserved) {
  // The output is cleared before the handler runs, so a handler that writes nothing, or no handler
  // at all, leaves null for the caller.
  ClearOutput(key);
  return m_handler ? m_handler->GetOptionKeyPath(key, reserved) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement) {
  ClearOutput(replacement);
  return m_handler ? m_handler->GetDropTarget(dropTarget, replacement) : S_FALSE;
}

STDMETHODIMP CWebBrowserUI::GetExternal(IDispatch** external) {
  ClearOutput(external);
  return m_handler ? m_handler->GetExternal(external) : S_FALSE;
}

STDMETHODIMP CWebBrowserUI::TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) {
  ClearOutput(translated);
  return m_handler ? m_handler->TranslateUrl(translate, url, translated) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::FilterDataObject(IDataObject* data, IDataObject** replacement) {
  ClearOutput(replacement);
  return m_handler ? m_handler->FilterDataObject(data, replacement) : E_NOTIMPL;
}

// ---- IServiceProvider and IOleCommandTarget --------------------------------------------

STDMETHODIMP CWebBrowserUI::QueryService(REFGUID service, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // SID_SDownloadManager is the interface's own id.
  if (service != kIID_IDownloadManager || iid != kIID_IDownloadManager) return E_NOINTERFACE;
  // Made on the first query and kept until the destructor detaches it; QueryInterface then hands
  // the caller its own reference.
  if (m_downloadService == nullptr) m_downloadService = new CDownloadManagerService(this);
  return m_downloadService->QueryInterface(iid, out);
}

STDMETHODIMP CWebBrowserUI::QueryStatus(const GUID*, ULONG, OLECMD*, OLECMDTEXT*) {
  return OLECMDERR_E_NOTSUPPORTED;
}

STDMETHODIMP CWebBrowserUI::Exec(const GUID* group, DWORD commandId, DWORD, VARIANT*, VARIANT* out) {
  // Only the show-script-error command of the document-host command group is answered; other
  // groups and commands get the two not-supported codes.
  if (group == nullptr || *group != kCGID_DocHostCommandHandler) return OLECMDERR_E_UNKNOWNGROUP;
  if (commandId != OLECMDID_SHOWSCRIPTERROR) return OLECMDERR_E_NOTSUPPORTED;
  // True: the script goes on running, and no error dialog shows.
  if (out) {
    ::VariantClear(out);
    V_VT(out) = VT_BOOL;
    V_BOOL(out) = VARIANT_TRUE;
  }
  return S_OK;
}

// ---- Keys -------------------------------------------------------------------------------

LRESULT CWebBrowserUI::TranslateAccelerator(MSG* msg) { return TranslateKeyInObject(m_browser, msg); }

}  // namespace Zorvik
