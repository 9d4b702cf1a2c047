/*
 * Implements the ActiveX object the host's tests embed. This class answers the OLE, in-place,
 * view, persistence, site, connection-point and runnable interfaces. IDispatch, the browser face
 * and the Flash face come from helper objects that share its reference count. The kind chosen at
 * creation decides which interfaces QueryInterface admits, whether activation tries windowless,
 * and the fill color. Most calls write a line to the object log the tests read back. Test methods
 * call back into the host, and a set of live objects tells such a call whether the host destroyed
 * the object meanwhile.
 */
#include "TestControlObject.h"

#include <downloadmgr.h>
#include <exdisp.h>
#include <servprov.h>

#include <set>

#include "TestAutomation.h"
#include "TestBrowser.h"
#include "TestConnectionPoint.h"
#include "TestDocument.h"
#include "TestEventArguments.h"
#include "TestObjectIds.h"
#include "TestObjectLog.h"
#include "TestObjectsModule.h"

namespace ZorvikTestObjects {

namespace {

// Admitted only for kinds marked flash, and answered with the same test-method IDispatch.
const IID kIID_IShockwaveFlash = {0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// Test methods pass the host's HRESULT back as a VT_I4. VariantInit overwrites without clearing,
// so the result must not already own a value; a null result is skipped.
void SetResult(VARIANT* result, HRESULT hr) {
  if (result == nullptr) return;
  ::VariantInit(result);
  V_VT(result) = VT_I4;
  V_I4(result) = hr;
}

// The objects that live, so that one can tell after a call into its host
// whether the host let it go meanwhile, without touching it.
std::set<const void*>& LiveObjects() {
  // A function-local static, so it exists before the first object is made and is shared by every
  // object in the module.
  static std::set<const void*> objects;
  return objects;
}

}  // namespace

// Registers in the live set before anything else. It picks the browser or plain IDispatch face by
// kind and makes a connection point only for kinds with an events interface.
TestControlObject::TestControlObject(const TTestObjectKind& kind) : m_kind(kind), m_name(kind.name) {
  LiveObjects().insert(this);
  if (m_kind.browser) {
    m_browser.reset(new TestBrowser(this));
  } else {
    m_automation.reset(new TestAutomation(this));
  }
  // The point uses this object as its container and logs under the object's name.
  if (m_kind.events) m_connectionPoint.reset(new TestConnectionPoint(this, m_name, *m_kind.events));
  Log(L"Created");
}

TestControlObject::~TestControlObject() {
  // Leaves the live set first, so a callback still unwinding after the host released the object
  // finds it gone.
  LiveObjects().erase(this);
  // Logs the number of sinks still advised at destruction, 0 without a connection point.
  Log(L"Destroyed", Number(m_connectionPoint ? static_cast<long long>(m_connectionPoint->SinkCount()) : 0));
  // Releases whatever the host left: the window if it was never deactivated, then the in-place
  // site, client site, object site and document.
  if (m_window) ::DestroyWindow(m_window);
  if (m_inPlaceSite) m_inPlaceSite->Release();
  if (m_clientSite) m_clientSite->Release();
  if (m_site) m_site->Release();
  if (m_document) m_document->Release();
}

void TestControlObject::Log(const std::wstring& call, const std::wstring& values) const {
  ZorvikTestObjects::Log(m_name, call, values);
}

void TestControlObject::Navigated(const std::wstring& url) {
  Log(L"Navigate2", url);
  // The first Navigate2 makes the document and later ones keep it, so get_Document keeps giving
  // the same object.
  if (m_document == nullptr) m_document = new TestDocument(m_name);
}

// Each recognised test method returns S_OK to Invoke and puts the real outcome in the result. Only
// a malformed Fire argument or an unknown dispid fails Invoke itself.
HRESULT TestControlObject::InvokeTestMethod(DISPID dispid, DISPPARAMS* params, VARIANT* result) {
  if (dispid == kDispidFire) {
    // Fire takes exactly one BSTR naming the event and its values.
    if (params == nullptr || params->cArgs != 1 || V_VT(&params->rgvarg[0]) != VT_BSTR) return DISP_E_TYPEMISMATCH;
    TestEventArguments args;
    // A null BSTR is parsed as empty text; whatever the parser refuses is a type mismatch.
    if (!args.Parse(V_BSTR(&params->rgvarg[0]) ? V_BSTR(&params->rgvarg[0]) : L"")) return DISP_E_TYPEMISMATCH;
    // Without a connection point the answer matches a point with no sinks: CONNECT_E_NOCONNECTION.
    HRESULT hr = m_connectionPoint ? m_connectionPoint->Fire(args.Dispid(), args.Params()) : CONNECT_E_NOCONNECTION;
    Log(L"Fire", Join({Number(args.Dispid()), Hex(hr)}));
    SetResult(result, hr);
    return S_OK;
  }
  if (dispid == kDispidShowObject || dispid == kDispidSiteDC) {
    // ShowObject and SiteDC share the reporting path; each returns the host's HRESULT, or
    // E_UNEXPECTED without a client site.
    SetResult(result, dispid == kDispidShowObject ? AskToBeShown() : AskForDC());
    return S_OK;
  }
  if (dispid == kDispidFocusOnClick) {
    // Only sets a flag. The focus request happens on the next WM_LBUTTONDOWN seen by
    // OnWindowMessage.
    m_focusOnClick = true;
    SetResult(result, S_OK);
    return S_OK;
  }
  if (dispid == kDispidDownload) {
    HRESULT hr = AskForDownload();
    Log(L"Download", Hex(hr));
    SetResult(result, hr);
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

// As a browser asks its host for a download manager before it downloads.
HRESULT TestControlObject::AskForDownload() {
  // Fails with E_UNEXPECTED before SetClientSite or after the site was cleared.
  if (m_clientSite == nullptr) return E_UNEXPECTED;
  IServiceProvider* services = nullptr;
  HRESULT hr = m_clientSite->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services));
  if (FAILED(hr)) return hr;
  IDownloadManager* downloads = nullptr;
  // The same id serves as service and interface. A host that succeeds but leaves the pointer null
  // gets E_POINTER back.
  hr = services->QueryService(kIID_IDownloadManager, kIID_IDownloadManager, reinterpret_cast<void**>(&downloads));
  services->Release();
  if (FAILED(hr)) return hr;
  if (downloads == nullptr) return E_POINTER;
  // All download arguments are empty, and the host's answer is passed back unchanged.
  hr = downloads->Download(nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, CP_UTF8);
  downloads->Release();
  return hr;
}

HRESULT TestControlObject::AskToBeShown() {
  if (m_clientSite == nullptr) return E_UNEXPECTED;
  // Zeroed so the second logged value counts the Draw calls the host made inside ShowObject, such
  // as 1 for one synchronous repaint.
  m_draws = 0;
  HRESULT hr = m_clientSite->ShowObject();
  Log(L"ShowObject", Join({Hex(hr), Number(m_draws)}));
  return hr;
}

HRESULT TestControlObject::AskForDC() {
  if (m_clientSite == nullptr) return E_UNEXPECTED;
  IOleInPlaceSiteWindowless* site = nullptr;
  // Only a windowless site gives a DC, so a host without IOleInPlaceSiteWindowless returns that
  // query's failure.
  HRESULT hr = m_clientSite->QueryInterface(IID_IOleInPlaceSiteWindowless, reinterpret_cast<void**>(&site));
  if (FAILED(hr)) return hr;
  HDC dc = nullptr;
  hr = site->GetDC(nullptr, 0, &dc);
  Log(L"GetDC", Join({Hex(hr), dc ? L"dc" : L"null"}));
  // A DC given is handed back at once; the log records only whether one came.
  if (dc) site->ReleaseDC(dc);
  site->Release();
  return hr;
}

// ---- IUnknown ---------------------------------------------------------------------------

STDMETHODIMP TestControlObject::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Every kind gets IOleWindow and IOleInPlaceObject, but IOleInPlaceObjectWindowless only if
  // windowless. viewLevel gates the views: 1 gives IViewObject, 2 adds IViewObject2, 3 adds
  // IViewObjectEx, 0 gives none. IDispatch is the browser face for browser kinds.
  if (iid == IID_IUnknown || iid == IID_IOleObject) {
    *out = static_cast<IOleObject*>(this);
  } else if (iid == IID_IOleControl) {
    *out = static_cast<IOleControl*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject ||
             (iid == IID_IOleInPlaceObjectWindowless && m_kind.windowless)) {
    *out = static_cast<IOleInPlaceObjectWindowless*>(this);
  } else if (iid == IID_IOleInPlaceActiveObject) {
    *out = static_cast<IOleInPlaceActiveObject*>(this);
  } else if ((iid == IID_IViewObject && m_kind.viewLevel >= 1) || (iid == IID_IViewObject2 && m_kind.viewLevel >= 2) ||
             (iid == IID_IViewObjectEx && m_kind.viewLevel >= 3)) {
    *out = static_cast<IViewObjectEx*>(this);
  } else if (iid == IID_IPersistStreamInit || iid == IID_IPersist) {
    *out = static_cast<IPersistStreamInit*>(this);
  } else if (iid == IID_IObjectWithSite) {
    *out = static_cast<IObjectWithSite*>(this);
  } else if (iid == IID_IRunnableObject) {
    *out = static_cast<IRunnableObject*>(this);
  } else if (iid == IID_IConnectionPointContainer && m_connectionPoint) {
    *out = static_cast<IConnectionPointContainer*>(this);
  } else if (iid == IID_IDispatch) {
    *out = m_browser ? static_cast<IDispatch*>(m_browser.get()) : static_cast<IDispatch*>(m_automation.get());
  } else if (iid == kIID_IShockwaveFlash && m_kind.flash) {
    *out = static_cast<IDispatch*>(m_automation.get());
  } else if ((iid == IID_IWebBrowser2 || iid == IID_IWebBrowserApp || iid == IID_IWebBrowser) && m_browser) {
    *out = static_cast<IWebBrowser2*>(m_browser.get());
  } else {
    // Reached also for the connection-point, Flash and browser interfaces when the kind lacks
    // them.
    return E_NOINTERFACE;
  }
  // One AddRef on the object, whichever face was handed out, since the helper faces share this
  // count.
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) TestControlObject::AddRef() { return ::InterlockedIncrement(&m_refCount); }

STDMETHODIMP_(ULONG) TestControlObject::Release() {
  LONG count = ::InterlockedDecrement(&m_refCount);
  // Deleting at zero runs the destructor, which releases the host's sites.
  if (count == 0) delete this;
  return count;
}

// ---- In-place activation ----------------------------------------------------------------

// The usual sequence of a control: ask the site, go windowless when both
// sides can, take the window context and, with a window, make it in the
// site's window.
HRESULT TestControlObject::ActivateInPlace(bool uiActivate) {
  // In-place activation needs a client site first.
  if (m_clientSite == nullptr) return E_UNEXPECTED;
  // When already active, this skips straight to the UI step. So UIACTIVATE after INPLACEACTIVATE
  // only adds OnUIActivate.
  if (!m_inPlaceActive) {
    IOleInPlaceSite* site = nullptr;
    if (FAILED(m_clientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&site)))) {
      return E_NOINTERFACE;
    }
    // Anything but S_OK, including S_FALSE, refuses activation.
    if (site->CanInPlaceActivate() != S_OK) {
      site->Release();
      return E_FAIL;
    }
    BOOL noRedraw = FALSE;
    bool windowless = false;
    HRESULT hr = E_FAIL;
    IOleInPlaceSiteWindowless* windowlessSite = nullptr;
    IOleInPlaceSiteEx* siteEx = nullptr;
    // Goes windowless only when the kind allows it and the site both offers the windowless
    // interface and agrees. Otherwise it uses IOleInPlaceSiteEx, then plain OnInPlaceActivate.
    if (m_kind.windowless &&
        SUCCEEDED(site->QueryInterface(IID_IOleInPlaceSiteWindowless, reinterpret_cast<void**>(&windowlessSite))) &&
        windowlessSite->CanWindowlessActivate() == S_OK) {
      hr = windowlessSite->OnInPlaceActivateEx(&noRedraw, ACTIVATE_WINDOWLESS);
      windowless = true;
    } else if (SUCCEEDED(site->QueryInterface(IID_IOleInPlaceSiteEx, reinterpret_cast<void**>(&siteEx)))) {
      hr = siteEx->OnInPlaceActivateEx(&noRedraw, 0);
    } else {
      hr = site->OnInPlaceActivate();
    }
    if (windowlessSite) windowlessSite->Release();
    if (siteEx) siteEx->Release();
    // On failure the site reference is dropped and no state is changed, so a later call starts
    // over.
    if (FAILED(hr)) {
      site->Release();
      return hr;
    }
    // The reference from QueryInterface is kept and released in DeactivateInPlace or the
    // destructor.
    m_inPlaceSite = site;
    m_inPlaceActive = true;
    m_windowlessActive = windowless;

    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT position = {0, 0, 0, 0};
    RECT clip = {0, 0, 0, 0};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof frameInfo;
    // The host's position becomes the window rectangle; if this call fails, m_position keeps its
    // earlier value.
    if (SUCCEEDED(site->GetWindowContext(&frame, &document, &position, &clip, &frameInfo))) {
      m_position = position;
      Log(L"WindowContext", RectText(position));
    }
    if (frame) frame->Release();
    if (document) document->Release();
    // A windowed kind, or a windowless kind whose site refused, gets a child window of the site's
    // window, sized to the position. The kind's color goes into its user data.
    if (!windowless) {
      HWND parent = nullptr;
      site->GetWindow(&parent);
      m_window = ::CreateWindowExW(0, ObjectWindowClass(), m_name.c_str(), WS_CHILD | WS_VISIBLE, m_position.left,
                                   m_position.top, m_position.right - m_position.left,
                                   m_position.bottom - m_position.top, parent, nullptr, Module(), nullptr);
      ::SetWindowLongPtrW(m_window, GWLP_USERDATA, static_cast<LONG_PTR>(m_kind.color));
      ::InvalidateRect(m_window, nullptr, TRUE);
      Log(L"Window", RectText(m_position));
    }
  }
  // OnUIActivate is reported once until UIDeactivate or DeactivateInPlace clears m_uiActive.
  if (uiActivate && !m_uiActive) {
    m_uiActive = true;
    m_inPlaceSite->OnUIActivate();
  }
  return S_OK;
}

