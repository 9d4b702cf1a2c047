/*
 * Gives each hook of the handler a default body: the browser events do nothing, and the
 * document-host questions get fixed answers. Each pointer output is set to null before S_OK is
 * returned, so a caller never reads a value that was never written. GetHostInfo is the only hook
 * that reads the two switches, and it adds flag bits to whatever the caller already put in
 * dwFlags.
 */
#include "controls/CWebBrowserEventHandler.h"

namespace Zorvik {

namespace {

// Dialog look without borders or the help menu, in the system theme.
const DWORD kNonNativeLookFlags = DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_DISABLE_HELP_MENU | DOCHOSTUIFLAG_NO3DBORDER |
                                  DOCHOSTUIFLAG_THEME | DOCHOSTUIFLAG_NO3DOUTERBORDER;

// A null output pointer is skipped, so a caller that passes none gets no write.
template <class T>
void ClearOutput(T** output) {
  if (output) *output = nullptr;
}

}  // namespace

void CWebBrowserEventHandler::BeforeNavigate2(IDispatch*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                              VARIANT_BOOL*) {}
void CWebBrowserEventHandler::NavigateError(IDispatch*, VARIANT*, VARIANT*, VARIANT*, VARIANT_BOOL*) {}
void CWebBrowserEventHandler::NavigateComplete2(IDispatch*, VARIANT*) {}
void CWebBrowserEventHandler::CommandStateChange(long, VARIANT_BOOL) {}
void CWebBrowserEventHandler::NewWindow3(IDispatch**, VARIANT_BOOL*, DWORD, BSTR, BSTR) {}
void CWebBrowserEventHandler::ProgressChange(long, long) {}

// S_OK tells the document host that the menu was handled, so the browser shows no context menu of
// its own.
HRESULT CWebBrowserEventHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_OK; }

HRESULT CWebBrowserEventHandler::GetHostInfo(DOCHOSTUIINFO* info) {
  // A null info still returns S_OK, with nothing written.
  if (info == nullptr) return S_OK;
  info->cbSize = sizeof(DOCHOSTUIINFO);
  info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  // The bits are OR-ed into dwFlags, not assigned, so flags the caller set beforehand stay; with
  // both switches at their defaults, only the dialog-look bits are added.
  if (!m_nativeLook) info->dwFlags |= kNonNativeLookFlags;
  if (!m_scrollBars) info->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
  return S_OK;
}

HRESULT CWebBrowserEventHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                        IOleInPlaceUIWindow*) {
  return S_FALSE;
}

HRESULT CWebBrowserEventHandler::HideUI() { return S_OK; }
HRESULT CWebBrowserEventHandler::UpdateUI() { return S_OK; }
HRESULT CWebBrowserEventHandler::EnableModeless(BOOL) { return S_OK; }
HRESULT CWebBrowserEventHandler::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT CWebBrowserEventHandler::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT CWebBrowserEventHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
// S_OK reports the key as handled by the host, so the browser does not act on it as an
// accelerator.
HRESULT CWebBrowserEventHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_OK; }

HRESULT CWebBrowserEventHandler::GetOptionKeyPath(LPOLESTR* key, DWORD) {
  ClearOutput(key);
  return S_OK;
}

HRESULT CWebBrowserEventHandler::GetDropTarget(IDropTarget*, IDropTarget** replacement) {
  ClearOutput(replacement);
  return S_OK;
}

HRESULT CWebBrowserEventHandler::GetExternal(IDispatch** external) {
  ClearOutput(external);
  return S_OK;
}

HRESULT CWebBrowserEventHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
  ClearOutput(translated);
  return S_OK;
}

HRESULT CWebBrowserEventHandler::FilterDataObject(IDataObject*, IDataObject** replacement) {
  ClearOutput(replacement);
  return S_OK;
}

// S_OK without binding anything: the browser takes the download as handled, and this hook fetches
// nothing.
HRESULT CWebBrowserEventHandler::Download(IMoniker*, IBindCtx*, DWORD, LONG, BINDINFO*, LPCOLESTR, LPCOLESTR, UINT) {
  return S_OK;
}

}  // namespace Zorvik
