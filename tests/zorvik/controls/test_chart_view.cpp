// The chart view in a window with data given by code: its value labels, bars
// on both sides of the zero line, ranges that widen, steps that make no
// ticks, and a chart without categories painting as a plain layout.

#include <gtest/gtest.h>

#include "ControlTestKit.h"
#include "DibCanvas.h"
#include "controls/CChartViewUI.h"
#include "core/CRenderKit.h"

using ControlTest::Form;
using Zorvik::CChartAxis;
using Zorvik::CChartViewUI;
using Zorvik::TChartSeries;

namespace {

// A chart 300 x 200 at the window's corner on white: with its default
// padding, legend and label bands the plot runs from x = 35 to 295 and from
// y = 5 to 151.
const wchar_t kChartForm[] =
    L"<Window size=\"320,220\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<ChartView name=\"c\" float=\"true\" pos=\"0,0,300,200\" />"
    L"</VerticalLayout></Window>";

bool Bluish(DWORD rgb) { return (rgb & 0xFF) > 200 && ((rgb >> 16) & 0xFF) < 160; }

}  // namespace

TEST(ChartView, LabelsTicksAboveTenThousandInThousands) {
  Form form(kChartForm);
  auto* chart = form.Find<CChartViewUI>(L"c");
  chart->GetAxis().SetRange(0, 20000, 5000);
  chart->GetAxis().AddCategory(L"Q1");
  form.Paint();
  const int ticks[] = {0, 5000, 10000, 15000, 0, 20000};
  ASSERT_EQ(chart->GetAxis().GetTickCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(chart->GetAxis().GetTick(i), ticks[i]);

  // Each label against the text drawn alone in its 20 x 10 box right of
  // x = 10 and centred on its tick (the tick mark begins at x = 29). The
  // list's zero and the minimum are both 0: that label is drawn twice.
  const struct {
    int y;
    const wchar_t* text;
    int times;
  } labels[] = {{151, L"0", 2}, {115, L"5000", 1}, {78, L"10000", 1}, {42, L"15K", 1}, {5, L"20K", 1}};
  for (const auto& label : labels) {
    SCOPED_TRACE(testing::PrintToString(label.y));
    ZorvikTest::DibCanvas expected(320, 220, 0xFFFFFFFF);
    for (int i = 0; i < label.times; ++i) {
      RECT box = ZorvikTest::Rect(10, label.y - 5, 30, label.y + 5);
      Zorvik::CRenderKit::DrawText(expected.dc(), &form.manager(), box, label.text, 0xFF000000, 0,
                                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    int differing = 0;
    int ink = 0;
    for (int y = label.y - 5; y < label.y + 5; ++y) {
      for (int x = 0; x < 29; ++x) {
        differing += form.Pixel(x, y) != expected.Rgb(x, y) ? 1 : 0;
        ink += expected.Rgb(x, y) != 0xFFFFFF ? 1 : 0;
      }
    }
    EXPECT_GT(ink, 5);
    EXPECT_EQ(differing, 0);
  }
}

TEST(ChartView, DrawsPositiveBarsUpAndNegativeOnesDown) {
  Form form(kChartForm);
  auto* chart = form.Find<CChartViewUI>(L"c");
  chart->GetAxis().SetRange(-5, 5, 1);
  chart->GetAxis().AddCategory(L"A");
  chart->GetAxis().AddCategory(L"B");
  TChartSeries series;
  series.color = 0xFF0000FF;
  series.name = L"sales";
  series.AddValue(3);
  series.AddValue(-2);
  chart->AddSeries(&series);
  form.Paint();
  // Zero lies halfway down the plot; the bars of A run over x = 67..129
  // and of B over 197..259.
  EXPECT_EQ(chart->GetAxis().GetZeroLine(), 78);
  EXPECT_TRUE(Bluish(form.Pixel(98, 60)));
  EXPECT_TRUE(Bluish(form.Pixel(98, 40)));
  EXPECT_FALSE(Bluish(form.Pixel(98, 100)));
  EXPECT_TRUE(Bluish(form.Pixel(228, 95)));
  EXPECT_FALSE(Bluish(form.Pixel(228, 60)));
  // Nothing blue between the groups.
  EXPECT_EQ(form.CountNear(ZorvikTest::Rect(140, 10, 190, 150), 0x0000FF, 80), 0);
  chart->RemoveAllSeries();
}

TEST(ChartView, RangesWidenOnlyPastTheirBounds) {
  Form form(kChartForm);
  CChartAxis& axis = form.Find<CChartViewUI>(L"c")->GetAxis();
  EXPECT_EQ(axis.GetTickCount(), 7);  // 0, 1, 2, 3, 4, 0, 5
  axis.SetRange(3, 4, 1);
  EXPECT_EQ(axis.GetMinimum(), 0);
  EXPECT_EQ(axis.GetMaximum(), 5);
  axis.SetMinimumBound(-10);
  axis.SetRange(-8, 50, 10);
  // -8 is above the bound of -10: the minimum stays.
  EXPECT_EQ(axis.GetMinimum(), 0);
  EXPECT_EQ(axis.GetMaximum(), 50);
  EXPECT_EQ(axis.GetStep(), 10);
}

// Without a step the ticks stay as they were and none lies at the new
// minimum; the category separators still mark the minimum's line.
TEST(ChartView, SeparatorsMarkTheMinimumAlsoWithoutATickThere) {
  Form form(kChartForm);
  auto* chart = form.Find<CChartViewUI>(L"c");
  chart->GetAxis().SetRange(-5, 5, 0);
  chart->GetAxis().AddCategory(L"A");
  form.Paint();
  // Ten units over the plot's 146 pixels, zero at 78: the minimum at 151.
  EXPECT_EQ(chart->GetAxis().GetMinimumLine(), 151);
  EXPECT_EQ(chart->GetAxis().GetMaximumLine(), 5);
  // The only category ends at x = 295: its lower mark is grey, 181.
  EXPECT_EQ(form.Pixel(295, 153), 0xB5B5B5u);
  EXPECT_EQ(form.CountNear(ZorvikTest::Rect(290, 0, 300, 5), 0xB5B5B5, 8), 0);
}

TEST(ChartView, StepsThatGiveNoTicksReturnAtOnce) {
  Form form(kChartForm);
  CChartAxis& axis = form.Find<CChartViewUI>(L"c")->GetAxis();
  axis.SetRange(0, 100, -10);
  // Not a step: a fifth of the range, the ticks as they were.
  EXPECT_EQ(axis.GetStep(), 20);
  EXPECT_EQ(axis.GetTickCount(), 7);
  axis.SetRange(0, 100, 0);
  EXPECT_EQ(axis.GetTickCount(), 7);
  axis.SetRange(-1000000000, 1000000000, 1);
  ASSERT_EQ(axis.GetTickCount(), CChartAxis::kMaxTicks);
  EXPECT_EQ(axis.GetTick(axis.GetTickCount() - 2), -1000000000);
  EXPECT_EQ(axis.GetTick(axis.GetTickCount() - 1), 1000000000);
  axis.AddCategory(L"x");
  form.Paint();
}

TEST(ChartView, AnEmptyRangeSetByCodeStillPaints) {
  Form form(kChartForm);
  auto* chart = form.Find<CChartViewUI>(L"c");
  chart->GetAxis().SetMinimum(5);
  chart->GetAxis().SetMaximum(5);
  chart->GetAxis().AddCategory(L"x");
  form.Paint();
  EXPECT_GT(chart->GetAxis().GetScale(), 0.0);
  EXPECT_GE(chart->GetAxis().GetZeroLine(), 5);
}

TEST(ChartView, WithoutCategoriesPaintsAsAPlainHorizontalLayout) {
  Form form(
      L"<Window size=\"320,120\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
      L"<ChartView name=\"c\" float=\"true\" pos=\"0,0,150,100\" bkcolor=\"#FFE0E0FF\" inset=\"4,4,4,4\">"
      L"<Control bkcolor=\"#FFFF0000\" width=\"40\" /><Control bkcolor=\"#FF00A000\" /></ChartView>"
      L"<HorizontalLayout float=\"true\" pos=\"160,0,310,100\" bkcolor=\"#FFE0E0FF\" inset=\"4,4,4,4\">"
      L"<Control bkcolor=\"#FFFF0000\" width=\"40\" /><Control bkcolor=\"#FF00A000\" /></HorizontalLayout>"
      L"</VerticalLayout></Window>");
  auto* chart = form.Find<CChartViewUI>(L"c");
  TChartSeries series;
  series.AddValue(1);
  chart->AddSeries(&series);
  chart->GetAxis().SetRange(0, 10, 2);
  form.Paint();
  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 150; ++x) differing += form.Pixel(x, y) != form.Pixel(x + 160, y) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);
  // With a category the chart draws over its children.
  chart->GetAxis().AddCategory(L"x");
  form.Paint();
  differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 150; ++x) differing += form.Pixel(x, y) != form.Pixel(x + 160, y) ? 1 : 0;
  }
  EXPECT_GT(differing, 100);
  chart->RemoveAllSeries();
}
