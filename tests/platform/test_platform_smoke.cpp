#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(Platform, BuiltForTheExpectedArchitecture) {
  EXPECT_EQ(sizeof(void*), static_cast<size_t>(EXPECTED_POINTER_SIZE));
}

TEST(Platform, StandardThreadsRun) {
  std::atomic<int> ran{0};
  std::thread worker([&] { ran = 1; });
  worker.join();
  EXPECT_EQ(ran.load(), 1);
}

namespace {

constexpr COLORREF kFill = RGB(0x20, 0xC0, 0x60);

LRESULT CALLBACK FillProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    HBRUSH brush = CreateSolidBrush(kFill);
    RECT rc;
    GetClientRect(wnd, &rc);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    EndPaint(wnd, &ps);
    return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

// A real top-level window on the display: what it paints must be on screen.
TEST(Platform, WindowPaintsOnTheDisplay) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = FillProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PlatformSmokeWindow";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND wnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"smoke", WS_POPUP | WS_VISIBLE,
                             40, 40, 120, 80, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(wnd, nullptr);
  UpdateWindow(wnd);

  COLORREF seen = CLR_INVALID;
  for (int i = 0; i < 100 && seen != kFill; ++i) {
    PumpMessages();
    HDC screen = GetDC(nullptr);
    seen = GetPixel(screen, 100, 80);
    ReleaseDC(nullptr, screen);
    if (seen != kFill) Sleep(50);
  }
  EXPECT_EQ(seen, kFill);
  DestroyWindow(wnd);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
}
