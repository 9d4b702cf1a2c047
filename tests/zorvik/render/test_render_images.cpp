// Image loading (every format, masks, resources, zips, the size cap) and
// bitmap drawing: one-to-one copies, nine-grid corners, tiles, holes and fades.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ImageFixtures.h"
#include "PixelChecks.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;
using ZorvikTest::DibCanvas;

namespace {

struct ImageDeleter {
  // The deleter lets unique_ptr free an entry through FreeImage, so an ASSERT that returns early
  // still releases the image.
  void operator()(TImageEntry* image) const { CRenderKit::FreeImage(image); }
};
typedef std::unique_ptr<TImageEntry, ImageDeleter> ImagePtr;

ImagePtr Load(const wchar_t* name, DWORD mask = 0) {
  // The fixture name becomes a full path, no resource type is passed, and mask 0 is the default
  // when none is given.
  return ImagePtr(CRenderKit::LoadImage(ImageFixture(name).c_str(), nullptr, mask));
}

// The stored pixels, premultiplied, as 0xAARRGGBB.
std::vector<DWORD> Pixels(const TImageEntry& image) {
  DIBSECTION section = {};
  // GetObjectW fills the whole DIBSECTION only for a DIB section, so the check fails if the entry
  // holds some other bitmap.
  EXPECT_EQ(GetObjectW(image.bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
  const DWORD* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
  // Width x height words are copied with no row padding, which holds because 32-bit rows are
  // always a whole number of words.
  return std::vector<DWORD>(bits, bits + image.width * image.height);
}

// These colours are opaque ARGB values, matching the layout of the stored pixels.
const DWORD kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// pixels lists the expected words in stored order, top row first.
struct FormatCase {
  const wchar_t* file;
  int width;
  int height;
  bool hasAlpha;
  std::vector<DWORD> pixels;
};

TEST(LoadImage, EveryFormatGivesPremultipliedPixels) {
  // Fully transparent pixels come back as 0 whatever their colour, because the colour is
  // premultiplied by an alpha of 0.
  const FormatCase cases[] = {
      // Red 200 at alpha 128 is stored as 100.
      {L"alpha.png", 2, 1, true, {0x80643219, 0xFF0A141E}},
      {L"grey.png", 2, 1, false, {0xFF000000, 0xFFC8C8C8}},
      {L"greyalpha.png", 2, 1, true, {0xFFC8C8C8, 0x00000000}},
      {L"palette.png", 2, 1, true, {kRed, 0x00000000}},
      {L"rgb16.png", 1, 1, false, {0xFFFF8000}},
      {L"masked.bmp", 3, 2, false, {0xFFFF00FF, kGreen, kBlue, kRed, 0xFFFF00FF, kWhite}},
      {L"four.gif", 4, 4, false, {kRed, kGreen, kBlue, kWhite, kGreen, kBlue, kWhite, kRed,
                                  kBlue, kWhite, kRed, kGreen, kWhite, kRed, kGreen, kBlue}},
      {L"plain.tga", 2, 2, true, {kRed, 0x80008000, kBlue, kWhite}},
      {L"rle.tga", 3, 2, false, {0xFF00FFFF, 0xFF00FFFF, 0xFF00FFFF, kRed, kGreen, kBlue}},
      {L"rgb8.ppm", 2, 1, false, {kRed, kBlue}},
      {L"rgb16.ppm", 2, 1, false, {kRed, 0xFF0080FF}},
      {L"grey8.pgm", 2, 1, false, {0xFF0A0A0A, 0xFFFAFAFA}},
      {L"rgb.psd", 2, 2, false, {kRed, kGreen, kBlue, kWhite}},
  };
  for (const FormatCase& c : cases) {
    ImagePtr image = Load(c.file);
    ASSERT_NE(image, nullptr) << c.file;
    EXPECT_EQ(image->width, c.width) << c.file;
    EXPECT_EQ(image->height, c.height) << c.file;
    EXPECT_EQ(image->hasAlpha, c.hasAlpha) << c.file;
    std::vector<DWORD> pixels = Pixels(*image);
    // Only the listed pixels are checked; each list here covers the whole image.
    for (size_t i = 0; i < c.pixels.size(); ++i)
      EXPECT_EQ(pixels[i], c.pixels[i]) << c.file << " pixel " << i << std::hex << ": " << pixels[i];
  }
}

TEST(LoadImage, BaselineJpeg) {
  ImagePtr image = Load(L"grey.jpg");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 16);
  EXPECT_FALSE(image->hasAlpha);
  // JPEG is lossy, so every pixel is only required to be within 2 per channel of one flat grey.
  for (DWORD pixel : Pixels(*image)) EXPECT_TRUE(NearColor(pixel, 0xFF949494, 2)) << std::hex << pixel;
}

TEST(LoadImage, MaskComparesAlphaToo) {
  // The mask 0xFFFF00FF matches opaque magenta, so those pixels become 0 and the image gains
  // alpha.
  ImagePtr masked = Load(L"masked.png", 0xFFFF00FF);
  ASSERT_NE(masked, nullptr);
  EXPECT_TRUE(masked->hasAlpha);
  EXPECT_EQ(Pixels(*masked), (std::vector<DWORD>{0, kGreen, kGreen, 0}));
  // With alpha 0x00 in the mask, no opaque pixel matches, so nothing turns transparent and
  // hasAlpha stays false.
  ImagePtr untouched = Load(L"masked.png", 0x00FF00FF);
  ASSERT_NE(untouched, nullptr);
  EXPECT_FALSE(untouched->hasAlpha);
  EXPECT_EQ(Pixels(*untouched), (std::vector<DWORD>{0xFFFF00FF, kGreen, kGreen, 0xFFFF00FF}));
}

TEST(LoadImage, RefusesWhatItCannotOrShouldNotDecode) {
  EXPECT_EQ(Load(L"huge.png"), nullptr);  // 3.6 GB of pixels claimed
  EXPECT_EQ(Load(L"missing.png"), nullptr);
  // A file that exists but holds no decodable image returns null.
  EXPECT_EQ(Load(L"stamp"), nullptr);     // no image at all
  // An empty name and a null name both return null, not a crash.
  EXPECT_EQ(CRenderKit::LoadImage(L"", nullptr, 0), nullptr);
  EXPECT_EQ(CRenderKit::LoadImage(nullptr, nullptr, 0), nullptr);
}

TEST(LoadImage, FromTheResourceFolderZipAndResources) {
  CWindowManagerUI manager;  // the zip and folder are the managers' process-wide settings
  // With a resource path set, a bare name is looked up in the fixture folder.
  CWindowManagerUI::SetResourcePath(IMAGE_FIXTURE_DIR);
  ImagePtr fromFolder(CRenderKit::LoadImage(L"opaque.png", nullptr, 0));
  ASSERT_NE(fromFolder, nullptr);
  EXPECT_EQ(fromFolder->width, 3);

  // Once a zip is set, names are looked up inside skin.zip first, so the same image comes from
  // img/opaque.png in the archive.
  CWindowManagerUI::SetResourceZip(L"skin.zip");
  ImagePtr fromZip(CRenderKit::LoadImage(L"img/opaque.png", nullptr, 0));
  ASSERT_NE(fromZip, nullptr);
  EXPECT_EQ(Pixels(*fromZip), Pixels(*fromFolder));
  // Not in the zip: the name is tried as a path.
  EXPECT_EQ(ImagePtr(CRenderKit::LoadImage(L"opaque.png", nullptr, 0)), nullptr);
  ImagePtr byPath(CRenderKit::LoadImage(ImageFixture(L"opaque.png").c_str(), nullptr, 0));
  EXPECT_NE(byPath, nullptr);
  // Both settings are cleared because they apply to the whole process and would change later
  // tests.
  CWindowManagerUI::SetResourceZip(L"");
  CWindowManagerUI::SetResourcePath(L"");

  // A numeric ID with the type "PNG" loads from the module's resources; the unknown ID 999 gives
  // null.
  ImagePtr resource(CRenderKit::LoadImage(MAKEINTRESOURCEW(102), L"PNG", 0));
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->width, 12);
  EXPECT_EQ(ImagePtr(CRenderKit::LoadImage(MAKEINTRESOURCEW(999), L"PNG", 0)), nullptr);
}

class DrawImageTest : public ::testing::Test {
 protected:
  void TearDown() override { CRenderKit::SetSystemBlendDisabledForTests(false); }
  CWindowManagerUI manager;  // GDI+ and msimg32 are there while a manager lives
};

// Zero corners mean a plain stretch with no nine-grid pieces.
const RECT kNoCorner = {0, 0, 0, 0};

TEST_F(DrawImageTest, SameSizeIsCopiedWhereItMeetsThePaintRect) {
  ImagePtr image = Load(L"opaque.png");
  DibCanvas canvas(20, 20, 0xFF000000);
  RECT dest = {5, 5, 8, 7};
  // The destination and source are both 3 x 2, so the image is copied one-to-one and no pixel
  // outside dest changes.
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, dest, RECT{0, 0, 20, 20}, RECT{0, 0, 3, 2}, kNoCorner, false);
  EXPECT_EQ(InkBox(canvas, 0xFF000000), dest);
  EXPECT_EQ(canvas.Pixel(5, 5), 0xFFFF8000u);
  EXPECT_EQ(canvas.Pixel(7, 6), 0xFFFF8000u);

