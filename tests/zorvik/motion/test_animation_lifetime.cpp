// Application code that ends what an animation or a timer is working on,
// inside the call: an OnSize handler that hides, removes or deletes the
// control an action step, a layout pass, a tab slide or a scroll is placing,
// deletes its container or closes its form; a control timer's handler that
// closes a form whose window object deletes itself; and a running group
// whose control moves to another form while the old one closes. Each case runs for many cycles under a
// freed-memory guard: nothing crashes, nothing freed is touched, and the
// form shows what the handler did.
#include <gtest/gtest.h>

#include <string>

#include "FreedMemoryWatch.h"
#include "MotionForm.h"
#include "TestWindow.h"
#include "base/CDelegate.h"
#include "controls/CAnimationTabLayoutUI.h"
#include "controls/CGifAnimUI.h"
#include "core/CContainerUI.h"
#include "core/CScrollBarUI.h"
#include "core/INotifyUI.h"

using Zorvik::CContainerUI;
using Zorvik::CControlUI;
using ZorvikTest::MotionForm;

namespace {

const int kCycles = 20;
const DWORD kWaitMs = 5000;

// A form whose window object deletes itself when its window ends, as an
// application's forms do: closing the window deletes the form.
class ClosingForm : public MotionForm {
 public:
  explicit ClosingForm(const wchar_t* xml) : MotionForm(xml) {}

 protected:
  void OnFinalMessage(HWND window) override {
    MotionForm::OnFinalMessage(window);
    delete this;
  }
};

// Handles what is queued and paints the window, if it is still there.
void Pump(HWND window) {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  if (::IsWindow(window)) ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
}

// Pumps `window` until `done` holds or kWaitMs pass.
template <class Done>
bool PumpUntil(HWND window, Done done) {
  const DWORD end = ::GetTickCount() + kWaitMs;
  while (!done()) {
    if (static_cast<LONG>(end - ::GetTickCount()) <= 0) return false;
    Pump(window);
    ::Sleep(1);
  }
  return true;
}

// Counts access violations that the guard does not let through, also
// those the system swallows: Wine, like Windows, drops a fault inside a
// paint, and the program goes on as if the paint had ended there.
class FaultCounter {
 public:
  // Behind the guard's handler, which takes the touches of freed blocks.
  FaultCounter() : m_handler(::AddVectoredExceptionHandler(0, &Count)) { s_faults = 0; }
  ~FaultCounter() { ::RemoveVectoredExceptionHandler(m_handler); }
  FaultCounter(const FaultCounter&) = delete;
  FaultCounter& operator=(const FaultCounter&) = delete;
  int Faults() const { return s_faults; }

 private:
  static LONG CALLBACK Count(EXCEPTION_POINTERS* info) {
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) ++s_faults;
    return EXCEPTION_CONTINUE_SEARCH;
  }
  static int s_faults;
  void* m_handler;
};
int FaultCounter::s_faults = 0;

// Runs a case's cycles, each under the guard (what a cycle builds, it
// frees), and counts those that touched freed memory or faulted.
template <class Cycle>
void RunCycles(Cycle cycle) {
  int touchingCycles = 0;
  int touchedBlocks = 0;
  int faultingCycles = 0;
  for (int i = 0; i < kCycles; ++i) {
    SCOPED_TRACE(i);
    FreedMemoryGuard guard;
    FaultCounter faults;
    cycle();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_GT(guard.BlocksFreed(), 0);
    touchingCycles += guard.BlocksTouchedAfterFree() > 0 ? 1 : 0;
    touchedBlocks += guard.BlocksTouchedAfterFree();
    faultingCycles += faults.Faults() > 0 ? 1 : 0;
  }
  EXPECT_EQ(0, touchingCycles) << touchingCycles << " of " << kCycles << " cycles touched " << touchedBlocks
                               << " freed blocks";
  EXPECT_EQ(0, faultingCycles) << faultingCycles << " of " << kCycles << " cycles faulted";
}

// What an OnSize handler does to the control it watches.
enum class TDeed { kHide, kRemove, kDeleteAtOnce, kDeleteContainerAtOnce, kCloseForm };

// Where the placement comes from.
enum class TPath {
  kActionStep,   // a "pos" group shrinks a float control to 10 wide
  kResize,       // the window is made narrower and the form laid out again
  kTabSlide,     // an animated tab layout slides its new page in
  kWheel,        // the wheel scrolls the layout whose first row it is
  kScrollArrow,  // a press on that layout's down arrow scrolls it a line
  kThumbDrag,    // that layout's thumb is dragged down
};

