// Prints the time of one layout pass over a form of 10,000 controls: a
// scrolling column of 1,000 rows, each a horizontal layout of nine boxes
// (fixed, adjustable, padded and clamped). Once detached from any window
// (the arithmetic alone) and once attached to a window's manager, where
// every move also asks for its repaint.

#include <windows.h>

#include <cstdio>

#include "BenchTiming.h"
#include "core/CHorizontalLayoutUI.h"
#include "core/CVerticalLayoutUI.h"
#include "core/CWindowManagerUI.h"

using Zorvik::CControlUI;
using Zorvik::CHorizontalLayoutUI;
using Zorvik::CVerticalLayoutUI;

namespace {

const int kRows = 1000;
const int kBoxesPerRow = 9;

CVerticalLayoutUI* BuildForm() {
  auto* column = new CVerticalLayoutUI;
  column->SetAttribute(L"vscrollbar", L"true");
  column->SetAttribute(L"inset", L"4,4,4,4");
  column->SetAttribute(L"childpadding", L"2");
  for (int row = 0; row < kRows; ++row) {
    auto* line = new CHorizontalLayoutUI;
    line->SetFixedHeight(24);
    line->SetAttribute(L"childpadding", L"3");
    for (int i = 0; i < kBoxesPerRow; ++i) {
      auto* box = new CControlUI;
      if (i % 3 == 0) box->SetFixedWidth(60);
      if (i % 3 == 1) box->SetPadding(RECT{2, 2, 2, 2});
      if (i == 8) box->SetMaxWidth(40);
      line->Add(box);
    }
    column->Add(line);
  }
  return column;
}

int CountControls(CControlUI* control) {
  auto* container = static_cast<Zorvik::IContainerUI*>(control->GetInterface(L"IContainer"));
  if (container == nullptr) return 1;
  int count = 1;
  for (int i = 0; i < container->GetCount(); ++i) count += CountControls(container->GetItemAt(i));
  return count;
}

// Best of the runs in milliseconds; the width alternates so that every pass
// really moves every control.
double TimeLayoutPass(CControlUI* root) {
  int pass = 0;
  double seconds = 1e30;
  for (int i = 0; i < BenchTiming::kRuns; ++i) {
    RECT rect = {0, 0, 800 + (pass++ % 2), 600};
    double start = BenchTiming::Seconds();
    root->SetPos(rect);
    double elapsed = BenchTiming::Seconds() - start;
    if (elapsed < seconds) seconds = elapsed;
  }
  return seconds * 1000.0;
}

}  // namespace

int main() {
  CVerticalLayoutUI* detached = BuildForm();
  int controls = CountControls(detached);
  double detachedMs = TimeLayoutPass(detached);
  delete detached;

  HWND window = ::CreateWindowExW(0, L"STATIC", L"layout bench", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    fprintf(stderr, "layout bench: no window\n");
    return 1;
  }
  double attachedMs = 0;
  {
    Zorvik::CWindowManagerUI manager;
    manager.Init(window);
    CVerticalLayoutUI* form = BuildForm();
    manager.AttachRootControl(form);
    attachedMs = TimeLayoutPass(form);
  }
  ::DestroyWindow(window);

  printf("layout pass, %d controls: %8.2f ms detached   %8.2f ms in a window   (best of %d)\n", controls,
         detachedMs, attachedMs, BenchTiming::kRuns);
  return 0;
}
