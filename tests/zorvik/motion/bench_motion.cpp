// Prints the frame rate of a Direct3D transition over a whole 800x600 window
// (the engine alone, and through the window's messages as a program sees
// it), the cost of one action step (the property step itself and its trip
// through the window's queue), and what running action groups leave of a
// form: with 0, 16 and 64 looping groups at 1 ms and at 10 ms, the ticks
// per second of a 50 ms window timer, the paints per second and how long a
// real click on a button takes to reach its "click".

#include <windows.h>

#include <cstdio>

#include "BenchTiming.h"
#include "BusyForm.h"
#include "RecordingNotifier.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "base/CAnimTimerSnapshot.h"
#include "core/CActionStepRelay.h"
#include "core/CWindowAnimationSpooler.h"

using Zorvik::CActionStepRelay;
using Zorvik::CAnimTimerSnapshot;
using Zorvik::CWindowAnimationSpooler;
using Zorvik::TAnimationJob;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

const int kFrames = 200;
const int kSteps = 20000;

// A form of 20 x 15 coloured cells, so that the captured picture is not flat;
// `firstCell` is its first cell.
TestWindow* MakeForm(Zorvik::CControlUI** firstCell) {
  TestWindow* window = new TestWindow(800, 600);
  TestContainerUI* root = new TestContainerUI(L"root");
  root->SetBkColor(0xFFF0F0F0);
  window->manager().AttachRootControl(root);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 20; ++x) {
      ZorvikTest::RecordingControlUI* cell = new ZorvikTest::RecordingControlUI;
      cell->SetBkColor(0xFF000000 | ((x * 12) << 16) | ((y * 16) << 8) | 0x80);
      cell->SetFixedOrigin({x * 40 + 2, y * 40 + 2});
      cell->SetFixedWidth(36);
      cell->SetFixedHeight(36);
      root->Add(cell);
      if (x == 0 && y == 0) *firstCell = cell;
    }
  }
  window->Settle();
  return window;
}

TAnimationJob WholeWindowJob() {
  return TAnimationJob(3600000, 0, CLR_INVALID, {0, 0, 800, 600}, 30, 20, 1, 128, 0.3f);
}

// Frames per second of RenderFrame alone, best of the runs; `startMs` is
// the best time to set the engine up and prepare the job's tiles.
double EngineFramesPerSecond(TestWindow& window, double* startMs) {
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  double best = 1e30;
  *startMs = 1e30;
  for (int run = 0; run < 3; ++run) {
    double setUp = BenchTiming::Seconds();
    if (!spooler.AddJob(window.hwnd(), WholeWindowJob()) || !spooler.Init(window.hwnd()) ||
        !spooler.PrepareAnimation(window.hwnd())) {
      spooler.CancelJobs(window.hwnd());
      return 0;
    }
    double start = BenchTiming::Seconds();
    if ((start - setUp) * 1000.0 < *startMs) *startMs = (start - setUp) * 1000.0;
    for (int i = 0; i < kFrames; ++i) {
      if (!spooler.RenderFrame()) return 0;
    }
    double elapsed = BenchTiming::Seconds() - start;
    if (elapsed < best) best = elapsed;
    spooler.CancelJobs(window.hwnd());
  }
  return kFrames / best;
}

// Frames per second through the window's messages: each tick draws a frame
// and the paint it causes posts the next.
double WindowFramesPerSecond(TestWindow& window, int* frames) {
  CWindowAnimationSpooler& spooler = CWindowAnimationSpooler::Instance();
  if (!window.manager().AddAnimationJob(WholeWindowJob())) return 0;
  *frames = 0;
  double start = 0;
  const double seconds = 2.0;
  for (;;) {
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    bool tick = msg.message == Zorvik::kMsgWindowAnimationTick && spooler.IsAnimating(window.hwnd());
    ::DispatchMessageW(&msg);
    if (!tick) continue;
    if (*frames == 0) start = BenchTiming::Seconds();
    ++*frames;
    if (BenchTiming::Seconds() - start >= seconds) break;
  }
  double elapsed = BenchTiming::Seconds() - start;
  spooler.CancelJobs(window.hwnd());
  window.Pump();
  return (*frames - 1) / elapsed;
}

// A step that only counts and stops, to time the trip alone.
class CountingStep : public CActionStepRelay::IStep {
 public:
  void RunStep(DWORD) override {
    ++count;
    Halt();
  }
  void Halt() override {
    CActionStepRelay::Forget(ticket);
    ticket = 0;
  }
  UINT ticket = 0;
  int count = 0;
};

// A step that never comes due: it keeps the shared timer at 1 ms, so that
// the trips do not time its start and stop.
class IdleStep : public CActionStepRelay::IStep {
 public:
  void RunStep(DWORD) override {}
  void Halt() override {}
};

struct TBusyFigures {
  double timerTicksPerSecond;
  double paintsPerSecond;
  double clickMs;  // < 0: no click within the wait
};

