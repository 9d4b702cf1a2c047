/*
 * Tests for the window wrapper, each built on a small subclass that names its window class and may
 * name a system class to superclass or record messages in its own HandleMessage. They check that
 * messages reach the object from WM_NCCREATE on, that OnFinalMessage runs after the object's
 * handle is cleared, that a superclass keeps the system class's behaviour, and what Close,
 * ShowWindow and CenterWindow do to a live window. Every test that gets a window from Create
 * destroys it with DestroyWindow before its object leaves scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CWindowWnd.h"

using namespace Zorvik;

namespace {

// Records the messages its object sees and the final message.
class RecordingWnd : public CWindowWnd {
 public:
  // Every message that reaches this override, in arrival order, before the base handles it.
  std::vector<UINT> messages;
  HWND finalWindow = nullptr;
  bool finalSeen = false;
  // Starts non-null, so reading nullptr afterwards shows both that OnFinalMessage ran and that
  // m_window was already cleared then.
  HWND handleAtFinal = reinterpret_cast<HWND>(1);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ZorvikTestRecordingWnd"; }
  // Records and then forwards, so the base's default handling still happens for every message.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    return CWindowWnd::HandleMessage(message, wParam, lParam);
  }
  void OnFinalMessage(HWND window) override {
    finalSeen = true;
    finalWindow = window;
    handleAtFinal = m_window;
  }
};

// A superclass of the system's edit control.
class EditWnd : public CWindowWnd {
 public:
  // How many WM_SETTEXT messages passed through the object before reaching the edit control's own
  // procedure.
  int setTextSeen = 0;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ZorvikTestEdit"; }
  // Naming a system class here makes Create build the window on the "Edit" class.
  const wchar_t* GetSuperClassName() const override { return L"Edit"; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETTEXT) ++setTextSeen;
    return CWindowWnd::HandleMessage(message, wParam, lParam);
  }
};

// Its superclass name matches no registered class, so Create must fail and leave no handle.
class MissingSuperclassWnd : public CWindowWnd {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"ZorvikTestNoSuper"; }
  const wchar_t* GetSuperClassName() const override { return L"NoSuchSystemClass"; }
};

bool Contains(const std::vector<UINT>& messages, UINT message) {
  for (UINT m : messages) {
    if (m == message) return true;
  }
  return false;
}

TEST(WindowWnd, MessagesReachTheObjectFromCreationToTheFinalMessage) {
  RecordingWnd wnd;
  // Arguments after the style are extended style, x, y, width and height: a 100 by 80 popup at
  // (10, 10).
  HWND window = wnd.Create(nullptr, L"recording", WS_POPUP, 0, 10, 10, 100, 80);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(wnd.GetHWND(), window);
  EXPECT_TRUE(Contains(wnd.messages, WM_NCCREATE));
  EXPECT_TRUE(Contains(wnd.messages, WM_CREATE));
  ::DestroyWindow(window);
  EXPECT_TRUE(wnd.finalSeen);
  EXPECT_EQ(wnd.finalWindow, window);
  // The handle is already forgotten when the object hears of the end.
  EXPECT_EQ(wnd.handleAtFinal, nullptr);
  EXPECT_EQ(wnd.GetHWND(), nullptr);
  // WM_NCDESTROY never reaches the object's HandleMessage, yet OnFinalMessage still runs.
  EXPECT_FALSE(Contains(wnd.messages, WM_NCDESTROY));
}

TEST(WindowWnd, ASecondWindowOfTheSameClassIsCreatedNormally) {
  RecordingWnd first, second;
  HWND a = first.Create(nullptr, L"first", WS_POPUP, 0, 0, 0, 50, 50);
  // The class is already registered by the first Create; the second must still produce its own
  // distinct window.
  HWND b = second.Create(nullptr, L"second", WS_POPUP, 0, 0, 0, 50, 50);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(Contains(second.messages, WM_CREATE));
  ::DestroyWindow(a);
  ::DestroyWindow(b);
}

TEST(WindowWnd, ASuperclassKeepsTheSystemClassBehaviour) {
  EditWnd edit;
  HWND window = edit.Create(nullptr, L"start", WS_POPUP, 0, 0, 0, 120, 24);
  ASSERT_NE(window, nullptr);
  ::SetWindowTextW(window, L"typed");
  wchar_t text[32] = {};
  ::GetWindowTextW(window, text, 32);
  EXPECT_STREQ(text, L"typed");
  EXPECT_EQ(edit.setTextSeen, 1);
  // The object is found through the "WndX" window property, holding the CWindowWnd base pointer.
  EXPECT_EQ(::GetPropW(window, L"WndX"), static_cast<HANDLE>(static_cast<CWindowWnd*>(&edit)));
  ::DestroyWindow(window);
  EXPECT_EQ(edit.GetHWND(), nullptr);
}

TEST(WindowWnd, AnUnknownSystemClassCreatesNothing) {
  MissingSuperclassWnd wnd;
  EXPECT_EQ(wnd.Create(nullptr, L"none", WS_POPUP, 0, 0, 0, 10, 10), nullptr);
  EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST(WindowWnd, ClosePostsCloseWithTheCode) {
  RecordingWnd wnd;
  ASSERT_NE(wnd.Create(nullptr, L"closing", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
  // Close posts rather than sends, so WM_CLOSE waits in the queue carrying 8 as its wParam.
  wnd.Close(8);
  MSG msg;
  ASSERT_TRUE(::PeekMessageW(&msg, wnd.GetHWND(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 8u);
  ::DestroyWindow(wnd.GetHWND());
}

TEST(WindowWnd, ShowWindowMarksTheWindowShown) {
  RecordingWnd wnd;
  ASSERT_NE(wnd.Create(nullptr, L"shown", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
  // Created without WS_VISIBLE, the window is not shown until ShowWindow.
  EXPECT_FALSE(wnd.IsShown());
  wnd.ShowWindow();
  EXPECT_TRUE(wnd.IsShown());
  EXPECT_TRUE(::IsWindowVisible(wnd.GetHWND()));
  ::DestroyWindow(wnd.GetHWND());
}

struct CenterCase {
  RECT owner;
  int width, height;
  POINT expected;
};

class WindowWndCentre : public ::testing::TestWithParam<CenterCase> {};

// Over an owner the window is centred on it and kept inside it.
TEST_P(WindowWndCentre, OverTheOwner) {
  const CenterCase& c = GetParam();
  RecordingWnd owner, owned;
  ASSERT_NE(owner.Create(nullptr, L"owner", WS_POPUP, 0, c.owner), nullptr);
  ASSERT_NE(owned.Create(owner.GetHWND(), L"owned", WS_POPUP, 0, 0, 0, c.width, c.height), nullptr);
  // CenterWindow moves the window without resizing it, and leaves it shown.
  owned.CenterWindow();
  RECT rect = owned.GetWindowRect();
  EXPECT_EQ(rect.left, c.expected.x);
  EXPECT_EQ(rect.top, c.expected.y);
  EXPECT_EQ(owned.GetWidth(), c.width);
  EXPECT_EQ(owned.GetHeight(), c.height);
  EXPECT_TRUE(owned.IsShown());
  ::DestroyWindow(owned.GetHWND());
  ::DestroyWindow(owner.GetHWND());
}

// Centre minus half size: owner 100..400 has centre 250, and a width of 100 gives left 250 - 50 =
// 200. Vertically 200 - 25 = 175. In the odd case, (100 + 401) / 2 = 250 and 101 / 2 = 50, giving
// the same 200. A 400-wide window over a 200-wide owner gets the owner's left edge, 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowWndCentre,
    ::testing::Values(CenterCase{{100, 100, 400, 300}, 100, 50, {200, 175}},
                      // Odd sizes: integer halves of the centre and of the size.
                      CenterCase{{100, 100, 401, 301}, 101, 51, {200, 175}},
                      // Wider than the owner: the left edges meet; taller: the top edges.
                      CenterCase{{100, 100, 300, 300}, 400, 100, {100, 150}},
                      CenterCase{{100, 100, 300, 300}, 100, 300, {150, 100}}));

TEST(WindowWnd, WithoutAnOwnerTheWindowIsCentredInTheWorkArea) {
  RecordingWnd wnd;
  ASSERT_NE(wnd.Create(nullptr, L"centred", WS_POPUP, 0, 0, 0, 200, 100), nullptr);
  wnd.CenterWindow();
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(::MonitorFromWindow(wnd.GetHWND(), MONITOR_DEFAULTTONEAREST), &info);
  RECT rect = wnd.GetWindowRect();
  // A 200 by 100 window sits half its size, 100 and 50, before the work area's centre.
  EXPECT_EQ(rect.left, (info.rcWork.left + info.rcWork.right) / 2 - 100);
  EXPECT_EQ(rect.top, (info.rcWork.top + info.rcWork.bottom) / 2 - 50);
  ::DestroyWindow(wnd.GetHWND());
}

}  // namespace
