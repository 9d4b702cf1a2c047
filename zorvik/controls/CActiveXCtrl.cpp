/*
 * Acts as the OLE client and in-place site that hosts an ActiveX object for a CActiveXUI owner.
 * The owner holds the object (m_object) and the host window handle (m_hostWindow). This site keeps
 * m_hostWindow in step, pointing it at a CActiveXWnd child it creates for windowed activation or
 * at the manager's own window for windowless activation. OnInPlaceActivateEx locks the object
 * running, picks the windowless or windowed path and sizes the object; deactivation, Detach and
 * the destructor undo this. Lifetime follows COM reference counting, and most site calls answer
 * E_UNEXPECTED once Detach has cleared the owner.
 */
#include "controls/CActiveXCtrl.h"

#include "controls/CActiveXEnum.h"
#include "controls/CActiveXFrameWnd.h"
#include "controls/CActiveXUI.h"
#include "controls/CActiveXWnd.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

CActiveXCtrl::CActiveXCtrl(CActiveXUI* owner) : m_owner(owner) {}

// Tears down in the same order as Detach. It then also drops the site from SetSite and the
// accelerator table made by GetWindowContext.
CActiveXCtrl::~CActiveXCtrl() {
  DestroyHostWindow();
  UnlockRunning();
  ReleaseInPlaceObject();
  ReleaseViewObject();
  if (m_site) m_site->Release();
  if (m_accelerators) ::DestroyAcceleratorTable(m_accelerators);
}

// Cuts every tie to the owner while the COM object itself lives on for callers still holding
// references; afterwards, site calls that need the owner answer E_UNEXPECTED.
void CActiveXCtrl::Detach() {
  DestroyHostWindow();
  UnlockRunning();
  ReleaseInPlaceObject();
  ReleaseViewObject();
  m_inPlaceActive = false;
  m_owner = nullptr;
}

// Keeps the richest view interface the object offers. IViewObjectEx is stored in both m_viewObject
// and m_viewObjectEx but holds one reference, which ReleaseViewObject releases through
// m_viewObject; the lesser interfaces leave m_viewObjectEx null.
void CActiveXCtrl::TakeViewObject(IOleObject* object) {
  ReleaseViewObject();
  IViewObjectEx* viewEx = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IViewObjectEx, reinterpret_cast<void**>(&viewEx))) && viewEx) {
    m_viewObject = viewEx;
    m_viewObjectEx = viewEx;
    return;
  }
  IViewObject2* view2 = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view2))) && view2) {
    m_viewObject = view2;
    return;
  }
  IViewObject* view = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)))) m_viewObject = view;
}

// The in-place object is cast down only after windowless activation, since only that path queried
// it as IOleInPlaceObjectWindowless.
IOleInPlaceObjectWindowless* CActiveXCtrl::GetWindowlessObject() const {
  if (!m_windowless || !m_inPlaceActive) return nullptr;
  return static_cast<IOleInPlaceObjectWindowless*>(m_inPlaceObject);
}

// The result of Draw is ignored, so true only means a view and a DC were present.
bool CActiveXCtrl::DrawView(HDC hdc, const RECT& bounds) const {
  if (m_viewObject == nullptr || hdc == nullptr) return false;
  RECTL target = {bounds.left, bounds.top, bounds.right, bounds.bottom};
  m_viewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, hdc, &target, nullptr, nullptr, 0);
  return true;
}

// A window other than the current one is ignored, so a stale notice can't clear a newer window.
// The owner's handle is cleared only when windowed, because a windowless owner's handle is the
// manager's window.
void CActiveXCtrl::OnHostWindowGone(CActiveXWnd* window) {
  if (window != m_window) return;
  m_window = nullptr;
  if (m_owner && !m_windowless) m_owner->m_hostWindow = nullptr;
}