// Undoes activation in reverse: first UI deactivation, then the window, then the site is told and
// released.
void TestControlObject::DeactivateInPlace() {
  if (!m_inPlaceActive) return;
  if (m_uiActive) {
    m_uiActive = false;
    m_inPlaceSite->OnUIDeactivate(FALSE);
  }
  if (m_window) ::DestroyWindow(m_window);
  m_window = nullptr;
  m_inPlaceActive = false;
  m_windowlessActive = false;
  // State is cleared before OnInPlaceDeactivate, so a host calling back in from there finds the
  // object already inactive and returns early.
  IOleInPlaceSite* site = m_inPlaceSite;
  m_inPlaceSite = nullptr;
  site->OnInPlaceDeactivate();
  site->Release();
}

// ---- IOleObject ---------------------------------------------------------------------------

STDMETHODIMP TestControlObject::SetClientSite(IOleClientSite* site) {
  Log(L"SetClientSite", site ? L"site" : L"null");
  // A null site ends in-place activation while the old in-place site is still held.
  if (site == nullptr) DeactivateInPlace();
  // AddRef before Release keeps the site alive when the same site is set twice.
  if (site) site->AddRef();
  if (m_clientSite) m_clientSite->Release();
  m_clientSite = site;
  return S_OK;
}

STDMETHODIMP TestControlObject::GetClientSite(IOleClientSite** site) {
  if (site == nullptr) return E_POINTER;
  *site = m_clientSite;
  // The caller gets its own reference, or null before a site is set.
  if (m_clientSite) m_clientSite->AddRef();
  return S_OK;
}