struct TScene {
  TDeed deed = TDeed::kHide;
  HWND form = nullptr;
  CControlUI* target = nullptr;
  LONG actBelowWidth = 0;  // the handler acts once the width falls to this
  RECT placedAt = {};      // or, for a slide or a scroll, once it moves
  bool acted = false;
};
TScene g_scene;

bool OnTargetSize(void* argument, TScene* scene) {
  CControlUI* control = static_cast<CControlUI*>(argument);
  if (scene->acted || control != scene->target) return true;
  const RECT& pos = control->GetPos();
  const bool due = scene->actBelowWidth > 0 ? pos.right - pos.left <= scene->actBelowWidth
                                            : !::EqualRect(&pos, &scene->placedAt);
  if (!due) return true;
  scene->acted = true;
  CContainerUI* parent = static_cast<CContainerUI*>(control->GetParent()->GetInterface(L"Container"));
  switch (scene->deed) {
    case TDeed::kHide:
      control->SetVisible(false);
      break;
    case TDeed::kRemove:
      parent->Remove(control);
      break;
    case TDeed::kDeleteAtOnce:
      parent->SetDelayedDestroy(false);
      parent->Remove(control);
      break;
    case TDeed::kDeleteContainerAtOnce: {
      CContainerUI* outer = static_cast<CContainerUI*>(parent->GetParent()->GetInterface(L"Container"));
      outer->SetDelayedDestroy(false);
      outer->Remove(parent);
      break;
    }
    case TDeed::kCloseForm:
      ::DestroyWindow(scene->form);
      break;
  }
  return true;
}

const wchar_t kShrinkingForm[] =
    L"<Window size=\"240,160\"><ActionScript><AGroup name=\"shrink\" msgtype=\"notify\" msgvalue=\"click\" "
    L"defaultinterval=\"3\" defaulttimer=\"30\"><Property name=\"pos\" type=\"rect\" startvalue=\"0,0,100,30\" "
    L"endvalue=\"0,0,10,30\" /></AGroup></ActionScript><VerticalLayout name=\"root\">"
    L"<Control name=\"target\" float=\"true\" pos=\"0,0,100,30\" bkcolor=\"#FFFF0000\" action=\"shrink\" />"
    L"</VerticalLayout></Window>";

const wchar_t kStackedForm[] =
    L"<Window size=\"240,160\"><VerticalLayout name=\"root\"><Control name=\"above\" height=\"20\" />"
    L"<Control name=\"target\" height=\"30\" bkcolor=\"#FFFF0000\" /><Control name=\"below\" height=\"20\" />"
    L"</VerticalLayout></Window>";

// The target is the first of six 40-pixel rows in a 100-pixel layout with
// a vertical scroll bar.
const wchar_t kScrollingForm[] =
    L"<Window size=\"240,160\"><VerticalLayout name=\"root\"><VerticalLayout name=\"list\" height=\"100\" "
    L"vscrollbar=\"true\"><Control name=\"target\" height=\"40\" bkcolor=\"#FFFF0000\" /><Control height=\"40\" />"
    L"<Control height=\"40\" /><Control height=\"40\" /><Control height=\"40\" /><Control height=\"40\" />"
    L"</VerticalLayout><Control name=\"below\" /></VerticalLayout></Window>";

