// Colours, fills, gradients, lines, clipping, the layered bitmap's pixel fixes
// and the own alpha blend, read back from memory DCs.

#include <gtest/gtest.h>

#include <vector>

#include "PixelChecks.h"
#include "core/CPaintClip.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;
using ZorvikTest::DibCanvas;

namespace {

// GDI+ runs while a manager lives.
class RenderTest : public ::testing::Test {
 protected:
  // Resets the test-only switch after every test, so a test that forces the own blend or band path
  // cannot leave it forced for the tests that follow.
  void TearDown() override { CRenderKit::SetSystemBlendDisabledForTests(false); }
  // gtest builds a new fixture for each test, so this manager is constructed before the test body
  // and destroyed only after TearDown; every drawing call in a RenderTest runs while it is alive.
  CWindowManagerUI manager;
};

TEST(AdjustColor, NeutralShiftKeepsTheColour) {
  // These include alpha 0, half alpha and grey, so the check covers the alpha byte and the grey
  // case as well as the colour channels.
  const DWORD colors[] = {0xFF123456, 0x80FF0000, 0x00000000, 0xFFFFFFFF, 0x7F7F7F7F};
  // Hue 180, saturation 100 and lightness 100 act as "no change": each colour must come back bit
  // for bit, not just close.
  for (DWORD color : colors) EXPECT_EQ(CRenderKit::AdjustColor(color, 180, 100, 100), color);
}

TEST(AdjustColor, ShiftsHueAndScalesLightnessKeepingAlpha) {
  // The low byte is read as red: 0x0000FF is red, hue 0.
  float hue = -1, saturation = -1, lightness = -1;
  // The -1 starting values make sure each output is actually written by the call rather than left
  // over from before.
  CRenderKit::RgbToHsl(0x0000FF, &hue, &saturation, &lightness);
  EXPECT_FLOAT_EQ(hue, 0);
  EXPECT_FLOAT_EQ(saturation, 1);
  EXPECT_FLOAT_EQ(lightness, 0.5f);
  CRenderKit::RgbToHsl(0x00FF00, &hue, &saturation, &lightness);
  EXPECT_FLOAT_EQ(hue, 120);
  CRenderKit::RgbToHsl(0xFF0000, &hue, &saturation, &lightness);
  EXPECT_FLOAT_EQ(hue, 240);
  // Equal channels have no hue to speak of, so saturation must come out 0.
  CRenderKit::RgbToHsl(0x808080, &hue, &saturation, &lightness);
  EXPECT_FLOAT_EQ(saturation, 0);

  // The hue argument shifts relative to 180: red at 0 plus 300 minus 180 gives 120, which is green
  // in the middle byte.
  EXPECT_TRUE(NearColor(CRenderKit::AdjustColor(0xFF0000FF, 300, 100, 100), 0xFF00FF00, 1));
  // 0 + 60 - 180 = -120 wraps to 240, blue in the high colour byte, while alpha 0x80 passes
  // through untouched.
  EXPECT_TRUE(NearColor(CRenderKit::AdjustColor(0x800000FF, 60, 100, 100), 0x80FF0000, 1));
  // Lightness 0 drives every channel to 0 but still keeps alpha 0x80.
  EXPECT_EQ(CRenderKit::AdjustColor(0x80123456, 180, 100, 0), 0x80000000u);
  // Saturation 0 on pure red leaves lightness 0.5, so each channel becomes about 127.
  EXPECT_TRUE(NearColor(CRenderKit::AdjustColor(0xFF0000FF, 180, 0, 100), 0xFF7F7F7F, 1));
  // Hue 60 is halfway between red and green, so both the low and middle bytes are full.
  EXPECT_TRUE(NearColor(CRenderKit::HslToRgb(60, 1, 0.5f), 0x0000FFFF, 1));
}

TEST(NonZeroColor, BlackBecomesOne) {
  // Only a colour whose RGB part is zero changes, and it gains RGB 1 while keeping its alpha; a
  // transparent white stays as it is.
  const DWORD cases[][2] = {{0xFF000000, 0xFF000001}, {0, 1}, {0xFF000010, 0xFF000010}, {0x00FFFFFF, 0x00FFFFFF}};
  for (const auto& c : cases) {
    DWORD color = c[0];
    CRenderKit::NonZeroColor(color);
    EXPECT_EQ(color, c[1]);
  }
}

// DrawColor must skip a colour with alpha 0 entirely, then fill an opaque rect with right and
// bottom exclusive, so (15, 15) keeps the background.
TEST_F(RenderTest, DrawColorSkipsTransparentColours) {
  DibCanvas canvas(20, 20, 0xFF102030);
  RECT rect = {5, 5, 15, 15};
  CRenderKit::DrawColor(canvas.dc(), rect, 0x00FFFFFF);
  EXPECT_EQ(CountColor(canvas, RECT{0, 0, 20, 20}, 0x102030), 400);
  CRenderKit::DrawColor(canvas.dc(), rect, 0xFFFFFFFF);
  EXPECT_EQ(CountColor(canvas, rect, 0xFFFFFF), 100);
  EXPECT_EQ(canvas.Rgb(4, 4), 0x102030u);
  EXPECT_EQ(canvas.Rgb(15, 15), 0x102030u);

  DibCanvas half(4, 4, 0xFF000000);
  CRenderKit::DrawColor(half.dc(), RECT{0, 0, 4, 4}, 0x80FF0000);
  // 0x80 red over opaque black gives about 255 x 128 / 255 = 128 red, which shows the alpha is
  // blended in rather than ignored.
  EXPECT_TRUE(NearRgb(half.Pixel(1, 1), 0x800000, 2)) << std::hex << half.Pixel(1, 1);
}

// systemFill picks the system gradient fill when true and the banded fill when false; steps is
// passed straight to DrawGradient as the band count.
struct GradientCase {
  const char* name;
  bool systemFill;
  int steps;
};

class Gradients : public RenderTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(Gradients, RunFromTheFirstColourToTheSecond) {
  // Disabling the system blend forces DrawGradient onto its own banded path for the two band
  // cases.
  CRenderKit::SetSystemBlendDisabledForTests(!GetParam().systemFill);
  DibCanvas canvas(24, 20, 0xFF00FF00);
  RECT rect = {2, 2, 22, 18};
  // Vertical (true) runs from the first colour at the top to the second at the bottom; colours
  // here are ARGB, and Rgb reads back 0xRRGGBB.
  CRenderKit::DrawGradient(canvas.dc(), rect, 0xFFFF0000, 0xFF0000FF, true, GetParam().steps);
  DWORD top = canvas.Rgb(10, 2);
  DWORD bottom = canvas.Rgb(10, 17);
  // The top row must lean red and the bottom row blue, and the loop below checks that red never
  // rises from one row to the next.
  EXPECT_GT((top >> 16) & 0xFF, top & 0xFF) << std::hex << top;
  EXPECT_GT(bottom & 0xFF, (bottom >> 16) & 0xFF) << std::hex << bottom;
  for (int y = 3; y < 18; ++y) EXPECT_LE((canvas.Rgb(10, y) >> 16) & 0xFF, (canvas.Rgb(10, y - 1) >> 16) & 0xFF);
  // Rows run the same across; nothing outside the rect.
  EXPECT_EQ(canvas.Rgb(2, 9), canvas.Rgb(21, 9));
  // One pixel past each side of the rect stays green, which proves that right and bottom are
  // exclusive.
  EXPECT_EQ(canvas.Rgb(1, 9), 0x00FF00u);
  EXPECT_EQ(canvas.Rgb(22, 9), 0x00FF00u);
  EXPECT_EQ(canvas.Rgb(10, 1), 0x00FF00u);
  EXPECT_EQ(canvas.Rgb(10, 18), 0x00FF00u);

