// Damaged images, hostile image strings and hostile marked-up text: nothing
// may crash or hang, and whatever decodes must be a sane image.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ImageFixtures.h"
#include "PixelChecks.h"
#include "TempFolder.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"
#include "core/ImageDecoder.h"

using namespace Zorvik;
using ZorvikTest::DibCanvas;

namespace {

// A steady clock is used so the printed timings cannot jump when the wall clock is changed.
typedef std::chrono::steady_clock Clock;

// Returns the elapsed time as fractional seconds. It is used only in the printed timing lines and
// never in an assertion.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One damaged copy: bytes flipped (mostly in the header, where sizes and
// counts live), a cut, a stretch of the file repeated, or a run of 0xFF.
std::string Mutate(const std::string& original, std::mt19937& random) {
  // The copy is what gets damaged, so the caller's original stays intact and can be damaged again
  // differently on the next call.
  std::string bytes = original;
  // Cases 0 and 1 both flip bytes, so flips come up two times in five, and cuts, repeats and 0xFF
  // runs come up one time in five each.
  switch (random() % 5) {
    case 0:
    case 1: {
      int flips = 1 + random() % 4;
      for (int i = 0; i < flips; ++i) {
        // One flip in three may land anywhere in the file. The rest land in the first 48 bytes, or
        // in the whole file if it is shorter. For a 1000-byte file, most flips hit indices 0 to
        // 47.
        size_t span = random() % 3 == 0 ? bytes.size() : std::min<size_t>(bytes.size(), 48);
        // The modulo needs a non-empty string, which the caller's check on the fixture guarantees.
        bytes[random() % span] = static_cast<char>(random());
      }
      break;
    }
    case 2:
      // The new length is drawn from 0 to size minus 1, so the result is always shorter and can be
      // empty. The caller skips empty results.
      bytes.resize(random() % bytes.size());
      break;
    case 3: {
      size_t from = random() % bytes.size();
      size_t length = 1 + random() % 32;
      // substr stops at the end of the string, so a copy taken near the end is shorter than asked.
      // For example, a 10-byte file with from 8 and length 20 copies only 2 bytes. The insert
      // point is always before the last byte, never after it.
      bytes.insert(random() % bytes.size(), bytes.substr(from, length));
      break;
    }
    default: {
      size_t at = random() % bytes.size();
      // Up to four bytes become 0xFF, fewer near the end, and the size never changes.
      for (size_t i = at; i < bytes.size() && i < at + 4; ++i) bytes[i] = '\xFF';
      break;
    }
  }
  return bytes;
}

// A refused decode counts as a pass. Only an image the decoder accepts is checked, and the label
// names the file and mutation that produced it.
void ExpectSaneDecode(const std::string& bytes, const std::string& label) {
  TDecodedImage image;
  if (DecodeImage(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), &image)) {
    EXPECT_GT(image.width, 0) << label;
    EXPECT_GT(image.height, 0) << label;
    // The size is multiplied in unsigned long long, so a huge width times height cannot wrap
    // before it is compared. The factor 4 is one RGBA pixel.
    EXPECT_LE(static_cast<unsigned long long>(image.width) * image.height * 4, kMaxDecodedImageBytes) << label;
    // The image is freed only on success, because a failed decode is never checked or freed here.
    FreeDecodedImage(&image);
  }
}

TEST(DamagedImages, MutatedFilesOfEveryFormat) {
  // The fixtures span PNG variants, JPEG, GIF, BMP, plain and RLE TGA, PSD, 16- and 8-bit PPM and
  // PGM, so each decoder gets damaged input.
  const wchar_t* files[] = {L"alpha.png", L"photo.png", L"palette.png", L"rgb16.png", L"greyalpha.png",
                            L"grey.jpg",  L"four.gif",  L"masked.bmp",  L"plain.tga", L"rle.tga",
                            L"rgb.psd",   L"rgb16.ppm", L"rgb8.ppm",    L"grey8.pgm"};
  // A fixed seed makes every run produce the same mutations, so a failing label can be reproduced.
  std::mt19937 random(20240611);
  Clock::time_point start = Clock::now();
  for (const wchar_t* file : files) {
    std::string original = ReadFileBytes(ImageFixture(file));
    // An empty fixture would make Mutate take a modulo by zero.
    ASSERT_FALSE(original.empty());
    for (int i = 0; i < 400; ++i) {
      std::string bytes = Mutate(original, random);
      // A cut to length 0 is skipped rather than decoded.
      if (bytes.empty()) continue;
      // The wide name is narrowed one character at a time, which is enough for these ASCII file
      // names.
      ExpectSaneDecode(bytes, std::string(file, file + wcslen(file)) + " #" + std::to_string(i));
    }
  }
  // The time is only printed. A hang would show as a test that never finishes, not as a failed
  // check.
  printf("  %zu formats x 400 mutations in %.1f s\n", sizeof(files) / sizeof(files[0]), SecondsSince(start));
}

TEST(DamagedImages, SixteenBitPnmOfAnyShape) {
  // Samples above 255 once made the decoder write past its buffer.
  const char* headers[] = {"P6\n2 2\n65535\n", "P5\n3 1\n65535\n", "P6\n1 1\n256\n", "P6\n100 100\n65535\n",
                           "P6\n65536 65536\n65535\n", "P5\n0 5\n65535\n", "P6\n2 2\n70000\n", "P6\n2 2\n0\n",
                           "P5\n4000 4000\n65535\n", "P6\n1 1\n65535"};
  std::mt19937 random(7);
  for (const char* header : headers) {
    // Each header is paired with bodies of several lengths, so most files hold less or more pixel
    // data than the header claims. For example, 12 bytes is exactly a 2x2 RGB image at 8 bits, and
    // 24 bytes is the same image at 16 bits.
    for (size_t body : {0, 1, 5, 12, 24, 1000}) {
      std::string bytes(header);
      for (size_t i = 0; i < body; ++i) bytes.push_back(static_cast<char>(random()));
      ExpectSaneDecode(bytes, header);
    }
  }
  // A well-formed one decodes.
  std::string good("P5\n2 1\n65535\n\xFF\xFF\x80\x80", 17);
  TDecodedImage image;
  ASSERT_TRUE(DecodeImage(reinterpret_cast<const BYTE*>(good.data()), static_cast<DWORD>(good.size()), &image));
  // The first two samples are reduced to 8 bits: 0xFFFF becomes 0xFF and 0x8080 becomes 0x80.
  // rgba[4] is the first channel of the second pixel, four bytes on.
  EXPECT_EQ(image.rgba[0], 0xFF);
  EXPECT_EQ(image.rgba[4], 0x80);
  FreeDecodedImage(&image);
}

TEST(DamagedImages, LoadedThroughTheManagerFromFiles) {
  TempFolder folder;
  // The resource path is a static setting, so it is reset at the end and later tests do not see
  // the temporary folder.
  CWindowManagerUI::SetResourcePath((folder.Path().wstring() + L"\\").c_str());
  CWindowManagerUI manager;
  std::mt19937 random(99);
  const wchar_t* files[] = {L"photo.png", L"grey.jpg", L"four.gif", L"plain.tga"};
  int index = 0;
  for (const wchar_t* file : files) {
    std::string original = ReadFileBytes(ImageFixture(file));
    for (int i = 0; i < 25; ++i) {
      // Each mutation gets its own file name, m0.img, m1.img and so on, so no two loads share a
      // name.
      std::wstring name = L"m" + std::to_wstring(index++) + L".img";
      ASSERT_TRUE(WriteFileBytes(folder.Path() / name, Mutate(original, random)));
      const TImageEntry* image = manager.GetImageEx(name.c_str());
      if (image) {
        EXPECT_GT(image->width, 0);
        // An image that loaded must also draw. It is drawn onto a 16x16 canvas with 2-pixel
        // corners over its full source size.
        DibCanvas canvas(16, 16, 0xFF000000);
        CRenderKit::DrawImage(canvas.dc(), image->bitmap, RECT{0, 0, 16, 16}, RECT{0, 0, 16, 16},
                              RECT{0, 0, image->width, image->height}, RECT{2, 2, 2, 2}, image->hasAlpha);
      }
    }
  }
  CWindowManagerUI::SetResourcePath(L"");
}

// Each test gets a fresh manager reading from the fixture folder and a 64x48 opaque black canvas.
// The static resource path is cleared again afterwards.
class HostileStrings : public ::testing::Test {
 protected:
  void SetUp() override { CWindowManagerUI::SetResourcePath(IMAGE_FIXTURE_DIR); }
  void TearDown() override { CWindowManagerUI::SetResourcePath(L""); }
  CWindowManagerUI manager;
  DibCanvas canvas{64, 48, 0xFF000000};
};

TEST_F(HostileStrings, ImageStringsWithAnyNumbersAndKeys) {
  // The strings cover unterminated quotes, missing keys, integer extremes, too many or too few
  // numbers, bad masks and paths that climb out of the folder.
  const wchar_t* strings[] = {
      L"file='", L"file=''", L"='x'", L"=", L"'", L"file", L"file='tile.png' ='5'",
      L"file='tile.png' dest='999999999999,-99999999999,5'",
      L"file='tile.png' dest='-2147483648,-2147483648,2147483647,2147483647' corner='1,1,1,1' xtiled='true' ytiled='true'",
      L"file='tile.png' corner='-5,-5,100000,100000'",
      L"file='tile.png' corner='2147483647,2147483647,2147483647,2147483647'",
      L"file='tile.png' source='-1,-1,99999,99999'",
      L"file='tile.png' source='2147483647,2147483647,-2147483648,-2147483648'",
      L"file='tile.png' corner='2,2,2,2' xtiled='true' ytiled='true'",
      L"file='tile.png' source='1,1,2,2' xtiled='true' ytiled='true' dest='0,0,2147483647,2147483647'",
      L"file='tile.png' fade='99999999999' mask='zzzz'", L"file='tile.png' mask='#'", L"file='tile.png' mask='#FFFFFFFFFFFF'",
      L"restype='' res='' file='tile.png'", L"res='x' restype='PNG'", L"res='99999999999999' restype='PNG'",
      L"file='tile.png' hole='true' corner='0,0,0,0'", L"file='..\\..\\..\\..\\nothing'", L"file='C:'",
      L"file='tile.png' dest='1,2,3,4,5,6,7,8'", L"file='tile.png' dest=',,,'", L"file='tile.png' dest='-'",
  };
  for (const wchar_t* image : strings) {
    // The test requires every one of these strings to return true.
    EXPECT_TRUE(CRenderKit::DrawImageString(canvas.dc(), &manager, RECT{0, 0, 64, 48}, RECT{0, 0, 64, 48}, image,
                                            image, true, 7))
        << image;
  }
  // Random strings from the pieces of the grammar.
  const wchar_t* pieces[] = {L"file", L"res", L"restype", L"dest", L"source", L"corner", L"mask", L"fade", L"hole",
                             L"xtiled", L"ytiled", L"=", L"'", L" ", L"  ", L",", L"-", L"#", L"tile.png",
                             L"half.png", L"true", L"2147483647", L"-2147483648", L"0", L"1", L"99999", L"PNG"};
  // A fixed seed makes the random strings repeatable.
  std::mt19937 random(31337);
  Clock::time_point start = Clock::now();
  for (int i = 0; i < 3000; ++i) {
    std::wstring image;
    int count = 1 + random() % 30;
    for (int j = 0; j < count; ++j) image += pieces[random() % (sizeof(pieces) / sizeof(pieces[0]))];
    // The return value is ignored. A random string only must not crash or hang.
    CRenderKit::DrawImageString(canvas.dc(), &manager, RECT{0, 0, 64, 48}, RECT{0, 0, 64, 48}, image.c_str());
  }
  printf("  3000 random image strings in %.1f s\n", SecondsSince(start));
}