// Real mouse input at a client point of the window.
void SendMouse(HWND window, DWORD flags, POINT client, DWORD data = 0) {
  POINT screen = client;
  ::ClientToScreen(window, &screen);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute coordinates are 0..65535 over the primary screen.
  input.mi.dx = ::MulDiv(screen.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
  input.mi.dy = ::MulDiv(screen.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(1, &input, sizeof(input));
}

// Where the user scrolls the list: the middle of its scroll bar's down
// arrow, or of its thumb.
POINT OnBar(Zorvik::CWindowManagerUI* manager, bool thumb) {
  auto* list = static_cast<CContainerUI*>(manager->FindControlByName(L"list")->GetInterface(L"Container"));
  const RECT& bar = list->GetVerticalScrollBar()->GetPos();
  const LONG x = (bar.left + bar.right) / 2;
  const LONG arrow = bar.right - bar.left;
  return thumb ? POINT{x, bar.top + arrow + 8} : POINT{x, bar.bottom - arrow / 2};
}

const wchar_t kSlidingForm[] =
    L"<Window size=\"240,160\"><VerticalLayout name=\"root\"><AnimationTabLayout name=\"target\">"
    L"<Control bkcolor=\"#FFFF0000\" /><Control bkcolor=\"#FF00FF00\" /></AnimationTabLayout>"
    L"</VerticalLayout></Window>";

struct OnSizeCase {
  const char* name;
  TPath path;
  TDeed deed;
};

void PrintTo(const OnSizeCase& c, std::ostream* os) { *os << c.name; }

class OnSizeHandlers : public ::testing::TestWithParam<OnSizeCase> {
 protected:
  // One cycle: opens the form, sets the handler on the target, starts the
  // placement and handles messages until the handler has acted and what it
  // did has settled.
  void RunCycle(const OnSizeCase& c) {
    g_scene = TScene();
    g_scene.deed = c.deed;
    const wchar_t* xml = c.path == TPath::kActionStep ? kShrinkingForm
                         : c.path == TPath::kResize   ? kStackedForm
                         : c.path == TPath::kTabSlide ? kSlidingForm
                                                      : kScrollingForm;
    ClosingForm* form = new ClosingForm(xml);
    HWND window = form->Open();
    ASSERT_NE(nullptr, window);
    g_scene.form = window;
    Zorvik::CWindowManagerUI* manager = form->GetManager();
    CControlUI* target = manager->FindControlByName(L"target");
    ASSERT_NE(nullptr, target);
    g_scene.target = target;
    g_scene.placedAt = target->GetPos();
    target->OnSize.Add(Zorvik::CFunctionDelegate<TScene*>(&OnTargetSize, static_cast<const wchar_t*>(nullptr),
                                                         &g_scene));
    // Where the user presses, or turns the wheel.
    POINT pressed = {};
    switch (c.path) {
      case TPath::kActionStep:
        g_scene.actBelowWidth = 12;
        manager->SendNotify(target, L"click");
        break;
      case TPath::kResize:
        g_scene.actBelowWidth = 120;
        ::SetWindowPos(window, nullptr, 0, 0, 100, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case TPath::kTabSlide:
        static_cast<Zorvik::CAnimationTabLayoutUI*>(target->GetInterface(L"AnimationTabLayout"))->SelectItem(1);
        break;
      case TPath::kWheel:
        pressed = POINT{20, 20};
        ::SetForegroundWindow(window);
        SendMouse(window, 0, pressed);
        SendMouse(window, MOUSEEVENTF_WHEEL, pressed, static_cast<DWORD>(-WHEEL_DELTA));
        break;
      case TPath::kScrollArrow:
      case TPath::kThumbDrag:
        pressed = OnBar(manager, c.path == TPath::kThumbDrag);
        SendMouse(window, MOUSEEVENTF_LEFTDOWN, pressed);
        // The thumb follows the mouse on the bar's repeat timer.
        if (c.path == TPath::kThumbDrag) SendMouse(window, 0, POINT{pressed.x, pressed.y + 30});
        break;
    }
    ASSERT_TRUE(PumpUntil(window, [] { return g_scene.acted; }));
    if (c.path == TPath::kScrollArrow || c.path == TPath::kThumbDrag) SendMouse(window, MOUSEEVENTF_LEFTUP, pressed);
    if (c.path >= TPath::kWheel) ZorvikTest::TestWindow::ParkCursor();
    // The queued deletion of a removed control, the rest of the run.
    for (int i = 0; i < 30; ++i) {
      Pump(window);
      ::Sleep(2);
    }
    if (c.deed == TDeed::kCloseForm) {
      EXPECT_FALSE(::IsWindow(window));
      return;
    }
    ASSERT_TRUE(::IsWindow(window));
    CControlUI* left = manager->FindControlByName(L"target");
    if (c.deed == TDeed::kHide) {
      ASSERT_EQ(target, left);
      EXPECT_FALSE(target->IsVisible());
    } else {
      EXPECT_EQ(nullptr, left);
    }
    if (c.deed == TDeed::kDeleteContainerAtOnce) EXPECT_EQ(nullptr, manager->FindControlByName(L"list"));
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::DestroyWindow(window);
  }
};

}  // namespace

TEST_P(OnSizeHandlers, EndTheirControlWithoutTouchingWhatIsGone) {
  RunCycles([this] { RunCycle(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(
    Deeds, OnSizeHandlers,
    ::testing::Values(OnSizeCase{"ActionStepHides", TPath::kActionStep, TDeed::kHide},
                      OnSizeCase{"ActionStepRemoves", TPath::kActionStep, TDeed::kRemove},
                      OnSizeCase{"ActionStepDeletesAtOnce", TPath::kActionStep, TDeed::kDeleteAtOnce},
                      OnSizeCase{"ActionStepClosesTheForm", TPath::kActionStep, TDeed::kCloseForm},
                      OnSizeCase{"ResizeHides", TPath::kResize, TDeed::kHide},
                      OnSizeCase{"ResizeRemoves", TPath::kResize, TDeed::kRemove},
                      OnSizeCase{"ResizeDeletesAtOnce", TPath::kResize, TDeed::kDeleteAtOnce},
                      OnSizeCase{"ResizeClosesTheForm", TPath::kResize, TDeed::kCloseForm},
                      OnSizeCase{"SlideHides", TPath::kTabSlide, TDeed::kHide},
                      OnSizeCase{"SlideRemoves", TPath::kTabSlide, TDeed::kRemove},
                      OnSizeCase{"SlideDeletesAtOnce", TPath::kTabSlide, TDeed::kDeleteAtOnce},
                      OnSizeCase{"SlideClosesTheForm", TPath::kTabSlide, TDeed::kCloseForm},
                      OnSizeCase{"WheelHides", TPath::kWheel, TDeed::kHide},
                      OnSizeCase{"WheelDeletesTheList", TPath::kWheel, TDeed::kDeleteContainerAtOnce},
                      OnSizeCase{"WheelClosesTheForm", TPath::kWheel, TDeed::kCloseForm},
                      OnSizeCase{"ArrowDeletesTheList", TPath::kScrollArrow, TDeed::kDeleteContainerAtOnce},
                      OnSizeCase{"ArrowClosesTheForm", TPath::kScrollArrow, TDeed::kCloseForm},
                      OnSizeCase{"ThumbDeletesTheList", TPath::kThumbDrag, TDeed::kDeleteContainerAtOnce},
                      OnSizeCase{"ThumbClosesTheForm", TPath::kThumbDrag, TDeed::kCloseForm}),
    [](const ::testing::TestParamInfo<OnSizeCase>& info) { return std::string(info.param.name); });

namespace {

// A control timer whose handler closes the form: the GIF's frame timer,
// heard by an event handler on the GIF, and a plain control's timer, heard
// by the window's "timer" notification.
enum class TTimerKind { kGifFrame, kControlTimer };

struct TimerCase {
  const char* name;
  TTimerKind kind;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

HWND g_closing = nullptr;

bool CloseOnTimer(void*, HWND* form) {
  ::DestroyWindow(*form);
  return true;
}

class ClosingNotifier : public Zorvik::INotifyUI {
 public:
  void Notify(Zorvik::TNotifyRecord& notify) override {
    if (notify.type == L"timer") ::DestroyWindow(g_closing);
  }
};

const wchar_t kTimerForm[] =
    L"<Window size=\"240,160\"><VerticalLayout name=\"root\" bkcolor=\"#FFFFFFFF\">"
    L"<GifAnim name=\"gif\" float=\"true\" pos=\"0,0,40,40\" bkimage=\"anim.gif\" />"
    L"<Control name=\"ticker\" height=\"20\" /></VerticalLayout></Window>";

class TimerHandlers : public ::testing::TestWithParam<TimerCase> {};

}  // namespace

TEST_P(TimerHandlers, CloseTheFormWithoutItsWindowObjectBeingReadAfterwards) {
  Zorvik::CWindowManagerUI::SetResourcePath(CONTROL_FIXTURE_DIR);
  const TimerCase c = GetParam();
  ClosingNotifier notifier;
  RunCycles([&] {
    ClosingForm* form = new ClosingForm(kTimerForm);
    HWND window = form->Open();
    ASSERT_NE(nullptr, window);
    g_closing = window;
    Zorvik::CWindowManagerUI* manager = form->GetManager();
    if (c.kind == TTimerKind::kGifFrame) {
      auto* gif = static_cast<Zorvik::CGifAnimUI*>(manager->FindControlByName(L"gif")->GetInterface(L"GifAnim"));
      ASSERT_TRUE(gif->IsLoaded());
      gif->OnEvent.Add(Zorvik::CFunctionDelegate<HWND*>(&CloseOnTimer, Zorvik::kEventTimer, &g_closing));
    } else {
      manager->AddNotifier(&notifier);
      ASSERT_TRUE(manager->SetTimer(manager->FindControlByName(L"ticker"), 7, 20));
    }
    EXPECT_TRUE(PumpUntil(window, [&] { return !::IsWindow(window); }));
  });
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerHandlers,
                         ::testing::Values(TimerCase{"GifFrame", TTimerKind::kGifFrame},
                                           TimerCase{"ControlTimer", TTimerKind::kControlTimer}),
                         [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

namespace {

// A control with a group, taken out of form A while the group runs, added
// to form B, and A closed.
struct MoveCase {
  const char* name;
  bool loop;
  bool keepOldObject;  // A's window object outlives its window
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

std::wstring FadingForm(bool loop) {
  return std::wstring(
             L"<Window size=\"200,120\"><ActionScript><AGroup name=\"fade\" msgtype=\"notify\" "
             L"msgvalue=\"click\" defaultinterval=\"10\" defaulttimer=\"100\" defaultloop=\"") +
         (loop ? L"true" : L"false") +
         L"\"><Property name=\"bkcolor\" type=\"color\" startvalue=\"#FF000000\" endvalue=\"#FF0000FF\" />"
         L"</AGroup></ActionScript><VerticalLayout name=\"root\"><Control name=\"c\" action=\"fade\" />"
         L"</VerticalLayout></Window>";
}

const wchar_t kEmptyForm[] = L"<Window size=\"200,120\"><VerticalLayout name=\"root\" /></Window>";

class MovedGroups : public ::testing::TestWithParam<MoveCase> {};

}  // namespace

TEST_P(MovedGroups, GoOnInTheNewFormWhateverBecomesOfTheOldOne) {
  const MoveCase c = GetParam();
  const std::wstring fading = FadingForm(c.loop);
  RunCycles([&] {
    MotionForm* formA = c.keepOldObject ? new MotionForm(fading.c_str()) : new ClosingForm(fading.c_str());
    ClosingForm* formB = new ClosingForm(kEmptyForm);
    HWND windowA = formA->Open();
    HWND windowB = formB->Open(300, 40);
    ASSERT_NE(nullptr, windowA);
    ASSERT_NE(nullptr, windowB);
    Zorvik::CWindowManagerUI* managerA = formA->GetManager();
    CControlUI* control = managerA->FindControlByName(L"c");
    auto* rootA = static_cast<CContainerUI*>(managerA->FindControlByName(L"root")->GetInterface(L"Container"));
    auto* rootB =
        static_cast<CContainerUI*>(formB->GetManager()->FindControlByName(L"root")->GetInterface(L"Container"));
    control->SetBkColor(0xFF808080);
    managerA->SendNotify(control, L"click");
    ASSERT_TRUE(PumpUntil(windowA, [&] { return control->GetBkColor() != 0xFF808080; }));
    rootA->SetAutoDestroy(false);
    ASSERT_TRUE(rootA->Remove(control));
    ASSERT_TRUE(rootB->Add(control));
    ::DestroyWindow(windowA);
    if (c.keepOldObject) Pump(windowB);

    if (c.loop) {
      // It goes on stepping in B: five changes of its colour.
      int changes = 0;
      DWORD last = control->GetBkColor();
      EXPECT_TRUE(PumpUntil(windowB, [&] {
        if (control->GetBkColor() != last) ++changes;
        last = control->GetBkColor();
        return changes >= 5;
      })) << changes << " steps after the old form closed";
    } else {
      // It ends on its end value, and a new click there plays it again.
      EXPECT_TRUE(PumpUntil(windowB, [&] { return control->GetBkColor() == 0xFF0000FF; }))
          << std::hex << control->GetBkColor();
      formB->GetManager()->SendNotify(control, L"click");
      EXPECT_TRUE(PumpUntil(windowB, [&] { return control->GetBkColor() != 0xFF0000FF; }));
      EXPECT_TRUE(PumpUntil(windowB, [&] { return control->GetBkColor() == 0xFF0000FF; }));
    }
    ::DestroyWindow(windowB);
    if (c.keepOldObject) delete formA;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedGroups,
    ::testing::Values(MoveCase{"LoopingOldFormDeleted", true, false}, MoveCase{"LoopingOldFormKept", true, true},
                      MoveCase{"OnceOldFormDeleted", false, false}, MoveCase{"OnceOldFormKept", false, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });
