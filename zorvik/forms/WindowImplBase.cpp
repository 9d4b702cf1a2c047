#include "forms/WindowImplBase.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/CLifeWatch.h"
#include "base/GlobalMessageDelegates.h"
#include "core/CControlUI.h"
#include "core/CControlWatch.h"
#include "forms/CDialogBuilder.h"

namespace Zorvik {

namespace {

// WS_CAPTION off: the form draws its own title bar.
const LONG kWithoutCaption = static_cast<LONG>(0xFF3FFFFF);

// Controls that keep a point of the caption band as client area.
const wchar_t* const kCaptionClientClasses[] = {L"ButtonUI", L"OptionUI", L"TextUI", L"SliderUI"};

MONITORINFO MonitorInfoOf(HMONITOR monitor) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(monitor, &info);
  return info;
}

RECT MonitorWorkAreaFromOrigin(HWND window) {
  MONITORINFO info = MonitorInfoOf(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  RECT work = info.rcWork;
  ::OffsetRect(&work, -info.rcMonitor.left, -info.rcMonitor.top);
  return work;
}

}  // namespace

WindowImplBase::~WindowImplBase() { m_manager.GetTrayIcon()->DeleteTrayIcon(); }

const TNotifyMap* WindowImplBase::GetThisMessageMap() {
  static const TNotifyMapEntry entries[] = {
      {L"click", L"", kNotifyRecord, static_cast<NotifyRecordHandler>(&WindowImplBase::OnClick), nullptr},
      {},
  };
  static const TNotifyMap map = {&CNotifyPump::GetThisMessageMap, entries};
  return &map;
}

const TNotifyMap* WindowImplBase::GetMessageMap() const { return GetThisMessageMap(); }

CWideString WindowImplBase::GetSkinFile() const { return m_skinFile; }
CWindowManagerUI* WindowImplBase::GetManager() { return &m_manager; }
void WindowImplBase::InitWindow() {}
int WindowImplBase::GetResourceType() const { return kSkinFiles; }
CWideString WindowImplBase::GetZipFileName() const { return CWideString(); }
CWideString WindowImplBase::GetResourceID() const { return CWideString(); }
CWideString WindowImplBase::GetSkinFolder() const { return CWideString(); }
UINT WindowImplBase::GetClassStyle() const { return CS_DBLCLKS; }
LONG WindowImplBase::GetStyle() const { return ::GetWindowLongW(m_window, GWL_STYLE) & kWithoutCaption; }

void WindowImplBase::Notify(TNotifyRecord& notify) { RouteNotify(notify); }

LRESULT WindowImplBase::FilterMessage(UINT message, WPARAM wParam, LPARAM, bool&) {
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return ResponseDefaultKeyEvent(wParam);
  return 0;
}

CControlUI* WindowImplBase::CreateControl(const wchar_t*) { return nullptr; }

bool WindowImplBase::ResponseDefaultKeyEvent(WPARAM key) { return key == VK_ESCAPE; }

void WindowImplBase::OnClick(TNotifyRecord& notify) {
  if (notify.sender == nullptr) return;
  CWideString name = notify.sender->GetName();
  if (name == L"closebtn") {
    Close(IDCLOSE);
  } else if (name == L"minbtn") {
    ::SendMessageW(m_window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (name == L"maxbtn") {
    ::SendMessageW(m_window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  } else if (name == L"restorebtn") {
    ::SendMessageW(m_window, WM_SYSCOMMAND, SC_RESTORE, 0);
  }
}

LRESULT WindowImplBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Each stage may end the window, and the object may delete itself with
  // the final message: nothing of it is read after that.
  CLifeWatch ended(m_finalMessageWatch);
  bool handled = true;
  LRESULT result = 0;
  switch (message) {
    case WM_CREATE: result = OnCreate(message, wParam, lParam, handled); break;
    case WM_DESTROY: result = OnDestroy(message, wParam, lParam, handled); break;
    case WM_SIZE: result = OnSize(message, wParam, lParam, handled); break;
    case WM_SETFOCUS: result = OnSetFocus(message, wParam, lParam, handled); break;
    case WM_KILLFOCUS: result = OnKillFocus(message, wParam, lParam, handled); break;
    case WM_CLOSE: result = OnClose(message, wParam, lParam, handled); break;
    case WM_GETMINMAXINFO: result = OnGetMinMaxInfo(message, wParam, lParam, handled); break;
    case WM_NCCALCSIZE: result = OnNcCalcSize(message, wParam, lParam, handled); break;
    case WM_NCHITTEST: result = OnNcHitTest(message, wParam, lParam, handled); break;
    case WM_NCPAINT: result = OnNcPaint(message, wParam, lParam, handled); break;
    case WM_NCACTIVATE: result = OnNcActivate(message, wParam, lParam, handled); break;
    case WM_KEYDOWN: result = OnKeyDown(message, wParam, lParam, handled); break;
    case WM_CHAR: result = OnChar(message, wParam, lParam, handled); break;
    case WM_SYSCOMMAND: result = OnSysCommand(message, wParam, lParam, handled); break;
    case WM_MOUSEMOVE: result = OnMouseMove(message, wParam, lParam, handled); break;
    case WM_LBUTTONDOWN: result = OnLButtonDown(message, wParam, lParam, handled); break;
    case WM_LBUTTONUP: result = OnLButtonUp(message, wParam, lParam, handled); break;
    case WM_MOUSEWHEEL: result = OnMouseWheel(message, wParam, lParam, handled); break;
    case WM_MOUSEHOVER: result = OnMouseHover(message, wParam, lParam, handled); break;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
      m_sizingByUser = message == WM_ENTERSIZEMOVE;
      handled = false;
      break;
    default: handled = false; break;
  }
  if (handled || ended.Gone()) return result;

  result = HandleOtherMessage(message, wParam, lParam, handled);
  if (handled || ended.Gone()) return result;

  if (m_manager.MessageHandler(message, wParam, lParam, result) || ended.Gone()) return result;
  return CWindowWnd::HandleMessage(message, wParam, lParam);
}

LRESULT WindowImplBase::HandleOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  CDelegateList& delegates = GetGlobalMessageDelegates();
  if (!delegates.HasDelegates()) {
    handled = false;
    return 0;
  }
  TEventRecord event = {};
  event.type = static_cast<int>(message);
  event.timestamp = ::GetTickCount();
  event.wParam = wParam;
  event.lParam = lParam;
  handled = !delegates.Invoke(&event);
  return handled ? 1 : 0;
}

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, bool& handled) {
  if (::IsIconic(m_window)) handled = false;
  return wParam == 0 ? 1 : 0;
}

// Maximised, the client area is the part of the window within the work
// area: the whole work area as a rule, and a window that "maxinfo" keeps
// smaller lays its form out within what it shows.
LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM lParam, bool&) {
  if (!::IsZoomed(m_window)) return 0;
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
  RECT& proposed = params->rgrc[0];
  RECT work = MonitorInfoOf(::MonitorFromRect(&proposed, MONITOR_DEFAULTTONEAREST)).rcWork;
  RECT within;
  if (::IntersectRect(&within, &proposed, &work)) proposed = within;
  return WVR_REDRAW;
}

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, bool&) { return 0; }

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, bool&) {
  return HitTestFrame(lParam, kCaptionClientClasses,
                      static_cast<int>(sizeof kCaptionClientClasses / sizeof kCaptionClientClasses[0]));
}

