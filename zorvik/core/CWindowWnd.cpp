/*
 * Ties one native window to one object, so that each message the window receives reaches that
 * object's HandleMessage. Create registers the class, either a plain class run by WindowProc or a
 * superclass of a system class run by ControlProc. It then passes the object as the creation
 * parameter. Each procedure binds the object at WM_NCCREATE, looks it up again for every later
 * message, and unbinds it at WM_NCDESTROY through FinishFinalMessage. The remaining methods are
 * thin wrappers over the window handle for showing, closing, centring, moving and sending
 * messages.
 */
#include "core/CWindowWnd.h"

#include "core/CWindowManagerUI.h"

namespace Zorvik {

namespace {

const wchar_t kObjectProperty[] = L"WndX";

}  // namespace

const wchar_t* CWindowWnd::GetSuperClassName() const { return nullptr; }

UINT CWindowWnd::GetClassStyle() const { return 0; }

LRESULT CWindowWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Classes that do not override this pass every message to m_savedProc. That is DefWindowProcW
  // for a plain class and the system class's own procedure after RegisterSuperclass.
  return ::CallWindowProcW(m_savedProc, m_window, message, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND) {}

HWND CWindowWnd::Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, const RECT& rect) {
  return Create(parent, name, style, exStyle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

HWND CWindowWnd::Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy) {
  // Registration runs on every Create, and a class that already exists counts as success, so later
  // windows of the same class still get created. For superclasses this also re-reads the system
  // procedure into this object's m_savedProc each time.
  bool registered = GetSuperClassName() != nullptr ? RegisterSuperclass() : RegisterWindowClass();
  if (!registered) return nullptr;
  // Passing this as the creation parameter is what lets WindowProc or ControlProc bind the object
  // at WM_NCCREATE. m_window is already set there, before CreateWindowExW returns.
  m_window = ::CreateWindowExW(exStyle, GetWindowClassName(), name, style, x, y, cx, cy, parent, nullptr,
                               CWindowManagerUI::GetInstance(), this);
  return m_window;
}

bool CWindowWnd::RegisterWindowClass() {
  WNDCLASSW wc = {};
  wc.style = GetClassStyle();
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = CWindowManagerUI::GetInstance();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = GetWindowClassName();
  return ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The new class keeps the system class's look and behaviour; its procedure
// becomes the object's saved procedure, which HandleMessage falls back on.
bool CWindowWnd::RegisterSuperclass() {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  // The system class is looked up first with a null instance, then among this module's own
  // registered classes.
  if (!::GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
      !::GetClassInfoExW(CWindowManagerUI::GetInstance(), GetSuperClassName(), &wc)) {
    return false;
  }
  m_savedProc = wc.lpfnWndProc;
  wc.lpfnWndProc = ControlProc;
  wc.hInstance = CWindowManagerUI::GetInstance();
  wc.lpszClassName = GetWindowClassName();
  return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LRESULT CWindowWnd::FinishFinalMessage(HWND window, LRESULT result) {
  if (m_subclassed) Unsubclass();
  m_window = nullptr;
  if (m_finalMessageWatch) {
    *m_finalMessageWatch = true;
    // A kept object starts afresh with its next window.
    m_finalMessageWatch = nullptr;
  }
  // This comes last because OnFinalMessage may delete the object: the handle is dropped and the
  // watch marked beforehand, and only the local result is used afterwards.
  OnFinalMessage(window);
  return result;
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWindowWnd* self = nullptr;
  // Only WM_NCCREATE carries the object. Messages sent before it find no stored pointer and fall
  // through to DefWindowProcW below.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<CWindowWnd*>(create->lpCreateParams);
    self->m_window = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY && self != nullptr) {
      // WM_NCDESTROY goes to the saved procedure rather than HandleMessage. The pointer is cleared
      // before the object is told, so any later message to this handle finds no object.
      LRESULT result = ::CallWindowProcW(self->m_savedProc, window, message, wParam, lParam);
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return self->FinishFinalMessage(window, result);
    }
  }
  if (self != nullptr) return self->HandleMessage(message, wParam, lParam);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWindowWnd* self = nullptr;
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<CWindowWnd*>(create->lpCreateParams);
    self->m_window = window;
    ::SetPropW(window, kObjectProperty, self);
  } else {
    // Same binding and unbinding as WindowProc, but kept in the window property instead of the
    // user data.
    self = static_cast<CWindowWnd*>(::GetPropW(window, kObjectProperty));
    if (message == WM_NCDESTROY && self != nullptr) {
      LRESULT result = ::CallWindowProcW(self->m_savedProc, window, message, wParam, lParam);
      ::SetPropW(window, kObjectProperty, nullptr);
      return self->FinishFinalMessage(window, result);
    }
  }
  if (self != nullptr) return self->HandleMessage(message, wParam, lParam);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void CWindowWnd::ShowWindow() {
  if (!::IsWindow(m_window)) return;
  // First: what the window sends on showing (a restore hides a focused
  // caption button) may end the form, this object with it.
  m_shown = true;
  ::ShowWindow(m_window, SW_SHOWNORMAL);
}

void CWindowWnd::Close(UINT code) {
  if (::IsWindow(m_window)) ::PostMessageW(m_window, WM_CLOSE, code, 0);
}

void CWindowWnd::CenterWindow() {
  RECT area;
  HWND owner = ::GetWindow(m_window, GW_OWNER);
  if (owner != nullptr) {
    ::GetWindowRect(owner, &area);
  } else {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(m_window, MONITOR_DEFAULTTONEAREST), &info);
    area = info.rcWork;
  }
  int width = GetWidth();
  int height = GetHeight();
  // For example, with a work area from 0 to 1920 and a width of 800, x = 960 - 400 = 560. With a
  // width of 2000, x = -40 and is then clamped to 0.
  int x = (area.left + area.right) / 2 - width / 2;
  int y = (area.top + area.bottom) / 2 - height / 2;
  // The left or top edge is tested first. A window larger than the area therefore lines up with
  // that edge and overhangs on the other side.
  if (x < area.left) {
    x = area.left;
  } else if (x + width > area.right) {
    x = area.right - width;
  }
  if (y < area.top) {
    y = area.top;
  } else if (y + height > area.bottom) {
    y = area.bottom - height;
  }
  MoveTo(x, y);
  ShowWindow();
}

RECT CWindowWnd::GetWindowRect() const {
  RECT rect = {0, 0, 0, 0};
  ::GetWindowRect(m_window, &rect);
  return rect;
}

int CWindowWnd::GetWidth() const {
  RECT rect = GetWindowRect();
  return rect.right - rect.left;
}

int CWindowWnd::GetHeight() const {
  RECT rect = GetWindowRect();
  return rect.bottom - rect.top;
}

void CWindowWnd::MoveTo(int x, int y) {
  ::SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT message, WPARAM wParam) { return ::SendMessageW(m_window, message, wParam, 0); }

BOOL CWindowWnd::PostMessage(UINT message, WPARAM wParam) { return ::PostMessageW(m_window, message, wParam, 0); }

void CWindowWnd::Unsubclass() {
  // Does nothing on a destroyed handle or a window that was never subclassed, so calling it twice
  // is harmless.
  if (!::IsWindow(m_window) || !m_subclassed) return;
  ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_savedProc));
  // Back to the default, so that HandleMessage stops forwarding to the procedure that was just put
  // back.
  m_savedProc = ::DefWindowProcW;
  m_subclassed = false;
}

}  // namespace Zorvik
