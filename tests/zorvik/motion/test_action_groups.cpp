// Action groups on controls: binding by name, starting on a notification or
// an event, every step on the UI thread, and the values the steps give.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "base/CAnimTimerBase.h"
#include "base/CAnimTimerSnapshot.h"
#include "core/CActionStepRelay.h"
#include "core/CVerticalLayoutUI.h"
#include "core/IMessageFilterUI.h"

using Zorvik::CActionStepRelay;
using Zorvik::CAnimTimerSnapshot;
using Zorvik::CWindowManagerUI;
using Zorvik::IAnimTimer;
using Zorvik::TActionRecord;
using Zorvik::tagTActionGroup;
using Zorvik::tagTProperty;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

struct TStep {
  DWORD thread;
  int currentTime;
  DWORD bkColor;  // after the step
};

// Records every property step with the thread it ran on and the clock it saw.
class SteppingControlUI : public RecordingControlUI {
 public:
  void StepProperty(IAnimTimer* timer, tagTProperty* property) override {
    RecordingControlUI::StepProperty(timer, property);
    steps.push_back({::GetCurrentThreadId(), timer->GetCurrentTime(), GetBkColor()});
  }
  TActionRecord* Record(const wchar_t* name) { return static_cast<TActionRecord*>(m_actions.Find(name, false)); }
  int RecordCount() const { return m_actions.GetSize(); }
  bool RecordRuns(const wchar_t* name) {
    TActionRecord* record = Record(name);
    return record && !record->timers.AllStopped();
  }

  std::vector<TStep> steps;
};

// Counts what reaches the window: timer messages and posted steps.
class MessageCounter : public Zorvik::IMessageFilterUI {
 public:
  LRESULT FilterMessage(UINT message, WPARAM, LPARAM, bool& handled) override {
    handled = false;
    if (message == WM_TIMER) ++timers;
    if (message == Zorvik::kMsgActionStep) ++steps;
    return 0;
  }
  int timers = 0;
  int steps = 0;
};

class ActionGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new TestContainerUI(L"root");
    manager().AttachRootControl(root);
    manager().AddMessageFilter(&counter);
    control = new SteppingControlUI;
    control->SetFixedWidth(50);
    control->SetFixedHeight(20);
    root->Add(control);
  }

  CWindowManagerUI& manager() { return window.manager(); }

  // A "bkcolor" animation from `start` to `end` in a group of that timing.
  void AddColorGroup(const wchar_t* name, const wchar_t* notifyType, int interval, int total,
                     const wchar_t* start = L"#FF000000", const wchar_t* end = L"#FF0000FA") {
    ASSERT_TRUE(manager().AddNotifyActionGroup(name, notifyType, interval, total, false, false, false));
    ASSERT_TRUE(
        manager().AddPropertyAction(name, L"bkcolor", L"color", start, end, interval, total, false, false, false));
  }

  // Handles the window's messages until `done` holds or two seconds pass.
  template <class Done>
  bool PumpUntil(Done done) {
    DWORD deadline = ::GetTickCount() + 2000;
    while (static_cast<int>(deadline - ::GetTickCount()) > 0) {
      window.Pump();
      if (done()) return true;
      ::Sleep(2);
    }
    return false;
  }

  void PumpFor(DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    while (static_cast<int>(end - ::GetTickCount()) > 0) {
      window.Pump();
      ::Sleep(2);
    }
    window.Pump();
  }

  TestWindow window;
  MessageCounter counter;
  TestContainerUI* root = nullptr;
  SteppingControlUI* control = nullptr;
};

}  // namespace

TEST_F(ActionGroupTest, ANotifyGroupEndsExactlyOnItsColourWithEveryStepOnTheUiThread) {
  AddColorGroup(L"fade", L"click", 10, 50);
  control->SetAction(L"fade");
  manager().SendNotify(control, L"click");
  ASSERT_TRUE(PumpUntil([&] { return !control->RecordRuns(L"fade") && control->GetBkColor() == 0xFF0000FA; }));
  PumpFor(60);

  ASSERT_EQ(5u, control->steps.size());
  for (size_t i = 0; i < control->steps.size(); ++i) {
    EXPECT_EQ(::GetCurrentThreadId(), control->steps[i].thread);
    // Each step sees the clock of its own tick, not where the timer is now.
    EXPECT_EQ(10 * static_cast<int>(i + 1), control->steps[i].currentTime);
  }
  // Equal steps of 250 / 5 in blue, alpha and the rest unchanged.
  EXPECT_EQ(0xFF000032u, control->steps[0].bkColor);
  EXPECT_EQ(0xFF0000C8u, control->steps[3].bkColor);
  EXPECT_EQ(0xFF0000FAu, control->GetBkColor());
  EXPECT_EQ(0, counter.timers);
  EXPECT_EQ(5, counter.steps);
}

