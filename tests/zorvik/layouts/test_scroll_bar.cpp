// The scroll bar on its own: where its parts go, how a drag and held
// buttons move it, and its attributes.

#include <gtest/gtest.h>

#include "LayoutTestKit.h"
#include "core/CScrollBarUI.h"

using Zorvik::CScrollBarUI;

namespace {

// Id of the timer whose ticks apply a pending thumb drag and repeat a held button; the tests send
// timer events with this id.
const int kRepeatTimer = 10;

// One layout case: the bar is 16 thick and `length` long along its axis, with the expected
// rectangles of both buttons and of the thumb.
struct PartsCase {
  const char* name;
  bool horizontal;
  int length;
  bool button1, button2;
  int range, position;
  RECT button1Rect, button2Rect, thumbRect;
};

class ScrollBarParts : public testing::TestWithParam<PartsCase> {};

TEST_P(ScrollBarParts, AreLaidOutAlongTheBar) {
  const PartsCase& c = GetParam();
  CScrollBarUI bar;
  bar.SetHorizontal(c.horizontal);
  bar.SetShowButton1(c.button1);
  bar.SetShowButton2(c.button2);
  bar.SetScrollRange(c.range);
  bar.SetScrollPos(c.position);
  // Only the length follows the orientation; the thickness is 16 in every case.
  bar.SetPos(c.horizontal ? MakeRect(0, 0, c.length, 16) : MakeRect(0, 0, 16, c.length));
  EXPECT_EQ(bar.GetButton1Rect(), c.button1Rect);
  EXPECT_EQ(bar.GetButton2Rect(), c.button2Rect);
  // Worked case: a range of 100 gives a thumb of 100 * 68 / 200 = 34; at position 50 it sits (68 -
  // 34) * 50 / 100 = 17 into the track, so 33 to 67. Without buttons the track is the whole 100
  // and the thumb 50. At length 20 the two buttons take 10 each and the thumb is empty.
  EXPECT_EQ(bar.GetThumbRect(), c.thumbRect);
}

// 100 pixels with both buttons leave a track of 68; the thumb is
// max(100 * 68 / (100 + range), 16) long.
INSTANTIATE_TEST_SUITE_P(
    ScrollBar, ScrollBarParts,
    testing::Values(
        PartsCase{"AtStart", false, 100, true, true, 100, 0, {0, 0, 16, 16}, {0, 84, 16, 100}, {0, 16, 16, 50}},
        PartsCase{"AtEnd", false, 100, true, true, 100, 100, {0, 0, 16, 16}, {0, 84, 16, 100}, {0, 50, 16, 84}},
        PartsCase{"Middle", false, 100, true, true, 100, 50, {0, 0, 16, 16}, {0, 84, 16, 100}, {0, 33, 16, 67}},
        PartsCase{"NoRangeFillsTrack", false, 100, true, true, 0, 0, {0, 0, 16, 16}, {0, 84, 16, 100}, {0, 16, 16, 84}},
        PartsCase{"LongRangeKeepsMinimum", false, 100, true, true, 100000, 100000, {0, 0, 16, 16}, {0, 84, 16, 100},
                  {0, 68, 16, 84}},
        // Products of such ranges pass 32 bits.
        PartsCase{"HugeRangeAtEnd", false, 100, true, true, 100000000, 100000000, {0, 0, 16, 16}, {0, 84, 16, 100},
                  {0, 68, 16, 84}},
        PartsCase{"NoRoomHalvesButtons", false, 20, true, true, 100, 0, {0, 0, 16, 10}, {0, 10, 16, 20}, {0, 0, 0, 0}},
        PartsCase{"NoButtons", false, 100, false, false, 100, 0, {0, 0, 0, 0}, {0, 100, 0, 100}, {0, 0, 16, 50}},
        PartsCase{"Horizontal", true, 100, true, true, 100, 0, {0, 0, 16, 16}, {84, 0, 100, 16}, {16, 0, 50, 16}},
        PartsCase{"HorizontalAtEnd", true, 100, true, true, 100, 100, {0, 0, 16, 16}, {84, 0, 100, 16},
                  {50, 0, 84, 16}}),
    [](const testing::TestParamInfo<PartsCase>& info) { return info.param.name; });

// The default range is 100, which is why 500 clamps to it. Positions clamp to 0..range, shrinking
// the range pulls the position down with it, and a negative range is stored as 0.
TEST(ScrollBar, RangeAndPositionClampAndStayInStep) {
  CScrollBarUI bar;
  bar.SetPos(MakeRect(0, 0, 16, 100));
  bar.SetScrollPos(500);
  EXPECT_EQ(bar.GetScrollPos(), 100);
  bar.SetScrollPos(-5);
  EXPECT_EQ(bar.GetScrollPos(), 0);
  bar.SetScrollPos(80);
  bar.SetScrollRange(30);
  EXPECT_EQ(bar.GetScrollPos(), 30);
  bar.SetScrollRange(-4);
  EXPECT_EQ(bar.GetScrollRange(), 0);
  EXPECT_EQ(bar.GetScrollPos(), 0);
}

TEST(ScrollBar, HorizontalSwapsItsThickness) {
  CScrollBarUI bar;
  // A vertical bar fixes only its width to 16 and leaves its height to the parent; "hor" swaps the
  // two, and "false" restores them.
  EXPECT_EQ(bar.GetFixedWidth(), 16);
  EXPECT_EQ(bar.GetFixedHeight(), 0);
  bar.SetAttribute(L"hor", L"true");
  EXPECT_TRUE(bar.IsHorizontal());
  EXPECT_EQ(bar.GetFixedWidth(), 0);
  EXPECT_EQ(bar.GetFixedHeight(), 16);
  bar.SetAttribute(L"hor", L"false");
  EXPECT_EQ(bar.GetFixedWidth(), 16);
  EXPECT_EQ(bar.GetFixedHeight(), 0);
}

TEST(ScrollBar, AttributesSetRangeValueLineSizeButtonsAndImages) {
  CScrollBarUI bar;
  // Only the named attributes change: button 2 stays shown, and only the named state of each
  // part's images is set, so the thumb's normal image stays empty.
  bar.SetAttributesFromText(L"range=\"300\" value=\"120\" linesize=\"25\" showbutton1=\"false\" "
                            L"thumbhotimage=\"thumb_hot.png\" bkdisabledimage=\"bk_off.png\" "
                            L"railnormalimage=\"rail.png\" button2pushedimage=\"down.png\"");
  EXPECT_EQ(bar.GetScrollRange(), 300);
  EXPECT_EQ(bar.GetScrollPos(), 120);
  EXPECT_EQ(bar.GetLineSize(), 25);
  EXPECT_FALSE(bar.GetShowButton1());
  EXPECT_TRUE(bar.GetShowButton2());
  EXPECT_TRUE(bar.GetThumbImages().hot == L"thumb_hot.png");
  EXPECT_TRUE(bar.GetBkImages().disabled == L"bk_off.png");
  EXPECT_TRUE(bar.GetRailImages().normal == L"rail.png");
  EXPECT_TRUE(bar.GetButton2Images().pushed == L"down.png");
  EXPECT_TRUE(bar.GetThumbImages().normal.IsEmpty());
}

// Presses the thumb at `from`, moves to `to` and lets one timer tick apply
// the drag, on a vertical bar at (0, 0, 16, length).
int DragThumb(CScrollBarUI& bar, int from, int to) {
  // x = 8 is the middle of the 16-wide bar. `from` has to lie on the thumb, since a press
  // elsewhere in the track pages instead of dragging.
  Zorvik::TEventRecord down = MakeEvent(Zorvik::kEventButtonDown, 8, from);
  bar.DoEvent(down);
  Zorvik::TEventRecord move = MakeEvent(Zorvik::kEventMouseMove, 8, to);
  bar.DoEvent(move);
  // The move alone leaves the position as it was; this tick applies it.
  Zorvik::TEventRecord tick = MakeEvent(Zorvik::kEventTimer, 0, 0, kRepeatTimer);
  bar.DoEvent(tick);
  // Releasing ends the drag, so each call starts from its own press.
  Zorvik::TEventRecord up = MakeEvent(Zorvik::kEventButtonUp, 8, to);
  bar.DoEvent(up);
  return bar.GetScrollPos();
}

TEST(ScrollBar, DraggingTheThumbMovesInProportionToTheFreeTrack) {
  CScrollBarUI bar;
  bar.SetPos(MakeRect(0, 0, 16, 100));
  // Track 68, thumb 34: 17 pixels are half the way.
  EXPECT_EQ(DragThumb(bar, 20, 37), 50);
  // The thumb follows the new position to 33..67, the same place as in the Middle case.
  EXPECT_EQ(bar.GetThumbRect(), MakeRect(0, 33, 16, 67));
  // From inside the thumb, a move far past the end clamps to the range of 100. The next drag then
  // presses the thumb at 50..84 and clamps to 0.
  EXPECT_EQ(DragThumb(bar, 40, 400), 100);
  EXPECT_EQ(DragThumb(bar, 60, -400), 0);
}

TEST(ScrollBar, ThumbFollowsTheMouseWhenTheButtonsAreHidden) {
  CScrollBarUI bar;
  bar.SetShowButton1(false);
  bar.SetShowButton2(false);
  bar.SetPos(MakeRect(0, 0, 16, 100));
  // Track 100, thumb 50: 25 pixels are half the way (measuring the track
  // as if the buttons were there would run to the end).
  EXPECT_EQ(DragThumb(bar, 10, 35), 50);
  // The thumb is 100 * 100 / 200 = 50 long and sits 25 into the track.
  EXPECT_EQ(bar.GetThumbRect(), MakeRect(0, 25, 16, 75));
}

TEST(ScrollBar, TrackNoLongerThanItsThumbSurvivesADrag) {
  CScrollBarUI bar;
  bar.SetScrollRange(0);  // the thumb fills the whole track
  bar.SetPos(MakeRect(0, 0, 16, 100));
  // Range 0 makes the thumb 16..84 with no free travel. The press at 50 is on the thumb, yet the
  // move changes nothing and the thumb keeps its place.
  EXPECT_EQ(DragThumb(bar, 50, 90), 0);
  EXPECT_EQ(bar.GetThumbRect(), MakeRect(0, 16, 16, 84));
}

TEST(ScrollBar, HeldButtonScrollsAtOnceThenRepeatsAfterAPause) {
  CScrollBarUI bar;
  // Button 2 spans 184 to 200 of this 200-long bar, so y = 195 presses it.
  bar.SetPos(MakeRect(0, 0, 16, 200));
  bar.SetScrollRange(1000);
  bar.SetLineSize(10);
  Zorvik::TEventRecord down = MakeEvent(Zorvik::kEventButtonDown, 8, 195);
  bar.DoEvent(down);
  // The press itself scrolls one line of 10.
  EXPECT_EQ(bar.GetScrollPos(), 10);
  Zorvik::TEventRecord tick = MakeEvent(Zorvik::kEventTimer, 0, 0, kRepeatTimer);
  // The first five ticks are the pause before repeating; each tick after them adds another line.
  for (int i = 0; i < 5; ++i) bar.DoEvent(tick);
  EXPECT_EQ(bar.GetScrollPos(), 10);
  bar.DoEvent(tick);
  EXPECT_EQ(bar.GetScrollPos(), 20);
  bar.DoEvent(tick);
  EXPECT_EQ(bar.GetScrollPos(), 30);
  Zorvik::TEventRecord up = MakeEvent(Zorvik::kEventButtonUp, 8, 195);
  bar.DoEvent(up);
  // Back on the first button: one line back.
  Zorvik::TEventRecord upButton = MakeEvent(Zorvik::kEventButtonDown, 8, 5);
  // y = 5 lies in button 1 (0..16), whose press takes one line off, 30 to 20.
  bar.DoEvent(upButton);
  EXPECT_EQ(bar.GetScrollPos(), 20);
}

TEST(ScrollBar, ClickInTheTrackPagesTowardsThePoint) {
  CScrollBarUI bar;
  bar.SetPos(MakeRect(0, 0, 16, 100));
  // With range 500 the thumb is max(100 * 68 / 600, 16) = 16 long, at 16..32, so y = 80 is below
  // it.
  bar.SetScrollRange(500);
  Zorvik::TEventRecord after = MakeEvent(Zorvik::kEventButtonDown, 8, 80);
  bar.DoEvent(after);
  EXPECT_EQ(bar.GetScrollPos(), 100);  // one bar height
  Zorvik::TEventRecord before = MakeEvent(Zorvik::kEventButtonDown, 8, 17);
  // After paging to 100 the thumb sits (68 - 16) * 100 / 500 = 10 into the track, at 26..42. y =
  // 17 is above it, so the bar pages back by 100 to 0.
  bar.DoEvent(before);
  EXPECT_EQ(bar.GetScrollPos(), 0);
}

TEST(ScrollBar, DisabledBarIgnoresPresses) {
  CScrollBarUI bar;
  bar.SetPos(MakeRect(0, 0, 16, 100));
  bar.SetEnabled(false);
  Zorvik::TEventRecord down = MakeEvent(Zorvik::kEventButtonDown, 8, 95);
  // y = 95 is on button 2, which would scroll an enabled bar by a line.
  bar.DoEvent(down);
  EXPECT_EQ(bar.GetScrollPos(), 0);
}

}  // namespace
