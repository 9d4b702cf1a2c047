// Direct3D transitions of control rectangles over a test window, read back
// from the render target (the window's own DC does not show Direct3D
// frames): tiles, zoom and offset of the first frame, the end of a job, a
// click that stops it, and the cases that paint normally.
#include <gtest/gtest.h>

#include <vector>

#include "RecordingControlUI.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "core/CWindowAnimationSpooler.h"

using Zorvik::CWindowAnimationSpooler;
using Zorvik::TAnimationJob;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

const DWORD kBackground = 0xFFFFFFFF;
const DWORD kRed = 0xFFFF0000;
const RECT kControl = {150, 100, 250, 160};
// Long enough that the first frames are all at the start of the job.
const DWORD kLong = 600000;

TAnimationJob Job(DWORD duration, const RECT& rect, int offsetX, int offsetY, int zoom, int alpha) {
  return TAnimationJob(duration, 0, CLR_INVALID, rect, offsetX, offsetY, zoom, alpha, 0.0f);
}

// A second window, all red. Its animation and the first window's end before
// either window goes, whatever fails: a window's end pumps its messages,
// which never run dry while frames play.
class OtherWindow {
 public:
  explicit OtherWindow(HWND first) : m_window(200, 150), m_first(first) {
    TestContainerUI* root = new TestContainerUI(L"other");
    root->SetBkColor(kRed);
    m_window.manager().AttachRootControl(root);
    m_window.Settle();
  }
  ~OtherWindow() {
    CWindowAnimationSpooler::Instance().CancelJobs(m_first);
    CWindowAnimationSpooler::Instance().CancelJobs(m_window.hwnd());
  }
  Zorvik::CWindowManagerUI& manager() { return m_window.manager(); }
  HWND hwnd() const { return m_window.hwnd(); }

 private:
  TestWindow m_window;
  HWND m_first;
};

// A 400 x 300 window, white, with a red control, whose frames are read back.
class TransitionTest : public ::testing::Test {
 protected:
  TransitionTest() : window(400, 300) {}

  void SetUp() override {
    TestContainerUI* root = new TestContainerUI(L"root");
    root->SetBkColor(kBackground);
    window.manager().AttachRootControl(root);
    control = new RecordingControlUI(L"red");
    control->SetBkColor(kRed);
    control->SetFixedOrigin({kControl.left, kControl.top});
    control->SetFixedWidth(kControl.right - kControl.left);
    control->SetFixedHeight(kControl.bottom - kControl.top);
    root->Add(control);
    window.Settle();
    spooler().SetFrameCapture(true);
  }

  void TearDown() override {
    spooler().CancelJobs(window.hwnd());
    spooler().SetFrameCapture(false);
  }

  CWindowAnimationSpooler& spooler() { return CWindowAnimationSpooler::Instance(); }

  // Handles the window's messages one by one (an animation never lets the
  // queue run dry) until `done` holds or two seconds pass.
  template <class Done>
  bool PumpUntil(Done done) {
    DWORD deadline = ::GetTickCount() + 2000;
    while (static_cast<int>(deadline - ::GetTickCount()) > 0) {
      if (done()) return true;
      MSG msg;
      if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
      } else {
        ::Sleep(1);
      }
    }
    return done();
  }

  // Plays the queued job up to its first frame.
  bool FirstFrame() {
    return PumpUntil([&] { return !spooler().GetCapturedFrame().empty(); });
  }

  DWORD FramePixel(int x, int y) const {
    const SIZE size = CWindowAnimationSpooler::Instance().GetCapturedFrameSize();
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return 0xDEADBEEF;
    return CWindowAnimationSpooler::Instance().GetCapturedFrame()[static_cast<size_t>(y) * size.cx + x] | 0xFF000000;
  }

  TestWindow window;
  RecordingControlUI* control = nullptr;
};

}  // namespace

TEST_F(TransitionTest, A300By200RectangleIsCutIntoSixTiles) {
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, {20, 30, 320, 230}, 0, 0, 0, 0)));
  ASSERT_TRUE(FirstFrame());
  EXPECT_TRUE(spooler().IsAnimating(window.hwnd()));
  EXPECT_EQ(6, spooler().GetTileCount());
}

TEST_F(TransitionTest, TheFirstFrameOfAZoomJobIsAboutTwiceTheSize) {
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, 0, 0, 1, 0)));
  ASSERT_TRUE(FirstFrame());
  const SIZE size = spooler().GetCapturedFrameSize();
  ASSERT_EQ(400, size.cx);
  ASSERT_EQ(300, size.cy);
  // Doubled about the centre (200, 130): 100..300 by 70..190.
  EXPECT_EQ(kRed, FramePixel(105, 130));
  EXPECT_EQ(kRed, FramePixel(295, 130));
  EXPECT_EQ(kRed, FramePixel(200, 75));
  EXPECT_EQ(kRed, FramePixel(200, 185));
  EXPECT_EQ(kBackground, FramePixel(94, 130));
  EXPECT_EQ(kBackground, FramePixel(306, 130));
  EXPECT_EQ(kBackground, FramePixel(200, 64));
  EXPECT_EQ(kBackground, FramePixel(200, 196));
}

namespace {

// The first frame of a long job, at a point inside and beside the control.
struct FirstFrameCase {
  const char* name;
  int zoom;
  int alpha;
  int offsetX;
  int offsetY;
  POINT probe;
  DWORD expected;
};

void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.name; }

class TransitionFirstFrame : public TransitionTest, public ::testing::WithParamInterface<FirstFrameCase> {};

}  // namespace

TEST_P(TransitionFirstFrame, StartsFromTheJobsOwnEnd) {
  const FirstFrameCase& c = GetParam();
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, c.offsetX, c.offsetY, c.zoom, c.alpha)));
  ASSERT_TRUE(FirstFrame());
  EXPECT_EQ(c.expected, FramePixel(c.probe.x, c.probe.y));
  // The still picture under the copy keeps the control in its place.
  EXPECT_EQ(kRed, FramePixel(155, 105));
}

// Zoom -1 grows from the normal size (so nothing reaches 50 pixels left of
// the control yet); alpha 255 fades the copy in from transparent, -255 out
// from opaque (the copy is moved off the control to be seen).
INSTANTIATE_TEST_SUITE_P(
    Jobs, TransitionFirstFrame,
    ::testing::Values(FirstFrameCase{"zoom 1", 1, 0, 0, 0, {105, 130}, kRed},
                      FirstFrameCase{"zoom -1", -1, 0, 0, 0, {105, 130}, kBackground},
                      FirstFrameCase{"alpha 255", 0, 255, 40, 30, {287, 187}, kBackground},
                      FirstFrameCase{"alpha -255", 0, -255, 40, 30, {287, 187}, kRed}));

TEST_F(TransitionTest, AnotherWindowsJobWaitsForTheAnimationThatPlays) {
  OtherWindow other(window.hwnd());
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, 0, 0, 1, 0)));
  ASSERT_TRUE(FirstFrame());

  ASSERT_TRUE(other.manager().AddAnimationJob(Job(kLong, {10, 10, 150, 100}, 0, 0, 1, 0)));
  // A few more frames of the first window, with the other one's paints between.
  int frames = 0;
  ASSERT_TRUE(PumpUntil([&] {
    frames += spooler().GetCapturedFrame().empty() ? 0 : 1;
    spooler().SetFrameCapture(true);
    return frames >= 3;
  }));
  EXPECT_TRUE(spooler().IsAnimating(window.hwnd()));
  EXPECT_FALSE(spooler().IsAnimating(other.hwnd()));
  ASSERT_EQ(2, spooler().GetJobCount());
  EXPECT_EQ(other.hwnd(), spooler().GetJobWindow(1));

  // Once the engine is free the waiting window plays its job.
  spooler().CancelJobs(window.hwnd());
  EXPECT_TRUE(PumpUntil([&] { return spooler().IsAnimating(other.hwnd()); }));
}

// A hidden window gets no paints, which drive its frames: its animation must
// not keep the engine from the other windows.
TEST_F(TransitionTest, AWindowHiddenWhileItAnimatesLetsAnotherWindowPlay) {
  OtherWindow other(window.hwnd());
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, 0, 0, 1, 0)));
  ASSERT_TRUE(FirstFrame());
  ::ShowWindow(window.hwnd(), SW_HIDE);
  window.Pump();

  ASSERT_TRUE(other.manager().AddAnimationJob(Job(kLong, {10, 10, 150, 100}, 0, 0, 1, 0)));
  EXPECT_TRUE(PumpUntil([&] { return spooler().IsAnimating(other.hwnd()); }));
  spooler().CancelJobs(other.hwnd());

  // Shown again, the first window shows its own picture.
  ::ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
  window.Pump();
  EXPECT_FALSE(spooler().IsAnimating(window.hwnd()));
  EXPECT_EQ(kRed, window.PaintedPixel(200, 130));
}

