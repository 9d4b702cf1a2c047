// Many action groups at once: fast groups leave the user in control of the
// form (a real click, painting and a window timer go on), a window that
// fell behind finds one step message and catches up in one step, hundreds
// of controls play together, a start that found no timer plays later, and
// closed forms give their timers back.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "BusyForm.h"
#include "MotionForm.h"
#include "RecordingNotifier.h"
#include "core/CActionStepRelay.h"

using Zorvik::CControlUI;
using ZorvikTest::BusyForm;
using ZorvikTest::MotionForm;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// Generous: the waits end as soon as what they wait for happens.
const DWORD kWaitMs = 10000;

void CALLBACK IdleTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

// Takes every multimedia timer the process can still get; the caller gives
// them back with ReleaseTimers.
std::vector<UINT> HoldAllTimers() {
  std::vector<UINT> held;
  for (int i = 0; i < 256; ++i) {
    UINT id = timeSetEvent(1000, 100, IdleTick, 0, TIME_PERIODIC);
    if (id == 0) break;
    held.push_back(id);
  }
  return held;
}

void ReleaseTimers(const std::vector<UINT>& held) {
  for (UINT id : held) timeKillEvent(id);
}

// Handles the window's messages until `done` holds or kWaitMs pass.
template <class Done>
bool PumpUntil(TestWindow& window, Done done) {
  const DWORD end = ::GetTickCount() + kWaitMs;
  while (!done()) {
    if (static_cast<LONG>(end - ::GetTickCount()) <= 0) return false;
    window.Pump();
    ::Sleep(2);
  }
  return true;
}

// A control in a test window with the group "fade": on "click", 10 ms
// steps from black to #FF0000FA in 50 ms.
struct FadingControl {
  FadingControl() {
    TestContainerUI* root = new TestContainerUI(L"root");
    window.manager().AttachRootControl(root);
    window.manager().AddNotifyActionGroup(L"fade", L"click", 10, 50, false, false, false);
    window.manager().AddPropertyAction(L"fade", L"bkcolor", L"color", L"#FF000000", L"#FF0000FA", 10, 50, false,
                                       false, false);
    control = new RecordingControlUI;
    control->SetBkColor(0xFF808080);
    root->Add(control);
    control->SetAction(L"fade");
  }
  void Click() { window.manager().SendNotify(control, L"click"); }
  bool Ended() const { return control->GetBkColor() == 0xFF0000FA; }

  TestWindow window;
  RecordingControlUI* control = nullptr;
};

struct LoadCase {
  int groups;
  int interval;
};

class FastGroups : public ::testing::TestWithParam<LoadCase> {};

}  // namespace

// Groups stepping every millisecond or few: the user still clicks the
// button, the form still paints and the application's window timer still
// ticks, while every group plays.
TEST_P(FastGroups, LeaveInputPaintingAndWindowTimersGoingOn) {
  const LoadCase& c = GetParam();
  BusyForm form(c.groups, c.interval);
  RecordingNotifier notifier;
  form.window.manager().AddNotifier(&notifier);
  form.StartGroups();
  ::SetTimer(form.window.hwnd(), BusyForm::kTimerId, 50, nullptr);
  int ticks = 0;
  int paints = 0;
  auto count = [&](const MSG& msg) {
    if (msg.message == WM_TIMER && msg.wParam == BusyForm::kTimerId) ++ticks;
    if (msg.message == WM_PAINT) ++paints;
  };
  EXPECT_TRUE(form.Run(kWaitMs, count, [&] { return ticks >= 10 && paints >= 10; }))
      << ticks << " timer ticks and " << paints << " paints";
  int unchanged = 0;
  for (CControlUI* cell : form.cells) unchanged += cell->GetBkColor() == 0xFF808080 ? 1 : 0;
  EXPECT_EQ(0, unchanged) << "cells that never stepped";

  form.ClickButton();
  EXPECT_TRUE(form.Run(kWaitMs, count, [&] { return notifier.Count(L"click") > 0; }));
  ::KillTimer(form.window.hwnd(), BusyForm::kTimerId);
  form.window.manager().RemoveNotifier(&notifier);
}

INSTANTIATE_TEST_SUITE_P(Load, FastGroups,
                         ::testing::Values(LoadCase{16, 1}, LoadCase{64, 1}, LoadCase{64, 3}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                           return std::to_string(info.param.groups) + "GroupsAt" +
                                  std::to_string(info.param.interval) + "ms";
                         });

