// Options in a window: the images and colours of the selected states, an
// option never looking pushed, the selected text colour only while
// selected, and the window's option groups as options join and leave them.

#include <gtest/gtest.h>

#include <string>

#include "ControlTestKit.h"
#include "base/CPointerArray.h"
#include "controls/CCheckBoxUI.h"
#include "controls/COptionUI.h"
#include "controls/CRadioButtonUI.h"
#include "core/CVerticalLayoutUI.h"

using ControlTest::Form;
using Zorvik::CCheckBoxUI;
using Zorvik::COptionUI;
using Zorvik::CRadioButtonUI;

namespace {

// The mouse steps each case drives before the paint: Normal leaves the pointer away, Hot moves it
// to (70, 35) inside the option, and Pushed also presses the button there.
enum class State { Normal, Hot, Pushed };

// One parameterised case: its attributes go into the option's tag, its state picks the mouse
// steps, and two fields hold the colours expected at fixed points after the paint.
struct OptionCase {
  const char* name;
  const wchar_t* attributes;
  State state;
  DWORD image;   // at the right end of the option
  DWORD corner;  // the top-left 8 x 8, where fore images go
};

// Each constant is compared directly with what form.Pixel returns, so an expectation holds only if
// the painted pixel has exactly this value.
const DWORD kRed = 0xFF0000, kGreen = 0x00A000, kBlue = 0x0000FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF,
            kMagenta = 0xFF00FF, kOrange = 0xFF8000;

// The option is floated at 10,10 to 130,60 with three images already set. The case's attributes
// are spliced in just before "/>", after a trailing space, so an empty string such as the Normal
// case's leaves only those three images.
std::wstring OptionForm(const wchar_t* attributes) {
  return std::wstring(
             L"<Window size=\"240,160\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
             L"<Option name=\"o\" float=\"true\" pos=\"10,10,130,60\" normalimage=\"red.png\" "
             L"hotimage=\"green.png\" pushedimage=\"blue.png\" ") +
         attributes + L" /></VerticalLayout></Window>";
}

class OptionStates : public ::testing::TestWithParam<OptionCase> {};

}  // namespace

// Focus is cleared before the mouse steps. (126, 14) lies inside the option's right end, and (12,
// 12) is offset 2,2 from its top-left corner, inside the 8 x 8 corner given by the fore images'
// dest.
TEST_P(OptionStates, ShowTheSelectedLookOverTheButtonOnes) {
  const OptionCase& c = GetParam();
  Form form(OptionForm(c.attributes).c_str());
  form.manager().SetFocus(nullptr);
  if (c.state != State::Normal) form.MouseMove(70, 35);
  if (c.state == State::Pushed) form.MouseDown(70, 35);
  form.Paint();
  EXPECT_EQ(form.Pixel(126, 14), c.image);
  EXPECT_EQ(form.Pixel(12, 12), c.corner);
}