STDMETHODIMP TestControlObject::SetHostNames(LPCOLESTR container, LPCOLESTR) {
  Log(L"SetHostNames", container ? container : L"null");
  return S_OK;
}

STDMETHODIMP TestControlObject::Close(DWORD saveOption) {
  Log(L"Close", Number(saveOption));
  // The client site is kept; only SetClientSite(nullptr) lets it go.
  DeactivateInPlace();
  return S_OK;
}

STDMETHODIMP TestControlObject::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

STDMETHODIMP TestControlObject::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP TestControlObject::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::GetClipboardData(DWORD, IDataObject**) { return E_NOTIMPL; }

STDMETHODIMP TestControlObject::DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT rect) {
  Log(L"DoVerb", Join({Number(verb), rect ? RectText(*rect) : L"null"}));
  // Primary, show and in-place activate all activate without UI, and UI activate adds
  // OnUIActivate. Any other verb is logged and answered OLEOBJ_S_INVALIDVERB.
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
      return ActivateInPlace(false);
    case OLEIVERB_UIACTIVATE:
      return ActivateInPlace(true);
    default:
      return OLEOBJ_S_INVALIDVERB;
  }
}

STDMETHODIMP TestControlObject::EnumVerbs(IEnumOLEVERB**) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::Update() { return S_OK; }
STDMETHODIMP TestControlObject::IsUpToDate() { return S_OK; }