TEST_F(ActionGroupTest, TheWindowStillHearsANotificationThatStartsAGroup) {
  RecordingNotifier notifier;
  manager().AddNotifier(&notifier);
  AddColorGroup(L"fade", L"click", 10, 30);
  control->SetAction(L"fade");
  manager().SendNotify(control, L"click");
  EXPECT_EQ(1, notifier.Count(L"click"));
  ASSERT_TRUE(PumpUntil([&] { return control->GetBkColor() == 0xFF0000FA; }));
  manager().RemoveNotifier(&notifier);
}

TEST_F(ActionGroupTest, AnEventGroupStartsOnItsEventFromThePresentValue) {
  ASSERT_TRUE(manager().AddEventActionGroup(L"grow", Zorvik::kEventMouseEnter, 10, 40, false, false, false));
  ASSERT_TRUE(manager().AddPropertyAction(L"grow", L"width", L"int", L"none", L"90", 10, 40, false, false, false));
  control->SetAction(L"grow");
  window.Settle();
  window.Mouse(WM_MOUSEMOVE, 200, 100);
  EXPECT_TRUE(control->steps.empty());
  window.Mouse(WM_MOUSEMOVE, 10, 10);
  ASSERT_TRUE(PumpUntil([&] { return !control->RecordRuns(L"grow") && control->GetFixedWidth() == 90; }));
  PumpFor(50);
  ASSERT_EQ(4u, control->steps.size());
  // 50 -> 90 in four steps of 10: the first step started from the width it had.
  EXPECT_EQ(90, control->GetFixedWidth());
}

TEST_F(ActionGroupTest, OtherNotificationsDoNotStartAGroupAndARunningOneIsNotRestarted) {
  AddColorGroup(L"fade", L"click", 20, 200);
  control->SetAction(L"fade");
  manager().SendNotify(control, L"selectchanged");
  PumpFor(60);
  EXPECT_TRUE(control->steps.empty());

  manager().SendNotify(control, L"click");
  manager().SendNotify(control, L"click");
  ASSERT_TRUE(PumpUntil([&] { return !control->RecordRuns(L"fade"); }));
  PumpFor(60);
  EXPECT_EQ(10u, control->steps.size());
  EXPECT_EQ(0xFF0000FAu, control->GetBkColor());
  // Over, it starts again from the beginning.
  manager().SendNotify(control, L"click");
  ASSERT_TRUE(PumpUntil([&] { return control->steps.size() == 20u; }));
  EXPECT_EQ(20, control->steps[10].currentTime);
}

TEST_F(ActionGroupTest, AGroupWithoutItsOwnTotalTimeTakesTheEndValueOnceAndStops) {
  // No "defaulttimer": the total time is the interval, a timer that would
  // tick for ever.
  AddColorGroup(L"flash", L"click", 15, 0, L"none", L"#FF00FF00");
  control->SetBkColor(0xFF112233);
  control->SetAction(L"flash");
  manager().SendNotify(control, L"click");
  ASSERT_TRUE(PumpUntil([&] { return control->GetBkColor() == 0xFF00FF00; }));
  PumpFor(100);
  EXPECT_EQ(1u, control->steps.size());
  EXPECT_FALSE(control->RecordRuns(L"flash"));
  EXPECT_EQ(0xFF00FF00u, control->GetBkColor());
}

TEST_F(ActionGroupTest, AGroupOfIntervalZeroTakesItsEndValueInOneStep) {
  AddColorGroup(L"snap", L"click", 0, 0);
  control->SetAction(L"snap");
  manager().SendNotify(control, L"click");
  window.Pump();
  ASSERT_EQ(1u, control->steps.size());
  EXPECT_EQ(0xFF0000FAu, control->GetBkColor());
  PumpFor(40);
  EXPECT_EQ(1u, control->steps.size());
}

