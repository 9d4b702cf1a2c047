// Frame animations on control timers: the hooks in order, looping, refusals,
// frame access and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingControlUI.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "core/CUIAnimation.h"

using Zorvik::CUIAnimation;
using Zorvik::TTimerEntry;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// Long enough that the real timer never fires during a test: ticks are
// delivered by the test as WM_TIMER.
const int kSlowElapse = 60000;

// A control animated the way the fade button and animated tab are: timer
// events go to OnAnimationElapse, the hooks write a log.
class AnimatedControlUI : public RecordingControlUI, public CUIAnimation {
 public:
  AnimatedControlUI() : CUIAnimation(this) {}
  ~AnimatedControlUI() override { StopAnimation(0); }

  void DoEvent(Zorvik::TEventRecord& event) override {
    if (event.type == Zorvik::kEventTimer) {
      int id = static_cast<int>(event.wParam);
      if (IsAnimationRunning(id)) {
        OnAnimationElapse(id);
      } else {
        log.push_back("own timer " + std::to_string(id));
      }
      return;
    }
    RecordingControlUI::DoEvent(event);
  }
  void OnAnimationStart(int id, bool firstLoop) override {
    log.push_back("start " + std::to_string(id) + (firstLoop ? " first" : ""));
  }
  void OnAnimationStep(int total, int current, int id) override {
    log.push_back("step " + std::to_string(id) + " " + std::to_string(current) + "/" + std::to_string(total));
  }
  void OnAnimationStop(int id) override { log.push_back("stop " + std::to_string(id)); }

  std::vector<std::string> log;
};

class FrameAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new TestContainerUI(L"root");
    window.manager().AttachRootControl(root);
    control = new AnimatedControlUI;
    root->Add(control);
  }

  const TTimerEntry* LiveTimer(int id) { return window.FindTimer(control, id); }

  // Delivers one tick of the animation's control timer as the system would.
  void Tick(int id) { ASSERT_TRUE(window.FireTimer(control, id)) << "no live timer for animation " << id; }

  TestWindow window;
  TestContainerUI* root = nullptr;
  AnimatedControlUI* control = nullptr;
};

}  // namespace

TEST_F(FrameAnimationTest, ThreeFramesStartStepEachFrameThenStopAndKillTheTimer) {
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 3, 7));
  for (int i = 0; i < 4; ++i) Tick(7);
  std::vector<std::string> expected = {"start 7 first", "step 7 0/3", "step 7 1/3",
                                       "step 7 2/3",    "step 7 3/3", "stop 7"};
  EXPECT_EQ(expected, control->log);
  EXPECT_FALSE(control->IsAnimationRunning(7));
  EXPECT_EQ(nullptr, LiveTimer(7));
  // A tick that comes late changes nothing.
  window.Send(WM_TIMER, 17);
  EXPECT_EQ(expected.size(), control->log.size());
}

TEST_F(FrameAnimationTest, ALoopStartsOnceAndGoesOnWithFrameOne) {
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 2, 3, true));
  for (int i = 0; i < 5; ++i) Tick(3);
  std::vector<std::string> expected = {"start 3 first", "step 3 0/2", "step 3 1/2", "step 3 2/2",
                                       "stop 3",        "step 3 1/2", "step 3 2/2", "stop 3"};
  EXPECT_EQ(expected, control->log);
  EXPECT_TRUE(control->IsAnimationRunning(3));
  EXPECT_NE(nullptr, LiveTimer(3));
}

