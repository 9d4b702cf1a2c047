// The control base's attribute vocabulary: values as the XML gives them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "RecordingControlUI.h"
#include "base/AttributeValues.h"
#include "core/CControlUI.h"

using Zorvik::CControlUI;
using ZorvikTest::RecordingControlUI;

namespace {

// Checks all four fields in left, top, right, bottom order.
bool SameRect(const RECT& a, int l, int t, int r, int b) {
  return a.left == l && a.top == t && a.right == r && a.bottom == b;
}

}  // namespace

TEST(ControlAttributes, NegativePosMeasuresFromTheParentsFarEdges) {
  CControlUI control;
  // A negative right edge makes the origin that value, -10. The width is -10 - (-110) = 100, and
  // the positive top gives origin 0 and height 20.
  control.SetAttribute(L"pos", L"-110,0,-10,20");
  EXPECT_EQ(-10, control.GetFixedOrigin().cx);
  EXPECT_EQ(0, control.GetFixedOrigin().cy);
  EXPECT_EQ(100, control.GetFixedWidth());
  EXPECT_EQ(20, control.GetFixedHeight());

  // Here y is negative: the origin is -10 and the height is -10 - (-40) = 30, while x keeps origin
  // 5 and width 25 - 5 = 20.
  control.SetAttribute(L"pos", L"5,-40,25,-10");
  EXPECT_EQ(5, control.GetFixedOrigin().cx);
  EXPECT_EQ(-10, control.GetFixedOrigin().cy);
  EXPECT_EQ(20, control.GetFixedWidth());
  EXPECT_EQ(30, control.GetFixedHeight());
}

TEST(ControlAttributes, OnlyTheExactTextTrueIsTrue) {
  const struct {
    const wchar_t* value;
    bool visible;
  } cases[] = {{L"true", true}, {L"True", false}, {L"TRUE", false}, {L"1", false}, {L"", false}, {L"true ", false}};
  for (const auto& test : cases) {
    CControlUI control;
    // Starting from the opposite state shows that each value sets visibility rather than being
    // ignored: "True" must turn a visible control off.
    control.SetVisible(!test.visible);
    control.SetAttribute(L"visible", test.value);
    // The value's length is printed, which still tells "true" (4 characters) from "true " (5).
    EXPECT_EQ(test.visible, control.IsVisible()) << "visible=\"" << std::wstring(test.value).size() << "\"";
  }
}

TEST(ControlAttributes, BorderSizeWithoutACommaIsOneSizeWithOneFourSides) {
  CControlUI single;
  // A single number sets the overall size only; the sides stay 0.
  single.SetAttribute(L"bordersize", L"2");
  EXPECT_EQ(2, single.GetBorderSize());
  EXPECT_EQ(0, single.GetTopBorderSize());

  CControlUI sides;
  sides.SetAttribute(L"bordersize", L"0,2,0,0");
  EXPECT_EQ(0, sides.GetBorderSize());
  EXPECT_EQ(0, sides.GetLeftBorderSize());
  EXPECT_EQ(2, sides.GetTopBorderSize());
  EXPECT_EQ(0, sides.GetRightBorderSize());
  EXPECT_EQ(0, sides.GetBottomBorderSize());
}

TEST(ControlAttributes, ColoursTakeAnOptionalNumberSign) {
  CControlUI control;
  control.SetAttribute(L"bkcolor", L"#FF112233");
  EXPECT_EQ(0xFF112233u, control.GetBkColor());
  // Without '#' the text reads the same, and bkcolor1 changes the value that GetBkColor returns.
  control.SetAttribute(L"bkcolor1", L"80AABBCC");
  EXPECT_EQ(0x80AABBCCu, control.GetBkColor());
  control.SetAttribute(L"bordercolor", L"#00000001");
  EXPECT_EQ(1u, control.GetBorderColor());
}