void CActiveXCtrl::DestroyHostWindow() {
  if (m_window == nullptr) return;
  // The window object deletes itself and tells this site on the way.
  HWND window = m_window->GetHWND();
  if (window && ::IsWindow(window)) {
    ::DestroyWindow(window);
  }
  // Cleared even when the handle was no longer a window, so no dangling pointer remains.
  m_window = nullptr;
  if (m_owner && !m_windowless) m_owner->m_hostWindow = nullptr;
}

void CActiveXCtrl::ReleaseInPlaceObject() {
  if (m_inPlaceObject) m_inPlaceObject->Release();
  m_inPlaceObject = nullptr;
}

// Holds at most one running lock. The AddRef keeps the object alive until UnlockRunning.
void CActiveXCtrl::LockRunning(IOleObject* object) {
  if (m_runningObject != nullptr || object == nullptr) return;
  // An object that keeps a strong lock for this (IRunnableObject) would
  // otherwise never go.
  if (FAILED(::OleLockRunning(object, TRUE, FALSE))) return;
  object->AddRef();
  m_runningObject = object;
}

void CActiveXCtrl::UnlockRunning() {
  if (m_runningObject == nullptr) return;
  IOleObject* object = m_runningObject;
  m_runningObject = nullptr;
  ::OleLockRunning(object, FALSE, FALSE);
  object->Release();
}

void CActiveXCtrl::ReleaseViewObject() {
  if (m_viewObject) m_viewObject->Release();
  m_viewObject = nullptr;
  m_viewObjectEx = nullptr;
}

// When windowless, the rectangle stays in the owner's coordinates, since the object draws in the
// manager's window. When windowed, it is moved to the host child's origin: (10,20,110,70) becomes
// (0,0,100,50).
RECT CActiveXCtrl::ObjectRect() const {
  RECT rect = m_owner->GetPos();
  if (!m_windowless) ::OffsetRect(&rect, -rect.left, -rect.top);
  return rect;
}

// Either the host child or, when windowless, the manager's window, as OnInPlaceActivateEx set it.
HWND CActiveXCtrl::HostWindow() const { return m_owner ? m_owner->m_hostWindow : nullptr; }

// Opens a CActiveXWnd over the owner's rectangle only if none exists, so repeated calls reuse one
// window, and publishes its handle to the owner.
HRESULT CActiveXCtrl::CreateHostWindow() {
  if (m_owner == nullptr || m_owner->GetManager() == nullptr) return E_UNEXPECTED;
  if (m_window == nullptr) {
    m_window = CActiveXWnd::Open(this, m_owner->GetManager()->GetWindowHandle(), m_owner->GetPos(),
                                 m_owner->IsVisible());
  }
  if (m_window == nullptr) return E_FAIL;
  m_owner->m_hostWindow = m_window->GetHWND();
  return S_OK;
}