// The UI thread is busy for 200 ms while 16 groups step every millisecond:
// one step message waits, and that one brings every bar to its width for
// the present time (a millisecond a pixel, from 0 to 400), give or take
// the step's interval.
TEST(ActionGroupLoad, AWindowThatFellBehindFindsOneStepMessageAndCatchesUp) {
  TestWindow window(480, 320);
  TestContainerUI* root = new TestContainerUI(L"root");
  window.manager().AttachRootControl(root);
  ASSERT_TRUE(window.manager().AddNotifyActionGroup(L"grow", L"grow", 1, 400, false, false, false));
  ASSERT_TRUE(window.manager().AddPropertyAction(L"grow", L"width", L"int", L"0", L"400", 1, 400, false, false,
                                                 false));
  std::vector<RecordingControlUI*> bars;
  for (int i = 0; i < 16; ++i) {
    RecordingControlUI* bar = new RecordingControlUI;
    bar->SetFixedOrigin({0, i * 18});
    bar->SetFixedWidth(1);
    bar->SetFixedHeight(16);
    bar->SetBkColor(0xFFFF0000);
    root->Add(bar);
    bar->SetAction(L"grow");
    bars.push_back(bar);
  }
  window.Settle();
  for (RecordingControlUI* bar : bars) window.manager().SendNotify(bar, L"grow");
  ::Sleep(200);

  std::vector<MSG> waiting;
  MSG msg;
  while (::PeekMessageW(&msg, window.hwnd(), Zorvik::kMsgActionStep, Zorvik::kMsgActionStep, PM_REMOVE)) {
    waiting.push_back(msg);
  }
  EXPECT_LE(waiting.size(), 1u);
  ASSERT_FALSE(waiting.empty());
  ::DispatchMessageW(&waiting[0]);
  window.Paint();
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(bars[i]->GetFixedWidth(), 199);
    EXPECT_EQ(0xFFFF0000u, window.PaintedPixel(190, static_cast<int>(i) * 18 + 8));
  }
}

// 300 controls, each with a group of two timers (the group's and a
// property's of its own), started together: every one ends on both its
// colours, on the screen.
TEST(ActionGroupLoad, ThreeHundredControlsPlayTheirGroupsAtOnce) {
  TestWindow window(480, 320);
  TestContainerUI* root = new TestContainerUI(L"root");
  root->SetBkColor(0xFFFFFFFF);
  window.manager().AttachRootControl(root);
  ASSERT_TRUE(window.manager().AddNotifyActionGroup(L"glow", L"go", 10, 100, false, false, false));
  ASSERT_TRUE(window.manager().AddPropertyAction(L"glow", L"bkcolor", L"color", L"#FF000000", L"#FF00FF00", 10, 100,
                                                 false, false, false));
  ASSERT_TRUE(window.manager().AddPropertyAction(L"glow", L"bordercolor", L"color", L"#FF000000", L"#FFFF0000", 20,
                                                 100, false, false, false));
  std::vector<RecordingControlUI*> cells;
  for (int i = 0; i < 300; ++i) {
    RecordingControlUI* cell = new RecordingControlUI;
    cell->SetFixedOrigin({(i % 20) * 16, (i / 20) * 16});
    cell->SetFixedWidth(16);
    cell->SetFixedHeight(16);
    cell->SetBkColor(0xFF808080);
    cell->SetBorderColor(0xFF808080);
    cell->SetBorderSize(1);
    root->Add(cell);
    cell->SetAction(L"glow");
    cells.push_back(cell);
  }
  window.Settle();
  for (RecordingControlUI* cell : cells) window.manager().SendNotify(cell, L"go");
  auto finished = [&] {
    int count = 0;
    for (RecordingControlUI* cell : cells) {
      count += cell->GetBkColor() == 0xFF00FF00 && cell->GetBorderColor() == 0xFFFF0000 ? 1 : 0;
    }
    return count;
  };
  EXPECT_TRUE(PumpUntil(window, [&] { return finished() == 300; })) << finished() << " of 300 finished";
  window.PaintAll();
  // The colour the screen shows, without the bitmap's alpha (GDI's border
  // leaves it 0).
  auto shows = [&](int x, int y) { return window.PaintedPixel(x, y) & 0x00FFFFFF; };
  int shown = 0;
  for (int i = 0; i < 300; ++i) {
    const int x = (i % 20) * 16;
    const int y = (i / 20) * 16;
    shown += shows(x + 8, y + 8) == 0x00FF00 && shows(x, y + 8) == 0xFF0000 ? 1 : 0;
  }
  EXPECT_EQ(300, shown);
}

