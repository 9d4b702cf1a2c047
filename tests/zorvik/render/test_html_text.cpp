// Marked-up text: tags for fonts, colours, links, images, line breaks and
// spacing, judged by the ink they leave and the links they report.

#include <gtest/gtest.h>

#include <string>

#include "ImageFixtures.h"
#include "PixelChecks.h"
#include "TestWindow.h"
#include "core/CRenderKit.h"
#include "core/CWindowManagerUI.h"

using namespace Zorvik;
using ZorvikTest::DibCanvas;

namespace {

// Alpha is set, but InkBox and CountColor compare only the colour bytes, so the drawn text's alpha
// does not matter.
const DWORD kWhite = 0xFFFFFFFF;

class HtmlText : public ::testing::Test {
 protected:
  // Inline image tags name files such as strip.png with no folder; TearDown clears the path so
  // later tests do not inherit it.
  void SetUp() override { CWindowManagerUI::SetResourcePath(IMAGE_FIXTURE_DIR); }
  void TearDown() override { CWindowManagerUI::SetResourcePath(L""); }

  // Draws on a fresh white canvas and returns the ink box.
  RECT Draw(DibCanvas& canvas, const wchar_t* text, UINT style = 0, RECT rect = RECT{0, 0, 0, 0},
            DWORD color = 0xFF000000) {
    // A right edge of 0 stands for the whole canvas, so a rect that really ends at x = 0 cannot be
    // asked for.
    if (rect.right == 0) rect = RECT{0, 0, canvas.width(), canvas.height()};
    canvas.Fill(kWhite);
    int count = 0;
    // No link slots are passed and count is 0, so link reporting plays no part in these draws.
    CRenderKit::DrawHtmlText(canvas.dc(), &manager, rect, text, color, nullptr, nullptr, count, style);
    return InkBox(canvas, kWhite);
  }

  // With DT_CALCRECT the rect is written back with the laid-out size and nothing should be
  // painted; the default width of 9999 keeps text from wrapping unless the caller narrows it.
  RECT Measure(const wchar_t* text, UINT style = 0, int width = 9999) {
    DibCanvas canvas(10, 10, kWhite);
    RECT rect = {0, 0, width, 100};
    int count = 0;
    CRenderKit::DrawHtmlText(canvas.dc(), &manager, rect, text, 0xFF000000, nullptr, nullptr, count,
                             style | DT_CALCRECT);
    EXPECT_EQ(InkBox(canvas, kWhite), (RECT{0, 0, 0, 0}));
    return rect;
  }

  int Width(HFONT font, const wchar_t* text) { return TextWidth(font, text); }

  // The tests expect one laid-out line to be exactly this tall, font height plus external leading.
  int LineHeight() {
    TFontEntry* font = manager.GetDefaultFontInfo();
    return font->metrics.tmHeight + font->metrics.tmExternalLeading;
  }