TEST_F(ActionGroupTest, BindingByNameList) {
  AddColorGroup(L"a", L"click", 10, 20);
  AddColorGroup(L"b", L"setfocus", 10, 20);
  AddColorGroup(L"sameType", L"click", 10, 20);
  ASSERT_TRUE(manager().AddNotifyActionGroup(L"empty", L"killfocus", 10, 20, false, false, false));
  ASSERT_TRUE(manager().AddEventActionGroup(L"ev", Zorvik::kEventMouseLeave, 10, 20, false, false, false));
  ASSERT_TRUE(manager().AddPropertyAction(L"ev", L"bkcolor", L"color", L"#FF000000", L"#FF0000FF", 10, 20, false, false,
                                          false));

  control->SetAction(L"a||b|missing|empty|||sameType|ev|");
  EXPECT_EQ(4, control->RecordCount());
  EXPECT_NE(nullptr, control->Record(L"a"));
  EXPECT_NE(nullptr, control->Record(L"b"));
  EXPECT_EQ(nullptr, control->Record(L"missing"));
  EXPECT_EQ(nullptr, control->Record(L"empty"));
  // Delegates differing only in their group are equal: "sameType" has a
  // record but no delegate of its own.
  EXPECT_EQ(2, control->OnNotify.GetSize());
  EXPECT_EQ(1, control->OnEvent.GetSize());
  manager().SendNotify(control, L"click");
  EXPECT_TRUE(control->RecordRuns(L"a"));
  EXPECT_FALSE(control->RecordRuns(L"sameType"));
}

TEST_F(ActionGroupTest, SettingTheSameGroupAgainKeepsTheRunningRecord) {
  AddColorGroup(L"fade", L"click", 20, 200);
  control->SetAction(L"fade");
  manager().SendNotify(control, L"click");
  TActionRecord* first = control->Record(L"fade");
  ASSERT_TRUE(control->RecordRuns(L"fade"));
  control->SetAttribute(L"action", L"fade");
  EXPECT_EQ(first, control->Record(L"fade"));
  EXPECT_EQ(1, control->RecordCount());
  EXPECT_EQ(1, control->OnNotify.GetSize());
  // The run goes on to its end: its last step arrives after its timer stopped.
  EXPECT_TRUE(PumpUntil([&] { return !control->RecordRuns(L"fade") && control->GetBkColor() == 0xFF0000FA; }));
}

TEST_F(ActionGroupTest, AReversingGroupRunsThereAndBackAgainOnEveryStart) {
  ASSERT_TRUE(manager().AddNotifyActionGroup(L"pulse", L"click", 10, 30, false, false, true));
  ASSERT_TRUE(manager().AddPropertyAction(L"pulse", L"bkcolor", L"color", L"#FF000000", L"#FF00003C", 10, 30, false,
                                          false, true));
  control->SetAction(L"pulse");
  for (int run = 1; run <= 2; ++run) {
    manager().SendNotify(control, L"click");
    ASSERT_TRUE(PumpUntil([&] { return control->steps.size() == 6u * run && !control->RecordRuns(L"pulse"); }))
        << "run " << run;
  }
  PumpFor(40);
  ASSERT_EQ(12u, control->steps.size());
  const int clocks[] = {10, 20, 30, 20, 10, 0};
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(clocks[i % 6], control->steps[i].currentTime) << "step " << i;
  EXPECT_EQ(0xFF000000u, control->GetBkColor());
}

TEST_F(ActionGroupTest, EachControlRewritesItsOwnImageString) {
  ASSERT_TRUE(manager().AddNotifyActionGroup(L"fadeIn", L"click", 10, 20, false, false, false));
  ASSERT_TRUE(manager().AddPropertyAction(L"fadeIn", L"bkimage", L"image.fade", L"none", L"250", 10, 20, false,
                                          false, false));
  SteppingControlUI* other = new SteppingControlUI;
  root->Add(other);
  control->SetBkImage(L"file='a.png' fade='50'");
  other->SetBkImage(L"file='b.png' fade='150' corner='1,1,1,1'");
  control->SetAction(L"fadeIn");
  other->SetAction(L"fadeIn");
  manager().SendNotify(control, L"click");
  ASSERT_TRUE(PumpUntil([&] { return control->steps.size() == 2u; }));
  manager().SendNotify(other, L"click");
  ASSERT_TRUE(PumpUntil([&] { return other->steps.size() == 2u; }));
  EXPECT_STREQ(L"file='a.png' fade='250'", control->GetBkImage().GetData());
  EXPECT_STREQ(L"file='b.png' fade='250' corner='1,1,1,1'", other->GetBkImage().GetData());
}

