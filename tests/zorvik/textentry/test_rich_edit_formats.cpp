// The rich edit's character formats as an application sees them: code
// colours a word, then changes the control's colour, font or state, or its
// whole text; the word keeps its own format while the rest of the text and
// what the user types next take the control's.
#include <gtest/gtest.h>
#include <richedit.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RecordingNotifier.h"
#include "TestWindow.h"
#include "controls/CRichEditUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using namespace Zorvik;
using ZorvikTest::TestWindow;

namespace {

// Font 0 is big, bold, italic and underlined, unlike the window's default.
const wchar_t kForm[] =
    L"<Window disabledfontcolor=\"#FFFF00FF\"><Font name=\"Tahoma\" size=\"28\" bold=\"true\" italic=\"true\" "
    L"underline=\"true\" /><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<RichEdit name=\"rich\" text=\"one two three\" textcolor=\"#FF008000\" />"
    L"</VerticalLayout></Window>";

const DWORD kGreen = 0xFF008000;
const DWORD kBlue = 0xFF0000FF;
const DWORD kRed = 0xFFFF0000;
const DWORD kMagenta = 0xFFFF00FF;  // the window's disabled text colour

// Characters of the words: "one" has no format of its own, "two" is given
// one by code.
const CHARRANGE kOne = {0, 3};
const CHARRANGE kTwo = {4, 7};

CRichEditUI* BuildRichEdit(TestWindow& window, const wchar_t* xml) {
  CDialogBuilder builder;
  CControlUI* root = builder.Create(xml, nullptr, nullptr, &window.manager());
  if (root == nullptr) return nullptr;
  window.manager().AttachRootControl(root);
  window.PaintAll();
  return static_cast<CRichEditUI*>(window.manager().FindControlByName(L"rich"));
}

COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

void Select(CRichEditUI& rich, CHARRANGE range) {
  rich.TxSendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range), nullptr);
}

// The format of a range of characters, as an application reads it.
CHARFORMAT2W FormatOf(CRichEditUI& rich, CHARRANGE range) {
  Select(rich, range);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof format;
  rich.TxSendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format), nullptr);
  return format;
}

// Code makes a word red, bold and 20 pixels high.
const LONG kWordHeight = 20 * 1440 / 96;

void FormatWord(CRichEditUI& rich, CHARRANGE range) {
  Select(rich, range);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR | CFM_BOLD | CFM_SIZE;
  format.dwEffects = CFE_BOLD;
  format.yHeight = kWordHeight;
  format.crTextColor = ToColorRef(kRed);
  rich.TxSendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format), nullptr);
}

// The user types a character at the end of the text.
void TypeAtEnd(TestWindow& window, CRichEditUI& rich, wchar_t ch) {
  ::SetFocus(window.hwnd());
  rich.SetFocus();
  int end = rich.GetTextLength();
  Select(rich, {end, end});
  window.Send(WM_CHAR, ch, 1);
}

// The painted box of a range of characters on the first line: from its
// first character to the next one, down to the bottom of the text area.
RECT BoxOf(CRichEditUI& rich, CHARRANGE range) {
  POINTL from = {}, to = {};
  rich.TxSendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&from), range.cpMin, nullptr);
  rich.TxSendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&to), range.cpMax, nullptr);
  return {from.x, from.y, to.x, rich.GetPos().bottom};
}

// Whether any pixel of the box is drawn close to the colour (text edges are
// smoothed against the white background).
bool PaintsColour(TestWindow& window, const RECT& box, DWORD argb) {
  auto within = [](DWORD a, DWORD b, int shift) { return abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) < 80; };
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      DWORD pixel = window.PaintedPixel(x, y);
      if (within(pixel, argb, 16) && within(pixel, argb, 8) && within(pixel, argb, 0)) return true;
    }
  }
  return false;
}

// ---- Setters that change the default format -----------------------------------

struct TDefaultChange {
  const char* name;
  void (*apply)(CRichEditUI& rich);
  DWORD plainColor;  // what text without a format of its own then shows
  bool bigFont;      // whether that text takes font 0
};

class RichEditDefaultFormat : public ::testing::TestWithParam<TDefaultChange> {};