  canvas.Fill(0xFF000000);
  // The paint rect {6, 0, 20, 6} meets dest only in {6, 5, 8, 6}, so only that part is drawn.
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, dest, RECT{6, 0, 20, 6}, RECT{0, 0, 3, 2}, kNoCorner, false);
  EXPECT_EQ(InkBox(canvas, 0xFF000000), (RECT{6, 5, 8, 6}));
}

struct NineGridCase {
  const char* name;
  bool alpha;
  bool systemBlend;
};

class NineGrid : public DrawImageTest, public ::testing::WithParamInterface<NineGridCase> {};

TEST_P(NineGrid, CornersKeepTheirSizeAndEdgesStretch) {
  CRenderKit::SetSystemBlendDisabledForTests(!GetParam().systemBlend);
  ImagePtr image = Load(L"ninegrid.png");
  DibCanvas canvas(50, 40, 0xFF000000);
  // With 4-pixel corners, the 4-pixel middle of the 12-pixel source is stretched to 32 pixels
  // along each edge and to 32 x 22 in the centre.
  RECT dest = {2, 3, 42, 33};  // 40 x 30
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, dest, RECT{0, 0, 50, 40}, RECT{0, 0, 12, 12},
                        RECT{4, 4, 4, 4}, GetParam().alpha);
  struct Expect {
    RECT area;
    DWORD color;
  };
  // The corners are copied without scaling, so every pixel in each 4 x 4 corner must be exact.
  const Expect exact[] = {
      {{2, 3, 6, 7}, 0xFF0000},     {{38, 3, 42, 7}, 0x00FF00},   // top corners
      {{2, 29, 6, 33}, 0x0000FF},   {{38, 29, 42, 33}, 0xFFFF00},  // bottom corners
  };
  for (const Expect& e : exact) {
    int area = (e.area.right - e.area.left) * (e.area.bottom - e.area.top);
    EXPECT_EQ(CountColor(canvas, e.area, e.color), area) << std::hex << e.color;
  }
  // Stretched pieces are sampled away from their seams.
  const Expect sampled[] = {
      {{8, 4, 36, 6}, 0x00FFFF},    // top edge
      {{8, 30, 36, 32}, 0xFF00FF},  // bottom edge
      {{3, 9, 5, 27}, 0xFFFFFF},    // left edge
      {{39, 9, 41, 27}, 0x000080},  // right edge
      {{8, 9, 36, 27}, 0x808080},   // centre
  };
  for (const Expect& e : sampled) {
    int area = (e.area.right - e.area.left) * (e.area.bottom - e.area.top);
    EXPECT_EQ(CountColor(canvas, e.area, e.color), area) << std::hex << e.color;
  }
  // Nothing is drawn outside dest.
  EXPECT_EQ(InkBox(canvas, 0xFF000000), dest);
}