STDMETHODIMP TestControlObject::GetUserClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = m_kind.clsid;
  return S_OK;
}

STDMETHODIMP TestControlObject::GetUserType(DWORD, LPOLESTR*) { return E_NOTIMPL; }

STDMETHODIMP TestControlObject::SetExtent(DWORD aspect, SIZEL* size) {
  if (size == nullptr) return E_POINTER;
  Log(L"SetExtent", Join({Number(aspect), Number(size->cx), Number(size->cy)}));
  return S_OK;
}

STDMETHODIMP TestControlObject::GetExtent(DWORD, SIZEL* size) {
  if (size == nullptr) return E_POINTER;
  // Reports a zero extent, so the object offers the host no size of its own.
  size->cx = size->cy = 0;
  return S_OK;
}

STDMETHODIMP TestControlObject::Advise(IAdviseSink*, DWORD*) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::Unadvise(DWORD) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::EnumAdvise(IEnumSTATDATA**) { return E_NOTIMPL; }

STDMETHODIMP TestControlObject::GetMiscStatus(DWORD, DWORD* status) {
  if (status == nullptr) return E_POINTER;
  *status = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
  return S_OK;
}

STDMETHODIMP TestControlObject::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- IOleControl --------------------------------------------------------------------------

STDMETHODIMP TestControlObject::GetControlInfo(CONTROLINFO*) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::OnMnemonic(MSG*) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::OnAmbientPropertyChange(DISPID) { return S_OK; }
STDMETHODIMP TestControlObject::FreezeEvents(BOOL) { return S_OK; }

