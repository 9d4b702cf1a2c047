// Progress bars and sliders in a window: the filled part and the thumb for
// any values code may set (huge ranges, an empty or inverted range), and the
// value a point of the track stands for.

#include <gtest/gtest.h>

#include <string>

#include "ControlTestKit.h"
#include "controls/CProgressUI.h"
#include "controls/CSliderUI.h"

using ControlTest::Form;
using Zorvik::CProgressUI;
using Zorvik::CSliderUI;

namespace {

const DWORD kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00A000;

// A 300 x 10 bar at (0, 0) filled with green over white.
std::wstring BarForm(const wchar_t* attributes) {
  return std::wstring(
             L"<Window size=\"320,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
             L"<Progress name=\"p\" float=\"true\" pos=\"0,0,300,10\" foreimage=\"green.png\" ") +
         attributes + L" /></VerticalLayout></Window>";
}

// The width of the green run along the bar's middle row.
int FilledWidth(Form& form) {
  int width = 0;
  while (width < 300 && form.Pixel(width, 5) == kGreen) ++width;
  return width;
}

struct FillCase {
  const char* name;
  const wchar_t* attributes;
  int filled;      // pixels of the 300
  int storedValue;  // after the paint
  int storedMax;
};

class ProgressFill : public ::testing::TestWithParam<FillCase> {};

}  // namespace