// This covers an opaque copy, alpha through the system blend and alpha through the own blend.
INSTANTIATE_TEST_SUITE_P(ByPath, NineGrid,
                         ::testing::Values(NineGridCase{"Opaque", false, true}, NineGridCase{"Blended", true, true},
                                           NineGridCase{"OwnBlend", true, false}),
                         [](const ::testing::TestParamInfo<NineGridCase>& info) { return info.param.name; });

TEST_F(DrawImageTest, HoleLeavesTheCentreAlone) {
  ImagePtr image = Load(L"ninegrid.png");
  DibCanvas canvas(40, 30, 0xFF000000);
  // The last two arguments are a constant alpha of 255 and hole set to true.
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{0, 0, 40, 30}, RECT{0, 0, 40, 30}, RECT{0, 0, 12, 12},
                        RECT{4, 4, 4, 4}, true, 255, true);
  // With hole set, the 32 x 22 centre stays black while the corners and edges, such as the top
  // edge at (20, 1), are still drawn.
  EXPECT_EQ(CountColor(canvas, RECT{4, 4, 36, 26}, 0), 32 * 22);
  EXPECT_EQ(CountColor(canvas, RECT{0, 0, 4, 4}, 0xFF0000), 16);
  EXPECT_EQ(canvas.Rgb(20, 1), 0x00FFFFu);
}