  DibCanvas across(20, 4, 0xFF00FF00);
  // With false the gradient runs left to right, so columns change while each column stays the same
  // from top to bottom.
  CRenderKit::DrawGradient(across.dc(), RECT{0, 0, 20, 4}, 0xFFFF0000, 0xFF0000FF, false, GetParam().steps);
  EXPECT_GT((across.Rgb(0, 1) >> 16) & 0xFF, across.Rgb(0, 1) & 0xFF);
  EXPECT_GT(across.Rgb(19, 1) & 0xFF, (across.Rgb(19, 1) >> 16) & 0xFF);
  EXPECT_EQ(across.Rgb(5, 0), across.Rgb(5, 3));
}

TEST_P(Gradients, TransparentColoursDrawNothing) {
  CRenderKit::SetSystemBlendDisabledForTests(!GetParam().systemFill);
  DibCanvas canvas(10, 10, 0xFF405060);
  CRenderKit::DrawGradient(canvas.dc(), RECT{0, 0, 10, 10}, 0x00FF0000, 0x000000FF, true, GetParam().steps);
  // A first colour with alpha 1 against a second with alpha 0 must also leave every one of the 100
  // pixels exactly unchanged.
  CRenderKit::DrawGradient(canvas.dc(), RECT{0, 0, 10, 10}, 0x01FF0000, 0x000000FF, true, GetParam().steps);
  EXPECT_EQ(CountColor(canvas, RECT{0, 0, 10, 10}, 0x405060), 100);
}

TEST_P(Gradients, HalfTransparentGradientsBlendWithTheBackground) {
  CRenderKit::SetSystemBlendDisabledForTests(!GetParam().systemFill);
  // Alpha 255 and 0 average to 127; one colour, so every pixel is the same.
  DibCanvas canvas(16, 16, 0xFF404040);
  CRenderKit::DrawGradient(canvas.dc(), RECT{0, 0, 16, 16}, 0xFFFF0000, 0x00FF0000, true, GetParam().steps);
  // 255 x 127/255 + 64 x (255 - 127)/255 for red, 64 x 128/255 for the rest.
  DWORD expected = (159u << 16) | (32u << 8) | 32u;
  // Samples x and y at 0, 5, 10 and 15; the tolerance of 2 allows for rounding that differs
  // between the system and band paths.
  for (int y = 0; y < 16; y += 5) {
    for (int x = 0; x < 16; x += 5) {
      EXPECT_TRUE(NearRgb(canvas.Pixel(x, y), expected, 2)) << std::hex << canvas.Pixel(x, y) << " at " << x << "," << y;
    }
  }
}

// The lambda names each instance after its case, so the three runs show up as GradientFill, Bands8
// and Bands16.
INSTANTIATE_TEST_SUITE_P(ByFill, Gradients,
                         ::testing::Values(GradientCase{"GradientFill", true, 8}, GradientCase{"Bands8", false, 8},
                                           GradientCase{"Bands16", false, 16}),
                         [](const ::testing::TestParamInfo<GradientCase>& info) { return info.param.name; });

TEST_F(RenderTest, BandsHaveTheirExactColours) {
  CRenderKit::SetSystemBlendDisabledForTests(true);
  DibCanvas canvas(4, 16, 0xFF000000);
  // Sixteen rows in eight bands gives two rows per band. For example, band 3 covers rows 9 and 8:
  // red 255 x 3 / 8 = 95 and blue 255 x 5 / 8 = 159, using integer division.
  CRenderKit::DrawGradient(canvas.dc(), RECT{0, 0, 4, 16}, 0xFFFF0000, 0xFF0000FF, true, 8);
  // Eight bands of two rows; band i from the bottom is (second x (8 - i) + first x i) / 8.
  for (int band = 0; band < 8; ++band) {
    DWORD red = 255u * band / 8;
    DWORD blue = 255u * (8 - band) / 8;
    DWORD expected = (red << 16) | blue;
    int y = 15 - 2 * band;
    EXPECT_EQ(canvas.Rgb(1, y), expected) << "band " << band;
    EXPECT_EQ(canvas.Rgb(1, y - 1), expected) << "band " << band;
  }
  DibCanvas sixteen(4, 16, 0xFF000000);
  CRenderKit::DrawGradient(sixteen.dc(), RECT{0, 0, 4, 16}, 0xFFFF0000, 0xFF0000FF, true, 16);
  // With sixteen bands each row is one band, so the top row is band 15: red 239 and blue 15, never
  // pure red, while the bottom row is pure blue.
  EXPECT_EQ(sixteen.Rgb(1, 0), (255u * 15 / 16) << 16 | (255u / 16));
  EXPECT_EQ(sixteen.Rgb(1, 15), 0x0000FFu);
}

TEST_F(RenderTest, LinesAndRectangles) {
  DibCanvas canvas(40, 40, 0xFFFFFFFF);
  // A line from (2, 5) to (18, 5) of width 1 covers x from 2 to 17 on row 5 only: 16 pixels, with
  // the end point left out.
  CRenderKit::DrawLine(canvas.dc(), RECT{2, 5, 18, 5}, 1, 0xFF00FF00);
  EXPECT_EQ(CountColor(canvas, RECT{2, 5, 18, 6}, 0x00FF00), 16);
  EXPECT_EQ(canvas.Rgb(18, 5), 0xFFFFFFu);
  EXPECT_EQ(canvas.Rgb(10, 4), 0xFFFFFFu);
  EXPECT_EQ(canvas.Rgb(10, 6), 0xFFFFFFu);

  canvas.Fill(0xFFFFFFFF);
  // Width 2 draws the frame inward, so rows and columns 2, 3, 10 and 11 turn red while 4 and 12
  // stay white.
  CRenderKit::DrawRect(canvas.dc(), RECT{2, 2, 12, 12}, 2, 0xFFFF0000);
  // A 2-pixel frame inside the rect, red given as ARGB.
  const POINT inside[] = {{2, 2}, {3, 3}, {11, 11}, {10, 10}, {7, 2}, {2, 7}, {11, 7}, {7, 11}};
  for (POINT p : inside) EXPECT_EQ(canvas.Rgb(p.x, p.y), 0xFF0000u) << p.x << "," << p.y;
  const POINT outside[] = {{4, 4}, {7, 7}, {12, 12}, {1, 1}, {12, 7}};
  for (POINT p : outside) EXPECT_EQ(canvas.Rgb(p.x, p.y), 0xFFFFFFu) << p.x << "," << p.y;

  canvas.Fill(0xFFFFFFFF);
  // Width 1 with a 12 x 12 ellipse draws only the outline; the edge midpoints are blue, and the
  // corner pixel and the inside stay white.
  CRenderKit::DrawRoundRect(canvas.dc(), RECT{2, 2, 32, 32}, 1, 12, 12, 0xFF0000FF);
  EXPECT_EQ(canvas.Rgb(17, 2), 0x0000FFu);
  EXPECT_EQ(canvas.Rgb(2, 17), 0x0000FFu);
  EXPECT_EQ(canvas.Rgb(2, 2), 0xFFFFFFu);  // the corner is rounded off
  EXPECT_EQ(canvas.Rgb(17, 17), 0xFFFFFFu);
}

TEST(LayeredPixels, ClearAndFixStayInsideTheBitmap) {
  const int width = 4, height = 3;
  // Eight guard words past the 4 x 3 pixels catch any write beyond the bitmap.
  std::vector<DWORD> buffer(width * height + 8, 0xDEADBEEF);
  // The rect is cut to the bitmap, so only rows 1 and 2 are cleared across their full width; row 0
  // and the guards keep 0xDEADBEEF.
  CRenderKit::ClearPixels(buffer.data(), width, height, RECT{-5, 1, 100, 100});
  for (int i = 0; i < width; ++i) EXPECT_EQ(buffer[i], 0xDEADBEEFu);
  for (int i = width; i < width * height; ++i) EXPECT_EQ(buffer[i], 0u);
  for (int i = width * height; i < width * height + 8; ++i) EXPECT_EQ(buffer[i], 0xDEADBEEFu);

  // The last two words sit past the 4 x 3 bitmap and act as guards.
  DWORD pixels[width * height + 2] = {0x00000010, 0x00000000, 0x80102030, 0x00FFFFFF,
                                      0x00000001, 0x00000001, 0x00000001, 0x00000001,
                                      0x00000001, 0x00000001, 0x00000001, 0x00000001, 0x00000005, 0x00000005};
  // FixAlpha makes a pixel with alpha 0 but a non-black colour opaque, leaves black with alpha 0
  // as a hole, and leaves pixels that already have alpha alone.
  CRenderKit::FixAlpha(pixels, width, height, RECT{0, 0, 4, 1});
  EXPECT_EQ(pixels[0], 0xFF000010u);
  EXPECT_EQ(pixels[1], 0x00000000u);  // black with no alpha stays a hole
  EXPECT_EQ(pixels[2], 0x80102030u);
  EXPECT_EQ(pixels[3], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[4], 0x00000001u);  // outside the rect
  // The rect is cut to columns 2 and 3 of row 2, indices 10 and 11, so guard index 12 must not
  // change.
  CRenderKit::FixAlpha(pixels, width, height, RECT{2, 2, 50, 50});
  EXPECT_EQ(pixels[11], 0xFF000001u);
  EXPECT_EQ(pixels[12], 0x00000005u);  // past the bitmap
  // A null buffer and a rect whose right is less than its left only have to return without
  // touching memory.
  CRenderKit::ClearPixels(nullptr, width, height, RECT{0, 0, 4, 3});
  CRenderKit::FixAlpha(pixels, width, height, RECT{3, 0, 2, 3});
}

// Premultiplied source pixels, from transparent to opaque, black included.
const DWORD kBlendSource[] = {0x00000000, 0x40302010, 0x80800000, 0x80404040, 0xC0C0C0C0,
                              0xFF000000, 0xFF123456, 0xFFFFFFFF};

TEST_F(RenderTest, OwnBlendEqualsAlphaBlend) {
  const int count = sizeof(kBlendSource) / sizeof(kBlendSource[0]);
  // The source as a DIB whose pixels we set directly.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = count;
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  for (int i = 0; i < count; ++i) static_cast<DWORD*>(bits)[i] = static_cast<DWORD*>(bits)[count + i] = kBlendSource[i];
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);

