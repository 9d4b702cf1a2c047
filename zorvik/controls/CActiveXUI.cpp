#include "controls/CActiveXUI.h"

#include <wchar.h>
#include <windowsx.h>

#include "base/AttributeValues.h"
#include "controls/CActiveXCtrl.h"
#include "core/CControlWatch.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

typedef HRESULT(STDAPICALLTYPE* DllGetClassObjectProc)(REFCLSID clsid, REFIID iid, void** out);

// Longer "clsid" values are cut to this many characters.
const int kMaxClassTextLength = 99;

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_XBUTTONDBLCLK; }
bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_UNICHAR; }

}  // namespace

CActiveXUI::CActiveXUI() {}

CActiveXUI::~CActiveXUI() { ReleaseHosting(); }

const wchar_t* CActiveXUI::GetClass() const { return L"ActiveXUI"; }

LPVOID CActiveXUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"ActiveX") == 0) return this;
  return CControlUI::GetInterface(name);
}

void CActiveXUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (wcscmp(name, L"clsid") == 0) {
    CreateControl(value);
  } else if (wcscmp(name, L"modulename") == 0) {
    SetModuleName(value);
  } else if (wcscmp(name, L"delaycreate") == 0) {
    SetDelayCreate(ReadBoolValue(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

// ---- Creation -------------------------------------------------------------------------

bool CActiveXUI::SetCLSID(const CLSID& clsid) {
  if (clsid == GUID_NULL) return false;
  m_created = false;
  m_clsid = clsid;
  if (m_delayCreate) return true;
  // Without a window yet the object waits for the first layout. The
  // creation's "showactivex" may delete the control.
  CControlWatch watch(this);
  if (DoCreateControl()) return true;
  return !watch.Gone() && !m_created;
}

bool CActiveXUI::CreateControl(const wchar_t* clsidOrProgId) {
  if (clsidOrProgId == nullptr) return false;
  wchar_t text[kMaxClassTextLength + 1] = {};
  wcsncpy(text, clsidOrProgId, kMaxClassTextLength);
  CLSID clsid = GUID_NULL;
  HRESULT hr = text[0] == L'{' ? ::CLSIDFromString(text, &clsid) : ::CLSIDFromProgID(text, &clsid);
  if (FAILED(hr)) clsid = GUID_NULL;
  return SetCLSID(clsid);
}

void CActiveXUI::SetModuleName(const wchar_t* fileName) { m_moduleName.Assign(fileName); }

void CActiveXUI::SetDelayCreate(bool delayCreate) {
  if (m_delayCreate == delayCreate) return;
  m_delayCreate = delayCreate;
  if (!m_delayCreate && !m_created && m_clsid != GUID_NULL) DoCreateControl();
}

IUnknown* CActiveXUI::CreateObject() const {
  // No class was accepted: a module that serves whatever it is asked for
  // must not be handed GUID_NULL.
  if (m_clsid == GUID_NULL) return nullptr;
  IUnknown* object = nullptr;
  if (!m_moduleName.IsEmpty()) {
    HMODULE module = ::LoadLibraryW(m_moduleName.GetData());
    if (module) {
      auto getClassObject = reinterpret_cast<DllGetClassObjectProc>(
          reinterpret_cast<void*>(::GetProcAddress(module, "DllGetClassObject")));
      IClassFactory* factory = nullptr;
      if (getClassObject &&
          SUCCEEDED(getClassObject(m_clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))) && factory) {
        if (FAILED(factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<void**>(&object)))) {
          object = nullptr;
        }
        factory->Release();
      }
      // A module that made an object stays loaded: the object may live on
      // in other hands after the control lets go of it.
      if (object == nullptr) ::FreeLibrary(module);
    }
  }
  if (object == nullptr &&
      FAILED(::CoCreateInstance(m_clsid, nullptr, CLSCTX_ALL, IID_IOleControl, reinterpret_cast<void**>(&object)))) {
    object = nullptr;
  }
  return object;
}

bool CActiveXUI::DoCreateControl() {
  // The object is activated in the manager's window; a control built
  // before it belongs to one (a child layout's content) waits for its
  // first layout.
  if (m_manager == nullptr || m_manager->GetWindowHandle() == nullptr) return false;
  ReleaseControl();
  ReleaseHosting();
  m_created = true;
  m_objectWindow = m_manager->GetWindowHandle();

  IUnknown* created = CreateObject();
  if (created == nullptr) return false;
  HRESULT hr = created->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&m_object));
  created->Release();
  if (FAILED(hr) || m_object == nullptr) {
    m_object = nullptr;
    return false;
  }

  m_site = new CActiveXCtrl(this);
  IOleClientSite* clientSite = static_cast<IOleClientSite*>(m_site);
  DWORD status = 0;
  m_object->GetMiscStatus(DVASPECT_CONTENT, &status);
  bool siteSet = false;
  if (status & OLEMISC_SETCLIENTSITEFIRST) {
    m_object->SetClientSite(clientSite);
    siteSet = true;
  }
  IPersistStreamInit* persist = nullptr;
  if (SUCCEEDED(m_object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist))) && persist) {
    hr = persist->InitNew();
    persist->Release();
    if (FAILED(hr)) {
      ReleaseHosting();
      return false;
    }
  }
  if (!siteSet) m_object->SetClientSite(clientSite);
  m_site->TakeViewObject(m_object);
  m_object->SetHostNames(L"UIActiveX", nullptr);
  // The application's handler may delete the control, or let go of the
  // object.
  if (!SurvivesNotify(L"showactivex")) return false;
  if (m_object == nullptr || m_manager == nullptr) return false;

  hr = S_OK;
  if (!(status & OLEMISC_INVISIBLEATRUNTIME)) {
    RECT rect = m_itemRect;
    hr = m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, clientSite, 0, m_manager->GetWindowHandle(), &rect);
  }
  IObjectWithSite* withSite = nullptr;
  if (SUCCEEDED(hr) &&
      SUCCEEDED(m_object->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite))) && withSite) {
    hr = withSite->SetSite(static_cast<IOleClientSite*>(m_site));
    withSite->Release();
  }
  if (FAILED(hr)) {
    ReleaseHosting();
    return false;
  }
  return true;
}

