// Control timers: window timer ids, restarts, delivery and the end of a
// control that still has timers running.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "RecordingControlUI.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestWindow.h"

using Zorvik::CWindowManagerUI;
using Zorvik::TTimerEntry;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// Fixture for the timer tests: a test window whose manager has a root container attached and the
// recording notifier registered, so each test can add controls under the root and watch both the
// control events and the notifications that timers produce.
class TimerTest : public ::testing::Test {
 protected:
  // The root is attached before any test runs, because AddControl adds every control under it and
  // would otherwise have no container to add to.
  void SetUp() override {
    root = new TestContainerUI(L"root");
    manager().AttachRootControl(root);
    manager().AddNotifier(&notifier);
  }

  CWindowManagerUI& manager() { return window.manager(); }

  RecordingControlUI* AddControl(const wchar_t* name = nullptr) {
    RecordingControlUI* control = new RecordingControlUI(name ? name : L"");
    root->Add(control);
    return control;
  }

  // Scans the manager's timer records by index and matches both the control and the control's own
  // timer id. Killed records are still listed, so this finds them too; it returns nullptr only
  // when no record exists.
  const TTimerEntry* Find(Zorvik::CControlUI* control, int timerId) {
    for (int i = 0; i < manager().GetTimerCount(); ++i) {
      const TTimerEntry* timer = manager().GetTimerAt(i);
      if (timer->control == control && timer->controlTimerId == timerId) return timer;
    }
    return nullptr;
  }

  // -1 means no record, which keeps it apart from window id 0, a valid id once the ids wrap.
  int WindowIdOf(Zorvik::CControlUI* control, int timerId) {
    const TTimerEntry* timer = Find(control, timerId);
    return timer ? timer->windowTimerId : -1;
  }

  TestWindow window;
  RecordingNotifier notifier;
  TestContainerUI* root = nullptr;
};

}  // namespace

// Successive timers take successive window ids starting at 17, so the timer at index 222 gets 17 +
// 222 = 239 and the one at index 223 wraps to 0.
TEST_F(TimerTest, WindowIdsStartAt17AndWrapAfter239) {
  RecordingControlUI* control = AddControl();
  for (int i = 0; i < 224; ++i) ASSERT_TRUE(manager().SetTimer(control, 1000 + i, 60000));
  EXPECT_EQ(17, WindowIdOf(control, 1000));
  EXPECT_EQ(239, WindowIdOf(control, 1000 + 222));
  EXPECT_EQ(0, WindowIdOf(control, 1000 + 223));
}

// Killing a timer keeps its record with killed set. Setting the same control id again revives that
// record under its old window id instead of adding a second one, which is why the count stays 1.
TEST_F(TimerTest, ARunningIdFailsAndAKilledOneRestartsUnderItsWindowId) {
  RecordingControlUI* control = AddControl();
  ASSERT_TRUE(manager().SetTimer(control, 5, 60000));
  int windowId = WindowIdOf(control, 5);
  EXPECT_FALSE(manager().SetTimer(control, 5, 60000));
  EXPECT_TRUE(manager().KillTimer(control, 5));
  EXPECT_FALSE(manager().KillTimer(control, 5));
  EXPECT_TRUE(Find(control, 5)->killed);
  EXPECT_TRUE(manager().SetTimer(control, 5, 60000));
  EXPECT_EQ(windowId, WindowIdOf(control, 5));
  EXPECT_EQ(1, manager().GetTimerCount());
  EXPECT_FALSE(manager().KillTimer(control, 6));
}

// Alternating 240 timers between two controls fills every window id from 0 to 239 exactly once.
// The 241st request fails because no id is free.
TEST_F(TimerTest, TwoHundredFortyLiveTimersHoldDistinctIdsAndTheNextFails) {
  RecordingControlUI* first = AddControl();
  RecordingControlUI* second = AddControl();
  std::set<int> ids;
  for (int i = 0; i < 240; ++i) {
    ASSERT_TRUE(manager().SetTimer(i % 2 ? second : first, i, 60000)) << "timer " << i;
    ids.insert(manager().GetTimerAt(i)->windowTimerId);
  }
  EXPECT_EQ(240u, ids.size());
  EXPECT_EQ(0, *ids.begin());
  EXPECT_EQ(239, *ids.rbegin());
  EXPECT_FALSE(manager().SetTimer(first, 1000, 60000));

  // A freed id is taken again; then all are live once more.
  int freed = WindowIdOf(second, 101);
  // Killing second's timer 101 frees its window id, and first's new timer takes it. Second cannot
  // restart 101 afterwards: its old id belongs to a live timer and no other id is free.
  ASSERT_TRUE(manager().KillTimer(second, 101));
  ASSERT_TRUE(manager().SetTimer(first, 1000, 60000));
  EXPECT_EQ(freed, WindowIdOf(first, 1000));
  EXPECT_FALSE(manager().SetTimer(second, 101, 60000));  // its id is gone and none is free
}