LRESULT WindowImplBase::HitTestFrame(LPARAM lParam, const wchar_t* const clientClasses[], int classCount) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ScreenToClient(m_window, &point);
  RECT client;
  ::GetClientRect(m_window, &client);

  if (!::IsZoomed(m_window)) {
    RECT box = m_manager.GetSizeBox();
    bool nearLeft = point.x < client.left + box.left;
    bool nearRight = point.x > client.right - box.right;
    if (point.y < client.top + box.top) return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
    if (point.y > client.bottom - box.bottom) return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (nearLeft) return HTLEFT;
    if (nearRight) return HTRIGHT;
  }

  // The caption's left and right are margins; its top and bottom are rows.
  RECT caption = m_manager.GetCaptionRect();
  if (point.x < client.left + caption.left || point.x >= client.right - caption.right) return HTCLIENT;
  if (point.y < caption.top || point.y >= caption.bottom) return HTCLIENT;
  CControlUI* control = m_manager.FindControlAt(point);
  if (control == nullptr) return HTCLIENT;
  for (int i = 0; i < classCount; ++i) {
    if (_wcsicmp(control->GetClass(), clientClasses[i]) == 0) return HTCLIENT;
  }
  return HTCAPTION;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool& handled) {
  RECT work = MonitorWorkAreaFromOrigin(m_window);
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  info->ptMaxPosition.x = work.left;
  info->ptMaxPosition.y = work.top;
  info->ptMaxTrackSize.x = work.right - work.left;
  info->ptMaxTrackSize.y = work.bottom - work.top;
  // Without a size of its own, a drag of the size box stops at the system's
  // minimum, or it could shrink the window to nothing, with no edge left to
  // grab it by. Code may still make the window as small as it likes.
  SIZE minimum = m_manager.GetMinInfo();
  SIZE least = {0, 0};
  if (m_sizingByUser) {
    least.cx = std::max<LONG>(info->ptMinTrackSize.x, ::GetSystemMetrics(SM_CXMINTRACK));
    least.cy = std::max<LONG>(info->ptMinTrackSize.y, ::GetSystemMetrics(SM_CYMINTRACK));
  }
  info->ptMinTrackSize.x = minimum.cx > 0 ? minimum.cx : least.cx;
  info->ptMinTrackSize.y = minimum.cy > 0 ? minimum.cy : least.cy;
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

// The window region follows the window's size with the form's round
// corners, and "maxbtn" and "restorebtn" the window's maximised state,
// however it changed (ShowWindow, created maximised, restored from the
// taskbar).
LRESULT WindowImplBase::OnSize(UINT, WPARAM wParam, LPARAM, bool& handled) {
  handled = false;
  if (::IsIconic(m_window)) return 0;
  RECT rect = GetWindowRect();
  ::OffsetRect(&rect, -rect.left, -rect.top);
  SIZE corner = m_manager.GetRoundCorner();
  HRGN region = ::CreateRoundRectRgn(0, 0, rect.right + 1, rect.bottom + 1, corner.cx, corner.cy);
  // The system owns a region it accepted (Wine deletes it there and then);
  // only a refused one is ours to delete.
  if (!::SetWindowRgn(m_window, region, TRUE)) ::DeleteObject(region);
  // A window created maximised is sized before its form is built: the
  // buttons follow once there is a form.
  if ((wParam != SIZE_MAXIMIZED && wParam != SIZE_RESTORED) || m_manager.GetRoot() == nullptr) return 0;
  HWND window = m_window;
  CControlWatch root(m_manager.GetRoot());
  FollowMaximised(wParam == SIZE_MAXIMIZED);
  // A handler of "killfocus" from a hidden button may have ended the form:
  // nothing of it is left to lay out.
  if (root.Gone() || !::IsWindow(window)) handled = true;
  return 0;
}

void WindowImplBase::FollowMaximised(bool maximised) {
  if (maximised == m_maximised) return;
  m_maximised = maximised;
  ShowCaptionButtons(maximised);
}

void WindowImplBase::ShowCaptionButtons(bool maximised) {
  CControlUI* maxButton = m_manager.FindControlByName(L"maxbtn");
  CControlUI* restoreButton = m_manager.FindControlByName(L"restorebtn");
  if (maxButton == nullptr || restoreButton == nullptr) return;
  // Hiding the focused button sends "killfocus", whose handler may remove
  // the other one, or the whole form.
  CControlWatch restore(restoreButton);
  maxButton->SetVisible(!maximised);
  if (CControlUI* button = restore.Get()) button->SetVisible(maximised);
}

LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&) {
  if ((wParam & 0xFFF0) == SC_CLOSE) {
    ::SendMessageW(m_window, WM_CLOSE, 0, 0);
    return 0;
  }
  HWND window = m_window;
  LRESULT result = CWindowWnd::HandleMessage(message, wParam, lParam);
  // What the size change sent (a hidden button's "killfocus") may have
  // ended the form, this object with it.
  if (!::IsWindow(window)) return result;
  // Minimised, a maximised window is maximised still underneath: its
  // buttons stay as they are.
  if (::IsIconic(window)) return result;
  FollowMaximised(::IsZoomed(window) != FALSE);
  return result;
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, bool&) {
  LONG style = (::GetWindowLongW(m_window, GWL_STYLE) & kWithoutCaption) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  ::SetWindowLongW(m_window, GWL_STYLE, style);
  RECT client;
  ::GetClientRect(m_window, &client);
  ::SetWindowPos(m_window, nullptr, client.left, client.top, client.right - client.left, client.bottom - client.top,
                 SWP_FRAMECHANGED);

  m_manager.Init(m_window);
  m_manager.AddPreMessageFilter(this);
  // The object may have had a window before, one that ended maximised: the
  // new form's buttons show what its markup gives them until this window
  // is maximised.
  m_maximised = false;

  if (CWindowManagerUI::GetResourcePath().IsEmpty()) {
    CWideString path = CWindowManagerUI::GetInstancePath();
    path.Append(GetSkinFolder());
    CWindowManagerUI::SetResourcePath(path.GetData());
  }

  switch (GetResourceType()) {
    case kSkinZipFile:
      CWindowManagerUI::SetResourceZip(GetZipFileName().GetData());
      break;
    case kSkinZipResource:
      if (!OpenZipResource()) return 0;
      break;
    default:
      break;
  }

  CWideString skinFile = GetSkinFile();
  CDialogBuilder builder;
  CControlUI* root = nullptr;
  if (GetResourceType() == kSkinXmlResource) {
    int id = _wtoi(skinFile.GetData());
    root = builder.Create(MAKEINTRESOURCEW(id), L"xml", this, &m_manager);
  } else {
    root = builder.Create(skinFile.GetData(), nullptr, this, &m_manager);
  }
  if (root == nullptr) {
    ::MessageBoxW(nullptr, L"加载资源文件失败", L"错误提示", MB_ICONERROR);
    ::ExitProcess(1);
  }

  m_manager.AttachRootControl(root);
  m_manager.AddNotifier(this);
  InitWindow();
  return 0;
}

bool WindowImplBase::OpenZipResource() {
  // Kept for the life of the process: the cached zip reads from it.
  static BYTE* s_zipResource = nullptr;
  HINSTANCE instance = CWindowManagerUI::GetResourceInstance();
  HRSRC found = ::FindResourceW(instance, GetResourceID().GetData(), L"ZIPRES");
  if (found == nullptr) return false;
  HGLOBAL loaded = ::LoadResource(instance, found);
  if (loaded == nullptr) return false;
  DWORD size = ::SizeofResource(instance, found);
  if (size == 0) {
    ::FreeResource(loaded);
    return false;
  }
  BYTE* copy = new BYTE[size];
  memcpy(copy, ::LockResource(loaded), size);
  ::FreeResource(loaded);
  // The archive moves to the new copy before the old one goes.
  CWindowManagerUI::SetResourceZipFromMemory(copy, size);
  delete[] s_zipResource;
  s_zipResource = copy;
  return true;
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

void WindowImplBase::OnFinalMessage(HWND) {
  m_manager.RemovePreMessageFilter(this);
  m_manager.RemoveNotifier(this);
  m_manager.ReapObjects(m_manager.GetRoot());
}

}  // namespace Zorvik