TEST_P(RichEditDefaultFormat, ReachesPlainAndNewTextAndLeavesAFormattedWordAlone) {
  const TDefaultChange& c = GetParam();
  TestWindow window(400, 80);
  CRichEditUI* rich = BuildRichEdit(window, kForm);
  ASSERT_NE(rich, nullptr);
  const CHARFORMAT2W before = FormatOf(*rich, kOne);
  FormatWord(*rich, kTwo);
  Select(*rich, {0, 0});
  window.PaintAll();

  c.apply(*rich);
  window.Paint();

  EXPECT_TRUE(PaintsColour(window, BoxOf(*rich, kTwo), kRed)) << "the formatted word is no longer red";
  EXPECT_FALSE(PaintsColour(window, BoxOf(*rich, kOne), kRed));
  EXPECT_TRUE(PaintsColour(window, BoxOf(*rich, kOne), c.plainColor)) << "the plain word shows another colour";
  const CHARFORMAT2W word = FormatOf(*rich, kTwo);
  EXPECT_EQ(word.crTextColor, ToColorRef(kRed));
  EXPECT_EQ(word.yHeight, kWordHeight);
  EXPECT_EQ(word.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), DWORD(CFE_BOLD));

  // The plain word, and a letter typed where the user can type, take the
  // control's format.
  std::vector<CHARRANGE> plain = {kOne};
  if (rich->IsEnabled()) {
    TypeAtEnd(window, *rich, L'x');
    ASSERT_EQ(std::wstring(rich->GetText().GetData()), L"one two threex");
    plain.push_back({13, 14});
  }
  for (CHARRANGE range : plain) {
    SCOPED_TRACE(range.cpMin);
    CHARFORMAT2W format = FormatOf(*rich, range);
    EXPECT_EQ(format.crTextColor, ToColorRef(c.plainColor));
    const DWORD effects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE;
    if (c.bigFont) {
      EXPECT_EQ(std::wstring(format.szFaceName), L"Tahoma");
      EXPECT_EQ(format.yHeight, 28 * 1440 / 96);
      EXPECT_EQ(format.dwEffects & effects, effects);
    } else {
      EXPECT_EQ(std::wstring(format.szFaceName), before.szFaceName);
      EXPECT_EQ(format.yHeight, before.yHeight);
      EXPECT_EQ(format.dwEffects & effects, 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Setters, RichEditDefaultFormat,
    ::testing::Values(
        TDefaultChange{"TextColor", [](CRichEditUI& rich) { rich.SetTextColor(kBlue); }, kBlue, false},
        TDefaultChange{"Font", [](CRichEditUI& rich) { rich.SetFont(0); }, kGreen, true},
        TDefaultChange{"Disabled", [](CRichEditUI& rich) { rich.SetEnabled(false); }, kMagenta, false},
        TDefaultChange{"DisabledAndEnabled",
                       [](CRichEditUI& rich) {
                         rich.SetEnabled(false);
                         rich.SetEnabled(true);
                       },
                       kGreen, false},
        // A disabled control keeps its disabled look until it is enabled.
        TDefaultChange{"TextColorWhileDisabled",
                       [](CRichEditUI& rich) {
                         rich.SetEnabled(false);
                         rich.SetTextColor(kBlue);
                       },
                       kMagenta, false},
        TDefaultChange{"TextColorWhileDisabledThenEnabled",
                       [](CRichEditUI& rich) {
                         rich.SetEnabled(false);
                         rich.SetTextColor(kBlue);
                         rich.SetEnabled(true);
                       },
                       kBlue, false}),
    [](const ::testing::TestParamInfo<TDefaultChange>& info) { return info.param.name; });

// ---- New text set by code -------------------------------------------------------

struct TNewTextCase {
  const char* name;
  DWORD firstWordEffects;  // what code gave the old text's first word
  bool enabled;
  DWORD plainColor;
};

class RichEditNewText : public ::testing::TestWithParam<TNewTextCase> {};

TEST_P(RichEditNewText, StartsInTheControlsFormatNotInTheOldFirstWords) {
  const TNewTextCase& c = GetParam();
  TestWindow window(400, 80);
  CRichEditUI* rich = BuildRichEdit(window, kForm);
  ASSERT_NE(rich, nullptr);
  Select(*rich, kOne);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC;
  format.dwEffects = c.firstWordEffects;
  format.crTextColor = ToColorRef(kRed);
  rich->TxSendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format), nullptr);
  rich->SetEnabled(c.enabled);
  ZorvikTest::RecordingNotifier host;
  window.manager().AddNotifier(&host);

  rich->SetText(L"fresh words");

  EXPECT_EQ(std::wstring(rich->GetText().GetData()), L"fresh words");
  EXPECT_EQ(host.Count(L"textchanged"), 1);
  CHARFORMAT2W fresh = FormatOf(*rich, {0, 11});
  EXPECT_EQ(fresh.dwMask & (CFM_COLOR | CFM_BOLD | CFM_ITALIC), DWORD(CFM_COLOR | CFM_BOLD | CFM_ITALIC))
      << "the new text is not in one format";
  EXPECT_EQ(fresh.crTextColor, ToColorRef(c.plainColor));
  EXPECT_EQ(fresh.dwEffects & (CFE_BOLD | CFE_ITALIC), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RichEditNewText,
                         ::testing::Values(TNewTextCase{"AfterARedWord", 0, true, kGreen},
                                           TNewTextCase{"AfterABoldItalicWord", CFE_BOLD | CFE_ITALIC, true, kGreen},
                                           TNewTextCase{"WhileDisabled", 0, false, kMagenta}),
                         [](const ::testing::TestParamInfo<TNewTextCase>& info) { return info.param.name; });

}  // namespace
