// Buttons in a window: the state image and text colour each state shows, in
// the order disabled, pushed, hot, focused, normal; the fore images; keys
// that click; a bound tab layout.

#include <gtest/gtest.h>

#include <string>

#include "ControlTestKit.h"
#include "controls/CButtonUI.h"
#include "core/CTabLayoutUI.h"

using ControlTest::Form;
using Zorvik::CButtonUI;
using Zorvik::CTabLayoutUI;

namespace {

// Paints a button with each case's attributes, puts it in one state, then reads the colour at the
// right end of the button, in its top-left corner and across its text. The text is drawn large so
// that many pixels carry the text colour. Enter reaches each state through window messages or
// focus, with the mouse over the button in the disabled case too, so each case shows which state
// wins when several hold. The single tests cover the keys that click, pushed painting while the
// mouse leaves and returns, the height estimated from the font, and clicks bound to a tab layout
// by name and index.
enum class State { Normal, Hot, Pushed, Focused, Disabled };

// One row of the table: the attributes to add, the state to enter, and the colours expected at the
// image point, at the corner and in the text.
struct ButtonCase {
  const char* name;
  const wchar_t* attributes;  // added to the button's element
  State state;
  DWORD image;  // at the right end of the button, away from the text
  DWORD corner;  // the top-left 8 x 8, where fore images go
  DWORD text;
};

const DWORD kRed = 0xFF0000, kGreen = 0x00A000, kBlue = 0x0000FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF,
            kMagenta = 0xFF00FF, kGrey = 0x808080, kOrange = 0xFF8000;
// Text colours of the states.
const DWORD kNormalText = 0xFFFFFF, kHotText = 0x000000, kPushedText = 0x00FF00, kFocusedText = 0x8000FF,
            kDisabledText = 0x404040;
// Every state's text colour, so a case can check that no other state's colour shows in the text.
const DWORD kAllTextColors[] = {kNormalText, kHotText, kPushedText, kFocusedText, kDisabledText};

// The button covers 10,10 to 130,60 over a white layout, with a red normal image and a different
// text colour for each state. A case's attributes are appended inside the same element, so they
// can add images or a hot background colour.
std::wstring ButtonForm(const wchar_t* attributes) {
  return std::wstring(
             L"<Window size=\"240,160\"><Font name=\"Tahoma\" size=\"28\" bold=\"true\" default=\"true\" />"
             L"<VerticalLayout bkcolor=\"#FFFFFFFF\">"
             L"<Button name=\"b\" float=\"true\" pos=\"10,10,130,60\" text=\"WWW\" normalimage=\"red.png\" "
             L"textcolor=\"#FFFFFFFF\" hottextcolor=\"#FF000000\" pushedtextcolor=\"#FF00FF00\" "
             L"focusedtextcolor=\"#FF8000FF\" disabledtextcolor=\"#FF404040\" ") +
         attributes + L" /></VerticalLayout></Window>";
}

// The window focuses its first tab stop, the button, when it first paints.
void Enter(Form& form, State state) {
  auto* button = form.Find<CButtonUI>(L"b");
  ASSERT_TRUE(button->IsFocused());
  // Focus is dropped for the plain states so that it does not win over them; the disabled case
  // keeps it, which shows disabled ranking above focused.
  if (state != State::Focused && state != State::Disabled) form.manager().SetFocus(nullptr);
  switch (state) {
    case State::Normal:
      break;
    case State::Hot:
      form.MouseMove(70, 35);
      break;
    case State::Pushed:
      form.MouseMove(70, 35);
      form.MouseDown(70, 35);
      break;
    case State::Focused:
      form.manager().SetFocus(button);
      break;
    case State::Disabled:
      // Still focused: disabled comes first all the same.
      button->SetEnabled(false);
      // The mouse over a disabled button shows that disabled still outranks hot.
      form.MouseMove(70, 35);
      break;
  }
  form.Paint();
}

class ButtonStates : public ::testing::TestWithParam<ButtonCase> {};

}  // namespace

