// Labels and texts: their attributes, how they measure themselves, the
// pixels they draw, and the links of a text.

#include <gtest/gtest.h>

#include <string>

#include "DibCanvas.h"
#include "RecordingNotifier.h"
#include "TestWindow.h"
#include "controls/CLabelUI.h"
#include "controls/CTextUI.h"
#include "core/CVerticalLayoutUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using Zorvik::CLabelUI;
using Zorvik::CTextUI;
using Zorvik::CWindowManagerUI;
using ZorvikTest::DibCanvas;
using ZorvikTest::RecordingNotifier;
using ZorvikTest::TestWindow;

namespace {

// Where pixels close to a colour lie on a canvas: their bounding box (empty
// when there are none).
struct Ink {
  // The box starts inverted, with left and top at INT_MAX and right and bottom at -1, so the first
  // matching pixel sets all four sides. A right edge still below zero marks an empty box.
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
  // Edges are inclusive: a single pixel at x 5 gives left 5, right 5 and width 1.
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  // Integer division rounds the centre down, so edges 3 and 8 give 5.
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

// Compares only the low 24 bits, so the alpha byte is ignored. A pixel is near when the squared
// RGB distance is below 60*60 = 3600. For example, 0xD02020 against 0xFF0000 gives 47² + 32² + 32²
// = 4257, which is not near.
bool Near(DWORD rgb, DWORD target) {
  int dr = static_cast<int>((rgb >> 16) & 0xFF) - static_cast<int>((target >> 16) & 0xFF);
  int dg = static_cast<int>((rgb >> 8) & 0xFF) - static_cast<int>((target >> 8) & 0xFF);
  int db = static_cast<int>(rgb & 0xFF) - static_cast<int>(target & 0xFF);
  return dr * dr + dg * dg + db * db < 60 * 60;
}

// Scans every pixel of the canvas and grows the box around each one near the colour. A canvas
// without such pixels returns the inverted, empty box.
Ink FindInk(const DibCanvas& canvas, DWORD rgb) {
  Ink ink;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (!Near(canvas.Rgb(x, y), rgb)) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// A label built from XML attributes, painted on a white canvas of its size
// by a manager without a window.
class LabelPaint : public ::testing::Test {
 protected:
  // A large bold Tahoma in the manager's list, which the tests pick with font="0" to compare
  // against the default font.
  void SetUp() override { m_manager.AddFont(L"Tahoma", 36, true, false, false); }

  // Builds a fresh label on each call, so attributes never carry over between paints. It returns
  // the box of pixels near rgb, defaulting to a 200 by 60 canvas.
  Ink Paint(const wchar_t* attributes, DWORD rgb, int width = 200, int height = 60) {
    CLabelUI label;
    label.SetManager(&m_manager, nullptr, false);
    label.SetAttributesFromText(attributes);
    // The canvas starts white, so only what the label draws can match a coloured target.
    DibCanvas canvas(width, height, 0xFFFFFFFF);
    RECT rect = {0, 0, width, height};
    // The position is set before painting so the label draws into the full canvas rectangle.
    label.SetPos(rect);
    label.DoPaint(canvas.dc(), rect);
    // The label is a local, so it is detached from the manager before it is destroyed at return.
    label.SetManager(nullptr, nullptr, false);
    return FindInk(canvas, rgb);
  }

  CWindowManagerUI m_manager;
};

}  // namespace

TEST_F(LabelPaint, DrawsItsTextInItsColourCentredVerticallyOnOneLine) {
  Ink ink = Paint(L"text=\"Wide text\" textcolor=\"#FFFF0000\"", 0xFF0000);
  ASSERT_FALSE(ink.Empty());
  // With no alignment attributes, the text starts within a few pixels of the left edge and sits
  // around y 30, the middle of the 60-pixel height.
  EXPECT_LT(ink.left, 6);
  EXPECT_NEAR(ink.CentreY(), 30, 4);
  // No other colour but the text's.
  EXPECT_TRUE(Paint(L"text=\"Wide text\" textcolor=\"#FFFF0000\"", 0x0000FF).Empty());
}

TEST_F(LabelPaint, AlignmentAndTextPaddingPlaceTheText) {
  const wchar_t* base = L"text=\"Wide\" textcolor=\"#FF0000FF\" ";
  // The left padding of 30 pushes the text to start between 30 and 36.
  Ink left = Paint((std::wstring(base) + L"textpadding=\"30,0,0,0\"").c_str(), 0x0000FF);
  Ink centre = Paint((std::wstring(base) + L"align=\"center\"").c_str(), 0x0000FF);
  // With right alignment, the right padding of 10 keeps the ink at or left of x 190, which is 200
  // minus 10, but within 6 pixels of it.
  Ink right = Paint((std::wstring(base) + L"align=\"right\" textpadding=\"0,0,10,0\"").c_str(), 0x0000FF);
  Ink top = Paint((std::wstring(base) + L"valign=\"top\"").c_str(), 0x0000FF);
  Ink bottom = Paint((std::wstring(base) + L"valign=\"bottom\"").c_str(), 0x0000FF);
  ASSERT_FALSE(left.Empty() || centre.Empty() || right.Empty() || top.Empty() || bottom.Empty());
  EXPECT_GE(left.left, 30);
  EXPECT_LT(left.left, 36);
  // Centred text on a 200-wide canvas has its ink centred at about x 100.
  EXPECT_NEAR(centre.CentreX(), 100, 3);
  EXPECT_LE(right.right, 190);
  EXPECT_GT(right.right, 184);
  EXPECT_LT(top.top, 6);
  EXPECT_GT(bottom.bottom, 54);
}

TEST_F(LabelPaint, AFontOfTheManagerByIdAndTheDefaultColours) {
  Ink standard = Paint(L"text=\"Hg\" textcolor=\"#FF00C000\"", 0x00C000);
  Ink large = Paint(L"text=\"Hg\" textcolor=\"#FF00C000\" font=\"0\"", 0x00C000);
  ASSERT_FALSE(standard.Empty() || large.Empty());
  // "Hg" spans the ascender and descender, so ink height tracks the font size. The 36-pixel font
  // must draw it more than twice as tall as the default font.
  EXPECT_GT(large.Height(), standard.Height() * 2);
  // Colour 0 takes the manager's default (and keeps it).
  m_manager.SetDefaultFontColor(0xFF8000C0);
  EXPECT_FALSE(Paint(L"text=\"Hg\"", 0x8000C0).Empty());
  m_manager.SetDefaultDisabledColor(0xFF00A0A0);
  // A disabled label without its own disabled colour draws in the manager's default disabled
  // colour.
  EXPECT_FALSE(Paint(L"text=\"Hg\" enabled=\"false\"", 0x00A0A0).Empty());
  // A disabledtextcolor of its own takes precedence over the manager's default.
  EXPECT_FALSE(Paint(L"text=\"Hg\" enabled=\"false\" disabledtextcolor=\"#FFC00000\"", 0xC00000).Empty());
}

TEST_F(LabelPaint, MarkedUpTextAndTheEffectSwitch) {
  // The {c ...} markup colours only "blue", and it shows up in blue ink only because showhtml is
  // on.
  Ink marked = Paint(L"showhtml=\"true\" text=\"{c #FF0000FF}blue{/c} black\"", 0x0000FF);
  EXPECT_FALSE(marked.Empty());
  // With the effect switched on, this paint leaves no pixel near the text colour.
  EXPECT_TRUE(Paint(L"text=\"hidden\" textcolor=\"#FFFF0000\" enabledeffect=\"true\"", 0xFF0000).Empty());
}

// Without a fixed height, the estimated height is the font's tmHeight plus 4. The width is 0
// unless autocalcwidth is on; then it is the text's extent in the label's font plus the left and
// right padding. For example, an extent of 150 with padding 4,0,4,0 gives 158.
TEST(LabelSize, HeightFollowsTheFontAndAutoWidthTheText) {
  TestWindow window;
  CWindowManagerUI& manager = window.manager();
  manager.AddFont(L"Tahoma", 30, false, false, false);
  CLabelUI label;
  label.SetManager(&manager, nullptr, false);
  label.SetText(L"Measure me");
  SIZE available = {500, 500};
  // Font -1 is the manager's default font, which the label uses until SetFont picks an entry.
  EXPECT_EQ(label.EstimateSize(available).cy, manager.GetFontInfo(-1)->metrics.tmHeight + 4);
  label.SetFont(0);
  EXPECT_EQ(label.EstimateSize(available).cy, manager.GetFontInfo(0)->metrics.tmHeight + 4);
  label.SetFixedHeight(17);
  // A fixed height wins over the font-based estimate.
  EXPECT_EQ(label.EstimateSize(available).cy, 17);

  EXPECT_EQ(label.EstimateSize(available).cx, 0);
  label.SetAttribute(L"autocalcwidth", L"true");
  label.SetAttribute(L"textpadding", L"4,0,4,0");
  HDC dc = manager.GetWindowDC();
  // The expected extent is measured with the same font the label now uses, and the old object is
  // selected back afterwards.
  HGDIOBJ old = ::SelectObject(dc, manager.GetFont(0));
  SIZE extent = {};
  ::GetTextExtentPoint32W(dc, L"Measure me", 10, &extent);
  ::SelectObject(dc, old);
  EXPECT_EQ(label.EstimateSize(available).cx, extent.cx + 8);
  label.SetManager(nullptr, nullptr, false);
}

// In a column a label without a height takes its font's; a text without one
// shares what is left, whatever its lines would need.
TEST(LabelSize, InAColumnALabelIsAsHighAsItsFontAndATextTakesTheRest) {
  // The column is 120 pixels high. The label takes tmHeight + 4, the plain control takes its fixed
  // 10, and the text gets the rest. For example, a tmHeight of 13 gives a label of 17 and a text
  // of 120 - 17 - 10 = 93, whatever its sixteen words would need.
  TestWindow window(200, 120);
  CDialogBuilder builder;
  CControlUI* root = builder.Create(
      L"<Window><VerticalLayout><Label text=\"title\" /><Text text=\"one two three four five six seven eight nine "
      L"ten eleven twelve thirteen fourteen fifteen sixteen\" /><Control height=\"10\" /></VerticalLayout></Window>",
      nullptr, nullptr, &window.manager());
  ASSERT_NE(root, nullptr);
  window.manager().AttachRootControl(root);
  window.PaintAll();
  // The root built from this markup is the vertical layout, so its items are the label, the text
  // and the control, in order.
  Zorvik::CContainerUI* column = static_cast<Zorvik::CContainerUI*>(root);
  int labelHeight = window.manager().GetFontInfo(-1)->metrics.tmHeight + 4;
  EXPECT_EQ(column->GetItemAt(0)->GetHeight(), labelHeight);
  EXPECT_EQ(column->GetItemAt(1)->GetHeight(), 120 - labelHeight - 10);
}

namespace {

// A text with three links as the window's root, painted once.
class TextLinks : public ::testing::Test {
 protected:
  // The three links are named "one", "two" and "three" in the markup, and the shown words are
  // "first", "second" and "third".
  void SetUp() override {
    m_text = new CTextUI;
    m_text->SetAttributesFromText(
        L"showhtml=\"true\" text=\"Go {a one}first{/a} or {a two}second{/a} or {a three}third{/a}.\"");
    m_window.manager().AttachRootControl(m_text);
    m_window.manager().AddNotifier(&m_notes);
    // Painting once lays the text out, so link rectangles exist before any test reads them.
    m_window.PaintAll();
  }
  // m_notes is declared after m_window, so it is destroyed first. Removing it here leaves the
  // manager no pointer to a destroyed notifier.
  void TearDown() override { m_window.manager().RemoveNotifier(&m_notes); }

