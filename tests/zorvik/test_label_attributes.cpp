// Labels and texts without a window: their attributes, class and the text
// they keep while the text effect is on.

#include <gtest/gtest.h>

#include <string>

#include "controls/CLabelUI.h"
#include "controls/CTextUI.h"

using Zorvik::CControlUI;
using Zorvik::CLabelUI;
using Zorvik::CTextUI;

// Each case starts a fresh label from a known style, applies one attribute and compares the whole
// flag word. That checks both the bits an attribute sets and the ones it clears. Across the table,
// align clears the other horizontal bits and DT_SINGLELINE, "leftcenter" ends as centre, and
// "Center" with a capital changes nothing. Valign sets DT_SINGLELINE and clears the other vertical
// bits. Endellipsis is set only by "true", so "yes" clears it.
TEST(LabelAttributes, AlignmentWordsSetTheDrawTextFlags) {
  // start is the style set before the attribute; style is the exact style expected after it.
  struct Case {
    UINT start;
    const wchar_t* name;
    const wchar_t* value;
    UINT style;
  } cases[] = {
      {DT_VCENTER, L"align", L"center", DT_VCENTER | DT_CENTER},
      {DT_SINGLELINE | DT_VCENTER | DT_CENTER, L"align", L"right", DT_VCENTER | DT_RIGHT},
      {DT_SINGLELINE | DT_VCENTER | DT_RIGHT, L"align", L"left", DT_VCENTER},
      {DT_VCENTER, L"align", L"leftcenter", DT_VCENTER | DT_CENTER},
      {DT_VCENTER, L"align", L"Center", DT_VCENTER},
      {DT_VCENTER | DT_RIGHT, L"valign", L"top", DT_RIGHT | DT_SINGLELINE},
      {DT_BOTTOM, L"valign", L"vcenter", DT_VCENTER | DT_SINGLELINE},
      {DT_VCENTER, L"valign", L"bottom", DT_BOTTOM | DT_SINGLELINE},
      {DT_VCENTER, L"endellipsis", L"true", DT_VCENTER | DT_END_ELLIPSIS},
      {DT_VCENTER | DT_END_ELLIPSIS, L"endellipsis", L"yes", DT_VCENTER},
  };
  for (const Case& c : cases) {
    CLabelUI label;
    // Setting the start style first makes each expected result independent of the label's own
    // default style.
    label.SetTextStyle(c.start);
    label.SetAttribute(c.name, c.value);
    // The streamed name and value tag a failure with the case that broke.
    EXPECT_EQ(label.GetTextStyle(), c.style) << c.name << "=" << c.value;
  }
}

TEST(LabelAttributes, ColoursFontPaddingAndTheStoredEffectSettings) {
  CLabelUI label;
  // One call applies every name="value" pair in the string. As textcolor and disabledtextcolor
  // show, a colour is read with or without a leading '#'.
  label.SetAttributesFromText(
      L"textcolor=\"#FF102030\" disabledtextcolor=\"FF405060\" font=\"2\" textpadding=\"1,2,3,4\" showhtml=\"true\" "
      L"transshadow=\"10\" transtext=\"20\" transshadow1=\"30\" transtext1=\"40\" transstroke=\"50\" "
      L"gradientlength=\"6\" gradientangle=\"7\" enabledstroke=\"true\" enabledshadow=\"true\" shadowoffset=\"1,1\" "
      L"textcolor1=\"#FF000001\" textshadowcolora=\"#FF000002\" textshadowcolorb=\"#FF000003\" "
      L"strokecolor=\"#FF000004\" autocalcwidth=\"true\" width=\"33\"");
  EXPECT_EQ(label.GetTextColor(), 0xFF102030u);
  EXPECT_EQ(label.GetDisabledTextColor(), 0xFF405060u);
  EXPECT_EQ(label.GetFont(), 2);
  RECT padding = label.GetTextPadding();
  // Packing the four sides into one number checks their order: left 1, top 2, right 3 and bottom 4
  // give 1*1000 + 2*100 + 3*10 + 4 = 1234.
  EXPECT_EQ(padding.left * 1000 + padding.top * 100 + padding.right * 10 + padding.bottom, 1234);
  EXPECT_TRUE(label.IsShowHtml());
  // The five transparency values 10, 20, 30, 40 and 50 are checked through their total, 150.
  EXPECT_EQ(label.GetTransShadow() + label.GetTransText() + label.GetTransShadow1() + label.GetTransText1() +
                label.GetTransStroke(),
            150);
  EXPECT_EQ(label.GetGradientLength(), 6);
  EXPECT_EQ(label.GetGradientAngle(), 7);
  EXPECT_TRUE(label.IsEnabledStroke());
  EXPECT_TRUE(label.IsEnabledShadow());
  EXPECT_EQ(label.GetTextColor1(), 0xFF000001u);
  EXPECT_EQ(label.GetTextShadowColorA(), 0xFF000002u);
  EXPECT_EQ(label.GetTextShadowColorB(), 0xFF000003u);
  EXPECT_EQ(label.GetStrokeColor(), 0xFF000004u);
  EXPECT_TRUE(label.IsAutoCalcWidth());
  // Names of the base still reach it.
  EXPECT_EQ(label.GetFixedWidth(), 33);
}

TEST(LabelAttributes, ClassAndInterfaces) {
  CTextUI text;
  EXPECT_STREQ(text.GetClass(), L"TextUI");
  EXPECT_EQ(text.GetInterface(L"Text"), &text);
  // GetInterface answers with the pointer to the asked-for base, so each expected value is cast to
  // that base before comparing.
  EXPECT_EQ(text.GetInterface(L"Label"), static_cast<CLabelUI*>(&text));
  EXPECT_EQ(text.GetInterface(L"Control"), static_cast<CControlUI*>(&text));
  // An interface the class does not have gives null, and a plain label does not answer to "Text".
  EXPECT_EQ(text.GetInterface(L"Button"), nullptr);
  CLabelUI label;
  EXPECT_STREQ(label.GetClass(), L"LabelUI");
  EXPECT_EQ(label.GetInterface(L"Text"), nullptr);
  // A new text control starts with word breaking as its only style flag, and its left and right
  // text padding sum to 4.
  EXPECT_EQ(text.GetTextStyle(), static_cast<UINT>(DT_WORDBREAK));
  EXPECT_EQ(text.GetTextPadding().left + text.GetTextPadding().right, 4);
}

// Turning the effect on hides the text set before it. GetText then returns a separate string that
// starts empty and takes any text set meanwhile. Turning the effect off brings back "plain".
TEST(LabelAttributes, WhileTheEffectIsOnTheTextIsKeptApart) {
  CLabelUI label;
  label.SetText(L"plain");
  label.SetAttribute(L"enabledeffect", L"true");
  EXPECT_EQ(std::wstring(label.GetText().GetData()), L"");
  label.SetText(L"effect");
  EXPECT_EQ(std::wstring(label.GetText().GetData()), L"effect");
  label.SetAttribute(L"enabledeffect", L"false");
  EXPECT_EQ(std::wstring(label.GetText().GetData()), L"plain");
}
