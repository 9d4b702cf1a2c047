#pragma once

#include <windows.h>

#include <memory>

#include "core/CWindowManagerUI.h"

namespace ZorvikTest {

// A bare WS_POPUP window for tests that need no window base: its procedure
// offers every message to its manager's MessageHandler and leaves the rest
// to DefWindowProcW. The window shows at the screen's top-left corner; the
// real cursor is parked far from it (see ParkCursor).
class TestWindow {
 public:
  explicit TestWindow(int width = 240, int height = 160, DWORD exStyle = 0);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return m_window; }
  Zorvik::CWindowManagerUI& manager() { return *m_manager; }
  // Ends the manager while the window lives on (its messages then go to
  // DefWindowProcW alone).
  void DestroyManager();

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // A mouse message at a client point.
  LRESULT Mouse(UINT message, int x, int y, WPARAM keys = 0);
  // Runs WM_PAINT now for whatever is invalid.
  void Paint();
  // Invalidates the whole client area and paints it.
  void PaintAll();
  // Handles what is queued and paints what the display asked for meanwhile
  // (a new window's first exposure comes late), so that later paints hold
  // only what the test invalidates.
  void Settle();
  // Handles every queued message the way MessageLoop does, without waiting.
  void Pump();

  // The live timer record of a control's own timer id, or null.
  const Zorvik::TTimerEntry* FindTimer(Zorvik::CControlUI* control, int timerId);
  // Delivers the window timer behind a control's timer, as the system would
  // when it expires; false when the control has no such live timer.
  bool FireTimer(Zorvik::CControlUI* control, int timerId);

  // The bitmap the manager painted (read after a paint), as 0xAARRGGBB.
  DWORD PaintedPixel(int x, int y) const;

  // Moves the real cursor out of every test window's way.
  static void ParkCursor();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_window = nullptr;
  std::unique_ptr<Zorvik::CWindowManagerUI> m_manager;
};

// Sets or clears Shift in this thread's keyboard state, as GetKeyState sees it.
void SetShiftDown(bool down);

}  // namespace ZorvikTest
