// Prints how long a list of 10,000 text items in three columns takes to lay
// out and paint in an 800x600 window, and to scroll by a page and paint
// again. Only the rows in view paint, but every row is laid out.

#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchTiming.h"
#include "TestWindow.h"
#include "controls/CListHeaderItemUI.h"
#include "controls/CListHeaderUI.h"
#include "controls/CListTextElementUI.h"
#include "controls/CListUI.h"

using Zorvik::CListHeaderItemUI;
using Zorvik::CListTextElementUI;
using Zorvik::CListUI;
using ZorvikTest::TestWindow;

namespace {

const int kItems = 10000;
const int kRuns = 20;

CListUI* BuildList() {
  auto* list = new CListUI;
  list->SetAttribute(L"vscrollbar", L"true");
  list->SetAttribute(L"itemaltbk", L"true");
  list->SetAttribute(L"itembkcolor", L"#FFF4F6F8");
  list->SetAttribute(L"itemlinecolor", L"#FFD0D4D8");
  const wchar_t* widths[] = {L"200", L"300", L"0"};
  for (const wchar_t* width : widths) {
    auto* column = new CListHeaderItemUI;
    column->SetAttribute(L"width", width);
    column->SetAttribute(L"text", L"Column");
    list->Add(column);
  }
  for (int i = 0; i < kItems; ++i) {
    auto* item = new CListTextElementUI;
    item->SetFixedHeight(20);
    std::wstring n = std::to_wstring(i);
    item->SetText(0, (L"Row " + n).c_str());
    item->SetText(1, (L"Size " + n + L" KB").c_str());
    item->SetText(2, (L"Item number " + n).c_str());
    list->Add(item);
  }
  return list;
}

// Milliseconds of the best run of `step` followed by a paint of what it
// invalidated.
template <class Step>
double BestOf(TestWindow& window, Step step) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    double start = BenchTiming::Seconds();
    step(i);
    ::UpdateWindow(window.hwnd());
    double elapsed = BenchTiming::Seconds() - start;
    if (elapsed < best) best = elapsed;
  }
  return best * 1000.0;
}

}  // namespace

int main() {
  TestWindow window(800, 600);
  CListUI* list = BuildList();
  window.manager().AttachRootControl(list);
  window.PaintAll();
  window.Settle();

  double layoutAndPaint = BestOf(window, [&](int) {
    list->MarkLayoutDirty();
    ::InvalidateRect(window.hwnd(), nullptr, FALSE);
  });
  double page = BestOf(window, [&](int run) {
    if (run % 10 == 0) list->ScrollToTop();
    list->PageDown();
  });
  std::printf("List of %d text items in 3 columns, 800x600 window (best of %d):\n", kItems, kRuns);
  std::printf("  layout and paint:            %8.2f ms\n", layoutAndPaint);
  std::printf("  scroll by a page and paint:  %8.2f ms\n", page);
  return 0;
}
