// Plain text through GDI and GDI+, judged by its ink: where it lands, how big
// it is and its colour.

#include <gtest/gtest.h>

#include "PixelChecks.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;
using ZorvikTest::DibCanvas;

namespace {

// Every ink pixel leans to red, and some are clearly red.
void ExpectRedInk(const DibCanvas& canvas, const RECT& box) {
  // Anti-aliased edges blend red with white and stay reddish, so the check is red at least green
  // and blue rather than an exact colour. Rgb returns 0xRRGGBB without alpha, which is why white
  // is 0xFFFFFF. A pixel with red above 200 and green below 100 counts as strong.
  int strong = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      DWORD pixel = canvas.Rgb(x, y);
      if (pixel == 0xFFFFFF) continue;
      int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
      EXPECT_GE(red, green) << std::hex << pixel;
      EXPECT_GE(red, blue) << std::hex << pixel;
      if (red > 200 && green < 100) ++strong;
    }
  }
  EXPECT_GT(strong, 0);
}


// The name becomes the suffix of each instantiated test's name.
struct TextPath {
  const char* name;
  bool gdiplus;
};

class PlainText : public ::testing::TestWithParam<TextPath> {
 protected:
  // The path is switched before any drawing, so every test in the suite runs once through GDI and
  // once through GDI+.
  void SetUp() override { manager.SetUseGdiplusText(GetParam().gdiplus); }
  CWindowManagerUI manager;
};

TEST_P(PlainText, LandsInItsRectInItsColour) {
  DibCanvas canvas(200, 40, 0xFFFFFFFF);
  RECT rect = {10, 5, 190, 35};
  // Font id -1 selects the default font, the same one GetFont(-1) measures below.
  CRenderKit::DrawText(canvas.dc(), &manager, rect, L"Hello", 0xFFFF0000, -1, DT_SINGLELINE);
  RECT ink = InkBox(canvas, 0xFFFFFFFF);
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GE(ink.left, 10);
  // Up to 4 pixels are allowed before the first ink for the glyph's side bearing.
  EXPECT_LE(ink.left, 14);
  EXPECT_GE(ink.top, 5);
  // The ink may extend at most 2 pixels past the measured width of the text.
  EXPECT_LE(ink.right, 10 + TextWidth(manager.GetFont(-1), L"Hello") + 2);
  ExpectRedInk(canvas, ink);
}

TEST_P(PlainText, CentredTextSitsInTheMiddle) {
  DibCanvas canvas(200, 40, 0xFFFFFFFF);
  RECT rect = {0, 0, 200, 40};
  CRenderKit::DrawText(canvas.dc(), &manager, rect, L"Middle", 0xFFFF0000, -1, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  RECT ink = InkBox(canvas, 0xFFFFFFFF);
  // The ink must centre on 100,20 within 3 pixels across and 4 pixels down.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 4);
}

TEST_P(PlainText, CalcRectMeasuresWithoutDrawing) {
  DibCanvas canvas(200, 40, 0xFFFFFFFF);
  RECT rect = {10, 5, 190, 35};
  CRenderKit::DrawText(canvas.dc(), &manager, rect, L"Measure me", 0xFFFF0000, -1, DT_SINGLELINE | DT_CALCRECT);
  // A measuring call leaves the canvas white. It keeps the left and top edges and sets the right
  // and bottom edges to the text's size.
  EXPECT_EQ(InkBox(canvas, 0xFFFFFFFF), (RECT{0, 0, 0, 0}));
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 5);
  EXPECT_NEAR(rect.right - rect.left, TextWidth(manager.GetFont(-1), L"Measure me"), 4);
  EXPECT_NEAR(rect.bottom - rect.top, manager.GetDefaultFontInfo()->metrics.tmHeight, 4);
}

TEST_P(PlainText, FontIdsPickTheManagersFonts) {
  TFontEntry* base = manager.GetDefaultFontInfo();
  // The 36-pixel font added here is the one that id 0 selects below.
  manager.AddFont(base->faceName.GetData(), 36, false, false, false);
  DibCanvas small(300, 60, 0xFFFFFFFF);
  DibCanvas large(300, 60, 0xFFFFFFFF);
  RECT rect = {0, 0, 300, 60};
  RECT second = rect;
  CRenderKit::DrawText(small.dc(), &manager, rect, L"Xg", 0xFF000000, -1, DT_SINGLELINE);
  CRenderKit::DrawText(large.dc(), &manager, second, L"Xg", 0xFF000000, 0, DT_SINGLELINE);
  RECT smallInk = InkBox(small, 0xFFFFFFFF);
  RECT largeInk = InkBox(large, 0xFFFFFFFF);
  // The large ink must be at least twice as tall as the small ink, less 4 pixels for rounding.
  EXPECT_GT(largeInk.bottom - largeInk.top, 2 * (smallInk.bottom - smallInk.top) - 4);
}

TEST_P(PlainText, NothingWithoutTextManagerOrDc) {
  DibCanvas canvas(50, 20, 0xFFFFFFFF);
  RECT rect = {0, 0, 50, 20};
  CRenderKit::DrawText(canvas.dc(), &manager, rect, nullptr, 0xFF000000, -1, DT_SINGLELINE);
  CRenderKit::DrawText(canvas.dc(), nullptr, rect, L"x", 0xFF000000, -1, DT_SINGLELINE);
  CRenderKit::DrawText(nullptr, &manager, rect, L"x", 0xFF000000, -1, DT_SINGLELINE);
  EXPECT_EQ(InkBox(canvas, 0xFFFFFFFF), (RECT{0, 0, 0, 0}));
  // A refused call also leaves the rectangle as it was.
  EXPECT_EQ(rect.right, 50);
}

// The name generator makes the instances read ByPath/PlainText.Test/Gdi and
// ByPath/PlainText.Test/Gdiplus.
INSTANTIATE_TEST_SUITE_P(ByPath, PlainText, ::testing::Values(TextPath{"Gdi", false}, TextPath{"Gdiplus", true}),
                         [](const ::testing::TestParamInfo<TextPath>& info) { return info.param.name; });

TEST(PlainTextPath, LayeredWindowsAndGdiplusTextDrawTheSame) {
  // Layered painting draws text with GDI+ as the "gdiplustext" switch does.
  CWindowManagerUI gdiplus;
  gdiplus.SetUseGdiplusText(true);
  CWindowManagerUI layered;
  // This manager does not switch GDI+ text on and sets only a transparent background, yet its text
  // must match the GDI+ manager's text pixel for pixel.
  layered.SetBackgroundTransparent(true);
  DibCanvas first(120, 30, 0xFFFFFFFF);
  DibCanvas second(120, 30, 0xFFFFFFFF);
  RECT rect = {0, 0, 120, 30};
  RECT again = rect;
  CRenderKit::DrawText(first.dc(), &gdiplus, rect, L"Same text", 0xFF0000FF, -1, DT_SINGLELINE);
  CRenderKit::DrawText(second.dc(), &layered, again, L"Same text", 0xFF0000FF, -1, DT_SINGLELINE);
  EXPECT_TRUE(SamePixels(first, second));
  EXPECT_NE(InkBox(first, 0xFFFFFFFF), (RECT{0, 0, 0, 0}));
}

}  // namespace