// ---- IUnknown -----------------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // IUnknown is answered through the IOleClientSite base, so every query for it gives the same
  // pointer, as COM identity requires.
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *out = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite || iid == IID_IOleInPlaceSiteEx ||
             iid == IID_IOleInPlaceSiteWindowless) {
    *out = static_cast<IOleInPlaceSiteWindowless*>(this);
  } else if (iid == IID_IOleControlSite) {
    *out = static_cast<IOleControlSite*>(this);
  } else if (iid == IID_IOleContainer) {
    *out = static_cast<IOleContainer*>(this);
  } else if (iid == IID_IObjectWithSite) {
    *out = static_cast<IObjectWithSite*>(this);
  } else if (iid == IID_IServiceProvider) {
    *out = static_cast<IServiceProvider*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CActiveXCtrl::AddRef() { return ::InterlockedIncrement(&m_refCount); }

STDMETHODIMP_(ULONG) CActiveXCtrl::Release() {
  // Returns the decremented local rather than the member, since the object is deleted once the
  // count reaches zero.
  LONG count = ::InterlockedDecrement(&m_refCount);
  if (count == 0) delete this;
  return count;
}

// ---- IObjectWithSite -----------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::SetSite(IUnknown* site) {
  // AddRef comes before Release so that setting the same site again doesn't free it in between.
  if (site) site->AddRef();
  if (m_site) m_site->Release();
  m_site = site;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::GetSite(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (m_site == nullptr) return E_FAIL;
  return m_site->QueryInterface(iid, out);
}

// ---- IOleClientSite ------------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::SaveObject() { return E_NOTIMPL; }

STDMETHODIMP CActiveXCtrl::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::GetContainer(IOleContainer** container) {
  if (container == nullptr) return E_POINTER;
  *container = nullptr;
  // Prefers the outer site's container and falls back to this object's own IOleContainer.
  HRESULT hr = E_NOTIMPL;
  if (m_site) hr = m_site->QueryInterface(IID_IOleContainer, reinterpret_cast<void**>(container));
  if (FAILED(hr)) hr = QueryInterface(IID_IOleContainer, reinterpret_cast<void**>(container));
  return hr;
}

STDMETHODIMP CActiveXCtrl::ShowObject() {
  if (m_owner == nullptr) return E_UNEXPECTED;
  HWND window = HostWindow();
  // Without a host window GetDC would give the whole screen's DC.
  if (m_viewObject == nullptr || window == nullptr) return S_OK;
  // Draws the object once, straight into the host window's DC at its object rectangle.
  HDC hdc = ::GetDC(window);
  if (hdc == nullptr) return S_OK;
  DrawView(hdc, ObjectRect());
  ::ReleaseDC(window, hdc);
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::OnShowWindow(BOOL) { return E_NOTIMPL; }
STDMETHODIMP CActiveXCtrl::RequestNewObjectLayout() { return E_NOTIMPL; }

// ---- IOleInPlaceSiteWindowless -------------------------------------------------------

STDMETHODIMP CActiveXCtrl::CanWindowlessActivate() { return S_OK; }

STDMETHODIMP CActiveXCtrl::GetCapture() {
  if (m_owner == nullptr) return E_UNEXPECTED;
  return m_captured ? S_OK : S_FALSE;
}

// The capture goes to the host window, which for a windowless object is the manager's window.
STDMETHODIMP CActiveXCtrl::SetCapture(BOOL capture) {
  if (m_owner == nullptr) return E_UNEXPECTED;
  m_captured = capture != FALSE;
  if (m_captured) {
    ::SetCapture(HostWindow());
  } else {
    ::ReleaseCapture();
  }
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::GetFocus() {
  if (m_owner == nullptr) return E_UNEXPECTED;
  return m_focused ? S_OK : S_FALSE;
}

// Moves focus to the owning control when asked; losing focus only clears the flag.
STDMETHODIMP CActiveXCtrl::SetFocus(BOOL focus) {
  if (m_owner == nullptr) return E_UNEXPECTED;
  if (focus) m_owner->SetFocus();
  m_focused = focus != FALSE;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::GetDC(LPCRECT, DWORD flags, HDC* dc) {
  if (dc == nullptr) return E_POINTER;
  *dc = nullptr;
  if (m_owner == nullptr) return E_UNEXPECTED;
  // Not the screen's DC: an object that is not in place has nowhere to draw.
  if (HostWindow() == nullptr) return E_FAIL;
  *dc = ::GetDC(HostWindow());
  if (*dc == nullptr) return E_FAIL;
  // Paints the object rectangle in the window color first when the object asks for a background.
  if (flags & OLEDC_PAINTBKGND) {
    RECT rect = ObjectRect();
    ::FillRect(*dc, &rect, ::GetSysColorBrush(COLOR_WINDOW));
  }
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::ReleaseDC(HDC dc) {
  if (m_owner == nullptr) return E_UNEXPECTED;
  ::ReleaseDC(HostWindow(), dc);
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::InvalidateRect(LPCRECT rect, BOOL erase) {
  HWND window = HostWindow();
  if (window == nullptr) return E_FAIL;
  return ::InvalidateRect(window, rect, erase) ? S_OK : E_FAIL;
}

STDMETHODIMP CActiveXCtrl::InvalidateRgn(HRGN region, BOOL erase) {
  HWND window = HostWindow();
  if (window == nullptr) return E_FAIL;
  return ::InvalidateRgn(window, region, erase) ? S_OK : E_FAIL;
}

STDMETHODIMP CActiveXCtrl::ScrollRect(INT, INT, LPCRECT, LPCRECT) { return S_OK; }
STDMETHODIMP CActiveXCtrl::AdjustRect(LPRECT) { return S_OK; }

// Messages the object leaves unhandled get default processing against the host window.
STDMETHODIMP CActiveXCtrl::OnDefWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (m_owner == nullptr) return E_UNEXPECTED;
  LRESULT answer = ::DefWindowProcW(HostWindow(), message, wParam, lParam);
  if (result) *result = answer;
  return S_OK;
}

// ---- IOleInPlaceSiteEx ---------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::OnInPlaceActivateEx(BOOL*, DWORD flags) {
  // Needs the manager as well as the owner and its object, since the windowless path takes the
  // manager's window as host.
  if (m_owner == nullptr || m_owner->m_object == nullptr || m_owner->GetManager() == nullptr) return E_UNEXPECTED;
  LockRunning(m_owner->m_object);
  ReleaseInPlaceObject();
  HRESULT hr = E_FAIL;
  // Flags of zero, as from OnInPlaceActivate, skip the windowless attempt and go straight to the
  // windowed path.
  if (flags & ACTIVATE_WINDOWLESS) {
    IOleInPlaceObjectWindowless* windowless = nullptr;
    hr = m_owner->m_object->QueryInterface(IID_IOleInPlaceObjectWindowless, reinterpret_cast<void**>(&windowless));
    if (SUCCEEDED(hr) && windowless) {
      // A window made for an earlier GetWindow would cover the object.
      DestroyHostWindow();
      m_windowless = true;
      m_inPlaceObject = windowless;
      m_owner->m_hostWindow = m_owner->GetManager()->GetWindowHandle();
      // The message filter is registered only on this path, where the object shares the manager's
      // window.
      m_owner->RegisterMessageFilter();
    } else {
      hr = E_NOINTERFACE;
    }
  }
  // A failed or refused windowless attempt falls back to a host child window; hr then carries the
  // result of the IOleInPlaceObject query.
  if (FAILED(hr)) {
    m_windowless = false;
    hr = CreateHostWindow();
    if (FAILED(hr)) return hr;
    hr = m_owner->m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_inPlaceObject));
  }
  // The position and clip rectangles are both set to the object rectangle, so the object is
  // neither offset nor clipped within it.
  if (m_inPlaceObject) {
    RECT rect = ObjectRect();
    m_inPlaceObject->SetObjectRects(&rect, &rect);
  }
  // The site counts as active only when the in-place interface was obtained; the running lock
  // stays either way until deactivation.
  m_inPlaceActive = SUCCEEDED(hr);
  return hr;
}

// The owner's host handle is cleared here as well, because DestroyHostWindow leaves it alone in
// the windowless case.
STDMETHODIMP CActiveXCtrl::OnInPlaceDeactivateEx(BOOL) {
  m_inPlaceActive = false;
  UnlockRunning();
  ReleaseInPlaceObject();
  DestroyHostWindow();
  if (m_owner) m_owner->m_hostWindow = nullptr;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::RequestUIActivate() { return S_OK; }

// ---- IOleInPlaceSite -----------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::CanInPlaceActivate() { return S_OK; }
// Plain activation passes no flags, so it always takes the windowed path.
STDMETHODIMP CActiveXCtrl::OnInPlaceActivate() { return OnInPlaceActivateEx(nullptr, 0); }

STDMETHODIMP CActiveXCtrl::OnUIActivate() {
  m_uiActive = true;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                            LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
  if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr || frameInfo == nullptr) {
    return E_POINTER;
  }
  *frame = nullptr;
  *document = nullptr;
  if (m_owner == nullptr || m_owner->GetManager() == nullptr) return E_UNEXPECTED;
  // When windowed, the position is the host child's client area starting at (0,0); when
  // windowless, it is the owner's rectangle in the manager's window.
  if (!m_windowless && HostWindow() != nullptr) {
    ::GetClientRect(HostWindow(), position);
  } else {
    *position = m_owner->GetPos();
  }
  *clip = *position;
  *frame = new CActiveXFrameWnd(this);
  // One empty entry: the object gets a valid table that matches nothing.
  if (m_accelerators == nullptr) {
    ACCEL none = {};
    m_accelerators = ::CreateAcceleratorTableW(&none, 1);
  }
  frameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
  frameInfo->fMDIApp = FALSE;
  frameInfo->hwndFrame = m_owner->GetManager()->GetWindowHandle();
  frameInfo->haccel = m_accelerators;
  // Matches the single entry the table was created with.
  frameInfo->cAccelEntries = 1;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::Scroll(SIZE) { return E_NOTIMPL; }

STDMETHODIMP CActiveXCtrl::OnUIDeactivate(BOOL) {
  m_uiActive = false;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::OnInPlaceDeactivate() { return OnInPlaceDeactivateEx(TRUE); }
STDMETHODIMP CActiveXCtrl::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP CActiveXCtrl::DeactivateAndUndo() { return E_NOTIMPL; }
STDMETHODIMP CActiveXCtrl::OnPosRectChange(LPCRECT) { return E_NOTIMPL; }

// ---- IOleWindow ----------------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = nullptr;
  if (m_owner == nullptr) return E_UNEXPECTED;
  // An object asking for a window before activation gets a host child made on demand;
  // OnInPlaceActivateEx destroys it if the object then goes windowless.
  if (m_owner->m_hostWindow == nullptr) CreateHostWindow();
  if (m_owner->m_hostWindow == nullptr) return E_FAIL;
  *window = m_owner->m_hostWindow;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::ContextSensitiveHelp(BOOL) { return S_OK; }

// ---- IOleControlSite -----------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::OnControlInfoChanged() { return S_OK; }
STDMETHODIMP CActiveXCtrl::LockInPlaceActive(BOOL) { return S_OK; }

STDMETHODIMP CActiveXCtrl::GetExtendedControl(IDispatch** dispatch) {
  if (dispatch == nullptr) return E_POINTER;
  *dispatch = nullptr;
  if (m_owner == nullptr || m_owner->m_object == nullptr) return E_UNEXPECTED;
  return m_owner->m_object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch));
}

STDMETHODIMP CActiveXCtrl::TransformCoords(POINTL*, POINTF*, DWORD) { return S_OK; }
// S_FALSE tells the object that the container did not handle the keystroke.
STDMETHODIMP CActiveXCtrl::TranslateAccelerator(MSG*, DWORD) { return S_FALSE; }

STDMETHODIMP CActiveXCtrl::OnFocus(BOOL gotFocus) {
  m_focused = gotFocus != FALSE;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::ShowPropertyFrame() { return E_NOTIMPL; }

// ---- IOleContainer -------------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::EnumObjects(DWORD, IEnumUnknown** enumerator) {
  if (enumerator == nullptr) return E_POINTER;
  *enumerator = nullptr;
  if (m_owner == nullptr || m_owner->m_object == nullptr) return E_UNEXPECTED;
  *enumerator = new CActiveXEnum(m_owner->m_object);
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::LockContainer(BOOL lock) {
  m_locked = lock != FALSE;
  return S_OK;
}

STDMETHODIMP CActiveXCtrl::ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

// ---- IServiceProvider ----------------------------------------------------------------

STDMETHODIMP CActiveXCtrl::QueryService(REFGUID service, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Services come from the owner's "ServiceProvider" interface; without it, or without an owner,
  // every service is refused.
  auto* provider = m_owner ? static_cast<IServiceProvider*>(m_owner->GetInterface(L"ServiceProvider")) : nullptr;
  if (provider == nullptr) return E_NOINTERFACE;
  return provider->QueryService(service, iid, out);
}

}  // namespace Zorvik
