/*
 * Implements the IOleInPlaceFrame a hosted object asks its site for. It keeps its site alive
 * through a reference and reaches the owning control and its manager's window through it.
 * SetActiveObject holds the object's in-place active object until it is replaced or the frame
 * dies, and the menu, border and status calls are accepted without effect.
 */
#include "controls/CActiveXFrameWnd.h"

#include "controls/CActiveXCtrl.h"
#include "controls/CActiveXUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// The site's reference is dropped only in the destructor, so m_site stays valid for as long as the
// frame lives.
CActiveXFrameWnd::CActiveXFrameWnd(CActiveXCtrl* site) : m_site(site) { m_site->AddRef(); }

CActiveXFrameWnd::~CActiveXFrameWnd() {
  if (m_activeObject) m_activeObject->Release();
  m_site->Release();
}

STDMETHODIMP CActiveXFrameWnd::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IOleWindow && iid != IID_IOleInPlaceUIWindow && iid != IID_IOleInPlaceFrame) {
    return E_NOINTERFACE;
  }
  *out = static_cast<IOleInPlaceFrame*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CActiveXFrameWnd::AddRef() { return ::InterlockedIncrement(&m_refCount); }

STDMETHODIMP_(ULONG) CActiveXFrameWnd::Release() {
  LONG count = ::InterlockedDecrement(&m_refCount);
  if (count == 0) delete this;
  return count;
}

STDMETHODIMP CActiveXFrameWnd::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = nullptr;
  CActiveXUI* owner = m_site->GetOwner();
  if (owner == nullptr || owner->GetManager() == nullptr) return E_UNEXPECTED;
  *window = owner->GetManager()->GetWindowHandle();
  return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::ContextSensitiveHelp(BOOL) { return S_OK; }
STDMETHODIMP CActiveXFrameWnd::GetBorder(LPRECT) { return S_OK; }
// Refusing border space means an object never gets room for its own toolbars around the form.
STDMETHODIMP CActiveXFrameWnd::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP CActiveXFrameWnd::SetBorderSpace(LPCBORDERWIDTHS) { return S_OK; }

STDMETHODIMP CActiveXFrameWnd::SetActiveObject(IOleInPlaceActiveObject* activeObject, LPCOLESTR) {
  // AddRef comes before Release so that handing in the object already held does not free it; null
  // clears the slot.
  if (activeObject) activeObject->AddRef();
  if (m_activeObject) m_activeObject->Release();
  m_activeObject = activeObject;
  return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return S_OK; }
STDMETHODIMP CActiveXFrameWnd::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP CActiveXFrameWnd::RemoveMenus(HMENU) { return S_OK; }
STDMETHODIMP CActiveXFrameWnd::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP CActiveXFrameWnd::EnableModeless(BOOL) { return S_OK; }
STDMETHODIMP CActiveXFrameWnd::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

}  // namespace Zorvik