TBusyFigures MeasureBusyForm(int groups, int interval) {
  const DWORD kMeasureMs = 2000;
  const DWORD kClickWaitMs = 10000;
  ZorvikTest::BusyForm form(groups, interval);
  ZorvikTest::RecordingNotifier notifier;
  form.window.manager().AddNotifier(&notifier);
  form.StartGroups();
  ::SetTimer(form.window.hwnd(), ZorvikTest::BusyForm::kTimerId, 50, nullptr);
  int ticks = 0;
  int paints = 0;
  auto count = [&](const MSG& msg) {
    if (msg.message == WM_TIMER && msg.wParam == ZorvikTest::BusyForm::kTimerId) ++ticks;
    if (msg.message == WM_PAINT) ++paints;
  };
  double start = BenchTiming::Seconds();
  form.Run(kMeasureMs, count, [] { return false; });
  double elapsed = BenchTiming::Seconds() - start;
  TBusyFigures figures = {ticks / elapsed, paints / elapsed, -1};
  double clicked = BenchTiming::Seconds();
  form.ClickButton();
  if (form.Run(kClickWaitMs, count, [&] { return notifier.Count(L"click") > 0; })) {
    figures.clickMs = (BenchTiming::Seconds() - clicked) * 1000.0;
  }
  ::KillTimer(form.window.hwnd(), ZorvikTest::BusyForm::kTimerId);
  form.window.manager().RemoveNotifier(&notifier);
  return figures;
}

}  // namespace

int main() {
  Zorvik::CControlUI* cell = nullptr;
  TestWindow* window = MakeForm(&cell);
  double startMs = 0;
  double engine = EngineFramesPerSecond(*window, &startMs);
  int frames = 0;
  double windowed = WindowFramesPerSecond(*window, &frames);
  std::printf("Direct3D transition of a whole 800x600 window (35 tiles, zoom, slide, fade, rotation):\n");
  if (engine == 0) {
    std::printf("  Direct3D 9 is not available here\n");
  } else {
    std::printf("  engine alone:            %8.1f frames/s  (%6.2f ms per frame)\n", engine, 1000.0 / engine);
    std::printf("  through window messages: %8.1f frames/s  (%d frames)\n", windowed, frames);
    std::printf("  start (device, picture, tiles): %8.1f ms\n", startMs);
  }

  // One "bkcolor" step of 20 on a cell, straight.
  Zorvik::CWindowManagerUI& manager = window->manager();
  manager.AddNotifyActionGroup(L"bench", L"click", 10, 200, false, false, false);
  manager.AddPropertyAction(L"bench", L"bkcolor", L"color", L"#FF000000", L"#FFFFFFFF", 10, 200, false, false, false);
  Zorvik::tagTProperty* property = manager.GetActionGroup(L"bench")->GetProperty(0);
  double bestStep = 1e30;
  for (int run = 0; run < BenchTiming::kRuns; ++run) {
    double start = BenchTiming::Seconds();
    for (int i = 0; i < kSteps; ++i) {
      CAnimTimerSnapshot clock(10, 200, 10 * (i % 20 + 1));
      cell->StepProperty(&clock, property);
    }
    double elapsed = BenchTiming::Seconds() - start;
    if (elapsed < bestStep) bestStep = elapsed;
  }

  // The trip: a step due at once, its message through the window's queue,
  // and the delivery that runs it.
  IdleStep idle;
  UINT idleTicket = CActionStepRelay::Add(&idle, &idle, window->hwnd(), CActionStepRelay::Now() + 3600000, 1);
  CountingStep counter;
  double bestTrip = 1e30;
  for (int run = 0; run < BenchTiming::kRuns; ++run) {
    int before = counter.count;
    double start = BenchTiming::Seconds();
    for (int i = 0; i < kSteps; ++i) {
      counter.ticket = CActionStepRelay::Add(&counter, &counter, window->hwnd(), CActionStepRelay::Now(), 0);
      MSG msg;
      while (::PeekMessageW(&msg, window->hwnd(), Zorvik::kMsgActionStep, Zorvik::kMsgActionStep, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
      }
    }
    double elapsed = BenchTiming::Seconds() - start;
    if (counter.count - before == kSteps && elapsed < bestTrip) bestTrip = elapsed;
  }
  CActionStepRelay::Forget(idleTicket);
  std::printf("Action step (best of %d runs of %d):\n", BenchTiming::kRuns, kSteps);
  std::printf("  one \"bkcolor\" property step:          %8.2f us\n", bestStep * 1e6 / kSteps);
  if (bestTrip < 1e30) {
    std::printf("  its trip through the window's queue:   %8.2f us\n", bestTrip * 1e6 / kSteps);
  } else {
    std::printf("  its trip through the window's queue:   not every step arrived\n");
  }
  delete window;

  std::printf("A form with looping action groups (a 50 ms window timer, 2 s; then a real click):\n");
  std::printf("  groups  interval  timer ticks/s  paints/s  click handled after\n");
  for (int interval : {1, 10}) {
    for (int groups : {0, 16, 64}) {
      TBusyFigures figures = MeasureBusyForm(groups, interval);
      std::printf("  %6d  %5d ms  %13.1f  %8.1f  ", groups, interval, figures.timerTicksPerSecond,
                  figures.paintsPerSecond);
      if (figures.clickMs < 0) {
        std::printf("not within 10 s\n");
      } else {
        std::printf("%8.1f ms\n", figures.clickMs);
      }
    }
  }
  return 0;
}
