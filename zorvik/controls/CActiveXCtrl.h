#pragma once

#include <windows.h>
#include <ocidl.h>
#include <ole2.h>
#include <servprov.h>

namespace Zorvik {

class CActiveXUI;
class CActiveXWnd;

// The site of one hosted object: its client site, in-place site (with the
// windowless extensions), control site, object-with-site, container and
// service provider. It
// is reference counted (the owning control holds the first reference) and
// may outlive its control while the object still holds it; from the moment
// the control lets go (Detach) every call that needs the control fails with
// E_UNEXPECTED.
//
// Threads: the UI thread.
class CActiveXCtrl final : public IOleClientSite,
                     public IOleInPlaceSiteWindowless,
                     public IOleControlSite,
                     public IObjectWithSite,
                     public IOleContainer,
                     public IServiceProvider {
 public:
  explicit CActiveXCtrl(CActiveXUI* owner);
  CActiveXCtrl(const CActiveXCtrl&) = delete;
  CActiveXCtrl& operator=(const CActiveXCtrl&) = delete;

  // The control lets go: the host window is destroyed and the references
  // the site holds on the object are dropped.
  void Detach();
  CActiveXUI* GetOwner() const { return m_owner; }
  // Takes the object's best view interface (IViewObjectEx, else
  // IViewObject2, else IViewObject).
  void TakeViewObject(IOleObject* object);
  bool IsWindowless() const { return m_windowless; }
  bool IsInPlaceActive() const { return m_inPlaceActive; }
  bool IsCaptured() const { return m_captured; }
  bool IsUIActive() const { return m_uiActive; }
  void SetFocused(bool focused) { m_focused = focused; }
  IViewObject* GetViewObject() const { return m_viewObject; }
  // The view object's IViewObjectEx, held apart: only objects that have it
  // can answer hit tests.
  IViewObjectEx* GetViewObjectEx() const { return m_viewObjectEx; }
  // The windowless in-place object, or null while the object is not
  // in-place active without a window.
  IOleInPlaceObjectWindowless* GetWindowlessObject() const;
  IOleInPlaceObject* GetInPlaceObject() const { return m_inPlaceObject; }
  // Draws the view object over a rectangle; false without a view object.
  bool DrawView(HDC hdc, const RECT& bounds) const;
  // The host window object is gone (its window was destroyed).
  void OnHostWindowGone(CActiveXWnd* window);

  // IUnknown
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  // IObjectWithSite
  STDMETHOD(SetSite)(IUnknown* site) override;
  STDMETHOD(GetSite)(REFIID iid, void** out) override;

  // IOleClientSite
  STDMETHOD(SaveObject)() override;
  STDMETHOD(GetMoniker)(DWORD assign, DWORD whichMoniker, IMoniker** moniker) override;
  STDMETHOD(GetContainer)(IOleContainer** container) override;
  STDMETHOD(ShowObject)() override;
  STDMETHOD(OnShowWindow)(BOOL show) override;
  STDMETHOD(RequestNewObjectLayout)() override;

  // IOleInPlaceSiteWindowless
  STDMETHOD(CanWindowlessActivate)() override;
  STDMETHOD(GetCapture)() override;
  STDMETHOD(SetCapture)(BOOL capture) override;
  STDMETHOD(GetFocus)() override;
  STDMETHOD(SetFocus)(BOOL focus) override;
  STDMETHOD(GetDC)(LPCRECT rect, DWORD flags, HDC* dc) override;
  STDMETHOD(ReleaseDC)(HDC dc) override;
  STDMETHOD(InvalidateRect)(LPCRECT rect, BOOL erase) override;
  STDMETHOD(InvalidateRgn)(HRGN region, BOOL erase) override;
  STDMETHOD(ScrollRect)(INT dx, INT dy, LPCRECT scroll, LPCRECT clip) override;
  STDMETHOD(AdjustRect)(LPRECT rect) override;
  STDMETHOD(OnDefWindowMessage)(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // IOleInPlaceSiteEx
  STDMETHOD(OnInPlaceActivateEx)(BOOL* noRedraw, DWORD flags) override;
  STDMETHOD(OnInPlaceDeactivateEx)(BOOL noRedraw) override;
  STDMETHOD(RequestUIActivate)() override;

  // IOleInPlaceSite
  STDMETHOD(CanInPlaceActivate)() override;
  STDMETHOD(OnInPlaceActivate)() override;
  STDMETHOD(OnUIActivate)() override;
  STDMETHOD(GetWindowContext)(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                              LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) override;
  STDMETHOD(Scroll)(SIZE extent) override;
  STDMETHOD(OnUIDeactivate)(BOOL undoable) override;
  STDMETHOD(OnInPlaceDeactivate)() override;
  STDMETHOD(DiscardUndoState)() override;
  STDMETHOD(DeactivateAndUndo)() override;
  STDMETHOD(OnPosRectChange)(LPCRECT position) override;

  // IOleWindow
  STDMETHOD(GetWindow)(HWND* window) override;
  STDMETHOD(ContextSensitiveHelp)(BOOL enterMode) override;

  // IOleControlSite
  STDMETHOD(OnControlInfoChanged)() override;
  STDMETHOD(LockInPlaceActive)(BOOL lock) override;
  STDMETHOD(GetExtendedControl)(IDispatch** dispatch) override;
  STDMETHOD(TransformCoords)(POINTL* himetric, POINTF* container, DWORD flags) override;
  STDMETHOD(TranslateAccelerator)(MSG* msg, DWORD modifiers) override;
  STDMETHOD(OnFocus)(BOOL gotFocus) override;
  STDMETHOD(ShowPropertyFrame)() override;

  // IOleContainer
  STDMETHOD(EnumObjects)(DWORD flags, IEnumUnknown** enumerator) override;
  STDMETHOD(LockContainer)(BOOL lock) override;

  // IParseDisplayName
  STDMETHOD(ParseDisplayName)(IBindCtx* context, LPOLESTR displayName, ULONG* eaten, IMoniker** moniker) override;

  // IServiceProvider: services come from the owning control when it offers
  // them (its GetInterface answers "ServiceProvider"), as the web browser
  // offers its download manager.
  STDMETHOD(QueryService)(REFGUID service, REFIID iid, void** out) override;

 private:
  ~CActiveXCtrl();

  // Makes the native child window for a windowed object; E_FAIL when it
  // cannot be made.
  HRESULT CreateHostWindow();
  void DestroyHostWindow();
  void ReleaseInPlaceObject();
  void ReleaseViewObject();
  // The object is kept running while it is in place: locked once when it
  // activates, unlocked when it deactivates or the control lets go.
  void LockRunning(IOleObject* object);
  void UnlockRunning();
  // The owner's rectangle, moved to (0, 0) for a windowed object, whose
  // window is placed over the control.
  RECT ObjectRect() const;
  HWND HostWindow() const;

  LONG m_refCount = 1;
  CActiveXUI* m_owner;
  CActiveXWnd* m_window = nullptr;
  IUnknown* m_site = nullptr;
  IViewObject* m_viewObject = nullptr;
  IViewObjectEx* m_viewObjectEx = nullptr;
  IOleInPlaceObject* m_inPlaceObject = nullptr;
  IOleObject* m_runningObject = nullptr;  // locked running, held with a reference
  HACCEL m_accelerators = nullptr;
  bool m_locked = false;
  bool m_focused = false;
  bool m_captured = false;
  bool m_uiActive = false;
  bool m_inPlaceActive = false;
  bool m_windowless = true;
};

}  // namespace Zorvik