TEST_F(TransitionTest, TheFirstFrameOfAnOffsetJobIsMovedByItsOffset) {
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, 40, 30, 0, 0)));
  ASSERT_TRUE(FirstFrame());
  // The control's copy now covers 190..290 by 130..190; the picture under it
  // still has the control in its place.
  EXPECT_EQ(kRed, FramePixel(287, 187));
  EXPECT_EQ(kRed, FramePixel(192, 132));
  EXPECT_EQ(kBackground, FramePixel(293, 150));
  EXPECT_EQ(kBackground, FramePixel(220, 193));
  EXPECT_EQ(kRed, FramePixel(155, 105));
}

TEST_F(TransitionTest, AKeyColourIsLeftOutOfTheTiles) {
  // A white corner left of the control, doubled about (90, 70), reaches over
  // the control (to 190 by 130): as the key colour it is transparent there.
  const RECT corner = {40, 40, 140, 100};
  ASSERT_TRUE(window.manager().AddAnimationJob(TAnimationJob(kLong, 0, RGB(255, 255, 255), corner, 0, 0, 1, 0, 0.0f)));
  ASSERT_TRUE(FirstFrame());
  EXPECT_EQ(kRed, FramePixel(170, 115));
  // Without a key the white copy covers the control there.
  spooler().CancelJobs(window.hwnd());
  window.Pump();
  spooler().SetFrameCapture(true);
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, corner, 0, 0, 1, 0)));
  ASSERT_TRUE(FirstFrame());
  EXPECT_EQ(kBackground, FramePixel(170, 115));
}

TEST_F(TransitionTest, AfterTheJobTheWindowShowsItsOwnPicture) {
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(150, kControl, 30, 0, 0, 0)));
  ASSERT_TRUE(FirstFrame());
  ASSERT_TRUE(PumpUntil([&] { return !spooler().IsAnimating(window.hwnd()); }));
  EXPECT_FALSE(spooler().HasPendingJobs(window.hwnd()));
  EXPECT_EQ(0, spooler().GetTileCount());
  // The last frame is the picture itself, the copy back in its place.
  EXPECT_EQ(kBackground, FramePixel(265, 130));
  window.Pump();
  EXPECT_EQ(kRed, window.PaintedPixel(200, 130));
  EXPECT_EQ(kBackground, window.PaintedPixel(265, 130));
}

TEST_F(TransitionTest, AClickStopsTheAnimationAndTheWindowRepaints) {
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, 40, 30, 1, 0)));
  ASSERT_TRUE(FirstFrame());
  ASSERT_TRUE(spooler().IsAnimating(window.hwnd()));
  window.Mouse(WM_LBUTTONDOWN, 10, 10);
  window.Mouse(WM_LBUTTONUP, 10, 10);
  EXPECT_FALSE(spooler().IsAnimating(window.hwnd()));
  EXPECT_EQ(0, spooler().GetTileCount());
  window.Pump();
  EXPECT_FALSE(::GetUpdateRect(window.hwnd(), nullptr, FALSE));
  EXPECT_EQ(kRed, window.PaintedPixel(200, 130));
}

TEST_F(TransitionTest, WhileFramesPlayTheStillPictureIsNotPaintedBetweenThem) {
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, 0, 0, 1, 0)));
  ASSERT_TRUE(FirstFrame());
  control->SetBkColor(0xFF0000FF);
  int frames = 0;
  ASSERT_TRUE(PumpUntil([&] {
    frames += spooler().GetCapturedFrame().empty() ? 0 : 1;
    spooler().SetFrameCapture(true);
    return frames >= 3;
  }));
  EXPECT_EQ(kRed, window.PaintedPixel(200, 130));
  spooler().CancelJobs(window.hwnd());
  ::InvalidateRect(window.hwnd(), nullptr, FALSE);
  window.Pump();
  EXPECT_EQ(0xFF0000FFu, window.PaintedPixel(200, 130));
}

TEST_F(TransitionTest, ResizingTheWindowStopsTheAnimation) {
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, kControl, 0, 0, 1, 0)));
  ASSERT_TRUE(FirstFrame());
  ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 380, 280, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(spooler().IsAnimating(window.hwnd()));
  EXPECT_EQ(0, spooler().GetJobCount());
}

