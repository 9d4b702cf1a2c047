/*
 * Checks how the preview window reacts to clicks, keys, closing, caption hit tests and
 * destruction. The fixture builds a TestPreviewWnd from the CaptionForm skin, creates a 100 by 100
 * window, then shows and paints it. Each test drives that window through the manager's
 * notifications or window messages, then looks for posted messages with PeekMessageW. TearDown
 * then clears out whatever the test left behind.
 */
#include <gtest/gtest.h>

#include "CPreviewWnd.h"
#include "FormFakes.h"

using namespace Zorvik;
using namespace ZorvikTest;

namespace {

// The preview's window with the test controls of FormFakes.h; it reports its
// own deletion, which the window does itself at its final message.
class TestPreviewWnd : public CPreviewWnd {
 public:
  explicit TestPreviewWnd(bool* deleted) : m_deleted(deleted) {}
  // Sets the flag the fixture owns, so a test can see that the window deleted this object without
  // holding it.
  ~TestPreviewWnd() override { *m_deleted = true; }
  // Builds every control of the skin with MakeFormFake, so a test can fetch it by name and check
  // what it recorded.
  CControlUI* CreateControl(const wchar_t* element) override { return MakeFormFake(element); }

  // The cast only holds for controls that MakeFormFake built.
  RecordingControlUI* Named(const wchar_t* name) {
    return static_cast<RecordingControlUI*>(GetManager()->FindControlByName(name));
  }

 private:
  bool* m_deleted;
};

class PreviewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing in the fixture deletes this object; the window does that itself.
    preview = new TestPreviewWnd(&deleted);
    preview->SetSkinFile(CaptionForm());
    window = preview->Create(nullptr, L"预览窗口", WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE, 0, 0, 100, 100);
    ASSERT_NE(window, nullptr);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }

  void TearDown() override {
    // A test may already have destroyed the window, so IsWindow guards against destroying it
    // twice.
    if (::IsWindow(window)) ::DestroyWindow(window);
    MSG msg;
    // Empties the thread's queue so that a WM_CLOSE or WM_QUIT left over from one test is not
    // found by the next.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // Removes only messages of this one type and returns true when one was waiting.
  bool Posted(UINT message, MSG* msg) { return ::PeekMessageW(msg, nullptr, message, message, PM_REMOVE) != FALSE; }

  LRESULT HitTest(int x, int y) {
    POINT point = {x, y};
    ::ClientToScreen(window, &point);
    // WM_NCHITTEST carries screen coordinates in lParam, so the client point is converted first.
    return ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
  }

  bool deleted = false;
  TestPreviewWnd* preview = nullptr;
  HWND window = nullptr;
};

TEST_F(PreviewWindow, ClicksFromTheWindowButtonsDoNothing) {
  for (const wchar_t* name : {L"closebtn", L"maxbtn", L"minbtn"}) {
    preview->GetManager()->SendNotify(preview->Named(name), L"click");
  }
  MSG msg;
  EXPECT_FALSE(Posted(WM_CLOSE, &msg));
  EXPECT_FALSE(::IsZoomed(window));
  EXPECT_FALSE(::IsIconic(window));
}

TEST_F(PreviewWindow, EscapePostsCloseWithIdCancelAndKeysStayWithTheWindow) {
  RecordingControlUI* keys = preview->Named(L"keys");
  preview->GetManager()->SetFocus(keys);
  ::SendMessageW(window, WM_KEYDOWN, 'A', 0);
  ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(keys->CountEvents(3), 0);
  MSG msg;
  ASSERT_TRUE(Posted(WM_CLOSE, &msg));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(IDCANCEL));
}

TEST_F(PreviewWindow, CloseEndsTheMessageLoopAndKeepsTheWindow) {
  ::SendMessageW(window, WM_CLOSE, 0, 0);
  MSG msg;
  EXPECT_TRUE(Posted(WM_QUIT, &msg));
  EXPECT_TRUE(::IsWindow(window));
}

// Unlike an application's form, a slider in the caption band drags the window.
TEST_F(PreviewWindow, TheCaptionHitTestKeepsButtonsOptionsAndTextsAsClientArea) {
  EXPECT_EQ(HitTest(20, 20), HTCAPTION);   // label
  EXPECT_EQ(HitTest(80, 20), HTCLIENT);    // text
  EXPECT_EQ(HitTest(140, 20), HTCLIENT);   // button
  EXPECT_EQ(HitTest(200, 20), HTCLIENT);   // option
  EXPECT_EQ(HitTest(260, 20), HTCAPTION);  // slider
  EXPECT_EQ(HitTest(1, 100), HTLEFT);
}

TEST_F(PreviewWindow, TheWindowObjectDeletesItselfWhenItsWindowIsGone) {
  ::DestroyWindow(window);
  EXPECT_TRUE(deleted);
}

}  // namespace
