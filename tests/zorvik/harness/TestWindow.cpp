/*
 * Builds a popup window whose procedure is swapped, after creation, for one that offers each
 * message to a CWindowManagerUI before DefWindowProcW. Tests drive it on one thread: Send and
 * Mouse reach the procedure directly, Pump drains the queue and Paint forces WM_PAINT. Timers and
 * painted pixels are read back from the manager's own records.
 */
#include "TestWindow.h"

namespace ZorvikTest {

namespace {

const wchar_t kClassName[] = L"ZorvikTestWindow";

void RegisterTestClass() {
  // Set only when RegisterClassExW succeeds, so a failed registration is tried again for the next
  // window.
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  registered = ::RegisterClassExW(&windowClass) != 0;
}

}  // namespace

TestWindow::TestWindow(int width, int height, DWORD exStyle) {
  RegisterTestClass();
  ParkCursor();
  m_window = ::CreateWindowExW(exStyle, kClassName, L"zorvik test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
  // The manager exists and USERDATA is set before the procedure is swapped, so WindowProc finds
  // both on its first message; creation messages went to DefWindowProcW.
  m_manager.reset(new Zorvik::CWindowManagerUI);
  ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestWindow::WindowProc));
  m_manager->Init(m_window);
  ::ShowWindow(m_window, SW_SHOWNOACTIVATE);
  ::SetForegroundWindow(m_window);
  ::SetFocus(m_window);
}

TestWindow::~TestWindow() {
  // The manager goes first, so destruction messages reach DefWindowProcW alone; Pump then clears
  // what is left in the queue.
  m_manager.reset();
  if (m_window) ::DestroyWindow(m_window);
  Pump();
}

void TestWindow::DestroyManager() { m_manager.reset(); }

LRESULT CALLBACK TestWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TestWindow* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && self->m_manager) {
    LRESULT result = 0;
    if (self->m_manager->MessageHandler(message, wParam, lParam, result)) return result;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TestWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_window, message, wParam, lParam);
}

LRESULT TestWindow::Mouse(UINT message, int x, int y, WPARAM keys) {
  return Send(message, keys, MAKELPARAM(x, y));
}

void TestWindow::Paint() { ::UpdateWindow(m_window); }

void TestWindow::PaintAll() {
  ::InvalidateRect(m_window, nullptr, FALSE);
  ::UpdateWindow(m_window);
}

void TestWindow::Settle() {
  Pump();
  Paint();
}

void TestWindow::Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is discarded instead of stopping the loop.
    if (msg.message == WM_QUIT) continue;
    // The manager's TranslateMessage sees each message first; only those it declines are
    // translated and dispatched normally.
    if (!Zorvik::CWindowManagerUI::TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

const Zorvik::TTimerEntry* TestWindow::FindTimer(Zorvik::CControlUI* control, int timerId) {
  // With no manager the loop never runs and null comes back; killed entries are skipped.
  for (int i = 0; m_manager && i < m_manager->GetTimerCount(); ++i) {
    const Zorvik::TTimerEntry* entry = m_manager->GetTimerAt(i);
    if (entry->control == control && entry->controlTimerId == timerId && !entry->killed) return entry;
  }
  return nullptr;
}

bool TestWindow::FireTimer(Zorvik::CControlUI* control, int timerId) {
  const Zorvik::TTimerEntry* entry = FindTimer(control, timerId);
  if (entry == nullptr) return false;
  // The window-level timer id goes in wParam, as a real WM_TIMER carries it.
  Send(WM_TIMER, entry->windowTimerId);
  return true;
}

DWORD TestWindow::PaintedPixel(int x, int y) const {
  HBITMAP bitmap = m_manager ? m_manager->GetOffscreenBitmap() : nullptr;
  DIBSECTION section = {};
  // GetObjectW fills a whole DIBSECTION only for a DIB section, so any other bitmap gets the
  // marker.
  if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(section), &section) != sizeof(section)) return 0xDEADBEEF;
  const BITMAP& bits = section.dsBm;
  if (x < 0 || y < 0 || x >= bits.bmWidth || y >= bits.bmHeight) return 0xDEADBEEF;
  ::GdiFlush();
  const BYTE* row = static_cast<const BYTE*>(bits.bmBits) + y * bits.bmWidthBytes;
  return reinterpret_cast<const DWORD*>(row)[x];
}

void TestWindow::ParkCursor() { ::SetCursorPos(1270, 1015); }

void SetShiftDown(bool down) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  // GetKeyState reports a key as down when its high bit, 0x80, is set; both the generic and the
  // left Shift codes change.
  keys[VK_SHIFT] = down ? 0x80 : 0;
  keys[VK_LSHIFT] = down ? 0x80 : 0;
  ::SetKeyboardState(keys);
}

}  // namespace ZorvikTest