// ---- IOleWindow and IOleInPlaceObject(Windowless) -------------------------------------------

STDMETHODIMP TestControlObject::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = m_window;
  // E_FAIL while windowless or inactive, with the out value set to null.
  return m_window ? S_OK : E_FAIL;
}

STDMETHODIMP TestControlObject::ContextSensitiveHelp(BOOL) { return S_OK; }

STDMETHODIMP TestControlObject::InPlaceDeactivate() {
  DeactivateInPlace();
  return S_OK;
}

STDMETHODIMP TestControlObject::UIDeactivate() {
  // The in-place site check keeps this a no-op once DeactivateInPlace has released it.
  if (m_uiActive && m_inPlaceSite) {
    m_uiActive = false;
    m_inPlaceSite->OnUIDeactivate(FALSE);
  }
  return S_OK;
}

STDMETHODIMP TestControlObject::SetObjectRects(LPCRECT position, LPCRECT) {
  if (position == nullptr) return E_POINTER;
  Log(L"SetObjectRects", RectText(*position));
  // A windowless object only records the rectangle; a windowed one also moves its window.
  m_position = *position;
  if (m_window) {
    ::MoveWindow(m_window, position->left, position->top, position->right - position->left,
                 position->bottom - position->top, TRUE);
  }
  return S_OK;
}