// One group on a row of controls, as a style gives it to every button: the
// mouse runs over the row, and each control's run overlaps the next one's.
TEST_F(ActionGroupTest, ControlsRunningOneGroupAtOnceEachKeepTheirOwnValues) {
  ASSERT_TRUE(manager().AddNotifyActionGroup(L"hover", L"click", 20, 400, false, false, false));
  ASSERT_TRUE(manager().AddPropertyAction(L"hover", L"bkcolor", L"color", L"none", L"#FF0000FA", 20, 400, false,
                                          false, false));
  ASSERT_TRUE(manager().AddPropertyAction(L"hover", L"bkimage", L"image.fade", L"none", L"250", 20, 400, false,
                                          false, false));
  SteppingControlUI* other = new SteppingControlUI;
  root->Add(other);
  control->SetBkColor(0xFF000000);
  control->SetBkImage(L"file='a.png' fade='0'");
  other->SetBkColor(0xFFFA0000);
  other->SetBkImage(L"file='b.png' fade='100' corner='1,1,1,1'");
  control->SetAction(L"hover");
  other->SetAction(L"hover");
  manager().SendNotify(control, L"click");
  ASSERT_TRUE(PumpUntil([&] { return control->steps.size() >= 2u; }));
  manager().SendNotify(other, L"click");
  ASSERT_TRUE(PumpUntil([&] { return !control->RecordRuns(L"hover") && !other->RecordRuns(L"hover"); }));
  PumpFor(60);
  // Twenty ticks of two properties each.
  ASSERT_EQ(40u, control->steps.size());
  ASSERT_EQ(40u, other->steps.size());
  // The first control goes from its own black to blue: no red on the way.
  for (size_t i = 0; i < control->steps.size(); ++i) {
    EXPECT_EQ(0u, control->steps[i].bkColor & 0x00FF0000) << "step " << i;
  }
  EXPECT_EQ(0xFF0000FAu, control->GetBkColor());
  EXPECT_EQ(0xFF0000FAu, other->GetBkColor());
  EXPECT_STREQ(L"file='a.png' fade='250'", control->GetBkImage().GetData());
  EXPECT_STREQ(L"file='b.png' fade='250' corner='1,1,1,1'", other->GetBkImage().GetData());
}

TEST_F(ActionGroupTest, StartingAnotherGroupStopsTheOneRunning) {
  AddColorGroup(L"slow", L"click", 20, 400);
  AddColorGroup(L"fast", L"setfocus", 10, 30, L"#FF000000", L"#FFFF0000");
  control->SetAction(L"slow|fast");
  manager().SendNotify(control, L"click");
  ASSERT_TRUE(control->RecordRuns(L"slow"));
  manager().SendNotify(control, L"setfocus");
  EXPECT_FALSE(control->RecordRuns(L"slow"));
  ASSERT_TRUE(PumpUntil([&] { return !control->RecordRuns(L"fast"); }));
  PumpFor(60);
  // Steps of the stopped group still queued were dropped.
  EXPECT_EQ(0xFFFF0000u, control->GetBkColor());
}