  CWindowManagerUI manager;
};

TEST_F(HtmlText, PlainTextMatchesTheDefaultFontsMeasure) {
  HFONT font = manager.GetDefaultFontInfo()->font;
  RECT measured = Measure(L"Plain words");
  EXPECT_EQ(measured.right, Width(font, L"Plain words"));
  EXPECT_EQ(measured.bottom, LineHeight());
  DibCanvas canvas(200, 40, kWhite);
  RECT ink = Draw(canvas, L"Plain words");
  // The ink may stop a few pixels short of the measured width, since the last glyph can end before
  // its advance; at most 6 pixels short is accepted.
  EXPECT_LE(ink.right, measured.right + 1);
  EXPECT_GT(ink.right, measured.right - 6);
}

TEST_F(HtmlText, BoldTagDrawsItsWordWithTheBoldVariant) {
  TFontEntry* base = manager.GetDefaultFontInfo();
  RECT measured = Measure(L"<b>Bold</b> rest");
  HFONT bold = manager.FindFont(base->faceName.GetData(), base->size, true, false, false);
  // The bold variant is only found after the Measure above has parsed the b tag, so the order of
  // these calls matters.
  ASSERT_NE(bold, nullptr);  // the variant joined the manager's fonts
  EXPECT_EQ(measured.right, Width(bold, L"Bold") + Width(base->font, L" rest"));
  EXPECT_GT(Width(bold, L"Bold"), Width(base->font, L"Bold"));

  // The first word's ink is the bold font's, the rest the default font's.
  DibCanvas html(200, 40, kWhite);
  Draw(html, L"<b>Bold</b> rest");
  DibCanvas plain(200, 40, kWhite);
  // The expected picture is drawn with GDI alone: bold "Bold" at x 0, then " rest" in the default
  // font at the bold width; transparent mode avoids a background fill the markup would not draw.
  HGDIOBJ old = SelectObject(plain.dc(), bold);
  SetBkMode(plain.dc(), TRANSPARENT);
  TextOutW(plain.dc(), 0, 0, L"Bold", 4);
  SelectObject(plain.dc(), base->font);
  TextOutW(plain.dc(), Width(bold, L"Bold"), 0, L" rest", 5);
  SelectObject(plain.dc(), old);
  EXPECT_TRUE(SamePixels(html, plain));
}

TEST_F(HtmlText, ColourTagsWithBracesPaintTheirText) {
  DibCanvas canvas(200, 40, kWhite);
  // The brace form of the colour tag. On white, pure red text blends only toward equal channels,
  // so every pixel of its ink must keep red at least as high as blue.
  RECT ink = Draw(canvas, L"{c #FFFF0000}red{/c}");
  ASSERT_NE(ink, (RECT{0, 0, 0, 0}));
  int red = CountColor(canvas, ink, 0xFF0000);
  EXPECT_GT(red, 0);
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) {
      DWORD pixel = canvas.Rgb(x, y);
      EXPECT_GE((pixel >> 16) & 0xFF, pixel & 0xFF);
    }
  // After the closing tag the given colour is back.
  Draw(canvas, L"<c #FFFF0000>a</c>b", 0, RECT{0, 0, 200, 40}, 0xFF0000FF);
  EXPECT_GT(CountColor(canvas, RECT{0, 0, 200, 40}, 0x0000FF), 0);
  EXPECT_GT(CountColor(canvas, RECT{0, 0, 200, 40}, 0xFF0000), 0);
}

TEST_F(HtmlText, StrayClosingTagsAreIgnored) {
  DibCanvas stray(200, 40, kWhite);
  DibCanvas plain(200, 40, kWhite);
  // Closing tags that were never opened must leave pixels identical to the plain word.
  Draw(stray, L"</b></c>text</a></p></s></y></f></u></z>");
  Draw(plain, L"text");
  EXPECT_TRUE(SamePixels(stray, plain));
}

TEST_F(HtmlText, BracketsPrintThroughTheirEscapes) {
  // Each pair is markup and the text it should print; equal widths show each escape prints one
  // bracket, and a lone < followed by a space stays text.
  const wchar_t* cases[][2] = {{L"<{>", L"{"}, {L"{<}", L"<"}, {L"<}>", L"}"}, {L"{>}", L">"}, {L"a < b", L"a < b"}};
  for (const auto& c : cases) {
    HFONT font = manager.GetDefaultFontInfo()->font;
    EXPECT_EQ(Measure(c[0]).right, Width(font, c[1])) << c[0];
  }
  // Raw text shows tags as they are.
  EXPECT_EQ(Measure(L"<r><b>x</b></r>").right, Width(manager.GetDefaultFontInfo()->font, L"<b>x</b>"));
}

TEST_F(HtmlText, LinesBreakAtTagsAndNewLines) {
  HFONT font = manager.GetDefaultFontInfo()->font;
  int line = LineHeight();
  // "second line" is wider than "first", so the measured width is the second line's and the height
  // is two lines.
  RECT two = Measure(L"first<n>second line");
  EXPECT_EQ(two.bottom, 2 * line);
  EXPECT_EQ(two.right, Width(font, L"second line"));
  EXPECT_EQ(Measure(L"first\nsecond").bottom, 2 * line);
  // Single-line layout ignores both.
  RECT single = Measure(L"first<n>second\nthird", DT_SINGLELINE);
  EXPECT_EQ(single.bottom, line);
  EXPECT_EQ(single.right, Width(font, L"firstsecondthird"));
}