TEST_F(DrawImageTest, FadeBlendsWithConstantAlpha) {
  ImagePtr image = Load(L"opaque.png");
  for (bool system : {true, false}) {
    CRenderKit::SetSystemBlendDisabledForTests(!system);
    DibCanvas canvas(10, 10, 0xFF000000);
    // A constant alpha of 128 on the opaque 0xFF8000 over black gives 255 x 128 / 255 = 128 red
    // and about 64 green, checked through both blend paths.
    CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{0, 0, 3, 2}, RECT{0, 0, 10, 10}, RECT{0, 0, 3, 2},
                          kNoCorner, false, 128);
    EXPECT_TRUE(NearRgb(canvas.Pixel(1, 1), 0x804000, 1)) << std::hex << canvas.Pixel(1, 1);
    // Half-transparent pixels blend with the background.
    ImagePtr half = Load(L"half.png");
    canvas.Fill(0xFFFFFFFF);
    CRenderKit::DrawImage(canvas.dc(), half->bitmap, RECT{0, 0, 4, 4}, RECT{0, 0, 10, 10}, RECT{0, 0, 4, 4},
                          kNoCorner, true);
    // The half-transparent premultiplied pixels over white must leave red full and halve the other
    // channels.
    EXPECT_TRUE(NearRgb(canvas.Pixel(2, 2), 0xFF7F7F, 1)) << std::hex << canvas.Pixel(2, 2);
  }
}

// tile.png: a 2 x 2 centre of red, green / blue, white inside 1-pixel black corners.
DWORD TileColor(int column, int row) {
  // Gives the colour at a centre offset modulo 2: row 0 is red then green, and row 1 is blue then
  // white.
  const DWORD colors[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};
  return colors[row % 2][column % 2];
}