// While the application holds every multimedia timer the system gives, a
// group cannot start and nothing changes; once it lets them go, the next
// start plays to the end.
TEST(ActionGroupLoad, AStartThatFoundNoTimerLeavesTheControlAbleToPlayLater) {
  ASSERT_EQ(0, Zorvik::CActionStepRelay::GetLiveCount()) << "another group still runs";
  FadingControl scene;
  std::vector<UINT> held = HoldAllTimers();
  if (held.size() == 256) {
    ReleaseTimers(held);
    GTEST_SKIP() << "the system gives timers without a limit here";
  }
  scene.Click();
  for (int i = 0; i < 20; ++i) {
    scene.window.Pump();
    ::Sleep(5);
  }
  EXPECT_EQ(0xFF808080u, scene.control->GetBkColor());
  ReleaseTimers(held);

  scene.Click();
  EXPECT_TRUE(PumpUntil(scene.window, [&] { return scene.Ended(); })) << std::hex << scene.control->GetBkColor();
}

// A message loop of the application's own drops a step message it does not
// know: the group still plays to its end.
TEST(ActionGroupLoad, AStepMessageThatALoopDroppedIsPostedAgain) {
  FadingControl scene;
  scene.Click();
  MSG dropped;
  const DWORD end = ::GetTickCount() + kWaitMs;
  while (!::PeekMessageW(&dropped, scene.window.hwnd(), Zorvik::kMsgActionStep, Zorvik::kMsgActionStep, PM_REMOVE)) {
    ASSERT_GT(static_cast<LONG>(end - ::GetTickCount()), 0);
    ::Sleep(2);
  }
  EXPECT_TRUE(PumpUntil(scene.window, [&] { return scene.Ended(); })) << std::hex << scene.control->GetBkColor();
}

namespace {

// A form of `cells` controls with a looping group each.
std::wstring PulsingForm(int cells) {
  std::wstring xml =
      L"<Window size=\"200,120\"><ActionScript><AGroup name=\"pulse\" msgtype=\"notify\" msgvalue=\"start\" "
      L"defaultinterval=\"10\" defaulttimer=\"200\" defaultloop=\"true\" defaultreverse=\"true\">"
      L"<Property name=\"bkcolor\" type=\"color\" startvalue=\"#FF000000\" endvalue=\"#FF0000FF\" />"
      L"</AGroup></ActionScript><VerticalLayout>";
  for (int i = 0; i < cells; ++i) xml += L"<Control name=\"c" + std::to_wstring(i) + L"\" action=\"pulse\" />";
  return xml + L"</VerticalLayout></Window>";
}

std::vector<CControlUI*> StartPulses(MotionForm& form, int cells) {
  std::vector<CControlUI*> started;
  for (int i = 0; i < cells; ++i) {
    CControlUI* cell = form.GetManager()->FindControlByName((L"c" + std::to_wstring(i)).c_str());
    if (cell == nullptr) continue;
    cell->SetBkColor(0xFF808080);
    form.GetManager()->SendNotify(cell, L"start");
    started.push_back(cell);
  }
  return started;
}

}  // namespace

// Three forms whose groups loop are closed while the program keeps their
// window objects: a new form then plays every one of its six groups, and
// the program can have as many multimedia timers as before.
TEST(ActionGroupLoad, ClosedFormsGiveTheirTimersBackWhetherOrNotTheirObjectsAreKept) {
  std::vector<UINT> before = HoldAllTimers();
  const size_t free = before.size();
  ReleaseTimers(before);
  std::vector<MotionForm*> kept;
  const std::wstring fourPulses = PulsingForm(4);
  for (int i = 0; i < 3; ++i) {
    MotionForm* form = new MotionForm(fourPulses.c_str());
    ASSERT_NE(nullptr, form->Open());
    ASSERT_EQ(4u, StartPulses(*form, 4).size());
    form->Settle();
    ::DestroyWindow(form->GetHWND());
    kept.push_back(form);
  }

  const std::wstring sixPulses = PulsingForm(6);
  MotionForm fresh(sixPulses.c_str());
  ASSERT_NE(nullptr, fresh.Open());
  std::vector<CControlUI*> cells = StartPulses(fresh, 6);
  ASSERT_EQ(6u, cells.size());
  auto playing = [&] {
    int count = 0;
    for (CControlUI* cell : cells) count += cell->GetBkColor() != 0xFF808080 ? 1 : 0;
    return count;
  };
  const DWORD end = ::GetTickCount() + kWaitMs;
  while (playing() < 6 && static_cast<LONG>(end - ::GetTickCount()) > 0) {
    fresh.Settle();
    ::Sleep(2);
  }
  EXPECT_EQ(6, playing());
  ::DestroyWindow(fresh.GetHWND());

  std::vector<UINT> held = HoldAllTimers();
  EXPECT_EQ(free, held.size());
  ReleaseTimers(held);
  for (MotionForm* form : kept) delete form;
}
