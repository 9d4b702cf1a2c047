#pragma once

#include <windows.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <urlmon.h>

namespace Zorvik {

// The decisions of a web browser control, one overridable hook each: the
// browser's events (nothing happens by default) and the document host's
// questions (by default: no context menu, no browser UI, accelerators kept
// from the page, no drop target, no external object, URLs unchanged,
// downloads taken and dropped). A control makes one of these for itself;
// an application derives its own and installs it with
// CWebBrowserUI::SetWebBrowserEventHandler.
//
// Two switches shape GetHostInfo: the native look (off by default: the page
// shows as a dialog without 3D borders or the help menu, in the system
// theme) and scroll bars (on by default).
class CWebBrowserEventHandler {
 public:
  CWebBrowserEventHandler() = default;
  virtual ~CWebBrowserEventHandler() = default;
  CWebBrowserEventHandler(const CWebBrowserEventHandler&) = delete;
  CWebBrowserEventHandler& operator=(const CWebBrowserEventHandler&) = delete;

  // The browser's events (DWebBrowserEvents2), with their arguments.
  virtual void BeforeNavigate2(IDispatch* dispatch, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
                               VARIANT* postData, VARIANT* headers, VARIANT_BOOL* cancel);
  virtual void NavigateError(IDispatch* dispatch, VARIANT* url, VARIANT* frame, VARIANT* statusCode,
                             VARIANT_BOOL* cancel);
  virtual void NavigateComplete2(IDispatch* dispatch, VARIANT* url);
  virtual void CommandStateChange(long command, VARIANT_BOOL enable);
  virtual void NewWindow3(IDispatch** dispatch, VARIANT_BOOL* cancel, DWORD flags, BSTR urlContext, BSTR url);
  virtual void ProgressChange(long progress, long progressMax);

  void SetNativeLook(bool nativeLook) { m_nativeLook = nativeLook; }
  bool IsNativeLook() const { return m_nativeLook; }
  void SetScrollBars(bool scrollBars) { m_scrollBars = scrollBars; }
  bool HasScrollBars() const { return m_scrollBars; }

  // The document host's questions (IDocHostUIHandler); outputs the hook
  // does not fill are set to null.
  virtual HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object);
  virtual HRESULT GetHostInfo(DOCHOSTUIINFO* info);
  virtual HRESULT ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject, IOleCommandTarget* commandTarget,
                         IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document);
  virtual HRESULT HideUI();
  virtual HRESULT UpdateUI();
  virtual HRESULT EnableModeless(BOOL enable);
  virtual HRESULT OnDocWindowActivate(BOOL activate);
  virtual HRESULT OnFrameWindowActivate(BOOL activate);
  virtual HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow);
  virtual HRESULT TranslateAccelerator(LPMSG msg, const GUID* commandGroup, DWORD commandId);
  virtual HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved);
  virtual HRESULT GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement);
  virtual HRESULT GetExternal(IDispatch** external);
  virtual HRESULT TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated);
  virtual HRESULT FilterDataObject(IDataObject* data, IDataObject** replacement);

  // A download the browser offers to the host (IDownloadManager::Download).
  virtual HRESULT Download(IMoniker* moniker, IBindCtx* bindContext, DWORD bindVerb, LONG bindFlags,
                           BINDINFO* bindInfo, LPCOLESTR headers, LPCOLESTR redirect, UINT codePage);

 private:
  bool m_nativeLook = false;
  bool m_scrollBars = true;
};

}  // namespace Zorvik