TEST_F(DrawImageTest, TilesRepeatTheCentreAndCutTheLast) {
  ImagePtr image = Load(L"tile.png");
  for (bool alpha : {false, true}) {
    DibCanvas canvas(20, 20, 0xFF808080);
    // The centre runs from (2, 2) to (11, 9): 9 x 7 pixels.
    CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{1, 1, 12, 10}, RECT{0, 0, 20, 20}, RECT{0, 0, 4, 4},
                          RECT{1, 1, 1, 1}, alpha, 255, false, true, true);
    // The 9 x 7 centre is not a whole number of 2 x 2 tiles, so the last column and row show only
    // the first half of a tile.
    for (int y = 2; y < 9; ++y)
      for (int x = 2; x < 11; ++x) EXPECT_EQ(canvas.Rgb(x, y), TileColor(x - 2, y - 2)) << x << "," << y;
    // Column 11 belongs to the 1-pixel right edge, and column 12 is past dest.
    EXPECT_EQ(canvas.Rgb(11, 5), 0u);  // the right edge, black
    EXPECT_EQ(canvas.Rgb(12, 5), 0x808080u);
    EXPECT_EQ(InkBox(canvas, 0xFF808080), (RECT{1, 1, 12, 10}));
  }
}

TEST_F(DrawImageTest, OneWayTilesStretchTheOtherWay) {
  ImagePtr image = Load(L"tile.png");
  DibCanvas canvas(20, 20, 0xFF808080);
  // Tiling only on x means the colours repeat every two pixels across, while the 8-row centre is
  // stretched from the two source rows.
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{0, 0, 9, 10}, RECT{0, 0, 20, 20}, RECT{0, 0, 4, 4},
                        RECT{1, 1, 1, 1}, true, 255, false, true, false);
  // Along x the colours repeat every two pixels; along y they stretch.
  for (int x = 1; x < 6; ++x) {
    EXPECT_EQ(canvas.Rgb(x, 1), canvas.Rgb(x + 2, 1)) << x;
    EXPECT_EQ(canvas.Rgb(x, 8), canvas.Rgb(x + 2, 8)) << x;
  }
  EXPECT_EQ(canvas.Rgb(1, 1), 0xFF0000u);
  // (2, 8) is the second column at the bottom of the centre, so it gets the second source row:
  // white.
  EXPECT_EQ(canvas.Rgb(2, 8), 0xFFFFFFu);
  canvas.Fill(0xFF808080);
  // Tiling only on y swaps the roles: rows repeat every two pixels and the 8-column centre is
  // stretched.
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{0, 0, 10, 9}, RECT{0, 0, 20, 20}, RECT{0, 0, 4, 4},
                        RECT{1, 1, 1, 1}, true, 255, false, false, true);
  for (int y = 1; y < 6; ++y) EXPECT_EQ(canvas.Rgb(1, y), canvas.Rgb(1, y + 2)) << y;
  EXPECT_EQ(canvas.Rgb(1, 1), 0xFF0000u);
  EXPECT_EQ(canvas.Rgb(8, 2), 0xFFFFFFu);
}

TEST_F(DrawImageTest, TilesOutsideThePaintRectAreSkipped) {
  ImagePtr image = Load(L"tile.png");
  DibCanvas canvas(40, 40, 0xFF808080);
  // The source {1, 1, 3, 3} is the 2 x 2 centre with no corners, and tiles outside the 4 x 4 paint
  // rect are not drawn.
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{0, 0, 40, 40}, RECT{10, 10, 14, 14}, RECT{1, 1, 3, 3},
                        kNoCorner, false, 255, false, true, true);
  EXPECT_EQ(InkBox(canvas, 0xFF808080), (RECT{10, 10, 14, 14}));
  // A centre a billion pixels wide costs what the paint rect costs.
  canvas.Fill(0xFF808080);
  // Tiles outside the paint rect are skipped, so a dest two billion pixels wide only draws the 40
  // x 40 that is visible.
  CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{-1000000000, 0, 1000000000, 40}, RECT{0, 0, 40, 40},
                        RECT{1, 1, 3, 3}, kNoCorner, true, 255, false, true, true);
  EXPECT_EQ(InkBox(canvas, 0xFF808080), (RECT{0, 0, 40, 40}));
}