// Early's timer holds id 17 and is then killed. Others' timers take 18 to 239, then 0 to 16, and
// the 240th (id 239) lands on 17 again. With all 240 ids live, early cannot restart.
TEST_F(TimerTest, ARestartedTimerNeverSharesAWindowIdWithALiveOne) {
  RecordingControlUI* early = AddControl();
  RecordingControlUI* others = AddControl();
  ASSERT_TRUE(manager().SetTimer(early, 1, 60000));
  ASSERT_TRUE(manager().KillTimer(early, 1));
  // Going round once gives early's id 17 to another timer.
  for (int i = 0; i < 240; ++i) ASSERT_TRUE(manager().SetTimer(others, i, 60000));
  EXPECT_EQ(17, WindowIdOf(others, 239));
  EXPECT_FALSE(manager().SetTimer(early, 1, 60000));

  // Once others' timer 5 is killed, early restarts under that freed id rather than its old 17,
  // which a live timer still holds.
  ASSERT_TRUE(manager().KillTimer(others, 5));
  int freed = WindowIdOf(others, 5);
  ASSERT_TRUE(manager().SetTimer(early, 1, 60000));
  EXPECT_EQ(freed, WindowIdOf(early, 1));

  // Each window id reaches its own control.
  window.Send(WM_TIMER, freed);
  // Both window ids are sent, and each must reach only its own control. Freed delivers early's
  // control id 1 in wParam, and 17 delivers others' id 239.
  window.Send(WM_TIMER, 17);
  ASSERT_EQ(1, early->CountEvents(Zorvik::kEventTimer));
  EXPECT_EQ(1u, early->events.back().wParam);
  ASSERT_EQ(1, others->CountEvents(Zorvik::kEventTimer));
  EXPECT_EQ(239u, others->events.back().wParam);
}

// The window id of a WM_TIMER is mapped back to the record, which gives the control one timer
// event and the notifier one "timer" note with the control's own id 42 in wParam. After a kill,
// the same window id delivers nothing.
TEST_F(TimerTest, ATimerMessageBecomesATimerEventAndNotification) {
  RecordingControlUI* control = AddControl(L"ticker");
  ASSERT_TRUE(manager().SetTimer(control, 42, 60000));
  window.Send(WM_TIMER, WindowIdOf(control, 42));
  ASSERT_EQ(1, control->CountEvents(Zorvik::kEventTimer));
  EXPECT_EQ(control, control->events.back().sender);
  ASSERT_EQ(1, notifier.Count(L"timer"));
  EXPECT_EQ(control, notifier.notes.back().sender);
  EXPECT_EQ(42u, notifier.notes.back().wParam);

  manager().KillTimer(control, 42);
  window.Send(WM_TIMER, WindowIdOf(control, 42));
  EXPECT_EQ(1, control->CountEvents(Zorvik::kEventTimer));  // a killed timer is silent
}

// A real 10 ms timer. Each turn waits up to 50 ms for input and then pumps messages, giving up
// after 5000 ms; the unsigned tick subtraction stays correct across a tick-count wrap.
TEST_F(TimerTest, ThePlatformTimerFires) {
  RecordingControlUI* control = AddControl();
  ASSERT_TRUE(manager().SetTimer(control, 3, 10));
  DWORD start = ::GetTickCount();
  while (control->CountEvents(Zorvik::kEventTimer) == 0 && ::GetTickCount() - start < 5000) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    window.Pump();
  }
  EXPECT_GE(control->CountEvents(Zorvik::kEventTimer), 1);
  EXPECT_EQ(3u, control->events.back().wParam);
}

// KillTimers drops live and killed records alike: one has a live and a killed record, so it
// returns 2, and only other's record remains. A second call finds nothing and returns 0.
TEST_F(TimerTest, KillTimersDropsEveryRecordOfTheControl) {
  RecordingControlUI* one = AddControl();
  RecordingControlUI* other = AddControl();
  manager().SetTimer(one, 1, 60000);
  manager().SetTimer(one, 2, 60000);
  manager().KillTimer(one, 2);
  manager().SetTimer(other, 1, 60000);
  EXPECT_EQ(2, manager().KillTimers(one));
  EXPECT_EQ(1, manager().GetTimerCount());
  EXPECT_EQ(0, manager().KillTimers(one));
  manager().RemoveAllTimers();
  EXPECT_EQ(0, manager().GetTimerCount());
}

// Removing a panel takes its subtree out of the name lookup, the focus and the timer list at once,
// while the deletion itself waits in the manager's queue.
TEST_F(TimerTest, AControlRemovedWithALiveTimerGetsNothingMoreAndItsNameIsGone) {
  TestContainerUI* panel = new TestContainerUI(L"panel");
  root->Add(panel);
  bool destroyed = false;
  RecordingControlUI* inner = new RecordingControlUI(L"inner");
  inner->m_destroyedFlag = &destroyed;
  panel->Add(inner);
  RecordingControlUI* survivor = AddControl(L"survivor");
  ASSERT_TRUE(manager().SetTimer(inner, 1, 60000));
  ASSERT_TRUE(manager().SetTimer(survivor, 1, 60000));
  int innerId = WindowIdOf(inner, 1);
  int survivorId = WindowIdOf(survivor, 1);
  inner->SetFocus();
  ASSERT_EQ(inner, manager().FindControlByName(L"inner"));

  root->Remove(panel);  // deleted later, through the manager's queue
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(nullptr, manager().FindControlByName(L"inner"));
  EXPECT_EQ(nullptr, manager().FindControlByName(L"panel"));
  EXPECT_EQ(nullptr, manager().GetFocus());
  // Only the survivor's record is left, so the inner window id is unknown from here on.
  EXPECT_EQ(1, manager().GetTimerCount());
  window.Send(WM_TIMER, innerId);
  EXPECT_EQ(0, inner->CountEvents(Zorvik::kEventTimer));

  window.Pump();  // the queued deletion
  // The flag is set only after the pump, so the deletion is not done during Remove.
  EXPECT_TRUE(destroyed);
  window.Send(WM_TIMER, survivorId);
  EXPECT_EQ(1, survivor->CountEvents(Zorvik::kEventTimer));
  EXPECT_EQ(survivor, manager().FindControlByName(L"survivor"));
}
