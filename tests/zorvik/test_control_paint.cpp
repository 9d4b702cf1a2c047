// The control base's paint layers as pixels: background colours, gradients,
// borders (one size, per side, focused, round), on a DIB canvas.
#include <gtest/gtest.h>

#include "DibCanvas.h"
#include "TestGeometry.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

using Zorvik::CControlUI;
using ZorvikTest::DibCanvas;
using ZorvikTest::Rect;

namespace {

const DWORD kWhite = 0xFFFFFF;
const DWORD kRed = 0xFF0000;

// A control placed at 10,10-50,40 on a white canvas of 60 x 50, with a
// manager (the render engine's GDI+ lives with it).
class ControlPaintTest : public ::testing::Test {
 protected:
  ControlPaintTest() : canvas(60, 50, 0xFFFFFFFF) {
    control.SetManager(&manager, nullptr, false);
    control.SetPos(Rect(10, 10, 50, 40));
  }

  void Paint() { control.DoPaint(canvas.dc(), Rect(0, 0, 60, 50)); }
  DWORD At(int x, int y) const { return canvas.Rgb(x, y); }

  Zorvik::CWindowManagerUI manager;
  CControlUI control;
  DibCanvas canvas;
};

}  // namespace

TEST_F(ControlPaintTest, AnOpaqueBackgroundFillsOnlyThePaintRectATranslucentOneTheWholeControl) {
  control.SetAttribute(L"bkcolor", L"#FF00FF00");
  control.DoPaint(canvas.dc(), Rect(0, 0, 30, 50));
  EXPECT_EQ(0x00FF00u, At(15, 20));
  EXPECT_EQ(kWhite, At(40, 20));  // beyond the paint rect

  canvas.Fill(0xFFFFFFFF);
  control.SetAttribute(L"bkcolor", L"#8000FF00");
  control.DoPaint(canvas.dc(), Rect(0, 0, 30, 50));
  EXPECT_NE(kWhite, At(40, 20));
  EXPECT_EQ(At(15, 20), At(40, 20));
  EXPECT_EQ(kWhite, At(55, 20));  // never beyond the control
}

TEST_F(ControlPaintTest, NoBackgroundColourPaintsNothing) {
  control.SetAttribute(L"bkcolor", L"#00000000");
  control.SetAttribute(L"bkcolor2", L"#FF000000");
  Paint();
  EXPECT_EQ(kWhite, At(30, 25));
}

TEST_F(ControlPaintTest, ASecondColourMakesAVerticalGradient) {
  control.SetAttribute(L"bkcolor", L"#FF0000FF");
  control.SetAttribute(L"bkcolor2", L"#FFFF0000");
  Paint();
  DWORD top = At(30, 10);
  DWORD bottom = At(30, 39);
  EXPECT_GT(top & 0xFF, 0xC0u);          // mostly blue at the top
  EXPECT_GT((bottom >> 16) & 0xFF, 0xC0u);  // mostly red at the bottom
  EXPECT_EQ(At(12, 20), At(47, 20));      // rows are uniform
}

TEST_F(ControlPaintTest, AThirdColourSplitsTheGradientInTwoHalves) {
  control.SetAttribute(L"bkcolor", L"#FF0000FF");
  control.SetAttribute(L"bkcolor2", L"#FF00FF00");
  control.SetAttribute(L"bkcolor3", L"#FFFF0000");
  Paint();
  EXPECT_GT(At(30, 10) & 0xFF, 0xC0u);
  EXPECT_GT((At(30, 25) >> 8) & 0xFF, 0xC0u);  // the second colour in the middle
  EXPECT_GT((At(30, 39) >> 16) & 0xFF, 0xC0u);
}

TEST_F(ControlPaintTest, ABorderSizeOfTwoDrawsATwoPixelFrame) {
  control.SetAttribute(L"bordercolor", L"#FFFF0000");
  control.SetAttribute(L"bordersize", L"2");
  Paint();
  const struct {
    int x, y;
    DWORD color;
  } pixels[] = {
      {10, 20, kRed},   {11, 20, kRed},   {12, 20, kWhite}, {49, 20, kRed},   {48, 20, kRed},
      {47, 20, kWhite}, {30, 10, kRed},   {30, 11, kRed},   {30, 12, kWhite}, {30, 39, kRed},
      {30, 38, kRed},   {30, 37, kWhite}, {9, 20, kWhite},  {50, 20, kWhite}, {30, 40, kWhite},
  };
  for (const auto& pixel : pixels) {
    EXPECT_EQ(pixel.color, At(pixel.x, pixel.y)) << pixel.x << "," << pixel.y;
  }
}

TEST_F(ControlPaintTest, PerSideSizesDrawOnlyTheirSides) {
  control.SetAttribute(L"bordercolor", L"#FFFF0000");
  control.SetAttribute(L"bordersize", L"0,2,0,0");
  Paint();
  EXPECT_EQ(kRed, At(30, 10));
  EXPECT_EQ(kRed, At(12, 10));
  EXPECT_EQ(kWhite, At(30, 13));
  EXPECT_EQ(kWhite, At(10, 25));  // no left side
  EXPECT_EQ(kWhite, At(49, 25));  // no right side
  EXPECT_EQ(kWhite, At(30, 39));  // no bottom
  EXPECT_EQ(kWhite, At(30, 41));
}

TEST_F(ControlPaintTest, TheFocusBorderColourShowsWhileFocused) {
  control.SetAttribute(L"bordercolor", L"#FFFF0000");
  control.SetAttribute(L"focusbordercolor", L"#FF0000FF");
  control.SetAttribute(L"bordersize", L"1");
  Paint();
  EXPECT_EQ(kRed, At(10, 20));
  Zorvik::TEventRecord focus = {};
  focus.type = Zorvik::kEventSetFocus;
  control.DoEvent(focus);
  Paint();
  EXPECT_EQ(0x0000FFu, At(10, 20));
  EXPECT_EQ(0x0000FFu, At(30, 39));
}

TEST_F(ControlPaintTest, ARoundBorderClipsTheCornersOfEveryLayer) {
  control.SetAttribute(L"bkcolor", L"#FF00FF00");
  control.SetAttribute(L"bordercolor", L"#FFFF0000");
  control.SetAttribute(L"bordersize", L"1");
  control.SetAttribute(L"borderround", L"16,16");
  Paint();
  EXPECT_EQ(kWhite, At(10, 10));  // the corner lies outside the rounding
  EXPECT_EQ(kWhite, At(49, 39));
  EXPECT_EQ(kRed, At(30, 10));    // the straight part of the edge
  EXPECT_EQ(kRed, At(10, 25));
  EXPECT_EQ(0x00FF00u, At(30, 25));
  // The clip is gone afterwards.
  RECT outside = Rect(0, 0, 5, 5);
  HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
  ::FillRect(canvas.dc(), &outside, blue);
  ::DeleteObject(blue);
  EXPECT_EQ(0x0000FFu, At(2, 2));
}

TEST_F(ControlPaintTest, NothingIsPaintedOutsideThePaintRect) {
  control.SetAttribute(L"bkcolor", L"#FF00FF00");
  control.SetAttribute(L"bordercolor", L"#FFFF0000");
  control.SetAttribute(L"bordersize", L"1");
  control.DoPaint(canvas.dc(), Rect(52, 0, 60, 50));  // misses the control
  EXPECT_EQ(kWhite, At(30, 25));
  EXPECT_EQ(kWhite, At(10, 20));
}