TEST(ControlAttributes, EachNameReachesItsSetter) {
  CControlUI control;
  control.SetAttribute(L"padding", L"1,2,3,4");
  control.SetAttribute(L"bkcolor2", L"FF000002");
  control.SetAttribute(L"bkcolor3", L"FF000003");
  control.SetAttribute(L"disabledbkcolor", L"FF000004");
  control.SetAttribute(L"focusbordercolor", L"FF000005");
  control.SetAttribute(L"colorhsl", L"true");
  control.SetAttribute(L"leftbordersize", L"6");
  control.SetAttribute(L"rightbordersize", L"7");
  control.SetAttribute(L"bottombordersize", L"8");
  control.SetAttribute(L"borderstyle", L"2");
  control.SetAttribute(L"borderround", L"9,10");
  control.SetAttribute(L"bkimage", L"file='a.png'");
  control.SetAttribute(L"width", L"11");
  control.SetAttribute(L"height", L"12");
  control.SetAttribute(L"minwidth", L"13");
  control.SetAttribute(L"minheight", L"14");
  control.SetAttribute(L"maxwidth", L"15");
  control.SetAttribute(L"maxheight", L"16");
  control.SetAttribute(L"name", L"box");
  control.SetAttribute(L"text", L"hello");
  control.SetAttribute(L"tooltip", L"tip");
  control.SetAttribute(L"userdata", L"data");
  control.SetAttribute(L"enabled", L"false");
  control.SetAttribute(L"mouse", L"false");
  control.SetAttribute(L"keyboard", L"false");
  control.SetAttribute(L"random", L"true");
  control.SetAttribute(L"float", L"true");
  control.SetAttribute(L"shortcut", L"xyz");
  control.SetAttribute(L"menu", L"true");
  control.SetAttribute(L"animeffects", L"true");
  // The four numbers fill moveX, moveY, zoomX and zoomY in turn, so 10 is the first and 40 the
  // fourth.
  control.SetAttribute(L"relativepos", L"10,20,30,40");
  control.SetAttribute(L"virtualwnd", L"panel");

  EXPECT_TRUE(SameRect(control.GetPadding(), 1, 2, 3, 4));
  EXPECT_EQ(0xFF000002u, control.GetBkColor2());
  EXPECT_EQ(0xFF000003u, control.GetBkColor3());
  EXPECT_EQ(0xFF000004u, control.GetDisabledBkColor());
  EXPECT_EQ(0xFF000005u, control.GetFocusBorderColor());
  EXPECT_TRUE(control.IsColorHsl());
  EXPECT_EQ(6, control.GetLeftBorderSize());
  EXPECT_EQ(7, control.GetRightBorderSize());
  EXPECT_EQ(8, control.GetBottomBorderSize());
  EXPECT_EQ(2, control.GetBorderStyle());
  EXPECT_EQ(9, control.GetBorderRound().cx);
  EXPECT_EQ(10, control.GetBorderRound().cy);
  EXPECT_TRUE(control.GetBkImage() == L"file='a.png'");
  EXPECT_EQ(11, control.GetFixedWidth());
  EXPECT_EQ(12, control.GetFixedHeight());
  EXPECT_EQ(13, control.GetMinWidth());
  EXPECT_EQ(14, control.GetMinHeight());
  EXPECT_EQ(15, control.GetMaxWidth());
  EXPECT_EQ(16, control.GetMaxHeight());
  EXPECT_TRUE(control.GetName() == L"box");
  EXPECT_TRUE(control.GetText() == L"hello");
  EXPECT_TRUE(control.GetToolTip() == L"tip");
  EXPECT_TRUE(control.GetUserData() == L"data");
  EXPECT_FALSE(control.IsEnabled());
  EXPECT_FALSE(control.IsMouseEnabled());
  EXPECT_FALSE(control.IsKeyboardEnabled());
  EXPECT_TRUE(control.IsRandom());
  EXPECT_TRUE(control.IsFloat());
  // Only the first character of "xyz" is kept as the shortcut.
  EXPECT_EQ(L'x', control.GetShortcut());
  EXPECT_TRUE(control.IsMenuEnabled());
  EXPECT_TRUE(control.IsAnimEffects());
  Zorvik::TRelativePos relative = control.GetRelativePos();
  EXPECT_TRUE(relative.relative);
  EXPECT_EQ(10, relative.moveXPercent);
  EXPECT_EQ(40, relative.zoomYPercent);
  EXPECT_TRUE(control.GetVirtualWnd() == L"panel");
}

TEST(ControlAttributes, UnknownAndMiscasedNamesChangeNothing) {
  CControlUI control;
  // Names are matched exactly, so "Width" is unknown; a null name or null value changes nothing
  // and must not crash.
  control.SetAttribute(L"Width", L"40");
  control.SetAttribute(L"nosuchthing", L"1");
  control.SetAttribute(nullptr, L"1");
  control.SetAttribute(L"width", nullptr);
  EXPECT_EQ(0, control.GetFixedWidth());
}

// Number lists stop at the value's end: what is missing reads 0, nothing
// beyond the text is read, and no value overflows.
TEST(ControlAttributes, HostileNumbersReadAsZeroOrClamp) {
  const struct {
    const wchar_t* value;
    int left, top, right, bottom;
  } cases[] = {
      {L"", 0, 0, 0, 0},
      {L"7", 7, 0, 0, 0},
      {L"7,", 7, 0, 0, 0},
      {L"1,2", 1, 2, 0, 0},
      {L"1,,3,4", 1, 0, 3, 4},
      {L"a,b,c,d", 0, 0, 0, 0},
      {L"-5,+6,7x,8", -5, 6, 7, 0},  // "x" is the one skipped character, "," reads 0
      {L"99999999999999999999,-99999999999999999999,1,2", INT_MAX, INT_MIN, 1, 2},
      {L"1,2,3,4,5,6", 1, 2, 3, 4},
  };
  for (const auto& test : cases) {
    CControlUI control;
    control.SetAttribute(L"padding", test.value);
    EXPECT_TRUE(SameRect(control.GetPadding(), test.left, test.top, test.right, test.bottom))
        << "padding with " << std::wstring(test.value).size() << " characters";
  }
}