  const DWORD backgrounds[] = {0xFFFFFFFF, 0xFF336699, 0x00000000, 0x80402010};
  const BYTE constants[] = {255, 128, 7};
  for (DWORD background : backgrounds) {
    for (BYTE constant : constants) {
      // Scale 1 compares a one-to-one copy and scale 2 a doubled stretch, so destination pixel i
      // shows source i / scale.
      for (int scale = 1; scale <= 2; ++scale) {
        // AC_SRC_ALPHA makes each premultiplied source alpha count together with the constant
        // alpha.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, constant, AC_SRC_ALPHA};
        DibCanvas system(count * scale, 2 * scale, background);
        DibCanvas own(count * scale, 2 * scale, background);
        ASSERT_TRUE(GdiAlphaBlend(system.dc(), 0, 0, count * scale, 2 * scale, source, 0, 0, count, 2, blend));
        ASSERT_TRUE(CRenderKit::OwnAlphaBlend(own.dc(), 0, 0, count * scale, 2 * scale, source, 0, 0, count, 2, blend));
        for (int i = 0; i < count * scale; ++i) {
          // Both blends start from the same background, so any channel more than 1 apart means the
          // own blend departs from GdiAlphaBlend.
          EXPECT_TRUE(NearColor(own.Pixel(i, 0), system.Pixel(i, 0), 1))
              << std::hex << "source " << kBlendSource[i / scale] << " over " << background << " constant "
              << int(constant) << ": own " << own.Pixel(i, 0) << ", AlphaBlend " << system.Pixel(i, 0);
        }
      }
    }
  }
  // Opaque black stays opaque black: it neither darkens nor turns into a hole.
  DibCanvas white(count, 2, 0xFFFFFFFF);
  BLENDFUNCTION opaque = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  CRenderKit::OwnAlphaBlend(white.dc(), 0, 0, count, 2, source, 0, 0, count, 2, opaque);
  // Index 5 is opaque black and must stay exactly 0xFF000000 over white, while the fully
  // transparent index 0 leaves the white untouched.
  EXPECT_EQ(white.Pixel(5, 0), 0xFF000000u);
  EXPECT_EQ(white.Pixel(0, 0), 0xFFFFFFFFu);