STDMETHODIMP TestControlObject::ReactivateAndUndo() { return E_NOTIMPL; }

STDMETHODIMP TestControlObject::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Every forwarded message is logged; only a left click after the FocusOnClick test method does
  // more.
  Log(L"OnWindowMessage", Join({Number(message), Number(static_cast<long long>(wParam)),
                                Number(static_cast<long long>(lParam))}));
  if (result) *result = 0;
  if (message == WM_LBUTTONDOWN && m_focusOnClick && m_clientSite) {
    // Holds the site for the call, as it should, but not itself: the host
    // holds the object for the length of its own calls.
    IOleInPlaceSiteWindowless* site = nullptr;
    if (SUCCEEDED(m_clientSite->QueryInterface(IID_IOleInPlaceSiteWindowless, reinterpret_cast<void**>(&site)))) {
      // Copied first, because this object may be destroyed inside SetFocus and the log line must
      // then not read a member.
      const std::wstring name = m_name;
      HRESULT hr = site->SetFocus(TRUE);
      site->Release();
      // Membership in the live set tells whether SetFocus deleted this object, without
      // dereferencing it.
      bool alive = LiveObjects().count(this) != 0;
      ZorvikTestObjects::Log(name, L"Clicked", alive ? Hex(hr) : L"destroyed inside the call");
    }
  }
  return S_OK;
}

STDMETHODIMP TestControlObject::GetDropTarget(IDropTarget** target) {
  if (target) *target = nullptr;
  return E_NOTIMPL;
}

// ---- IOleInPlaceActiveObject --------------------------------------------------------------

STDMETHODIMP TestControlObject::TranslateAccelerator(LPMSG msg) {
  Log(L"TranslateAccelerator", msg ? Join({Number(msg->message), Number(static_cast<long long>(msg->wParam))})
                                   : L"null");
  return S_OK;
}

STDMETHODIMP TestControlObject::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP TestControlObject::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP TestControlObject::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
STDMETHODIMP TestControlObject::EnableModeless(BOOL) { return S_OK; }

// ---- IViewObjectEx ------------------------------------------------------------------------

STDMETHODIMP TestControlObject::Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdc, LPCRECTL bounds, LPCRECTL,
                                     BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (hdc == nullptr || bounds == nullptr) return E_INVALIDARG;
  // Counted so AskToBeShown can report draws made during ShowObject.
  ++m_draws;
  // The whole bounds are filled with the kind's color, with no border or text.
  RECT rect = {bounds->left, bounds->top, bounds->right, bounds->bottom};
  HBRUSH brush = ::CreateSolidBrush(m_kind.color);
  ::FillRect(hdc, &rect, brush);
  ::DeleteObject(brush);
  return S_OK;
}

STDMETHODIMP TestControlObject::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
  if (colors) *colors = nullptr;
  // S_FALSE with null tells the host there is no palette.
  return S_FALSE;
}

STDMETHODIMP TestControlObject::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::Unfreeze(DWORD) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::SetAdvise(DWORD, DWORD, IAdviseSink*) { return S_OK; }

STDMETHODIMP TestControlObject::GetAdvise(DWORD*, DWORD*, IAdviseSink** sink) {
  if (sink) *sink = nullptr;
  return S_OK;
}

STDMETHODIMP TestControlObject::GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  if (size == nullptr) return E_POINTER;
  size->cx = size->cy = 0;
  return S_OK;
}

STDMETHODIMP TestControlObject::GetRect(DWORD, LPRECTL) { return E_NOTIMPL; }