TEST_F(HtmlText, ParagraphsPenMovesAndLineHeights) {
  HFONT font = manager.GetDefaultFontInfo()->font;
  int line = LineHeight();
  // A paragraph starts a new line (unless at a line start) with extra spacing.
  EXPECT_EQ(Measure(L"a<p 10>b</p>").bottom, line + line + 10);
  EXPECT_EQ(Measure(L"<p 10>b</p>").bottom, line + 10);
  EXPECT_EQ(Measure(L"<x 20>a").right, 20 + Width(font, L"a"));
  EXPECT_EQ(Measure(L"<y 40>a<n>b</y>").bottom, 80);

  DibCanvas canvas(100, 100, kWhite);
  RECT ink = Draw(canvas, L"<y 40>a<n>b</y>");
  // Runs sit on the bottom of their 40-pixel lines.
  EXPECT_GT(ink.top, 40 - line - 1);
  EXPECT_LE(ink.bottom, 80);
  EXPECT_GT(ink.bottom, 80 - line);
}

TEST_F(HtmlText, FontTagsSelectOrAddFonts) {
  TFontEntry* base = manager.GetDefaultFontInfo();
  // The test relies on this added 40-pixel font being font index 0, which the f 0 tag then
  // selects.
  HFONT big = manager.AddFont(base->faceName.GetData(), 40, false, false, false);
  TFontEntry* bigEntry = manager.GetFontInfo(0);
  EXPECT_EQ(Measure(L"<f 0>X</f>").right, Width(big, L"X"));
  EXPECT_EQ(Measure(L"<f 0>X</f>").bottom, bigEntry->metrics.tmHeight + bigEntry->metrics.tmExternalLeading);

  std::wstring byName = L"<f " + std::wstring(base->faceName.GetData()) + L" 30 bold italic>X</f>";
  // The first Measure makes the tag add the 30-pixel bold italic font; the second, after it is
  // found, checks the width uses it.
  Measure(byName.c_str());
  HFONT added = manager.FindFont(base->faceName.GetData(), 30, true, false, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Measure(byName.c_str()).right, Width(added, L"X"));
  // Without a size the font is 10 pixels.
  Measure(L"<f Arial>x</f>");
  EXPECT_NE(manager.FindFont(L"Arial", 10, false, false, false), nullptr);
}

TEST_F(HtmlText, LinksReportTheirRectsAndKeys) {
  DibCanvas canvas(300, 40, kWhite);
  RECT links[4];
  CWideString keys[4];
  // count goes in as the number of slots, 4, and comes back as the number of links found.
  for (RECT& r : links) r = RECT{0, 0, 300, 40};  // left over from an earlier paint
  for (CWideString& k : keys) k = L"stale";
  int count = 4;
  RECT rect = {0, 0, 300, 40};
  CRenderKit::DrawHtmlText(canvas.dc(), &manager, rect, L"go <a home>Home</a> or <a away>Away</a>", 0xFF000000,
                           links, keys, count, DT_SINGLELINE);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(keys[0].GetData(), L"home");
  EXPECT_STREQ(keys[1].GetData(), L"away");
  // Slots beyond the links found are cleared, not left with the stale values.
  EXPECT_TRUE(keys[2].IsEmpty());
  EXPECT_TRUE(IsRectEmpty(&links[3]));
  TFontEntry* base = manager.GetDefaultFontInfo();
  // Link text is drawn with the underlined variant of the default font, which exists only after
  // the draw above.
  HFONT underlined = manager.FindFont(base->faceName.GetData(), base->size, false, true, false);
  ASSERT_NE(underlined, nullptr);
  // The first link's rect starts after "go " and is as wide as "Home" in the underlined font.
  EXPECT_EQ(links[0].left, Width(base->font, L"go "));
  EXPECT_EQ(links[0].right - links[0].left, Width(underlined, L"Home"));
  EXPECT_LT(links[0].right, links[1].left);
  // Links are drawn in the link colour.
  EXPECT_GT(CountColor(canvas, links[0], manager.GetDefaultLinkFontColor()), 0);
  // Without a mouse over it, no link is drawn in the hover colour.
  EXPECT_EQ(CountColor(canvas, links[0], manager.GetDefaultLinkHoverFontColor()), 0);

  // Only as many links as there are slots.
  int one = 1;
  RECT third = {0, 0, 300, 40};
  // Only one slot, so one link is reported even though the text holds two.
  CRenderKit::DrawHtmlText(canvas.dc(), &manager, third, L"<a a>A</a><a b>B</a>", 0xFF000000, links, keys, one,
                           DT_SINGLELINE);
  EXPECT_EQ(one, 1);
}