TEST_F(DrawImageTest, CornersThatUseUpTheSourceDrawNoCentre) {
  ImagePtr image = Load(L"tile.png");
  DibCanvas canvas(20, 20, 0xFF808080);
  for (bool xtiled : {false, true})
    for (bool ytiled : {false, true})
      CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{0, 0, 20, 20}, RECT{0, 0, 20, 20}, RECT{0, 0, 4, 4},
                            RECT{2, 2, 3, 3}, true, 255, false, xtiled, ytiled);
  // The inner 14 x 14 area, between the corner-sized borders, keeps the grey.
  EXPECT_EQ(CountColor(canvas, RECT{3, 3, 17, 17}, 0x808080), 14 * 14);
}

TEST_F(DrawImageTest, NothingWithoutBitmapOrDc) {
  DibCanvas canvas(10, 10, 0xFF808080);
  // A null bitmap or a null DC draws nothing and does not crash.
  CRenderKit::DrawImage(canvas.dc(), nullptr, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, RECT{0, 0, 1, 1}, kNoCorner,
                        false);
  ImagePtr image = Load(L"opaque.png");
  CRenderKit::DrawImage(nullptr, image->bitmap, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, RECT{0, 0, 1, 1},
                        kNoCorner, false);
  EXPECT_EQ(InkBox(canvas, 0xFF808080), (RECT{0, 0, 0, 0}));
}

TEST_F(DrawImageTest, CachedImagesTakeTheWholeImageAndCutTheSource) {
  CWindowManagerUI::SetResourcePath(IMAGE_FIXTURE_DIR);
  DibCanvas canvas(30, 30, 0xFF000000);
  // With the source left unset, the whole 12 x 12 image is used.
  TDrawImageParams params;
  params.file = L"ninegrid.png";
  params.dest = RECT{0, 0, 12, 12};
  EXPECT_TRUE(CRenderKit::DrawCachedImage(canvas.dc(), &manager, RECT{0, 0, 30, 30}, RECT{0, 0, 30, 30}, params,
                                          false));
  EXPECT_EQ(canvas.Rgb(0, 0), 0xFF0000u);
  EXPECT_EQ(canvas.Rgb(11, 11), 0xFFFF00u);
  // A source past the image is cut to it: 8..12 of 12 pixels drawn 1:1.
  canvas.Fill(0xFF000000);
  // The source is cut to {8, 8, 12, 12}, a 4 x 4 piece drawn one-to-one, which is entirely the
  // yellow corner.
  params.source = RECT{8, 8, 100, 100};
  params.dest = RECT{20, 20, 24, 24};
  EXPECT_TRUE(CRenderKit::DrawCachedImage(canvas.dc(), &manager, RECT{0, 0, 30, 30}, RECT{0, 0, 30, 30}, params,
                                          false));
  EXPECT_EQ(CountColor(canvas, RECT{20, 20, 24, 24}, 0xFFFF00), 16);
  // Outside the control: nothing drawn, but the image exists.
  canvas.Fill(0xFF000000);
  // The first rect is the control; a dest outside it draws nothing, but the call still returns
  // true because the image loads.
  EXPECT_TRUE(CRenderKit::DrawCachedImage(canvas.dc(), &manager, RECT{0, 0, 10, 10}, RECT{0, 0, 30, 30}, params,
                                          false));
  EXPECT_EQ(InkBox(canvas, 0xFF000000), (RECT{0, 0, 0, 0}));
  // A missing file or an empty name makes the call return false.
  params.file = L"missing.png";
  EXPECT_FALSE(CRenderKit::DrawCachedImage(canvas.dc(), &manager, RECT{0, 0, 30, 30}, RECT{0, 0, 30, 30}, params,
                                           false));
  params.file.Empty();
  EXPECT_FALSE(CRenderKit::DrawCachedImage(canvas.dc(), &manager, RECT{0, 0, 30, 30}, RECT{0, 0, 30, 30}, params,
                                           false));
  // Only EXPECTs come before this line, so the process-wide path is always cleared before the next
  // test.
  CWindowManagerUI::SetResourcePath(L"");
}

}  // namespace