TEST_P(ButtonStates, ShowTheImageAndTextColourOfTheStrongestState) {
  const ButtonCase& c = GetParam();
  std::wstring xml = ButtonForm(c.attributes);
  Form form(xml.c_str());
  Enter(form, c.state);
  EXPECT_EQ(form.Pixel(126, 14), c.image);
  EXPECT_EQ(form.Pixel(12, 12), c.corner);
  const RECT text = ZorvikTest::Rect(20, 12, 120, 58);
  // Only pixels within 8 of a colour count, which leaves out edge pixels blended with the image;
  // more than 20 shows the text used this state's colour.
  EXPECT_GT(form.CountNear(text, c.text, 8), 20);
  for (DWORD other : kAllTextColors) {
    if (other == c.text) continue;
    EXPECT_EQ(form.CountNear(text, other, 8), 0) << std::hex << other;
  }
}

// Each case's name field becomes its test name through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Button, ButtonStates,
    ::testing::Values(
        ButtonCase{"Normal", L"", State::Normal, kRed, kRed, kNormalText},
        ButtonCase{"Hot", L"hotimage=\"green.png\"", State::Hot, kGreen, kGreen, kHotText},
        // No hot image but a hot background colour: the colour alone.
        ButtonCase{"HotColour", L"hotbkcolor=\"#FF00FFFF\"", State::Hot, kCyan, kCyan, kHotText},
        ButtonCase{"HotWithoutImage", L"", State::Hot, kRed, kRed, kHotText},
        ButtonCase{"Pushed", L"hotimage=\"green.png\" focusedimage=\"yellow.png\" pushedimage=\"blue.png\"",
                   State::Pushed, kBlue, kBlue, kPushedText},
        // Without a pushed image a pushed button looks normal, not hot.
        ButtonCase{"PushedWithoutImage", L"hotimage=\"green.png\"", State::Pushed, kRed, kRed, kPushedText},
        ButtonCase{"Focused", L"focusedimage=\"yellow.png\"", State::Focused, kYellow, kYellow, kFocusedText},
        ButtonCase{"FocusedWithoutImage", L"", State::Focused, kRed, kRed, kFocusedText},
        ButtonCase{"Disabled", L"disabledimage=\"grey.png\" hotimage=\"green.png\"", State::Disabled, kGrey, kGrey,
                   kDisabledText},
        ButtonCase{"DisabledWithoutImage", L"hotimage=\"green.png\"", State::Disabled, kRed, kRed, kDisabledText},
        ButtonCase{"ForeImage", L"foreimage=\"file='magenta.png' dest='0,0,8,8'\"", State::Normal, kRed, kMagenta,
                   kNormalText},
        // A hot fore image takes the fore image's place.
        ButtonCase{"HotForeImage",
                   L"hotimage=\"green.png\" hotforeimage=\"file='orange.png' dest='0,0,8,8'\" "
                   L"foreimage=\"file='magenta.png' dest='0,0,8,8'\"",
                   State::Hot, kGreen, kOrange, kHotText},
        ButtonCase{"HotColourHidesTheForeImage",
                   L"hotbkcolor=\"#FF00FFFF\" foreimage=\"file='magenta.png' dest='0,0,8,8'\"", State::Hot, kCyan,
                   kCyan, kHotText}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST(Button, SpaceAndEnterOnTheFocusedButtonClick) {
  Form form(ButtonForm(L"").c_str());
  auto* button = form.Find<CButtonUI>(L"b");
  form.manager().SetFocus(button);
  form.window().Send(WM_KEYDOWN, VK_SPACE);
  form.window().Send(WM_KEYDOWN, VK_RETURN);
  // 'A' is not a clicking key, so the two clicks come from Space and Enter.
  form.window().Send(WM_KEYDOWN, 'A');
  EXPECT_EQ(form.notes().Count(L"click"), 2);
  // Not while the keyboard is off for it.
  button->SetKeyboardEnabled(false);
  form.window().Send(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(form.notes().Count(L"click"), 2);
}

TEST(Button, ReleasedOutsideDoesNotClickAndShowsPushedOnlyInside) {
  Form form(ButtonForm(L"pushedimage=\"blue.png\"").c_str());
  form.MouseMove(70, 35);
  form.MouseDown(70, 35);
  form.MouseMove(200, 120);
  form.Paint();
  // Held but outside, the button paints its normal red image; back inside, it shows the pushed
  // blue again.
  EXPECT_EQ(form.Pixel(126, 14), kRed);
  form.MouseMove(70, 35);
  form.Paint();
  EXPECT_EQ(form.Pixel(126, 14), kBlue);
  form.MouseMove(200, 120);
  form.MouseUp(200, 120);
  // Releasing outside ends the press without a click; a full click inside then counts as one.
  EXPECT_EQ(form.notes().Count(L"click"), 0);
  form.Click(70, 35);
  EXPECT_EQ(form.notes().Count(L"click"), 1);
}

TEST(Button, EstimatesTheFontHeightAndEightWithoutAHeight) {
  Form form(
      L"<Window size=\"240,160\"><Font name=\"Tahoma\" size=\"20\" default=\"true\" />"
      L"<VerticalLayout><Button name=\"b\" text=\"x\" /><Control /></VerticalLayout></Window>");
  auto* button = form.Find<CButtonUI>(L"b");
  int fontHeight = form.manager().GetDefaultFontInfo()->metrics.tmHeight;
  // Without a height attribute, the button asks for the default font's height plus 8.
  EXPECT_EQ(button->GetHeight(), fontHeight + 8);
}

namespace {

// Only third binds to a real tab layout. notab names a label, nobody names no control and negative
// has index -1, and each must leave the tabs on page 0.
const wchar_t kTabForm[] =
    L"<Window size=\"240,160\"><VerticalLayout>"
    L"<TabLayout name=\"tabs\" height=\"100\"><Control /><Control /><Control /></TabLayout>"
    L"<Label name=\"label\" height=\"20\" />"
    L"<HorizontalLayout>"
    L"<Button name=\"third\" bindtabindex=\"2\" bindtablayoutname=\"tabs\" />"
    L"<Button name=\"notab\" bindtabindex=\"1\" bindtablayoutname=\"label\" />"
    L"<Button name=\"nobody\" bindtabindex=\"1\" bindtablayoutname=\"missing\" />"
    L"<Button name=\"negative\" bindtabindex=\"-1\" bindtablayoutname=\"tabs\" />"
    L"</HorizontalLayout></VerticalLayout></Window>";

}  // namespace

TEST(Button, ClickShowsThePageOfTheBoundTabLayoutOnly) {
  Form form(kTabForm);
  auto* tabs = form.Find<CTabLayoutUI>(L"tabs");
  for (const wchar_t* name : {L"notab", L"nobody", L"negative"}) {
    // Activate still succeeds for these buttons; only the page switch is skipped.
    ASSERT_TRUE(form.Find<CButtonUI>(name)->Activate());
    EXPECT_EQ(tabs->GetCurSel(), 0) << name;
  }
  // The negative index is kept as given, not clamped.
  EXPECT_EQ(form.Find<CButtonUI>(L"negative")->GetBindTabIndex(), -1);
  form.Find<CButtonUI>(L"third")->Activate();
  EXPECT_EQ(tabs->GetCurSel(), 2);
  EXPECT_TRUE(tabs->GetItemAt(2)->IsVisible());
  EXPECT_FALSE(tabs->GetItemAt(0)->IsVisible());
}

TEST(Button, ADisabledOrHiddenButtonDoesNotActivate) {
  Form form(ButtonForm(L"").c_str());
  auto* button = form.Find<CButtonUI>(L"b");
  button->SetEnabled(false);
  // Activate refuses both a disabled and a hidden button, and neither sends a click.
  EXPECT_FALSE(button->Activate());
  button->SetEnabled(true);
  button->SetVisible(false);
  EXPECT_FALSE(button->Activate());
  EXPECT_EQ(form.notes().Count(L"click"), 0);
}