namespace {

struct StepCase {
  const wchar_t* name;
  const wchar_t* type;
  const wchar_t* start;
  const wchar_t* end;
  int currentTime;  // interval 10, total 40: four steps
  const wchar_t* expected;
};

// The control's value of the animated attribute, as text.
std::wstring ValueOf(Zorvik::CControlUI& control, const std::wstring& name) {
  wchar_t text[128];
  if (name == L"width") return std::to_wstring(control.GetFixedWidth());
  if (name == L"height") return std::to_wstring(control.GetFixedHeight());
  if (name == L"bkcolor" || name == L"bkcolor1") swprintf(text, 128, L"%08X", control.GetBkColor());
  if (name == L"bkcolor2") swprintf(text, 128, L"%08X", control.GetBkColor2());
  if (name == L"bkcolor3") swprintf(text, 128, L"%08X", control.GetBkColor3());
  if (name == L"disabledbkcolor") swprintf(text, 128, L"%08X", control.GetDisabledBkColor());
  if (name == L"bordercolor") swprintf(text, 128, L"%08X", control.GetBorderColor());
  if (name == L"focusbordercolor") swprintf(text, 128, L"%08X", control.GetFocusBorderColor());
  if (name == L"bkimage") return control.GetBkImage().GetData();
  if (name == L"pos" || name == L"padding") {
    RECT r = name == L"pos" ? control.GetPos() : control.GetPadding();
    swprintf(text, 128, L"%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
  }
  if (name == L"borderround") swprintf(text, 128, L"%ld,%ld", control.GetBorderRound().cx, control.GetBorderRound().cy);
  return text;
}

class StepPropertyTest : public ::testing::TestWithParam<StepCase> {};

void PrintTo(const StepCase& c, std::ostream* os) {
  char buffer[128];
  wcstombs(buffer, c.name, sizeof(buffer));
  *os << buffer << " at " << c.currentTime;
}

}  // namespace

// One step straight on the control: every attribute the steps know, the last
// step and those past it on the end value, a missing value taken from the
// control.
TEST_P(StepPropertyTest, GivesTheValueOfTheStep) {
  const StepCase& c = GetParam();
  TestWindow window;
  TestContainerUI* root = new TestContainerUI(L"root");
  window.manager().AttachRootControl(root);
  RecordingControlUI* control = new RecordingControlUI;
  root->Add(control);
  control->SetFixedWidth(30);
  control->SetFixedHeight(30);
  control->SetPos({0, 0, 30, 30});
  control->SetBkColor(0xFF000080);
  control->SetBkImage(L"file='bk.png' fade='40' dest='0,0,10,10'");
  ASSERT_TRUE(window.manager().AddNotifyActionGroup(L"g", L"click", 10, 40, false, false, false));
  ASSERT_TRUE(window.manager().AddPropertyAction(L"g", c.name, c.type, c.start, c.end, 10, 40, false, false, false));
  tagTProperty* property = window.manager().GetActionGroup(L"g")->GetProperty(0);
  // The first step of a run takes missing values from the control.
  CAnimTimerSnapshot first(10, 40, 10);
  control->StepProperty(&first, property);
  CAnimTimerSnapshot clock(10, 40, c.currentTime);
  control->StepProperty(&clock, property);
  EXPECT_EQ(std::wstring(c.expected), ValueOf(*control, c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, StepPropertyTest,
    ::testing::Values(
        StepCase{L"width", L"int", L"10", L"50", 20, L"30"}, StepCase{L"height", L"int", L"none", L"70", 30, L"60"},
        StepCase{L"width", L"int", L"10", L"50", 40, L"50"},
        // Past the last step: the end value, not beyond it.
        StepCase{L"width", L"int", L"10", L"50", 90, L"50"}, StepCase{L"height", L"int", L"100", L"20", 1000, L"20"},
        // Equal steps: the byte difference is divided first (127 / 4 = 31).
        StepCase{L"bkcolor", L"color", L"none", L"#FF0000FF", 20, L"FF0000BE"},
        StepCase{L"bkcolor1", L"color", L"#00000000", L"#FFFFFFFF", 90, L"FFFFFFFF"},
        StepCase{L"bkcolor2", L"color", L"#00000000", L"#FFFFFFFF", 40, L"FFFFFFFF"},
        StepCase{L"bkcolor3", L"color", L"#00000000", L"#FFFFFFFF", 40, L"FFFFFFFF"},
        StepCase{L"disabledbkcolor", L"color", L"#00000000", L"#FFFFFFFF", 40, L"FFFFFFFF"},
        StepCase{L"bordercolor", L"color", L"#00000000", L"#FF808080", 20, L"7E404040"},
        StepCase{L"focusbordercolor", L"color", L"#00000000", L"#FFFFFFFF", 40, L"FFFFFFFF"},
        StepCase{L"pos", L"rect", L"0,0,40,40", L"40,40,80,80", 20, L"20,20,60,60"},
        StepCase{L"padding", L"rect", L"0,0,0,0", L"4,8,12,16", 40, L"4,8,12,16"},
        StepCase{L"borderround", L"point", L"0,0", L"8,4", 20, L"4,2"},
        StepCase{L"borderround", L"size", L"0,0", L"8,4", 40, L"8,4"},
        StepCase{L"bkimage", L"image.fade", L"none", L"240", 20, L"file='bk.png' fade='140' dest='0,0,10,10'"},
        StepCase{L"bkimage", L"image.dest", L"0,0,10,10", L"0,0,30,30", 90,
                 L"file='bk.png' fade='40' dest='0,0,30,30'"},
        // A type the attribute does not take changes nothing.
        StepCase{L"width", L"color", L"#FF000000", L"#FFFFFFFF", 40, L"30"},
        StepCase{L"bkcolor", L"int", L"1", L"2", 40, L"FF000080"}));

// Destroying controls and windows while their groups run: queued steps of a
// dead control are dropped, and no ticket outlives its timer.
TEST(ActionGroupLifetime, DestroyingControlsAndWindowsMidAnimation) {
  const int before = CActionStepRelay::GetLiveCount();
  for (int round = 0; round < 4; ++round) {
    TestWindow window;
    TestContainerUI* root = new TestContainerUI(L"root");
    window.manager().AttachRootControl(root);
    ASSERT_TRUE(window.manager().AddNotifyActionGroup(L"spin", L"click", 1, 1000, false, true, false));
    ASSERT_TRUE(window.manager().AddPropertyAction(L"spin", L"bkcolor", L"color", L"#FF000000", L"#FFFFFFFF", 1, 1000,
                                                   false, true, false));
    ASSERT_TRUE(
        window.manager().AddPropertyAction(L"spin", L"width", L"int", L"0", L"100", 2, 500, false, false, true));
    for (int i = 0; i < 100; ++i) {
      RecordingControlUI* control = new RecordingControlUI;
      root->Add(control);
      control->SetAction(L"spin");
      window.manager().SendNotify(control, L"click");
      if (i % 2) ::Sleep(3);
      if (i % 3) window.Pump();
      if (i % 5 == 0) {
        root->RemoveAll();
      } else {
        root->Remove(control);
      }
      window.Pump();
    }
    // The last window goes with a control still animating.
    RecordingControlUI* survivor = new RecordingControlUI;
    root->Add(survivor);
    survivor->SetAction(L"spin");
    window.manager().SendNotify(survivor, L"click");
    ::Sleep(5);
  }
  EXPECT_EQ(before, CActionStepRelay::GetLiveCount());
}

// A control taken out of its form (auto-destroy off) keeps its groups: in
// the form it joins after the old one ended, and the old one's memory went
// to other allocations, its notification plays the group there to its end.
TEST(ActionGroupLifetime, AControlMovedOnPlaysItsGroupAfterTheOldFormEnded) {
  auto* control = new RecordingControlUI;
  {
    TestWindow old;
    auto* root = new Zorvik::CVerticalLayoutUI;
    old.manager().AttachRootControl(root);
    ASSERT_TRUE(old.manager().AddNotifyActionGroup(L"fade", L"click", 10, 30, false, false, false));
    ASSERT_TRUE(old.manager().AddPropertyAction(L"fade", L"bkcolor", L"color", L"#FF000000", L"#FF0000FA", 10, 30,
                                                false, false, false));
    root->Add(control);
    control->SetAction(L"fade");
    root->SetAutoDestroy(false);
    ASSERT_TRUE(root->Remove(control));
  }
  std::vector<std::unique_ptr<char[]>> reused;
  for (size_t size : {sizeof(tagTActionGroup), sizeof(tagTProperty), sizeof(CWindowManagerUI)}) {
    for (int i = 0; i < 16; ++i) {
      reused.emplace_back(new char[size]);
      memset(reused.back().get(), 0xFF, size);
    }
  }
  TestWindow window;
  TestContainerUI* root = new TestContainerUI(L"root");
  window.manager().AttachRootControl(root);
  ASSERT_TRUE(root->Add(control));
  window.manager().SendNotify(control, L"click");
  const DWORD deadline = ::GetTickCount() + 2000;
  while (control->GetBkColor() != 0xFF0000FA && static_cast<int>(deadline - ::GetTickCount()) > 0) {
    window.Pump();
    ::Sleep(2);
  }
  EXPECT_EQ(control->GetBkColor(), 0xFF0000FAu);
}