// Links are told apart by their place in the text: keys may be missing or
// repeated, and only the link under the mouse takes the hover colour.
TEST(HtmlLinks, TheLinkUnderTheMouseTakesTheHoverColour) {
  // Distinct keys, no keys, and a repeated key; hover must follow the link's position in every
  // case.
  const wchar_t* texts[] = {L"go <a home>Home</a> or <a away>Away</a>", L"go <a>Home</a> or <a>Away</a>",
                            L"go <a same>Home</a> or <a same>Away</a>"};
  for (const wchar_t* text : texts) {
    // A fresh window per text keeps the hover state of one case from reaching the next.
    ZorvikTest::TestWindow window;
    CWindowManagerUI& manager = window.manager();
    DibCanvas canvas(300, 40, kWhite);
    RECT links[2];
    CWideString keys[2];
    int count = 2;
    RECT rect = {0, 0, 300, 40};
    CRenderKit::DrawHtmlText(canvas.dc(), &manager, rect, text, 0xFF000000, links, keys, count, DT_SINGLELINE);
    ASSERT_EQ(count, 2) << text;
    EXPECT_EQ(CountColor(canvas, links[1], manager.GetDefaultLinkHoverFontColor()), 0) << text;

    // The mouse goes to the centre of the second link's rect from the first draw; the redraw then
    // must show hover ink only there.
    window.Mouse(WM_MOUSEMOVE, (links[1].left + links[1].right) / 2, (links[1].top + links[1].bottom) / 2);
    canvas.Fill(kWhite);
    RECT again = {0, 0, 300, 40};
    CRenderKit::DrawHtmlText(canvas.dc(), &manager, again, text, 0xFF000000, links, keys, count, DT_SINGLELINE);
    EXPECT_GT(CountColor(canvas, links[1], manager.GetDefaultLinkHoverFontColor()), 0) << text;
    EXPECT_EQ(CountColor(canvas, links[0], manager.GetDefaultLinkHoverFontColor()), 0) << text;
    EXPECT_GT(CountColor(canvas, links[0], manager.GetDefaultLinkFontColor()), 0) << text;
  }
}

// A link cut over two lines fills two slots; the mouse on either part makes
// the whole link hover.
TEST(HtmlLinks, ALinkOverTwoLinesHoversAsOne) {
  ZorvikTest::TestWindow window;
  CWindowManagerUI& manager = window.manager();
  HFONT font = manager.GetDefaultFontInfo()->font;
  // The rect fits "one two" with 4 pixels spare, so "three" wraps: the first link fills two slots
  // and "four" a third, hence count 3.
  int width = TextWidth(font, L"one two") + 4;
  const wchar_t* text = L"<a>one two three</a> <a>four</a>";
  DibCanvas canvas(200, 100, kWhite);
  RECT links[4];
  CWideString keys[4];
  int count = 4;
  RECT rect = {0, 0, width, 100};
  CRenderKit::DrawHtmlText(canvas.dc(), &manager, rect, text, 0xFF000000, links, keys, count, DT_WORDBREAK);
  ASSERT_EQ(count, 3);
  EXPECT_LT(links[0].bottom, links[1].bottom);

  // The mouse is on the wrapped part of the first link, yet both of its slots must hover and the
  // second link must not.
  window.Mouse(WM_MOUSEMOVE, (links[1].left + links[1].right) / 2, (links[1].top + links[1].bottom) / 2);
  canvas.Fill(kWhite);
  RECT again = {0, 0, width, 100};
  CRenderKit::DrawHtmlText(canvas.dc(), &manager, again, text, 0xFF000000, links, keys, count, DT_WORDBREAK);
  EXPECT_GT(CountColor(canvas, links[0], manager.GetDefaultLinkHoverFontColor()), 0);
  EXPECT_GT(CountColor(canvas, links[1], manager.GetDefaultLinkHoverFontColor()), 0);
  EXPECT_EQ(CountColor(canvas, links[2], manager.GetDefaultLinkHoverFontColor()), 0);
}