TEST(ControlAttributes, HugePosValuesLeaveTheSizeAlone) {
  CControlUI control;
  // Right minus left is 2147483647 - (-2147483648) = 4294967295, which does not fit an int. The
  // height's 99999999999 clamps to INT_MAX, and INT_MAX - 0 fits.
  control.SetAttribute(L"pos", L"-2147483648,0,2147483647,99999999999");
  EXPECT_EQ(0, control.GetFixedWidth());  // the width does not fit an int
  EXPECT_EQ(INT_MAX, control.GetFixedHeight());
  // A negative width or minwidth ends at 0 rather than being stored.
  control.SetAttribute(L"width", L"-3");
  EXPECT_EQ(0, control.GetFixedWidth());
  control.SetAttribute(L"minwidth", L"-1");
  EXPECT_EQ(0, control.GetMinWidth());
  // An empty value has no first character, so the shortcut becomes 0.
  control.SetAttribute(L"shortcut", L"");
  EXPECT_EQ(0, control.GetShortcut());
}

TEST(ControlAttributes, ValueReadersMatchTheMarkupRules) {
  EXPECT_EQ(0xFF112233u, Zorvik::ReadColorValue(L"#FF112233"));
  EXPECT_EQ(Zorvik::ReadColorValue(L"FF112233"), Zorvik::ReadColorValue(L"#FF112233"));
  // Ten hex digits overflow 32 bits and clamp to 0xFFFFFFFF; "#" alone and null both read as 0.
  EXPECT_EQ(0xFFFFFFFFu, Zorvik::ReadColorValue(L"1FFFFFFFFF"));
  EXPECT_EQ(0u, Zorvik::ReadColorValue(L"#"));
  EXPECT_EQ(0u, Zorvik::ReadColorValue(nullptr));
  // Reading stops at the first character that is not part of the number, so "-12px" gives -12 and
  // "px" gives 0.
  EXPECT_EQ(-12, Zorvik::ReadIntValue(L"-12px"));
  EXPECT_EQ(0, Zorvik::ReadIntValue(L"px"));
  SIZE size = Zorvik::ReadSizeValue(L"3");
  EXPECT_EQ(3, size.cx);
  EXPECT_EQ(0, size.cy);
}

TEST(ControlAttributes, PropertyValuesComeFromTheControlsOwnFields) {
  CControlUI control;
  control.SetAttribute(L"name", L"a name that is long enough to leave the inline buffer of the string class behind");
  control.SetAttribute(L"bordersize", L"3");
  control.SetAttribute(L"borderround", L"4,5");
  control.SetAttribute(L"padding", L"1,2,3,4");
  control.SetAttribute(L"float", L"true");

  Zorvik::TPropertyValue name = control.GetPropertyValue(L"name");
  // Still readable after the call: it points into the control, not into a copy.
  EXPECT_STREQ(control.GetName().GetData(), name.text);
  EXPECT_EQ(3u, control.GetPropertyValue(L"bordersize").value);
  EXPECT_EQ(4, control.GetPropertyValue(L"borderround").size.cx);
  EXPECT_EQ(5, control.GetPropertyValue(L"borderround").size.cy);
  EXPECT_TRUE(SameRect(control.GetPropertyValue(L"padding").rect, 1, 2, 3, 4));
  EXPECT_EQ(1, control.GetPropertyValue(L"float").flag);
  EXPECT_EQ(0, control.GetPropertyValue(L"random").flag);
  // maxwidth was never set, so this reads its starting value.
  EXPECT_EQ(9999u, control.GetPropertyValue(L"maxwidth").value);

  const unsigned char zero[16] = {};
  // An unknown or null name yields a value whose first 16 bytes are all zero.
  EXPECT_EQ(0, memcmp(zero, control.GetPropertyValue(L"nosuch").bytes, 16));
  EXPECT_EQ(0, memcmp(zero, control.GetPropertyValue(nullptr).bytes, 16));
}

TEST(ControlAttributes, AttributeTextAppliesPairsUntilTheFormBreaks) {
  const struct {
    const wchar_t* text;
    const wchar_t* name;  // what the control ends up with
    const wchar_t* tip;
  } cases[] = {
      {L"name=\"a\" tooltip=\"b\"", L"a", L"b"},
      {L"name=\"a\"  tooltip=\"b\"", L"a", L""},    // the second name would be " tooltip"
      {L"name=\"a\",tooltip=\"b\"", L"a", L""},     // so would ",tooltip"
      {L"name=\"a\" ", L"a", L""},                   // a blank with nothing after it
      {L"name = \"a\" tooltip=\"b\"", L"", L""},     // the quote must follow '=' at once
      {L"name=\"a", L"", L""},                        // no closing quote
      {L"name", L"", L""},                             // no '='
      {L"", L"", L""},
      {L"name=\"x=y\" tooltip=\"\"", L"x=y", L""},
  };
  // (&test - cases) is the case's index, printed on failure in place of the text.
  for (const auto& test : cases) {
    CControlUI control;
    control.SetAttributesFromText(test.text);
    EXPECT_TRUE(control.GetName() == test.name) << "case " << (&test - cases);
    EXPECT_TRUE(control.GetToolTip() == test.tip) << "case " << (&test - cases);
  }
}
