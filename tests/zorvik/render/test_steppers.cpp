// Value steppers of property animations and the rewriting of one value inside
// an image string.

#include <gtest/gtest.h>

#include <vector>

#include "core/TActionGroup.h"

using namespace Zorvik;

namespace {

// Passing false for both flags keeps the stored start and end, and k runs from 1 to steps.
std::vector<int> IntSteps(int start, int end, int steps) {
  tagTProperty property;
  property.startValue[0] = start;
  property.endValue[0] = end;
  std::vector<int> values;
  for (int k = 1; k <= steps; ++k) values.push_back(property.StepInt(0, steps, k, false, false));
  return values;
}

TEST(StepInt, EqualStepsAndAnExactLastStep) {
  // The result is the start plus the change times k over steps, truncated toward zero. For 10 to 0
  // in 3 steps, that gives 10 - 3 = 7, then 4, then exactly 0.
  EXPECT_EQ(IntSteps(0, 255, 5), (std::vector<int>{51, 102, 153, 204, 255}));
  EXPECT_EQ(IntSteps(0, 10, 3), (std::vector<int>{3, 6, 10}));
  EXPECT_EQ(IntSteps(10, 0, 3), (std::vector<int>{7, 4, 0}));
  EXPECT_EQ(IntSteps(-5, 5, 2), (std::vector<int>{0, 5}));
  EXPECT_EQ(IntSteps(7, 7, 3), (std::vector<int>{7, 7, 7}));
  // Far apart values do not overflow on the way.
  EXPECT_EQ(IntSteps(-2000000000, 2000000000, 2), (std::vector<int>{0, 2000000000}));
}

TEST(StepInt, NoStepsGiveTheEnd) {
  tagTProperty property;
  property.startValue[0] = 3;
  property.endValue[0] = 9;
  // A step count of zero or less, or a k past the step count, gives the end value directly.
  EXPECT_EQ(property.StepInt(0, 0, 1, false, false), 9);
  EXPECT_EQ(property.StepInt(0, -4, 1, false, false), 9);
  EXPECT_EQ(property.StepInt(0, 5, 7, false, false), 9);
}

TEST(StepInt, TheFirstStepMayTakeTheValueAsStartOrEnd) {
  tagTProperty start;
  start.endValue[0] = 100;
  // With the start taken from the value, start is 50 and the difference is 50. Step 1 of 5 gives
  // 50 + 50/5 = 60.
  EXPECT_EQ(start.StepInt(50, 5, 1, true, false), 60);
  EXPECT_EQ(start.startValue[0], 50);
  EXPECT_EQ(start.difference[0], 50);
  // Later steps ignore the value they are given.
  EXPECT_EQ(start.StepInt(0, 5, 2, true, false), 70);

  tagTProperty end;
  end.startValue[0] = 100;
  // With the end taken from the value 0, step 1 of 4 from 100 gives 100 - 100/4 = 75.
  EXPECT_EQ(end.StepInt(0, 4, 1, false, true), 75);
  EXPECT_EQ(end.endValue[0], 0);
}

TEST(StepRect, EveryComponentMovesTowardsItsOwnEnd) {
  tagTProperty property;
  RECT from = {0, 100, 10, 50};
  RECT to = {100, 0, 10, 150};
  // The first call takes each start component from the rectangle. The ends are set only
  // afterwards.
  property.StepRect(from, 4, 1, true, false);
  property.endValue[0] = to.left;
  property.endValue[1] = to.top;
  property.endValue[2] = to.right;
  property.endValue[3] = to.bottom;
  // At step 2 of 4, each component sits halfway: left 0 to 100 gives 50, top 100 to 0 gives 50,
  // right stays 10, and bottom 50 to 150 gives 100.
  RECT second = property.StepRect(from, 4, 2, false, false);
  EXPECT_EQ(second.left, 50);
  EXPECT_EQ(second.top, 50);  // falls while left rises
  EXPECT_EQ(second.right, 10);
  EXPECT_EQ(second.bottom, 100);
  RECT last = property.StepRect(from, 4, 4, false, false);
  EXPECT_EQ(last.left, 100);
  EXPECT_EQ(last.top, 0);
  EXPECT_EQ(last.bottom, 150);
}

TEST(StepPoint, XAndYMoveIndependently) {
  tagTProperty property;
  property.startValue[0] = 0;
  property.startValue[1] = 40;
  property.endValue[0] = 40;
  property.endValue[1] = 0;
  // The point passed in is ignored because both flags are false. x runs 0 to 40 and y runs 40 to
  // 0, both reaching 20 at step 2 of 4.
  POINT middle = property.StepPoint(POINT{0, 0}, 4, 2, false, false);
  EXPECT_EQ(middle.x, 20);
  EXPECT_EQ(middle.y, 20);
}

TEST(StepColor, EachByteMovesWithoutWrapping) {
  tagTProperty property;
  property.startValue[0] = static_cast<int>(0x10FF0080u);
  property.endValue[0] = static_cast<int>(0xFF00FF80u);
  // Each byte steps on its own. 0x10 to 0xFF gives 16 + 239/2 = 0x87, 0xFF to 0x00 gives 0x80,
  // 0x00 to 0xFF gives 0x7F, and 0x80 stays 0x80.
  EXPECT_EQ(property.StepColor(0, 2, 1, false, false), 0x87807F80u);
  EXPECT_EQ(property.StepColor(0, 2, 2, false, false), 0xFF00FF80u);
  // A smaller whole value does not make the bytes that grow fall.
  tagTProperty down;
  down.startValue[0] = static_cast<int>(0xFF000000u);
  down.endValue[0] = static_cast<int>(0x00FFFFFFu);
  // Step 1 of 5 moves each byte by a fifth of 255, which is 51: 0xFF falls to 0xCC and 0x00 rises
  // to 0x33.
  EXPECT_EQ(down.StepColor(0, 5, 1, false, false), 0xCC333333u);
  EXPECT_EQ(down.StepColor(0, 5, 5, false, false), 0x00FFFFFFu);
}

struct RewriteCase {
  const wchar_t* image;
  const wchar_t* expected;
};

TEST(ImageRewriters, FadeStepsRewriteAroundTheFirstString) {
  tagTProperty property;
  property.endValue[0] = 255;
  const wchar_t* image = L"file='a.png' fade='0' hole='true'";
  std::vector<std::wstring> steps;
  // The first call reads fade 0 from the string as the start and keeps the text around the value.
  // Step k writes 255*k/5.
  for (int k = 1; k <= 5; ++k) steps.push_back(property.StepImageFade(image, 5, k, true, false).GetData());
  EXPECT_EQ(steps[0], L"file='a.png' fade='51' hole='true'");
  EXPECT_EQ(steps[2], L"file='a.png' fade='153' hole='true'");
  EXPECT_EQ(steps[4], L"file='a.png' fade='255' hole='true'");
  // Prefix and suffix stay those of the first string.
  EXPECT_STREQ(property.StepImageFade(L"fade='7' x='1'", 5, 4, false, false).GetData(),
               L"file='a.png' fade='204' hole='true'");
}

TEST(ImageRewriters, RectValuesAreWrittenAsFourNumbers) {
  tagTProperty dest;
  dest.endValue[2] = 100;
  dest.endValue[3] = 40;
  // The start 0,0,0,0 is read from the string. Halfway to 0,0,100,40 is 0,0,50,20.
  EXPECT_STREQ(dest.StepImageDest(L"file='a.png' dest='0,0,0,0'", 2, 1, true, false).GetData(),
               L"file='a.png' dest='0,0,50,20'");
  tagTProperty source;
  source.startValue[0] = 10;
  // The string's rectangle is taken as the end. From 10,0,0,0, halfway to 0,0,8,8 is 5,0,4,4.
  EXPECT_STREQ(source.StepImageSource(L"source='0,0,8,8'", 2, 1, false, true).GetData(), L"source='5,0,4,4'");
  tagTProperty corner;
  // With a single step, the result is the end, here the untouched end values, all 0.
  EXPECT_STREQ(corner.StepImageCorner(L"corner='4,4,4,4' file='b.png'", 1, 1, false, false).GetData(),
               L"corner='0,0,0,0' file='b.png'");
}

TEST(ImageRewriters, MaskIsWrittenBackInHexadecimal) {
  tagTProperty property;
  property.startValue[0] = static_cast<int>(0xFF000000u);
  property.endValue[0] = static_cast<int>(0xFF0000FFu);
  CWideString first = property.StepImageMask(L"file='a.png' mask='#FF000000'", 3, 1, false, false);
  // The blue byte moves 0 to 255 in three steps, so step 1 is 0x55. The mask is written back as
  // eight uppercase hex digits after '#'.
  EXPECT_STREQ(first.GetData(), L"file='a.png' mask='#FF000055'");
  EXPECT_STREQ(property.StepImageMask(first.GetData(), 3, 3, false, false).GetData(),
               L"file='a.png' mask='#FF0000FF'");
}

TEST(ImageRewriters, StringsWithoutTheValueStayAsTheyAre) {
  // The cases cover a string with no value, an unterminated value, an empty string and a value
  // without quotes.
  const RewriteCase cases[] = {
      {L"file='a.png'", L"file='a.png'"},
      {L"file='a.png' fade='12", L"file='a.png' fade='12"},
      {L"", L""},
      {L"fade=12", L"fade=12"},
  };
  for (const RewriteCase& c : cases) {
    tagTProperty property;
    property.endValue[0] = 9;
    EXPECT_STREQ(property.StepImageFade(c.image, 2, 1, false, false).GetData(), c.expected) << c.image;
    EXPECT_STREQ(property.StepImageDest(c.image, 2, 1, false, false).GetData(), c.expected) << c.image;
    EXPECT_STREQ(property.StepImageMask(c.image, 2, 1, false, false).GetData(), c.expected) << c.image;
  }
  tagTProperty property;
  // A null string gives an empty result.
  EXPECT_STREQ(property.StepImageFade(nullptr, 2, 1, false, false).GetData(), L"");
}

TEST(ImageRewriters, ShortRectValuesReadMissingNumbersAsZero) {
  tagTProperty property;
  property.endValue[0] = property.endValue[1] = property.endValue[2] = property.endValue[3] = 8;
  // The missing numbers read as zero, so the start is 4,0,0,0. Halfway to 8,8,8,8 is 6,4,4,4.
  EXPECT_STREQ(property.StepImageDest(L"dest='4,'", 2, 1, true, false).GetData(), L"dest='6,4,4,4'");
}

}  // namespace