TEST_F(HostileStrings, MarkedUpTextWithStrayTagsAndHugeNumbers) {
  std::wstring deep;
  // The text opens 20000 tags and closes none of them, cycling through bold, a colour and a link,
  // to push any nesting as deep as it goes.
  for (int i = 0; i < 20000; ++i) deep += (i % 3 == 0) ? L"<b>" : (i % 3 == 1 ? L"{c #FF00FF00}" : L"<a k>");
  deep += L"deep";
  const std::wstring texts[] = {
      L"</b></c></a></p></s></y></f></u></z></r></i></n></x>", L"<b", L"<c", L"{f", L"<a", L"<", L"{", L"<>", L"{}",
      L"<b>unclosed", L"<f 999999999>x", L"<f -1>x", L"<f Arial 99999999 bold>x", L"<f 2147483648>x",
      L"<f bold italic underline>x", L"<f  >x", L"<x 2147483647>a<x 2147483647>b", L"<x -2147483648>a",
      L"<y -5>a<n>b", L"<y 99999999>a<n>b<n>c", L"<p 99999999999>a<p -99999>b", L"<i>", L"<i missing.png 0 -5>",
      L"<i strip.png 99999999 99999999>", L"<i strip.png -3 -3>", L"<i file='strip.png' restype='PNG' 3 1>",
      L"<i file='>", L"<i res='101' restype='PNG'>", L"<r>unclosed raw <b> </b>", L"<r></r><r>", L"<{><{><}}>",
      L"<s><s><s>sel</s>", L"<c #>x", L"<c zzzz>x", L"<c #FFFFFFFFFFFFFF>x", L"\n\n\n<n><n><p><p>", deep,
      std::wstring(5000, L'w') + L"<n>" + std::wstring(3000, L' '),
      L"<a " + std::wstring(3000, L'k') + L">long key</a>",
  };
  // The styles include DT_CALCRECT, alone and with word breaks, so the measuring path meets the
  // same text as drawing.
  const UINT styles[] = {0, DT_SINGLELINE, DT_WORDBREAK, DT_WORDBREAK | DT_END_ELLIPSIS, DT_SINGLELINE | DT_END_ELLIPSIS,
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE, DT_RIGHT | DT_BOTTOM | DT_WORDBREAK, DT_CALCRECT,
                         DT_CALCRECT | DT_WORDBREAK};
  // The rectangles include a 1x1 box, an empty box, an inverted box and a box far larger than the
  // canvas.
  const RECT rects[] = {{0, 0, 64, 48}, {0, 0, 1, 1}, {10, 10, 10, 10}, {30, 30, 0, 0}, {-100, -100, 2000, 2000}};
  Clock::time_point start = Clock::now();
  for (const std::wstring& text : texts) {
    for (UINT style : styles) {
      for (const RECT& given : rects) {
        // A fresh copy is used for each call, so a rectangle changed by one call never feeds the
        // next.
        RECT rect = given;
        RECT links[3];
        CWideString keys[3];
        // The count goes in as the capacity of the two arrays and must come out between 0 and 3,
        // even for text holding thousands of link tags.
        int count = 3;
        CRenderKit::DrawHtmlText(canvas.dc(), &manager, rect, text.c_str(), 0xFF00FF00, links, keys, count, style);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 3);
      }
    }
  }
  // Random tag soup.
  const wchar_t* pieces[] = {L"<", L"{", L">", L"}", L"/", L"a", L"b", L"c", L"f", L"i", L"n", L"p", L"r", L"s",
                             L"x", L"y", L"u", L"z", L" ", L"#FF0000FF", L"12", L"-7", L"99999", L"strip.png",
                             L"text", L"\n", L"'", L"=", L"file"};
  std::mt19937 random(4242);
  for (int i = 0; i < 2000; ++i) {
    std::wstring text;
    int count = 1 + random() % 40;
    for (int j = 0; j < count; ++j) text += pieces[random() % (sizeof(pieces) / sizeof(pieces[0]))];
    // The rectangle is 0 to 79 pixels wide and 0 to 59 pixels high, so empty rectangles are
    // common.
    RECT rect = {0, 0, static_cast<LONG>(random() % 80), static_cast<LONG>(random() % 60)};
    // With null arrays, the capacity given is 0.
    int links = 0;
    CRenderKit::DrawHtmlText(canvas.dc(), &manager, rect, text.c_str(), 0xFF000000, nullptr, nullptr, links,
                             styles[random() % (sizeof(styles) / sizeof(styles[0]))]);
  }
  printf("  hostile marked-up text in %.1f s\n", SecondsSince(start));
  // Fonts that tags added are few: nesting does not pile them up.
  EXPECT_LT(manager.GetFontCount(), 200);
}

}  // namespace