  // The integer centre of a link's rectangle, used as the point to click or hover.
  POINT LinkCentre(int index) {
    RECT link = m_text->GetLinkRect(index);
    POINT centre = {(link.left + link.right) / 2, (link.top + link.bottom) / 2};
    return centre;
  }

  TestWindow m_window{300, 100};
  RecordingNotifier m_notes;
  CTextUI* m_text = nullptr;
};

}  // namespace

TEST_F(TextLinks, AClickOnTheSecondLinkSendsLinkWithIndexOne) {
  // GetLinkText returns the link's name from the markup ("two"), not the word shown for it.
  ASSERT_EQ(m_text->GetLinkCount(), 3);
  EXPECT_EQ(std::wstring(m_text->GetLinkText(1).GetData()), L"two");
  // With links present, the text asks the manager for set-cursor events.
  EXPECT_NE(m_text->GetControlFlags() & Zorvik::kFlagSetCursor, 0u);
  POINT second = LinkCentre(1);
  m_window.Mouse(WM_LBUTTONDOWN, second.x, second.y, MK_LBUTTON);
  m_window.Mouse(WM_LBUTTONUP, second.x, second.y);
  ASSERT_EQ(m_notes.Count(L"link"), 1);
  for (const auto& note : m_notes.notes) {
    if (note.type != L"link") continue;
    // The notification's wParam is the zero-based link index, so the second link sends 1, with
    // lParam 0 and the text as sender.
    EXPECT_EQ(note.wParam, 1u);
    EXPECT_EQ(note.lParam, 0);
    EXPECT_EQ(note.sender, m_text);
  }
}

TEST_F(TextLinks, ReleasingOnALinkPressedElsewhereStillFollowsIt) {
  POINT third = LinkCentre(2);
  // The point (3, 90) lies below the single line of text, where there is no link.
  m_window.Mouse(WM_LBUTTONDOWN, 3, 90, MK_LBUTTON);
  m_window.Mouse(WM_LBUTTONUP, third.x, third.y);
  ASSERT_EQ(m_notes.Count(L"link"), 1);
  // Only the release point decides the link, so pressing off the text and releasing on the third
  // link sends index 2.
  EXPECT_EQ(m_notes.notes.back().wParam, 2u);
  // Between the links nothing is sent.
  m_window.Mouse(WM_LBUTTONDOWN, 3, 90, MK_LBUTTON);
  m_window.Mouse(WM_LBUTTONUP, 3, 90);
  EXPECT_EQ(m_notes.Count(L"link"), 1);
}

TEST_F(TextLinks, PlainTextHasNoLinks) {
  // Turning markup off and repainting drops all links. The set-cursor flag is cleared with them,
  // and a click sends nothing.
  m_text->SetAttribute(L"showhtml", L"false");
  m_window.PaintAll();
  EXPECT_EQ(m_text->GetLinkCount(), 0);
  EXPECT_EQ(m_text->GetControlFlags(), 0u);
  POINT second = {150, 10};
  m_window.Mouse(WM_LBUTTONDOWN, second.x, second.y, MK_LBUTTON);
  m_window.Mouse(WM_LBUTTONUP, second.x, second.y);
  EXPECT_EQ(m_notes.Count(L"link"), 0);
}

TEST_F(TextLinks, ADisabledTextFollowsNoLink) {
  // A disabled text sends no link even when clicked on one, and it asks for no set-cursor events.
  m_text->SetEnabled(false);
  POINT second = LinkCentre(1);
  m_window.Mouse(WM_LBUTTONDOWN, second.x, second.y, MK_LBUTTON);
  m_window.Mouse(WM_LBUTTONUP, second.x, second.y);
  EXPECT_EQ(m_notes.Count(L"link"), 0);
  EXPECT_EQ(m_text->GetControlFlags(), 0u);
}

TEST_F(TextLinks, TheCursorIsAHandOverALinkOnly) {
  // The event goes straight to DoEvent, and the cursor it sets is read back with GetCursor.
  Zorvik::TEventRecord event = {};
  event.type = Zorvik::kEventSetCursor;
  event.mousePoint = LinkCentre(0);
  m_text->DoEvent(event);
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
  event.mousePoint.x = 3;
  event.mousePoint.y = 90;
  m_text->DoEvent(event);
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(TextLinks, TheHoveredLinkFollowsTheMouse) {
  POINT first = LinkCentre(0);
  m_window.Mouse(WM_MOUSEMOVE, first.x, first.y);
  EXPECT_EQ(m_text->GetHoveredLink(), 0);
  m_window.Mouse(WM_MOUSEMOVE, 3, 90);
  // Off every link, the hovered index is -1.
  EXPECT_EQ(m_text->GetHoveredLink(), -1);
}

TEST_F(TextLinks, WithTheMouseOffMouseEventsPassOnAndFollowNoLink) {
  // With the mouse disabled, the text ignores both the button release on a link and the move over
  // it, so no link is sent and no hover is recorded.
  m_text->SetMouseEnabled(false);
  Zorvik::TEventRecord event = {};
  event.type = Zorvik::kEventButtonUp;
  event.mousePoint = LinkCentre(1);
  event.sender = m_text;
  m_text->DoEvent(event);
  EXPECT_EQ(m_notes.Count(L"link"), 0);
  event.type = Zorvik::kEventMouseMove;
  m_text->DoEvent(event);
  EXPECT_EQ(m_text->GetHoveredLink(), -1);
}