TEST_F(HtmlText, SelectedTextGetsTheSelectionBackground) {
  DibCanvas canvas(200, 40, kWhite);
  Draw(canvas, L"<s>picked</s> not");
  DWORD selected = manager.GetDefaultSelectedBkColor() & 0x00FFFFFF;
  // More than 10 selection-coloured pixels inside the span of "picked".
  EXPECT_GT(CountColor(canvas, RECT{0, 0, Width(manager.GetDefaultFontInfo()->font, L"picked"), 40}, selected), 10);
  int pickedWidth = Width(manager.GetDefaultFontInfo()->font, L"picked");
  // From one pixel past "picked" to the edge, no selection colour at all.
  EXPECT_EQ(CountColor(canvas, RECT{pickedWidth + 1, 0, 200, 40}, selected), 0);
}

TEST_F(HtmlText, InlineImagesShowOneOfTheirParts) {
  // strip.png is red, green and blue, one pixel each.
  DibCanvas canvas(60, 30, kWhite);
  // Three parts of a 3-pixel strip, part 1 shown: a single green pixel, sitting on the bottom row
  // of the first line.
  RECT ink = Draw(canvas, L"<i strip.png 3 1>");
  EXPECT_EQ(ink, (RECT{0, LineHeight() - 1, 1, LineHeight()}));
  EXPECT_EQ(canvas.Rgb(0, LineHeight() - 1), 0x00FF00u);
  Draw(canvas, L"<i file='strip.png' 3 2>");
  EXPECT_EQ(canvas.Rgb(0, LineHeight() - 1), 0x0000FFu);
  Draw(canvas, L"<i strip.png 3 7>");  // out of range: the first
  EXPECT_EQ(canvas.Rgb(0, LineHeight() - 1), 0xFF0000u);
  // With no part counts the whole strip is drawn, 3 pixels wide.
  Draw(canvas, L"<i strip.png>");
  EXPECT_EQ(InkBox(canvas, kWhite).right, 3);
  // An image takes its width on the line; a missing one takes nothing.
  HFONT font = manager.GetDefaultFontInfo()->font;
  // A part one pixel wide adds one pixel before the text.
  EXPECT_EQ(Measure(L"<i strip.png 3 0>x").right, 1 + Width(font, L"x"));
  EXPECT_EQ(Measure(L"<i nothing.png>x").right, Width(font, L"x"));
  // A tall image raises the line.
  EXPECT_EQ(Measure(L"<i ninegrid.png>").bottom, LineHeight() > 12 ? LineHeight() : 12);
}