  // The old bitmap is selected back before the DC and bitmap are deleted, because GDI will not
  // delete a bitmap that is still selected.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

TEST_F(RenderTest, OwnBlendKeepsToTheDestinationClip) {
  DibCanvas source(4, 4, 0xFF0000FF);
  DibCanvas canvas(20, 20, 0xFFFFFFFF);
  HRGN clip = CreateRectRgn(0, 0, 10, 20);
  // SelectClipRgn keeps its own copy of the region, so the handle can be deleted right after.
  SelectClipRgn(canvas.dc(), clip);
  DeleteObject(clip);
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The 4 x 4 source is stretched to 20 x 20, but only columns 0 to 9 may change: column 9 turns
  // blue and column 10 stays white.
  ASSERT_TRUE(CRenderKit::OwnAlphaBlend(canvas.dc(), 0, 0, 20, 20, source.dc(), 0, 0, 4, 4, blend));
  EXPECT_EQ(canvas.Rgb(9, 5), 0x0000FFu);
  EXPECT_EQ(canvas.Rgb(10, 5), 0xFFFFFFu);
  // A zero-width destination or a null DC returns false.
  EXPECT_FALSE(CRenderKit::OwnAlphaBlend(canvas.dc(), 0, 0, 0, 20, source.dc(), 0, 0, 4, 4, blend));
  EXPECT_FALSE(CRenderKit::OwnAlphaBlend(nullptr, 0, 0, 5, 5, source.dc(), 0, 0, 4, 4, blend));
}

TEST_F(RenderTest, PaintClipLimitsPaintingUntilItEnds) {
  DibCanvas canvas(30, 30, 0xFFFFFFFF);
  {
    CPaintClip clip;
    clip.ClipToRect(canvas.dc(), RECT{5, 5, 15, 15});
    CRenderKit::DrawColor(canvas.dc(), RECT{0, 0, 30, 30}, 0xFF000000);
    // InkBox of everything that is not white must match the clip exactly, though the fill asked
    // for the whole canvas.
    EXPECT_EQ(InkBox(canvas, 0xFFFFFFFF), (RECT{5, 5, 15, 15}));
    // SelectOldRegion puts back the clip that was in place before, so (21, 21), outside the new
    // clip, can be painted.
    clip.SelectOldRegion(canvas.dc());
    CRenderKit::DrawColor(canvas.dc(), RECT{20, 20, 22, 22}, 0xFF000000);
    EXPECT_EQ(canvas.Rgb(21, 21), 0u);
    // SelectNewRegion applies the clip again, so the top-right corner is blocked until the object
    // is destroyed at the end of the block.
    clip.SelectNewRegion(canvas.dc());
    CRenderKit::DrawColor(canvas.dc(), RECT{25, 0, 30, 5}, 0xFF000000);
    EXPECT_EQ(canvas.Rgb(27, 2), 0xFFFFFFu);
  }
  CRenderKit::DrawColor(canvas.dc(), RECT{25, 0, 30, 5}, 0xFF000000);
  EXPECT_EQ(canvas.Rgb(27, 2), 0u);

  canvas.Fill(0xFFFFFFFF);
  {
    CPaintClip round;
    // The 16 x 16 rounding keeps the corner pixels out, while edge midpoints such as (15, 0) are
    // still painted.
    round.ClipToRoundRect(canvas.dc(), RECT{0, 0, 30, 30}, 16, 16);
    CRenderKit::DrawColor(canvas.dc(), RECT{0, 0, 30, 30}, 0xFF000000);
  }
  EXPECT_EQ(canvas.Rgb(0, 0), 0xFFFFFFu);
  EXPECT_EQ(canvas.Rgb(29, 29), 0xFFFFFFu);
  EXPECT_EQ(canvas.Rgb(15, 15), 0u);
  EXPECT_EQ(canvas.Rgb(15, 0), 0u);

  // A clip inside a round one gives the round clip back when it ends.
  canvas.Fill(0xFFFFFFFF);
  {
    CPaintClip round;
    round.ClipToRoundRect(canvas.dc(), RECT{0, 0, 30, 30}, 16, 16);
    {
      CPaintClip inner;
      // The inner clip narrows the round clip; when it ends it restores the round clip rather than
      // no clip at all.
      inner.ClipToRect(canvas.dc(), RECT{10, 10, 20, 20});
      CRenderKit::DrawColor(canvas.dc(), RECT{0, 0, 30, 30}, 0xFF0000FF);
    }
    CRenderKit::DrawColor(canvas.dc(), RECT{0, 0, 30, 30}, 0xFF000000);
    EXPECT_EQ(canvas.Rgb(0, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.Rgb(29, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.Rgb(15, 15), 0u);
  }
  // After the outer clip ends, corner (0, 0), which the round clip blocked, can be painted again.
  CRenderKit::DrawColor(canvas.dc(), RECT{0, 0, 1, 1}, 0xFF00FF00);
  EXPECT_EQ(canvas.Rgb(0, 0), 0x00FF00u);
}

}  // namespace
