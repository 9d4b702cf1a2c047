// Image strings: which image, where, how cut, faded, masked and tiled, as the
// pixels of a control's rect show it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ImageFixtures.h"
#include "PixelChecks.h"
#include "TempFolder.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;
using ZorvikTest::DibCanvas;

namespace {

const DWORD kBackground = 0xFF000000;
const DWORD kOrange = 0xFF8000;

class ImageStrings : public ::testing::Test {
 protected:
  void SetUp() override { CWindowManagerUI::SetResourcePath(IMAGE_FIXTURE_DIR); }
  void TearDown() override { CWindowManagerUI::SetResourcePath(L""); }

  // Draws into the control rect {10, 10, 110, 60} (100 x 50) of a fresh canvas.
  bool Draw(const wchar_t* image, const wchar_t* modifier = nullptr, bool fadeOverride = false, BYTE fade = 255) {
    canvas.Fill(kBackground);
    return CRenderKit::DrawImageString(canvas.dc(), &manager, kControl, RECT{0, 0, 120, 70}, image, modifier,
                                       fadeOverride, fade);
  }

  const RECT kControl = {10, 10, 110, 60};
  CWindowManagerUI manager;
  DibCanvas canvas{120, 70, kBackground};
};

TEST_F(ImageStrings, ABareNameCoversTheControl) {
  EXPECT_TRUE(Draw(L"opaque.png"));
  EXPECT_EQ(InkBox(canvas, kBackground), kControl);
  EXPECT_EQ(CountColor(canvas, kControl, kOrange), 100 * 50);
}

TEST_F(ImageStrings, CornersStayUnscaled) {
  Draw(L"file='ninegrid.png' corner='4,4,4,4'");
  EXPECT_EQ(CountColor(canvas, RECT{10, 10, 14, 14}, 0xFF0000), 16);
  EXPECT_EQ(CountColor(canvas, RECT{106, 56, 110, 60}, 0xFFFF00), 16);
  EXPECT_EQ(CountColor(canvas, RECT{20, 20, 100, 50}, 0x808080), 80 * 30);
}

TEST_F(ImageStrings, DestIsRelativeAndCutToTheControl) {
  Draw(L"file='opaque.png' dest='0,0,1000,1000'");
  EXPECT_EQ(InkBox(canvas, kBackground), kControl);
  Draw(L"file='opaque.png' dest='5,5,25,15'");
  EXPECT_EQ(InkBox(canvas, kBackground), (RECT{15, 15, 35, 25}));
  // The source picks part of the image.
  Draw(L"file='ninegrid.png' source='8,8,12,12' dest='0,0,4,4'");
  EXPECT_EQ(CountColor(canvas, RECT{10, 10, 14, 14}, 0xFFFF00), 16);
}

struct GrammarCase {
  const wchar_t* image;
  RECT ink;
};

TEST_F(ImageStrings, PairsNeedTheirQuotesAndOneBlankBetweenThem) {
  const GrammarCase cases[] = {
      // Two blanks end the string after the file pair.
      {L"file='opaque.png'  dest='0,0,10,10'", kControl},
      {L"file='opaque.png' dest='0,0,10,10'", RECT{10, 10, 20, 20}},
      {L"file='opaque.png' dest='0,0,10,10", kControl},   // no closing quote
      {L"file='opaque.png' dest=0,0,10,10", kControl},    // no quotes
      {L"file='opaque.png' nonsense='1' dest='0,0,10,10'", RECT{10, 10, 20, 20}},  // unknown keys pass
      {L"file = 'opaque.png' dest = '0,0,10,10'", RECT{10, 10, 20, 20}},          // blanks around '='
      {L"file='opaque.png' dest=''", kControl},           // empty values change nothing
      {L"file='opaque.png' dest='2,3'", RECT{0, 0, 0, 0}},  // right and bottom read 0: nothing
  };
  for (const GrammarCase& c : cases) {
    Draw(c.image);
    EXPECT_EQ(InkBox(canvas, kBackground), c.ink) << c.image;
  }
}

TEST_F(ImageStrings, AnEmptyDestCoversNothingEvenAtTheOrigin) {
  // A control at the DC's origin: dest='0,0,0,0' is the empty rect at its
  // top-left, not the whole control (a grow animation starts there).
  const RECT origin = {0, 0, 100, 50};
  for (const wchar_t* image : {L"file='opaque.png' dest='0,0,0,0'", L"file='opaque.png' dest='0,0,0,50'"}) {
    canvas.Fill(kBackground);
    CRenderKit::DrawImageString(canvas.dc(), &manager, origin, RECT{0, 0, 120, 70}, image);
    EXPECT_EQ(InkBox(canvas, kBackground), (RECT{0, 0, 0, 0})) << image;
  }
  canvas.Fill(kBackground);
  CRenderKit::DrawImageString(canvas.dc(), &manager, origin, RECT{0, 0, 120, 70}, L"opaque.png");
  EXPECT_EQ(InkBox(canvas, kBackground), origin);
}

TEST_F(ImageStrings, TheModifierAddsToTheString) {
  Draw(L"file='opaque.png'", L"dest='0,0,10,10'");
  EXPECT_EQ(InkBox(canvas, kBackground), (RECT{10, 10, 20, 20}));
  Draw(L"opaque.png", L"dest='90,40,100,50'");
  EXPECT_EQ(InkBox(canvas, kBackground), (RECT{100, 50, 110, 60}));
}

TEST_F(ImageStrings, EveryFileDrawsWhatWasDescribedBeforeIt) {
  Draw(L"file='opaque.png' file='ninegrid.png' dest='0,0,12,12'");
  EXPECT_EQ(canvas.Rgb(50, 50), static_cast<DWORD>(kOrange));  // the first file, over the whole control
  EXPECT_EQ(canvas.Rgb(10, 10), 0xFF0000u);                    // the second at its destination
}

TEST_F(ImageStrings, MaskWithAndWithoutNumberSignAreTheSame) {
  for (const wchar_t* image : {L"file='masked.png' mask='#FFFF00FF' dest='0,0,2,2'",
                               L"file='masked.png' mask='FFFF00FF' dest='0,0,2,2'"}) {
    CWindowManagerUI fresh;  // the cache keeps the first mask of a name
    canvas.Fill(kBackground);
    CRenderKit::DrawImageString(canvas.dc(), &fresh, kControl, RECT{0, 0, 120, 70}, image);
    EXPECT_EQ(canvas.Rgb(10, 10), 0u) << image;  // masked out, the background shows
    EXPECT_EQ(canvas.Rgb(11, 10), 0x00FF00u) << image;
  }
}

TEST_F(ImageStrings, FadeAndFadeOverride) {
  Draw(L"file='opaque.png' fade='128'");
  EXPECT_TRUE(NearRgb(canvas.Pixel(50, 30), 0x804000, 1)) << std::hex << canvas.Pixel(50, 30);
  Draw(L"file='opaque.png' fade='384'");  // kept as one byte: 128
  EXPECT_TRUE(NearRgb(canvas.Pixel(50, 30), 0x804000, 1)) << std::hex << canvas.Pixel(50, 30);
  // The caller's fade wins over the string's.
  Draw(L"file='opaque.png' fade='10'", nullptr, true, 128);
  EXPECT_TRUE(NearRgb(canvas.Pixel(50, 30), 0x804000, 1)) << std::hex << canvas.Pixel(50, 30);
  // An opaque image at full fade is copied as it is.
  Draw(L"file='opaque.png' dest='0,0,3,2'", nullptr, true, 255);
  EXPECT_EQ(canvas.Pixel(10, 10), 0xFFFF8000u);
  // A half-transparent one still blends.
  canvas.Fill(0xFFFFFFFF);
  CRenderKit::DrawImageString(canvas.dc(), &manager, kControl, RECT{0, 0, 120, 70}, L"file='half.png'", nullptr,
                              true, 255);
  EXPECT_TRUE(NearRgb(canvas.Pixel(50, 30), 0xFF7F7F, 1)) << std::hex << canvas.Pixel(50, 30);
}

TEST_F(ImageStrings, HoleAndTilesComeThrough) {
  Draw(L"file='ninegrid.png' corner='4,4,4,4' hole='true'");
  EXPECT_EQ(CountColor(canvas, RECT{14, 14, 106, 56}, 0), 92 * 42);
  Draw(L"file='ninegrid.png' corner='4,4,4,4' hole='True'");  // only "true" is true
  EXPECT_EQ(canvas.Rgb(50, 30), 0x808080u);
  Draw(L"file='tile.png' corner='1,1,1,1' xtiled='true' ytiled='true'");
  EXPECT_EQ(canvas.Rgb(11, 11), 0xFF0000u);
  EXPECT_EQ(canvas.Rgb(12, 11), 0x00FF00u);
  EXPECT_EQ(canvas.Rgb(12, 12), 0xFFFFFFu);
  EXPECT_EQ(canvas.Rgb(13, 12), 0x0000FFu);
}

TEST_F(ImageStrings, ResourceTypesAndFiles) {
  // res with restype draws resource 101 (alpha.png) once.
  canvas.Fill(0xFFFFFFFF);
  CRenderKit::DrawImageString(canvas.dc(), &manager, kControl, RECT{0, 0, 120, 70},
                              L"res='101' restype='PNG' dest='0,0,2,1'");
  // 100, 50, 25 at alpha 128 over white, once.
  EXPECT_TRUE(NearRgb(canvas.Pixel(10, 10), 0xE3B198, 1)) << std::hex << canvas.Pixel(10, 10);

  // file before restype draws twice: first the file "101" of the resource
  // folder, then the image of that name again.
  TempFolder folder;
  ASSERT_TRUE(WriteFileBytes(folder.Path() / L"101", ReadFileBytes(ImageFixture(L"half.png"))));
  CWindowManagerUI::SetResourcePath((folder.Path().wstring() + L"\\").c_str());
  CWindowManagerUI fresh;
  canvas.Fill(0xFFFFFFFF);
  CRenderKit::DrawImageString(canvas.dc(), &fresh, kControl, RECT{0, 0, 120, 70},
                              L"file='101' restype='PNG' dest='0,0,4,4'");
  // Half-transparent red over white twice: 255, 63, 63 (once would be 255, 127, 127).
  EXPECT_TRUE(NearRgb(canvas.Pixel(11, 11), 0xFF3F3F, 2)) << std::hex << canvas.Pixel(11, 11);
}

TEST_F(ImageStrings, FalseOnlyWithoutDcOrManager) {
  EXPECT_TRUE(Draw(L"missing.png"));
  EXPECT_EQ(InkBox(canvas, kBackground), (RECT{0, 0, 0, 0}));
  EXPECT_TRUE(Draw(L""));
  EXPECT_TRUE(Draw(nullptr));
  EXPECT_FALSE(CRenderKit::DrawImageString(nullptr, &manager, kControl, kControl, L"opaque.png"));
  EXPECT_FALSE(CRenderKit::DrawImageString(canvas.dc(), nullptr, kControl, kControl, L"opaque.png"));
}

}  // namespace