TEST_F(TransitionTest, JobsThatCannotPlayAreRefusedAndTheWindowPaintsNormally) {
  // Duration 0 or less.
  EXPECT_FALSE(window.manager().AddAnimationJob(Job(0, kControl, 0, 0, 1, 0)));
  EXPECT_FALSE(window.manager().AddAnimationJob(Job(static_cast<DWORD>(-5), kControl, 0, 0, 1, 0)));
  // Nothing of the rectangle inside the client area.
  EXPECT_FALSE(window.manager().AddAnimationJob(Job(kLong, {400, 0, 500, 100}, 0, 0, 1, 0)));
  EXPECT_FALSE(window.manager().AddAnimationJob(Job(kLong, {10, 10, 10, 50}, 0, 0, 1, 0)));
  EXPECT_EQ(0, spooler().GetJobCount());
  // A rectangle reaching out is cut to the client area.
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, {-50, 250, 100, 400}, 0, 0, 1, 0)));
  const RECT& cut = spooler().GetJobAt(0)->rect;
  EXPECT_EQ(0, cut.left);
  EXPECT_EQ(300, cut.bottom);
  // 4 x 3 tiles of 128 cover the whole window; the table holds 80.
  spooler().CancelJobs(window.hwnd());
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, {0, 0, 400, 300}, 0, 0, 1, 0)));
  EXPECT_TRUE(window.manager().AddAnimationJob(Job(kLong, {0, 0, 300, 200}, 0, 0, 1, 0)));   // 78
  EXPECT_FALSE(window.manager().AddAnimationJob(Job(kLong, {0, 0, 300, 200}, 0, 0, 1, 0)));  // 84
  EXPECT_TRUE(window.manager().AddAnimationJob(Job(kLong, {0, 0, 256, 128}, 0, 0, 1, 0)));   // 80
  EXPECT_FALSE(window.manager().AddAnimationJob(Job(kLong, {0, 0, 10, 10}, 0, 0, 1, 0)));
  EXPECT_EQ(8, spooler().GetJobCount());
  ASSERT_TRUE(FirstFrame());
  EXPECT_EQ(80, spooler().GetTileCount());
}

TEST(BigTransition, AJobOfMoreThan80TilesIsRefused) {
  TestWindow window(1300, 1030);
  window.manager().AttachRootControl(new TestContainerUI(L"root"));
  RECT client;
  ::GetClientRect(window.hwnd(), &client);
  ASSERT_GE(client.right, 1290);
  ASSERT_GE(client.bottom, 1000);
  // 10 x 8 tiles fit; 11 x 8 do not.
  EXPECT_FALSE(window.manager().AddAnimationJob(Job(kLong, {0, 0, 1290, 1000}, 0, 0, 1, 0)));
  EXPECT_EQ(0, CWindowAnimationSpooler::Instance().GetJobCount());
  EXPECT_TRUE(window.manager().AddAnimationJob(Job(kLong, {0, 0, 1280, 1000}, 0, 0, 1, 0)));
  CWindowAnimationSpooler::Instance().CancelJobs(window.hwnd());
}

// Windows destroyed while their jobs wait or play, and managers that go
// first. Every thirtieth window plays (making a device takes a while);
// the others go while their job waits.
TEST(TransitionLifetime, DestroyingAnimatingWindowsNeverCrashes) {
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  for (int i = 0; i < 300; ++i) {
    TestWindow* window = new TestWindow(200, 150);
    window->manager().AttachRootControl(new TestContainerUI(L"root"));
    ASSERT_TRUE(window->manager().AddAnimationJob(Job(kLong, {10, 10, 150, 100}, 5, 5, 1, 100)));
    const bool play = i % 30 == 0;
    DWORD deadline = ::GetTickCount() + 2000;
    for (int n = 0; play ? !spooler.IsAnimating(window->hwnd()) : n < i % 2; ++n) {
      ASSERT_LT(static_cast<int>(::GetTickCount() - deadline), 0) << "window " << i << " never played";
      MSG msg;
      if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    if (i % 4 < 2) window->DestroyManager();
    delete window;
  }
  EXPECT_EQ(0, spooler.GetJobCount());
  EXPECT_EQ(0, spooler.GetTileCount());
}

// Run with d3d9.dll disabled (WINEDLLOVERRIDES=d3d9=): the program starts,
// and transitions give way to normal painting.
TEST(WithoutDirect3D, JobsAreDroppedAndTheWindowPaintsNormally) {
  HMODULE d3d9 = ::LoadLibraryW(L"d3d9.dll");
  ASSERT_EQ(nullptr, d3d9) << "this test runs with d3d9.dll disabled";
  TestWindow window(200, 150);
  TestContainerUI* root = new TestContainerUI(L"root");
  root->SetBkColor(kRed);
  window.manager().AttachRootControl(root);
  ASSERT_TRUE(window.manager().AddAnimationJob(Job(kLong, {10, 10, 150, 100}, 0, 0, 1, 0)));
  for (int i = 0; i < 20; ++i) window.Pump();
  EXPECT_FALSE(CWindowAnimationSpooler::Instance().IsAnimating(window.hwnd()));
  EXPECT_EQ(0, CWindowAnimationSpooler::Instance().GetJobCount());
  EXPECT_EQ(kRed, window.PaintedPixel(50, 50));
}