// The lambda names each case after its name field, so every name must be a valid and unique test
// name. Cases without their own selected image show the nearer fallback: a selected hot option
// without selectedhotimage shows selectedimage, and a selected option with no selected look shows
// the button's hot image.
INSTANTIATE_TEST_SUITE_P(
    Option, OptionStates,
    ::testing::Values(
        OptionCase{"Normal", L"", State::Normal, kRed, kRed},
        OptionCase{"Hot", L"", State::Hot, kGreen, kGreen},
        // An option never shows the button's pushed image.
        OptionCase{"PushedLooksHot", L"", State::Pushed, kGreen, kGreen},
        OptionCase{"Selected", L"selected=\"true\" selectedimage=\"yellow.png\"", State::Normal, kYellow, kYellow},
        OptionCase{"SelectedHot", L"selected=\"true\" selectedimage=\"yellow.png\" selectedhotimage=\"cyan.png\"",
                   State::Hot, kCyan, kCyan},
        OptionCase{"SelectedPushed",
                   L"selected=\"true\" selectedimage=\"yellow.png\" selectedhotimage=\"cyan.png\" "
                   L"selectedpushedimage=\"magenta.png\"",
                   State::Pushed, kMagenta, kMagenta},
        OptionCase{"SelectedHotWithoutItsImage", L"selected=\"true\" selectedimage=\"yellow.png\"", State::Hot,
                   kYellow, kYellow},
        OptionCase{"SelectedColour", L"selected=\"true\" selectedbkcolor=\"#FF00FFFF\"", State::Normal, kCyan, kCyan},
        OptionCase{"SelectedWithoutLook", L"selected=\"true\"", State::Hot, kGreen, kGreen},
        OptionCase{"ForeImage", L"foreimage=\"file='orange.png' dest='0,0,8,8'\"", State::Normal, kRed, kOrange},
        OptionCase{"SelectedForeImage",
                   L"selected=\"true\" foreimage=\"file='orange.png' dest='0,0,8,8'\" "
                   L"selectedforeimage=\"file='blue.png' dest='0,0,8,8'\"",
                   State::Normal, kRed, kBlue},
        OptionCase{"SelectedKeepsTheForeImage", L"selected=\"true\" foreimage=\"file='orange.png' dest='0,0,8,8'\"",
                   State::Normal, kRed, kOrange}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// The first counts run before any explicit Paint, so they rely on the form having painted once
// already. CountNear counts pixels within 8 of a colour, so more than 20 means the text was drawn
// in it and 0 means it was not.
TEST(Option, DrawsInTheSelectedTextColourOnlyWhileSelected) {
  Form form(
      L"<Window size=\"240,160\"><Font name=\"Tahoma\" size=\"28\" bold=\"true\" default=\"true\" />"
      L"<VerticalLayout bkcolor=\"#FFFFFFFF\">"
      L"<CheckBox name=\"o\" float=\"true\" pos=\"10,10,130,60\" text=\"WWW\" textcolor=\"#FF0000FF\" "
      L"selectedtextcolor=\"#FFFF0000\" />"
      L"</VerticalLayout></Window>");
  const RECT text = ZorvikTest::Rect(10, 10, 130, 60);
  // The check box is reached through its COptionUI base, where Selected lives.
  auto* option = form.Find<COptionUI>(L"o");
  EXPECT_GT(form.CountNear(text, kBlue, 8), 20);
  EXPECT_EQ(form.CountNear(text, kRed, 8), 0);
  option->Selected(true);
  form.Paint();
  EXPECT_GT(form.CountNear(text, kRed, 8), 20);
  EXPECT_EQ(form.CountNear(text, kBlue, 8), 0);
  option->Selected(false);
  form.Paint();
  EXPECT_GT(form.CountNear(text, kBlue, 8), 20);
  EXPECT_EQ(form.CountNear(text, kRed, 8), 0);
  // Selecting and deselecting switch only the drawn colour; the stored text colour is still the
  // ARGB value from the markup.
  EXPECT_EQ(option->GetTextColor(), 0xFF0000FFu);
}

namespace {

// Groups "g" and "h" start with two members and one member, and "a" is built selected.
const wchar_t kGroupForm[] =
    L"<Window size=\"240,160\"><VerticalLayout>"
    L"<Option name=\"a\" group=\"g\" selected=\"true\" /><RadioButton name=\"b\" group=\"g\" />"
    L"<CheckBox name=\"c\" group=\"h\" />"
    L"</VerticalLayout></Window>";

// A group the manager returns no array for counts as empty, so a group that loses its last member
// reads as 0.
int GroupSize(Form& form, const wchar_t* group) {
  Zorvik::CPointerArray* members = form.manager().GetOptionGroup(group);
  return members ? members->GetSize() : 0;
}

}  // namespace

TEST(OptionGroup, MembersJoinWhenAttachedAndMoveBetweenGroups) {
  Form form(kGroupForm);
  auto* a = form.Find<COptionUI>(L"a");
  auto* c = form.Find<COptionUI>(L"c");
  // "a" was selected while the builder built it for the window.
  ASSERT_EQ(form.notes().Count(L"selectchanged"), 1);
  // The notes are cleared so that the counts below cover only what this test does.
  form.notes().notes.clear();
  EXPECT_EQ(GroupSize(form, L"g"), 2);
  EXPECT_EQ(GroupSize(form, L"h"), 1);

  // Moving the check box into "g" and selecting it deselects "a".
  c->SetGroup(L"g");
  EXPECT_EQ(GroupSize(form, L"g"), 3);
  EXPECT_EQ(GroupSize(form, L"h"), 0);
  c->Selected(true);
  EXPECT_FALSE(a->IsSelected());
  ASSERT_EQ(form.notes().Count(L"selectchanged"), 1);
  EXPECT_EQ(form.notes().notes.back().sender, c);

  // Deselecting a grouped option by code says nothing; leaving the group
  // makes it toggle like a check box.
  c->Selected(false);
  EXPECT_EQ(form.notes().Count(L"selectchanged"), 1);
  c->SetGroup(nullptr);
  EXPECT_EQ(GroupSize(form, L"g"), 2);
  c->Activate();
  c->Activate();
  // Outside a group each Activate toggles the selection and notifies, so two activations add two
  // notes to the one left and leave c deselected.
  EXPECT_EQ(form.notes().Count(L"selectchanged"), 3);
  EXPECT_FALSE(c->IsSelected());
}

TEST(OptionGroup, ARemovedOptionLeavesItsGroupBeforeItIsDeleted) {
  Form form(kGroupForm);
  // The window's root is the VerticalLayout from the markup, so the cast matches what was built.
  auto* layout = static_cast<Zorvik::CVerticalLayoutUI*>(form.manager().GetRoot());
  auto* b = form.Find<COptionUI>(L"b");
  // The layout deletes what it removes on a later message; the group lets
  // go of it at once.
  ASSERT_TRUE(layout->Remove(b));
  EXPECT_EQ(GroupSize(form, L"g"), 1);
  // Pumping runs the deferred deletion of b; the group size stays 1 because b had already left.
  form.window().Pump();
  EXPECT_EQ(GroupSize(form, L"g"), 1);
  // The survivor selects and deselects without reaching the dead member.
  auto* a = form.Find<COptionUI>(L"a");
  a->Selected(false);
  a->Selected(true);
  EXPECT_TRUE(a->IsSelected());
}

// Every class answers both "Option" and "Button". Only the check box answers "CheckBox", and its
// Selected state is what GetCheck reads.
TEST(Option, ClassesAnswerTheirOwnNamesAndTheOption) {
  Form form(kGroupForm);
  for (const wchar_t* name : {L"a", L"b", L"c"}) {
    Zorvik::CControlUI* control = form.manager().FindControlByName(name);
    EXPECT_NE(control->GetInterface(L"Option"), nullptr);
    EXPECT_NE(control->GetInterface(L"Button"), nullptr);
  }
  EXPECT_STREQ(form.Find<COptionUI>(L"a")->GetClass(), L"OptionUI");
  EXPECT_STREQ(form.Find<CRadioButtonUI>(L"b")->GetClass(), L"RadioButtonUI");
  EXPECT_NE(form.manager().FindControlByName(L"b")->GetInterface(L"RadioButton"), nullptr);
  auto* c = form.Find<CCheckBoxUI>(L"c");
  EXPECT_STREQ(c->GetClass(), L"CheckBoxUI");
  EXPECT_NE(c->GetInterface(L"CheckBox"), nullptr);
  EXPECT_EQ(form.manager().FindControlByName(L"a")->GetInterface(L"CheckBox"), nullptr);
  c->Selected(true);
  EXPECT_TRUE(c->GetCheck());
}

// The mouse moves to (20, 5) before a is disabled, so the expected state shows disabling keep only
// the selected bit. Activate then refuses, returning false, and the selection stays.
TEST(Option, ADisabledOptionKeepsOnlyItsSelectedState) {
  Form form(kGroupForm);
  auto* a = form.Find<COptionUI>(L"a");
  form.MouseMove(20, 5);
  a->SetEnabled(false);
  EXPECT_EQ(a->GetState(), Zorvik::CButtonUI::kStateSelected);
  EXPECT_FALSE(a->Activate());
  EXPECT_TRUE(a->IsSelected());
}
