#pragma once

#include <windows.h>
#include <docobj.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <servprov.h>
#include <urlmon.h>

#include "controls/CActiveXUI.h"
#include "core/ITranslateAccelerator.h"

namespace Zorvik {

class CDownloadManagerService;
class CEventSinkRelay;
class CWebBrowserEventHandler;

// The platform's WebBrowser object hosted as a control ("WebBrowser"). It
// navigates to its home page when asked ("homepage", "autonavi"), hears
// the browser's events, is the UI handler of each document the browser
// completes (so the host decides about context menus, host flags and
// accelerators), answers script errors so that no error dialog shows, and
// offers the browser a download-manager service through its site. Each
// event and decision goes to a CWebBrowserEventHandler; the control makes
// a default one.
//
// The COM parts belong to the control: their reference count never
// deletes it. Before it goes, the control unadvises, takes its UI handler
// back from the document and cuts the download service off, so nothing the
// browser keeps points into it. The browser is advised a relay
// (CEventSinkRelay) that passes its events on, so that a browser holding
// the sink after a handler closed the form touches nothing of the control.
//
// Threads: the UI thread.
class CWebBrowserUI : public CActiveXUI,
                      public IDocHostUIHandler,
                      public IServiceProvider,
                      public IOleCommandTarget,
                      public IDispatch,
                      public ITranslateAccelerator {
 public:
  CWebBrowserUI();
  ~CWebBrowserUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  bool DoCreateControl() override;
  // Marks the control not created and disconnects it from the browser,
  // which it keeps until it is created again or destroyed.
  void ReleaseControl() override;
  // A download the browser offers, for the handler to take.
  virtual HRESULT Download(IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb, LONG bindFlags,
                           BINDINFO* bindInfo, LPCOLESTR headers, LPCOLESTR redirect, UINT codePage);

  void Navigate(const wchar_t* url);
  void NavigateHomePage();
  void SetHomePage(const wchar_t* url) { m_homePage.Assign(url); }
  const CWideString& GetHomePage() const { return m_homePage; }
  void SetAutoNavigation(bool autoNavigate) { m_autoNavigate = autoNavigate; }
  bool IsAutoNavigation() const { return m_autoNavigate; }
  IWebBrowser2* GetWebBrowser2() const { return m_browser; }

  // The handler is the application's and must outlive its use here; null
  // leaves every decision to the fixed answers of the UI handler.
  void SetWebBrowserEventHandler(CWebBrowserEventHandler* handler) { m_handler = handler; }
  CWebBrowserEventHandler* GetWebBrowserEventHandler() const { return m_handler; }

  // IUnknown
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  // IDispatch: DWebBrowserEvents2
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

  // IDocHostUIHandler
  STDMETHOD(ShowContextMenu)(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object) override;
  STDMETHOD(GetHostInfo)(DOCHOSTUIINFO* info) override;
  STDMETHOD(ShowUI)(DWORD id, IOleInPlaceActiveObject* activeObject, IOleCommandTarget* commandTarget,
                    IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) override;
  STDMETHOD(HideUI)() override;
  STDMETHOD(UpdateUI)() override;
  STDMETHOD(EnableModeless)(BOOL enable) override;
  STDMETHOD(OnDocWindowActivate)(BOOL activate) override;
  STDMETHOD(OnFrameWindowActivate)(BOOL activate) override;
  STDMETHOD(ResizeBorder)(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
  STDMETHOD(TranslateAccelerator)(LPMSG msg, const GUID* commandGroup, DWORD commandId) override;
  STDMETHOD(GetOptionKeyPath)(LPOLESTR* key, DWORD reserved) override;
  STDMETHOD(GetDropTarget)(IDropTarget* dropTarget, IDropTarget** replacement) override;
  STDMETHOD(GetExternal)(IDispatch** external) override;
  STDMETHOD(TranslateUrl)(DWORD translate, LPWSTR url, LPWSTR* translated) override;
  STDMETHOD(FilterDataObject)(IDataObject* data, IDataObject** replacement) override;

  // IServiceProvider: only the download manager.
  STDMETHOD(QueryService)(REFGUID service, REFIID iid, void** out) override;

  // IOleCommandTarget: script errors are answered so that scripts run on.
  STDMETHOD(QueryStatus)(const GUID* group, ULONG count, OLECMD commands[], OLECMDTEXT* text) override;
  STDMETHOD(Exec)(const GUID* group, DWORD commandId, DWORD options, VARIANT* in, VARIANT* out) override;

  // ITranslateAccelerator, registered with the manager while created: keys
  // go to the browser while the focus is inside its window.
  LRESULT TranslateAccelerator(MSG* msg) override;

 private:
  HRESULT RegisterEventHandler(bool advise);
  // Makes this control the UI handler of the browser's document; a
  // browser without a document is left alone.
  void HandOverUIHandler();
  void TakeBackUIHandler();
  void ReleaseBrowser();

  IWebBrowser2* m_browser = nullptr;
  DWORD m_cookie = 0;
  CWideString m_homePage;
  bool m_autoNavigate = false;
  CWebBrowserEventHandler* m_handler = nullptr;
  CWebBrowserEventHandler* m_defaultHandler = nullptr;  // owned
  LONG m_refCount = 0;
  // The manager this control's key translation is registered with.
  CWindowManagerUI* m_acceleratorManager = nullptr;
  ICustomDoc* m_handledDocument = nullptr;
  CDownloadManagerService* m_downloadService = nullptr;
  CEventSinkRelay* m_sink = nullptr;  // what the browser is advised
};

}  // namespace Zorvik