TEST_P(ProgressFill, FillsItsShareOfTheBarAndStoresOrderedValues) {
  const FillCase& c = GetParam();
  Form form(BarForm(c.attributes).c_str());
  EXPECT_EQ(FilledWidth(form), c.filled);
  EXPECT_EQ(form.Pixel(299, 5), c.filled == 300 ? kGreen : kWhite);
  auto* progress = form.Find<CProgressUI>(L"p");
  EXPECT_EQ(progress->GetValue(), c.storedValue);
  EXPECT_EQ(progress->GetMaxValue(), c.storedMax);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, ProgressFill,
    ::testing::Values(FillCase{"Half", L"value=\"50\"", 150, 50, 100},
                      FillCase{"AboveTheMaximumDrawsFull", L"value=\"150\"", 300, 100, 100},
                      FillCase{"BelowTheMinimumDrawsEmpty", L"min=\"10\" value=\"-5\"", 0, 10, 100},
                      // The maximum becomes the minimum + 1.
                      FillCase{"EqualMinimumAndMaximum", L"min=\"50\" max=\"50\" value=\"50\"", 0, 50, 51},
                      FillCase{"InvertedRange", L"min=\"80\" max=\"20\" value=\"90\"", 300, 81, 81},
                      // 300 x 50,000,000 does not fit 32 bits.
                      FillCase{"HugeRange", L"max=\"100000000\" value=\"50000000\"", 150, 50000000, 100000000},
                      FillCase{"WholeIntRange", L"min=\"-2147483648\" max=\"2147483647\" value=\"0\"", 150, 0,
                               2147483647},
                      FillCase{"TopOfTheIntRange", L"min=\"2147483647\" max=\"2147483647\" value=\"2147483647\"", 0,
                               2147483647, 2147483647}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(Progress, CutsTheImageWithoutStretchAndStretchesItWith) {
  // halves.png: 100 x 10, its left half red and its right half blue.
  Form form(
      L"<Window size=\"320,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
      L"<Progress name=\"stretched\" float=\"true\" pos=\"0,0,100,10\" foreimage=\"halves.png\" value=\"50\" />"
      L"<Progress name=\"cut\" float=\"true\" pos=\"0,20,100,30\" foreimage=\"halves.png\" value=\"50\" "
      L"isstretchfore=\"false\" />"
      L"</VerticalLayout></Window>");
  // Stretched: the whole image in the left half.
  EXPECT_EQ(form.Pixel(10, 5), kRed);
  EXPECT_EQ(form.Pixel(40, 5), kBlue);
  EXPECT_EQ(form.Pixel(60, 5), kWhite);
  // Cut: the left half of the image, unscaled.
  EXPECT_EQ(form.Pixel(10, 25), kRed);
  EXPECT_EQ(form.Pixel(40, 25), kRed);
  EXPECT_EQ(form.Pixel(49, 25), kRed);
  EXPECT_EQ(form.Pixel(60, 25), kWhite);
  EXPECT_EQ(form.CountNear(ZorvikTest::Rect(0, 20, 100, 30), kBlue), 0);
}

TEST(Progress, AVerticalBarFillsFromTheBottom) {
  Form form(
      L"<Window size=\"320,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
      L"<Progress name=\"p\" float=\"true\" pos=\"0,0,10,100\" hor=\"false\" foreimage=\"green.png\" value=\"25\" />"
      L"</VerticalLayout></Window>");
  EXPECT_EQ(form.Pixel(5, 74), kWhite);
  EXPECT_EQ(form.Pixel(5, 75), kGreen);
  EXPECT_EQ(form.Pixel(5, 99), kGreen);
}

namespace {

// A horizontal slider 110 x 20 at (0, 0) and a vertical one 20 x 110 at
// (200, 0), thumbs 10 x 10, 0..100.
const wchar_t kSliderForm[] =
    L"<Window size=\"320,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<Slider name=\"h\" float=\"true\" pos=\"0,0,110,20\" thumbimage=\"blue.png\" />"
    L"<Slider name=\"v\" float=\"true\" pos=\"200,0,220,110\" hor=\"false\" />"
    L"</VerticalLayout></Window>";

POINT At(int x, int y) {
  POINT point = {x, y};
  return point;
}

}  // namespace

TEST(Slider, ValueOfAPointAlongTheTrack) {
  Form form(kSliderForm);
  auto* h = form.Find<CSliderUI>(L"h");
  auto* v = form.Find<CSliderUI>(L"v");
  EXPECT_EQ(h->ValueFromPoint(At(60, 10)), 55);
  EXPECT_EQ(h->ValueFromPoint(At(5, 10)), 0);
  EXPECT_EQ(h->ValueFromPoint(At(105, 10)), 100);
  EXPECT_EQ(h->ValueFromPoint(At(-50, 10)), 0);
  // Vertically the top is the maximum.
  EXPECT_EQ(v->ValueFromPoint(At(210, 50)), 55);
  EXPECT_EQ(v->ValueFromPoint(At(210, 5)), 100);
  EXPECT_EQ(v->ValueFromPoint(At(210, 105)), 0);
  // 100,000,000 x 55 does not fit 32 bits.
  h->SetMaxValue(100000000);
  EXPECT_EQ(h->ValueFromPoint(At(60, 10)), 55000000);
}

TEST(Slider, ATrackNoLongerThanTheThumbGivesTheMinimum) {
  Form form(kSliderForm);
  auto* h = form.Find<CSliderUI>(L"h");
  h->SetMinValue(20);
  SIZE thumb = {110, 10};
  h->SetThumbSize(thumb);
  EXPECT_EQ(h->ValueFromPoint(At(100, 10)), 20);
  thumb.cx = 200;
  h->SetThumbSize(thumb);
  EXPECT_EQ(h->ValueFromPoint(At(0, 10)), 20);
}

TEST(Slider, TheThumbFollowsTheValue) {
  Form form(kSliderForm);
  auto* h = form.Find<CSliderUI>(L"h");
  h->SetValue(50);
  form.Paint();
  EXPECT_EQ(h->GetThumbRect(), ZorvikTest::Rect(50, 5, 60, 15));
  EXPECT_EQ(form.Pixel(55, 10), kBlue);
  EXPECT_EQ(form.Pixel(45, 10), kWhite);
  auto* v = form.Find<CSliderUI>(L"v");
  v->SetValue(50);
  EXPECT_EQ(v->GetThumbRect(), ZorvikTest::Rect(205, 50, 215, 60));
}

// Code may set any range before a paint puts it in order; mouse moves then
// compute the thumb and the value from it as it is.
TEST(Slider, MouseInputOverARangeNotYetPaintedIsSound) {
  Form form(kSliderForm);
  auto* h = form.Find<CSliderUI>(L"h");
  for (const auto& range : {std::make_pair(50, 50), std::make_pair(80, 20), std::make_pair(0, 2147483647)}) {
    h->SetMinValue(range.first);
    h->SetMaxValue(range.second);
    h->SetValue(range.first);
    form.MouseMove(60, 10);
    form.MouseDown(60, 10);
    form.MouseMove(70, 10);
    form.MouseUp(70, 10);
    // The paint puts the values in order and the thumb on the track.
    form.Paint();
    RECT thumb = h->GetThumbRect();
    EXPECT_EQ(thumb.right - thumb.left, 10);
    EXPECT_GE(thumb.left, 0) << range.first << ".." << range.second;
    EXPECT_LE(thumb.right, 110) << range.first << ".." << range.second;
  }
}

TEST(Slider, IgnoresSetValueWhileTheThumbIsHeld) {
  Form form(kSliderForm);
  auto* h = form.Find<CSliderUI>(L"h");
  form.MouseMove(60, 10);
  form.MouseDown(60, 10);
  h->SetValue(10);
  EXPECT_EQ(h->GetValue(), 55);
  form.MouseUp(60, 10);
  h->SetValue(10);
  EXPECT_EQ(h->GetValue(), 10);
}

TEST(Slider, TheWheelSetsValuesPastTheEndsUntilAPaint) {
  Form form(kSliderForm);
  auto* h = form.Find<CSliderUI>(L"h");
  h->SetStep(5);
  EXPECT_EQ(h->GetStep(), 5);
  h->SetValue(100);
  POINT screen = {60, 10};
  ::ClientToScreen(form.window().hwnd(), &screen);
  form.window().Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(h->GetValue(), 105);
  EXPECT_EQ(form.notes().Count(L"valuechanged"), 1);
  form.Paint();
  EXPECT_EQ(h->GetValue(), 100);
}

TEST(Slider, CodeTurnsTheMoveNotificationOnAndOff) {
  Form form(kSliderForm);
  auto* h = form.Find<CSliderUI>(L"h");
  for (bool sendMove : {true, false}) {
    h->SetSendMove(sendMove);
    EXPECT_EQ(h->IsSendMove(), sendMove);
    int before = form.notes().Count(L"movevaluechanged");
    form.MouseMove(30, 10);
    form.MouseDown(30, 10);
    form.MouseMove(70, 10);
    form.MouseUp(70, 10);
    EXPECT_EQ(form.notes().Count(L"movevaluechanged") - before, sendMove ? 1 : 0);
  }
}