void CActiveXUI::ReleaseControl() { ReleaseHosting(); }

void CActiveXUI::SetManager(CWindowManagerUI* manager, CControlUI* parent, bool init) {
  // A control out of its window hears nothing there; the window may end
  // before the control does.
  if (m_filterManager && m_filterManager != manager) RemoveMessageFilter();
  // Checked by the window: the builder takes the manager away and gives it
  // back while the object stays.
  if (manager && m_created && manager->GetWindowHandle() != m_objectWindow) {
    ReleaseControl();
    ReleaseHosting();
    m_created = false;
  }
  // Out of every window the object's window stays out of sight, over what
  // takes the control's place; back in its window it shows as the control.
  if (IsWindowedHost() && (manager == nullptr) != (m_manager == nullptr)) {
    ::ShowWindow(m_hostWindow, manager && IsVisible() ? SW_SHOW : SW_HIDE);
  }
  CControlUI::SetManager(manager, parent, init);
  // Back in the window its windowless object was made in, the object hears
  // that window again.
  if (m_created && m_site && m_site->IsWindowless()) RegisterMessageFilter();
}

void CActiveXUI::ReleaseHosting() {
  m_hostWindow = nullptr;
  if (m_object) {
    IObjectWithSite* withSite = nullptr;
    if (SUCCEEDED(m_object->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite))) && withSite) {
      withSite->SetSite(nullptr);
      withSite->Release();
    }
    m_object->Close(OLECLOSE_NOSAVE);
    m_object->SetClientSite(nullptr);
    m_object->Release();
    m_object = nullptr;
  }
  if (m_site) {
    m_site->Detach();
    m_site->Release();
    m_site = nullptr;
  }
  RemoveMessageFilter();
}

HRESULT CActiveXUI::GetControl(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (m_object == nullptr) return E_PENDING;
  return m_object->QueryInterface(iid, out);
}

void CActiveXUI::RegisterMessageFilter() {
  if (m_filterManager == m_manager) return;
  RemoveMessageFilter();
  if (m_manager == nullptr) return;
  m_manager->AddMessageFilter(this);
  m_filterManager = m_manager;
}

void CActiveXUI::RemoveMessageFilter() {
  if (m_filterManager) m_filterManager->RemoveMessageFilter(this);
  m_filterManager = nullptr;
}

// ---- Placement and painting -----------------------------------------------------------

bool CActiveXUI::IsWindowedHost() const { return m_site && !m_site->IsWindowless() && m_hostWindow; }

void CActiveXUI::SetPos(RECT rect) {
  // The OnSize handlers, and the creation's "showactivex", may remove or
  // delete the control.
  CControlWatch watch(this);
  CControlUI::SetPos(rect);
  if (watch.Gone()) return;
  if (!m_created) {
    DoCreateControl();
    if (watch.Gone()) return;
  }
  PlaceObject();
}

void CActiveXUI::PlaceObject() {
  if (m_object == nullptr || m_site == nullptr) return;
  RECT rect = m_itemRect;
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  HDC screen = ::GetDC(nullptr);
  SIZEL extent = {::MulDiv(width, 2540, ::GetDeviceCaps(screen, LOGPIXELSX)),
                  ::MulDiv(height, 2540, ::GetDeviceCaps(screen, LOGPIXELSY))};
  ::ReleaseDC(nullptr, screen);
  m_object->SetExtent(DVASPECT_CONTENT, &extent);
  if (IOleInPlaceObject* inPlace = m_site->GetInPlaceObject()) {
    RECT objectRect = rect;
    if (!m_site->IsWindowless()) ::OffsetRect(&objectRect, -rect.left, -rect.top);
    inPlace->SetObjectRects(&objectRect, &objectRect);
  }
  if (IsWindowedHost()) ::MoveWindow(m_hostWindow, rect.left, rect.top, width, height, TRUE);
}