STDMETHODIMP TestControlObject::GetViewStatus(DWORD* status) {
  if (status == nullptr) return E_POINTER;
  *status = VIEWSTATUS_OPAQUE;
  return S_OK;
}

// Only the left half of the rectangle is the object's.
STDMETHODIMP TestControlObject::QueryHitPoint(DWORD, LPCRECT bounds, POINT point, LONG, DWORD* hit) {
  if (bounds == nullptr || hit == nullptr) return E_POINTER;
  Log(L"QueryHitPoint", Join({Number(point.x), Number(point.y)}));
  // The hit area is the left half, rounding down. Bounds 20..220 give 20..120, so x 119 hits and x
  // 120 falls outside, as PtInRect excludes the right edge.
  RECT area = {bounds->left, bounds->top, bounds->left + (bounds->right - bounds->left) / 2, bounds->bottom};
  *hit = ::PtInRect(&area, point) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

STDMETHODIMP TestControlObject::QueryHitRect(DWORD, LPCRECT, LPCRECT, LONG, DWORD*) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) {
  return E_NOTIMPL;
}

// ---- IPersistStreamInit -------------------------------------------------------------------

STDMETHODIMP TestControlObject::GetClassID(CLSID* clsid) { return GetUserClassID(clsid); }
// Never dirty, so a host has nothing to save.
STDMETHODIMP TestControlObject::IsDirty() { return S_FALSE; }
// Only InitNew initialises the object; loading from a stream is not answered.
STDMETHODIMP TestControlObject::Load(LPSTREAM) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::Save(LPSTREAM, BOOL) { return E_NOTIMPL; }
STDMETHODIMP TestControlObject::GetSizeMax(ULARGE_INTEGER*) { return E_NOTIMPL; }

STDMETHODIMP TestControlObject::InitNew() {
  Log(L"InitNew");
  return S_OK;
}

// ---- IObjectWithSite ----------------------------------------------------------------------

STDMETHODIMP TestControlObject::SetSite(IUnknown* site) {
  Log(L"SetSite", site ? L"site" : L"null");
  // Same AddRef-before-Release order as SetClientSite. This site is separate from the client site
  // and only GetSite uses it.
  if (site) site->AddRef();
  if (m_site) m_site->Release();
  m_site = site;
  return S_OK;
}

STDMETHODIMP TestControlObject::GetSite(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // E_FAIL with a null out value before any SetSite.
  return m_site ? m_site->QueryInterface(iid, out) : E_FAIL;
}

// ---- IConnectionPointContainer ------------------------------------------------------------

STDMETHODIMP TestControlObject::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points) *points = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP TestControlObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  Log(L"FindConnectionPoint", GuidText(iid));
  // Only the kind's events interface is found, and a kind without events has no point.
  if (!m_connectionPoint || iid != *m_kind.events) return CONNECT_E_NOCONNECTION;
  *point = m_connectionPoint.get();
  (*point)->AddRef();
  return S_OK;
}

// ---- IRunnableObject --------------------------------------------------------------------

STDMETHODIMP TestControlObject::GetRunningClass(LPCLSID clsid) { return GetUserClassID(clsid); }
STDMETHODIMP TestControlObject::Run(LPBINDCTX) { return S_OK; }
// Always running, whether or not Run was called.
STDMETHODIMP_(BOOL) TestControlObject::IsRunning() { return TRUE; }

STDMETHODIMP TestControlObject::LockRunning(BOOL lock, BOOL lastUnlockCloses) {
  Log(L"LockRunning", Join({Number(lock ? 1 : 0), Number(lastUnlockCloses ? 1 : 0)}));
  // Each lock holds one reference on the object. Unlocks beyond the locks are logged and ignored,
  // and lastUnlockCloses is only logged.
  if (lock) {
    ++m_runningLocks;
    AddRef();
  } else if (m_runningLocks > 0) {
    --m_runningLocks;
    Release();
  }
  return S_OK;
}

// Accepted and ignored; whether the object is contained changes nothing here.
STDMETHODIMP TestControlObject::SetContainedObject(BOOL) { return S_OK; }

}  // namespace ZorvikTestObjects