TEST_F(FrameAnimationTest, StartRefusals) {
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 5, 1));
  ASSERT_TRUE(control->SetCurrentFrame(2, 1));
  struct Case {
    int elapse, frames, id;
    const char* why;
  } cases[] = {
      {kSlowElapse, 9, 1, "id already running"},
      {0, 5, 2, "elapse 0"},
      {-10, 5, 2, "negative elapse"},
      {kSlowElapse, 0, 2, "no frames"},
      {kSlowElapse, -1, 2, "negative frames"},
  };
  for (const Case& c : cases) EXPECT_FALSE(control->StartAnimation(c.elapse, c.frames, c.id)) << c.why;
  // The running animation is untouched.
  EXPECT_EQ(2, control->GetCurrentFrame(1));
  EXPECT_FALSE(control->IsAnimationRunning(2));

  // A control outside any window has no timers to run on.
  AnimatedControlUI detached;
  EXPECT_FALSE(detached.StartAnimation(kSlowElapse, 5, 1));
}

// The control runs a timer of its own under the id the animation asks for.
TEST_F(FrameAnimationTest, ARefusedStartLeavesTheOwnersTimerRunning) {
  ASSERT_TRUE(window.manager().SetTimer(control, 5, kSlowElapse));
  EXPECT_FALSE(control->StartAnimation(kSlowElapse, 3, 5));
  EXPECT_FALSE(control->IsAnimationRunning(5));
  Tick(5);
  Tick(5);
  EXPECT_EQ((std::vector<std::string>{"own timer 5", "own timer 5"}), control->log);
  const TTimerEntry* timer = LiveTimer(5);
  ASSERT_NE(nullptr, timer);
  EXPECT_TRUE(::KillTimer(window.hwnd(), timer->windowTimerId)) << "the window's timer is gone";
}

TEST_F(FrameAnimationTest, CurrentFrameOfUnknownIdsAndBounds) {
  EXPECT_EQ(-1, control->GetCurrentFrame(4));
  EXPECT_FALSE(control->SetCurrentFrame(0, 4));
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 3, 4));
  EXPECT_EQ(0, control->GetCurrentFrame(4));
  EXPECT_TRUE(control->SetCurrentFrame(3, 4));
  EXPECT_FALSE(control->SetCurrentFrame(4, 4));
  EXPECT_FALSE(control->SetCurrentFrame(-1, 4));
  EXPECT_EQ(3, control->GetCurrentFrame(4));
  // Set to its last frame, the next tick is the last step.
  Tick(4);
  EXPECT_EQ((std::vector<std::string>{"step 4 3/3", "stop 4"}), control->log);
}

TEST_F(FrameAnimationTest, StopOfOneIdAndOfAll) {
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 3, 1));
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 3, 2));
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 3, 5));
  control->StopAnimation(2);
  EXPECT_FALSE(control->IsAnimationRunning(2));
  EXPECT_EQ(nullptr, LiveTimer(2));
  EXPECT_TRUE(control->IsAnimationRunning(1));
  control->StopAnimation(0);
  EXPECT_FALSE(control->IsAnimationRunning(1));
  EXPECT_FALSE(control->IsAnimationRunning(5));
  EXPECT_EQ(nullptr, LiveTimer(1));
  EXPECT_EQ(nullptr, LiveTimer(5));
  EXPECT_TRUE(control->log.empty());
  // A stopped id starts again from frame 0.
  ASSERT_TRUE(control->StartAnimation(kSlowElapse, 1, 2));
  Tick(2);
  EXPECT_EQ("start 2 first", control->log.front());
}

TEST_F(FrameAnimationTest, ControlsDestroyedMidAnimationLeaveNoLiveTimers) {
  for (int i = 0; i < 300; ++i) {
    AnimatedControlUI* doomed = new AnimatedControlUI;
    root->Add(doomed);
    ASSERT_TRUE(doomed->StartAnimation(1, 10, 1, true));
    ASSERT_TRUE(doomed->StartAnimation(1, 10, 2));
    if (i % 3 == 0) window.Pump();
    root->Remove(doomed);
    window.Pump();
  }
  ::Sleep(20);
  window.Pump();
  int live = 0;
  for (int i = 0; i < window.manager().GetTimerCount(); ++i) live += window.manager().GetTimerAt(i)->killed ? 0 : 1;
  EXPECT_EQ(0, live);
}