// Hiding a focused control sends "killfocus", whose handlers may delete it.
void CActiveXUI::SetVisible(bool visible) {
  CControlWatch watch(this);
  CControlUI::SetVisible(visible);
  if (!watch.Gone() && IsWindowedHost()) ::ShowWindow(m_hostWindow, IsVisible() ? SW_SHOW : SW_HIDE);
}

void CActiveXUI::SetParentVisible(bool visible) {
  CControlWatch watch(this);
  CControlUI::SetParentVisible(visible);
  if (!watch.Gone() && IsWindowedHost()) ::ShowWindow(m_hostWindow, IsVisible() ? SW_SHOW : SW_HIDE);
}

void CActiveXUI::DoPaint(HDC hdc, const RECT& paint) {
  if (!::IntersectRect(&m_paintRect, &paint, &m_itemRect)) return;
  if (m_site == nullptr || !m_site->IsWindowless() || m_site->GetViewObject() == nullptr) return;
  // The object draws its whole rectangle; only the part being painted may
  // change.
  int saved = ::SaveDC(hdc);
  ::IntersectClipRect(hdc, m_paintRect.left, m_paintRect.top, m_paintRect.right, m_paintRect.bottom);
  m_site->DrawView(hdc, m_itemRect);
  ::RestoreDC(hdc, saved);
}

// ---- Input ------------------------------------------------------------------------------

POINT CActiveXUI::MessagePoint(UINT message, LPARAM lParam) const {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // WM_SETCURSOR carries no point and the wheel a screen point.
  if (message == WM_SETCURSOR) ::GetCursorPos(&point);
  if (message == WM_SETCURSOR || message == WM_MOUSEWHEEL) ::ScreenToClient(m_manager->GetWindowHandle(), &point);
  return point;
}

bool CActiveXUI::IsInHitArea(POINT point) const {
  if (IViewObjectEx* view = m_site->GetViewObjectEx()) {
    DWORD hit = HITRESULT_OUTSIDE;
    if (FAILED(view->QueryHitPoint(DVASPECT_CONTENT, &m_itemRect, point, 0, &hit))) return false;
    return hit == HITRESULT_HIT;
  }
  // A view object that cannot answer hit tests covers the control.
  if (m_site->GetViewObject() != nullptr) return ::PtInRect(&m_itemRect, point) != FALSE;
  return false;
}

LRESULT CActiveXUI::FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (m_site == nullptr || m_manager == nullptr) return 0;
  IOleInPlaceObjectWindowless* windowless = m_site->GetWindowlessObject();
  // A hidden control's object takes nothing from the window.
  if (windowless == nullptr || !IsVisible()) return 0;
  if (IsMouseMessage(message) && !IsMouseEnabled()) return 0;
  if (IsMouseMessage(message) || message == WM_SETCURSOR) {
    if (!m_site->IsCaptured() && !IsInHitArea(MessagePoint(message, lParam))) return 0;
  } else if (IsKeyMessage(message)) {
    if (!IsFocused()) return 0;
  } else if (message != WM_HELP && message != WM_CONTEXTMENU) {
    return 0;
  }
  LRESULT result = 0;
  // What the object does with the message (asking for the focus, say) may
  // reach a handler that deletes the control, which lets go of the object:
  // it is held for the length of its own call.
  windowless->AddRef();
  HRESULT hr = windowless->OnWindowMessage(message, wParam, lParam, &result);
  windowless->Release();
  // The window still sets the cursor, shows help and context menus.
  if (hr == S_OK) handled = message != WM_SETCURSOR && message != WM_HELP && message != WM_CONTEXTMENU;
  return result;
}

LRESULT CActiveXUI::TranslateKeyInObject(IUnknown* object, MSG* msg) const {
  if (msg == nullptr || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return S_FALSE;
  if (object == nullptr) return E_NOTIMPL;
  bool focusInHost = false;
  for (HWND window = ::GetFocus(); window != nullptr && !focusInHost; window = ::GetParent(window)) {
    focusInHost = m_hostWindow != nullptr && window == m_hostWindow;
  }
  if (!focusInHost) return S_FALSE;
  IOleInPlaceActiveObject* active = nullptr;
  if (FAILED(object->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&active))) ||
      active == nullptr) {
    return S_FALSE;
  }
  HRESULT hr = active->TranslateAccelerator(msg);
  active->Release();
  return hr;
}

}  // namespace Zorvik
