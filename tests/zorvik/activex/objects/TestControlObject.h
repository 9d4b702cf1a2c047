/*
 * Declares the test control: one reference-counted object that implements nine OLE and ActiveX
 * interfaces at once, so a single QueryInterface hands out each of them and all of them share one
 * count, one site and one in-place state. The host gives it a client site or a site, drives
 * in-place activation through DoVerb and the in-place calls, and draws or hit-tests it through the
 * view object. The private helpers carry out activation and the calls the tests make on the site.
 * The automation, browser and connection-point helpers are owned through unique_ptr and are
 * destroyed with the object.
 */
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <ole2.h>

#include <memory>
#include <string>

#include "TestObjectKind.h"

namespace ZorvikTestObjects {

// These are only declared here. The unique_ptr members below can hold these incomplete types
// because the destructor is declared out of line, and its definition is where the types must be
// complete.
class TestAutomation;
class TestBrowser;
class TestConnectionPoint;

// One test object: an OLE control that activates in place (windowless or
// in a window of its own, by its kind), draws its colour, answers hit tests
// over the left half of its rectangle, fires events and logs the calls it
// receives. See TestObjectIds.h.
class TestControlObject final : public IOleObject,
                          public IOleControl,
                          public IOleInPlaceObjectWindowless,
                          public IOleInPlaceActiveObject,
                          public IViewObjectEx,
                          public IPersistStreamInit,
                          public IObjectWithSite,
                          public IConnectionPointContainer,
                          public IRunnableObject {
 public:
  // Keeps a reference to kind, not a copy, so the kind object must outlive every control made from
  // it.
  explicit TestControlObject(const TTestObjectKind& kind);

  const std::wstring& Name() const { return m_name; }
  // The document a navigation made (browsers only); null before.
  IDispatch* Document() const { return m_document; }
  void Navigated(const std::wstring& url);
  // The object's test methods (Fire, Download), reached through IDispatch.
  HRESULT InvokeTestMethod(DISPID dispid, DISPPARAMS* params, VARIANT* result);

  // IUnknown
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  // One QueryInterface, AddRef and Release override serves all nine bases, since each of them
  // derives from IUnknown with the same signatures.
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  // IOleObject
  STDMETHOD(SetClientSite)(IOleClientSite* site) override;
  STDMETHOD(GetClientSite)(IOleClientSite** site) override;
  STDMETHOD(SetHostNames)(LPCOLESTR container, LPCOLESTR object) override;
  STDMETHOD(Close)(DWORD saveOption) override;
  STDMETHOD(SetMoniker)(DWORD which, IMoniker* moniker) override;
  STDMETHOD(GetMoniker)(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHOD(InitFromData)(IDataObject* data, BOOL creation, DWORD reserved) override;
  STDMETHOD(GetClipboardData)(DWORD reserved, IDataObject** data) override;
  STDMETHOD(DoVerb)(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent, LPCRECT rect) override;
  STDMETHOD(EnumVerbs)(IEnumOLEVERB** verbs) override;
  STDMETHOD(Update)() override;
  STDMETHOD(IsUpToDate)() override;
  STDMETHOD(GetUserClassID)(CLSID* clsid) override;
  STDMETHOD(GetUserType)(DWORD form, LPOLESTR* type) override;
  STDMETHOD(SetExtent)(DWORD aspect, SIZEL* size) override;
  // Overloads the IViewObjectEx GetExtent further down: IOleObject and IViewObjectEx each declare
  // a GetExtent with a different parameter list, and both are overridden here side by side.
  STDMETHOD(GetExtent)(DWORD aspect, SIZEL* size) override;
  STDMETHOD(Advise)(IAdviseSink* sink, DWORD* connection) override;
  STDMETHOD(Unadvise)(DWORD connection) override;
  STDMETHOD(EnumAdvise)(IEnumSTATDATA** advise) override;
  STDMETHOD(GetMiscStatus)(DWORD aspect, DWORD* status) override;
  STDMETHOD(SetColorScheme)(LOGPALETTE* palette) override;

  // IOleControl
  STDMETHOD(GetControlInfo)(CONTROLINFO* info) override;
  STDMETHOD(OnMnemonic)(MSG* msg) override;
  STDMETHOD(OnAmbientPropertyChange)(DISPID dispid) override;
  STDMETHOD(FreezeEvents)(BOOL freeze) override;

  // IOleWindow
  STDMETHOD(GetWindow)(HWND* window) override;
  // This and GetWindow come from IOleWindow, which IOleInPlaceObjectWindowless and
  // IOleInPlaceActiveObject each inherit, so one override answers through either interface.
  STDMETHOD(ContextSensitiveHelp)(BOOL enterMode) override;

  // IOleInPlaceObject(Windowless)
  STDMETHOD(InPlaceDeactivate)() override;
  STDMETHOD(UIDeactivate)() override;
  STDMETHOD(SetObjectRects)(LPCRECT position, LPCRECT clip) override;
  STDMETHOD(ReactivateAndUndo)() override;
  // In windowless activation the container routes window messages here, because the object has no
  // window to receive them; result carries the message's return value.
  STDMETHOD(OnWindowMessage)(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  STDMETHOD(GetDropTarget)(IDropTarget** target) override;

  // IOleInPlaceActiveObject
  STDMETHOD(TranslateAccelerator)(LPMSG msg) override;
  STDMETHOD(OnFrameWindowActivate)(BOOL activate) override;
  STDMETHOD(OnDocWindowActivate)(BOOL activate) override;
  STDMETHOD(ResizeBorder)(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
  STDMETHOD(EnableModeless)(BOOL enable) override;

  // IViewObjectEx
  STDMETHOD(Draw)(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDC, HDC hdc,
                  LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR),
                  ULONG_PTR contArgument) override;
  STDMETHOD(GetColorSet)(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDC,
                         LOGPALETTE** colors) override;
  STDMETHOD(Freeze)(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
  STDMETHOD(Unfreeze)(DWORD freeze) override;
  STDMETHOD(SetAdvise)(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
  STDMETHOD(GetAdvise)(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
  STDMETHOD(GetExtent)(DWORD aspect, LONG index, DVTARGETDEVICE* device, LPSIZEL size) override;
  STDMETHOD(GetRect)(DWORD aspect, LPRECTL rect) override;
  STDMETHOD(GetViewStatus)(DWORD* status) override;
  STDMETHOD(QueryHitPoint)(DWORD aspect, LPCRECT bounds, POINT point, LONG closeHint, DWORD* hit) override;
  STDMETHOD(QueryHitRect)(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG closeHint, DWORD* hit) override;
  STDMETHOD(GetNaturalExtent)(DWORD aspect, LONG index, DVTARGETDEVICE* device, HDC targetDC,
                              DVEXTENTINFO* info, LPSIZEL size) override;

  // IPersistStreamInit
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(LPSTREAM stream) override;
  STDMETHOD(Save)(LPSTREAM stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;
  STDMETHOD(InitNew)() override;

  // IObjectWithSite
  STDMETHOD(SetSite)(IUnknown* site) override;
  STDMETHOD(GetSite)(REFIID iid, void** out) override;

  // IConnectionPointContainer
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** points) override;
  STDMETHOD(FindConnectionPoint)(REFIID iid, IConnectionPoint** point) override;

  // IRunnableObject: a lock keeps the object alive, as a strong external
  // lock does.
  STDMETHOD(GetRunningClass)(LPCLSID clsid) override;
  STDMETHOD(Run)(LPBINDCTX context) override;
  STDMETHOD_(BOOL, IsRunning)() override;
  STDMETHOD(LockRunning)(BOOL lock, BOOL lastUnlockCloses) override;
  STDMETHOD(SetContainedObject)(BOOL contained) override;

 private:
  // Private, so the object can be deleted only from its own members such as Release, never by an
  // outside delete or as a local variable.
  ~TestControlObject();

  // values defaults to empty, for calls that log only their name.
  void Log(const std::wstring& call, const std::wstring& values = std::wstring()) const;
  HRESULT ActivateInPlace(bool uiActivate);
  void DeactivateInPlace();
  HRESULT AskForDownload();
  // Asks the client site to show the object; logs how often it drew.
  HRESULT AskToBeShown();
  // Asks the in-place site for a DC to draw into.
  HRESULT AskForDC();

  // Starts at one, so the creator holds the first reference from construction on.
  LONG m_refCount = 1;
  const TTestObjectKind& m_kind;
  std::wstring m_name;
  IOleClientSite* m_clientSite = nullptr;
  IUnknown* m_site = nullptr;  // from IObjectWithSite
  IOleInPlaceSite* m_inPlaceSite = nullptr;
  HWND m_window = nullptr;
  RECT m_position = {0, 0, 0, 0};
  bool m_inPlaceActive = false;
  bool m_uiActive = false;
  bool m_windowlessActive = false;
  std::unique_ptr<TestAutomation> m_automation;
  std::unique_ptr<TestBrowser> m_browser;
  std::unique_ptr<TestConnectionPoint> m_connectionPoint;
  // A raw COM pointer whose reference is handled by hand, unlike the unique_ptr helpers above.
  IDispatch* m_document = nullptr;
  int m_draws = 0;
  int m_runningLocks = 0;
  bool m_focusOnClick = false;
};

}  // namespace ZorvikTestObjects