TEST_F(HtmlText, WordsWrapInsideTheRect) {
  HFONT font = manager.GetDefaultFontInfo()->font;
  // The rect fits exactly "alpha beta", so four words need at least two lines.
  int width = Width(font, L"alpha beta");
  RECT measured = Measure(L"alpha beta gamma delta", DT_WORDBREAK, width);
  EXPECT_LE(measured.right, width);
  EXPECT_GE(measured.bottom, 2 * LineHeight());
  DibCanvas canvas(width + 20, 100, kWhite);
  RECT ink = Draw(canvas, L"alpha beta gamma delta", DT_WORDBREAK, RECT{0, 0, width, 100});
  EXPECT_LE(ink.right, width);
  EXPECT_GE(ink.bottom, LineHeight() + 2);
  // Wrapped lines end on their words: the blank where they wrap takes no room.
  EXPECT_EQ(Measure(L"alpha beta gamma", DT_WORDBREAK, Width(font, L"alpha beta ga")).right,
            Width(font, L"alpha beta"));
  // A word longer than the line is cut by characters.
  RECT cut = Measure(L"abcdefghijklmnopqrstuvwxyz", DT_WORDBREAK, Width(font, L"abcde"));
  // 26 letters into lines about 5 letters wide need at least 4 lines.
  EXPECT_GE(cut.bottom, 4 * LineHeight());
}

TEST_F(HtmlText, EllipsisEndsACutLine) {
  HFONT font = manager.GetDefaultFontInfo()->font;
  int width = Width(font, L"a long line");
  DibCanvas cut(200, 30, kWhite);
  DibCanvas dots(200, 30, kWhite);
  RECT cutInk = Draw(cut, L"a long line of text that does not fit", DT_SINGLELINE, RECT{0, 0, width, 30});
  RECT dotsInk = Draw(dots, L"a long line of text that does not fit", DT_SINGLELINE | DT_END_ELLIPSIS,
                      RECT{0, 0, width, 30});
  EXPECT_LE(cutInk.right, width);
  EXPECT_LE(dotsInk.right, width);
  // Both stay inside the width, but the ellipsis changes the pixels at the end of the line.
  EXPECT_FALSE(SamePixels(cut, dots));
}

TEST_F(HtmlText, AlignmentMovesSingleLines) {
  DibCanvas canvas(200, 60, kWhite);
  RECT centred = Draw(canvas, L"<b>mid</b>dle", DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // Ink is centred on the 200x60 canvas within a few pixels, allowing for glyph bearings.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 100, 3);
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 30, 4);
  RECT right = Draw(canvas, L"right", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  EXPECT_GE(right.right, 196);
  EXPECT_GE(right.bottom, 55);
  // Wrapped lines are each centred.
  HFONT font = manager.GetDefaultFontInfo()->font;
  // Without DT_SINGLELINE each line of the two is centred on its own.
  RECT lines = Draw(canvas, L"wide line<n>x", DT_CENTER, RECT{0, 0, 200, 60});
  EXPECT_NEAR((lines.left + lines.right) / 2.0, 100, 3);
  int xWidth = Width(font, L"x");
  RECT second = {0, LineHeight(), 200, 2 * LineHeight()};
  RECT xInk = {200, 0, 0, 0};
  // Scans only the second line's band for the ink of "x", whose left edge should be near (200 -
  // xWidth) / 2.
  for (int y = second.top; y < second.bottom; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.Rgb(x, y) != 0xFFFFFF) {
        xInk.left = std::min<int>(xInk.left, x);
        xInk.right = std::max<int>(xInk.right, x + 1);
      }
  EXPECT_NEAR(xInk.left, (200 - xWidth) / 2, 3);
}

TEST_F(HtmlText, DrawingStaysInsideTheRect) {
  DibCanvas canvas(100, 60, kWhite);
  RECT ink = Draw(canvas, L"<f 40>overflowing text that runs on and on", 0, RECT{10, 10, 50, 30});
  // After this a 40-pixel font is selected by f 0; its text is taller than the 20-pixel band and
  // far wider than 40 pixels, so any ink outside 10..50 by 10..30 means the clip failed.
  manager.AddFont(manager.GetDefaultFontInfo()->faceName.GetData(), 40, false, false, false);
  ink = Draw(canvas, L"<f 0>overflowing text that runs on and on<n>and on", 0, RECT{10, 10, 50, 30});
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.right, 50);
  EXPECT_LE(ink.bottom, 30);
  // The clip is given back afterwards.
  CRenderKit::DrawColor(canvas.dc(), RECT{0, 0, 5, 5}, 0xFF000000);
  EXPECT_EQ(canvas.Rgb(2, 2), 0u);
}

}  // namespace
