// Vertical and horizontal layouts: shares of adjustable children, fixed and
// clamped sizes, inset, padding, child padding, and the separator drag.

#include <gtest/gtest.h>

#include "LayoutTestKit.h"
#include "core/CHorizontalLayoutUI.h"
#include "core/CVerticalLayoutUI.h"

using Zorvik::CControlUI;
using Zorvik::CHorizontalLayoutUI;
using Zorvik::CVerticalLayoutUI;

namespace {

// A column of boxes; heights of 0 are adjustable. Returns each box's
// top and bottom after a layout in a column of that height.
std::vector<std::pair<int, int>> LayOutColumn(int height, std::vector<int> heights, const wchar_t* childPadding) {
  CVerticalLayoutUI layout;
  // The child padding is passed as attribute text, such as L"10".
  layout.SetAttribute(L"childpadding", childPadding);
  std::vector<CControlUI*> boxes;
  // A width of 0 lets each box fill the column's 50-pixel width.
  for (int h : heights) boxes.push_back(AddBox(layout, 0, h));
  layout.SetPos(MakeRect(0, 0, 50, height));
  std::vector<std::pair<int, int>> spans;
  for (CControlUI* box : boxes) spans.push_back({box->GetPos().top, box->GetPos().bottom});
  return spans;
}

typedef std::vector<std::pair<int, int>> Spans;

TEST(VerticalLayout, AdjustableChildrenShareTheRest) {
  // 100 - 30 = 70 is split between the two adjustable boxes, 35 each.
  EXPECT_EQ(LayOutColumn(100, {0, 30, 0}, L"0"), (Spans{{0, 35}, {35, 65}, {65, 100}}));
  // The remainder of the division stays empty.
  EXPECT_EQ(LayOutColumn(101, {0, 0}, L"0"), (Spans{{0, 50}, {50, 100}}));
  // Gaps come out of the share too.
  EXPECT_EQ(LayOutColumn(100, {0, 30, 0}, L"10"), (Spans{{0, 25}, {35, 65}, {75, 100}}));
  // Fixed children that need more leave nothing to share.
  EXPECT_EQ(LayOutColumn(100, {80, 0, 40}, L"0"), (Spans{{0, 80}, {80, 80}, {80, 120}}));
}

TEST(VerticalLayout, MinimumAndMaximumHeightsClampShares) {
  CVerticalLayoutUI layout;
  // capped is adjustable but held to 20, while raised asks for 5 and is lifted to 25.
  CControlUI* capped = AddBox(layout, 0, 0);
  capped->SetMaxHeight(20);
  CControlUI* fixed = AddBox(layout, 0, 30);
  CControlUI* raised = AddBox(layout, 0, 5);
  raised->SetMinHeight(25);
  // The share is 100 - 30 - 25 = 45, clamped to 20 for capped. The 25 pixels it gives up are not
  // handed on, so 75 to 100 stays empty.
  layout.SetPos(MakeRect(0, 0, 50, 100));
  EXPECT_EQ(capped->GetPos(), MakeRect(0, 0, 50, 20));
  EXPECT_EQ(fixed->GetPos(), MakeRect(0, 20, 50, 50));
  EXPECT_EQ(raised->GetPos(), MakeRect(0, 50, 50, 75));
}

TEST(VerticalLayout, InsetPaddingAndChildPaddingShapeThePlaces) {
  CVerticalLayoutUI layout;
  layout.SetAttribute(L"inset", L"5,6,7,8");
  layout.SetAttribute(L"childpadding", L"10");
  CControlUI* padded = AddBox(layout, 0, 40);
  padded->SetPadding(MakeRect(1, 2, 3, 4));
  CControlUI* rest = AddBox(layout, 0, 0);
  CControlUI* narrow = AddBox(layout, 50, 20);
  CControlUI* wide = AddBox(layout, 0, 20);
  wide->SetMinWidth(300);
  CControlUI* slim = AddBox(layout, 0, 20);
  slim->SetMaxWidth(120);
  layout.SetPos(MakeRect(0, 0, 200, 300));
  // Inner rectangle (5, 6, 193, 292): 286 high; fixed 46 + 60 + 4 gaps.
  EXPECT_EQ(padded->GetPos(), MakeRect(6, 8, 190, 48));
  // rest gets 286 - 46 - 60 - 40 = 140. It starts below padded's bottom padding of 4 and one gap:
  // 48 + 4 + 10 = 62.
  EXPECT_EQ(rest->GetPos(), MakeRect(5, 62, 193, 202));
  EXPECT_EQ(narrow->GetPos(), MakeRect(5, 212, 55, 232));
  // A minimum width of 300 overrides the 188-pixel inner width, so wide runs past the inset to
  // 305; slim is held to its maximum of 120.
  EXPECT_EQ(wide->GetPos(), MakeRect(5, 242, 305, 262));
  EXPECT_EQ(slim->GetPos(), MakeRect(5, 272, 125, 292));
}

TEST(VerticalLayout, FloatAndHiddenChildrenTakeNoShare) {
  CVerticalLayoutUI layout;
  CControlUI* first = AddBox(layout, 0, 0);
  CControlUI* floating = AddFloatBox(layout, -10, -10, 30, 30);
  CControlUI* hidden = AddBox(layout, 0, 0);
  hidden->SetVisible(false);
  CControlUI* last = AddBox(layout, 0, 0);
  layout.SetPos(MakeRect(0, 0, 100, 100));
  // Only first and last share the 100 pixels; the float box is placed by itself from the right and
  // bottom edges.
  EXPECT_EQ(first->GetPos(), MakeRect(0, 0, 100, 50));
  EXPECT_EQ(last->GetPos(), MakeRect(0, 50, 100, 100));
  EXPECT_EQ(floating->GetPos(), MakeRect(60, 60, 90, 90));
}

TEST(HorizontalLayout, AdjustableChildrenShareTheWidthAndFillTheHeight) {
  CHorizontalLayoutUI layout;
  layout.SetAttribute(L"inset", L"10,10,10,10");
  layout.SetAttribute(L"childpadding", L"4");
  CControlUI* first = AddBox(layout, 0, 0);
  CControlUI* fixed = AddBox(layout, 60, 30);
  CControlUI* padded = AddBox(layout, 0, 0);
  padded->SetPadding(MakeRect(2, 3, 4, 5));
  CControlUI* capped = AddBox(layout, 0, 0);
  capped->SetMaxWidth(10);
  capped->SetMaxHeight(40);
  layout.SetPos(MakeRect(0, 0, 250, 100));
  // Inner width 230: fixed 60 + 6 of padding + 3 gaps of 4 leave 152 for
  // three shares of 50 (the capped one takes 10 of its 50).
  EXPECT_EQ(first->GetPos(), MakeRect(10, 10, 60, 90));
  // fixed keeps its own height of 30 at the top, while adjustable children fill the inner 80
  // pixels (10 to 90).
  EXPECT_EQ(fixed->GetPos(), MakeRect(64, 10, 124, 40));
  // padded's share of 50 sits inside its padding. Its left edge is 124 + 4 + 2 = 130 after the
  // gap, its top 10 + 3 and its bottom 90 - 5.
  EXPECT_EQ(padded->GetPos(), MakeRect(130, 13, 180, 85));
  // capped starts after padded's right padding and a gap, 180 + 4 + 4 = 188. It is held to 10 wide
  // and 40 high, and the rest of its share stays empty.
  EXPECT_EQ(capped->GetPos(), MakeRect(188, 10, 198, 50));
}

TEST(HorizontalLayout, MinimumWidthWinsOverAShare) {
  CHorizontalLayoutUI layout;
  CControlUI* raised = AddBox(layout, 0, 0);
  raised->SetMinWidth(70);
  CControlUI* other = AddBox(layout, 0, 0);
  layout.SetPos(MakeRect(0, 0, 100, 20));
  // Each share is 50. raised's minimum lifts it to 70, but other still takes a full 50 and runs to
  // 120, past the right edge.
  EXPECT_EQ(raised->GetPos(), MakeRect(0, 0, 70, 20));
  EXPECT_EQ(other->GetPos(), MakeRect(70, 0, 120, 20));
}

// A pane under an adjustable box in a column 300 high; the pane is 100 high
// and has a separator of `sep` pixels.
struct PaneFixture {
  // Laid out at 300 high, above gets 200 and the pane 200 to 300.
  CVerticalLayoutUI column;
  CControlUI* above = nullptr;
  CVerticalLayoutUI* pane = nullptr;

  // In these tests a negative separator size puts the strip on the pane's top edge and a positive
  // one on its bottom; `immediate` sets "sepimm".
  PaneFixture(const wchar_t* sep, bool immediate) {
    above = AddBox(column, 0, 0);
    pane = new CVerticalLayoutUI;
    pane->SetFixedHeight(100);
    pane->SetAttribute(L"sepheight", sep);
    pane->SetAttribute(L"sepimm", immediate ? L"true" : L"false");
    column.Add(pane);
    column.SetPos(MakeRect(0, 0, 200, 300));
  }

  void Drag(int fromY, int toY) {
    Zorvik::TEventRecord down = MakeEvent(Zorvik::kEventButtonDown, 50, fromY);
    // The press has to land in the strip; a press outside it starts no drag.
    pane->DoEvent(down);
    // The edge follows once the pointer is past it: move in small steps.
    int step = toY > fromY ? 5 : -5;
    for (int y = fromY + step; step > 0 ? y <= toY : y >= toY; y += step) {
      Zorvik::TEventRecord move = MakeEvent(Zorvik::kEventMouseMove, 50, y);
      pane->DoEvent(move);
    }
    Zorvik::TEventRecord up = MakeEvent(Zorvik::kEventButtonUp, 50, toY);
    pane->DoEvent(up);
    // The drag changes the pane's fixed size, and the column must lay out again before the box
    // above moves.
    column.SetPos(column.GetPos());  // the parent's relayout
  }
};

TEST(Separator, TopStripDraggedDownShrinksThePaneFromTheTop) {
  PaneFixture f(L"-4", true);
  ASSERT_EQ(f.pane->GetPos(), MakeRect(0, 200, 200, 300));
  // -4 makes a 4-pixel strip on the pane's top edge.
  EXPECT_EQ(f.pane->GetSepRect(), MakeRect(0, 200, 200, 204));
  // 202 is in the strip. Dragging 40 down shrinks the pane from 100 to 60, and the relayout gives
  // the freed 40 to above.
  f.Drag(202, 242);
  EXPECT_EQ(f.pane->GetFixedHeight(), 60);
  EXPECT_EQ(f.pane->GetPos(), MakeRect(0, 240, 200, 300));
  EXPECT_EQ(f.above->GetPos(), MakeRect(0, 0, 200, 240));
}

TEST(Separator, PressOutsideTheStripStartsNoDrag) {
  PaneFixture f(L"-4", true);
  // 210 is below the 200..204 strip, so nothing changes.
  f.Drag(210, 250);
  EXPECT_EQ(f.pane->GetFixedHeight(), 100);
  EXPECT_EQ(f.pane->GetPos(), MakeRect(0, 200, 200, 300));
}

TEST(Separator, BottomStripDraggedUpShrinksAndStopsAtTheMinimum) {
  PaneFixture f(L"4", false);
  f.pane->SetMinHeight(70);
  // Lays the column out again after the minimum changes.
  f.column.SetPos(f.column.GetPos());
  EXPECT_EQ(f.pane->GetSepRect(), MakeRect(0, 296, 200, 300));
  // Dragging the bottom strip from 298 up to 200 would leave 2 pixels, but the minimum stops it at
  // 70. The column keeps the pane at its bottom, 230 to 300.
  f.Drag(298, 200);
  EXPECT_EQ(f.pane->GetFixedHeight(), 70);
  EXPECT_EQ(f.pane->GetPos(), MakeRect(0, 230, 200, 300));
}

TEST(Separator, OutsideImmediateModeTheSizeAppliesOnRelease) {
  PaneFixture f(L"-4", false);
  Zorvik::TEventRecord down = MakeEvent(Zorvik::kEventButtonDown, 50, 201);
  f.pane->DoEvent(down);
  for (int y = 206; y <= 231; y += 5) {
    Zorvik::TEventRecord move = MakeEvent(Zorvik::kEventMouseMove, 50, y);
    f.pane->DoEvent(move);
  }
  // Outside immediate mode the moves leave the pane's place alone. GetSepRect(true) reports where
  // the strip has been dragged, 30 down.
  EXPECT_EQ(f.pane->GetPos(), MakeRect(0, 200, 200, 300));
  EXPECT_EQ(f.pane->GetSepRect(true), MakeRect(0, 230, 200, 234));
  Zorvik::TEventRecord up = MakeEvent(Zorvik::kEventButtonUp, 50, 231);
  f.pane->DoEvent(up);
  // The release alone sets the height of 70 and moves the pane to 230..300; the column is not laid
  // out again here.
  EXPECT_EQ(f.pane->GetPos(), MakeRect(0, 230, 200, 300));
  EXPECT_EQ(f.pane->GetFixedHeight(), 70);
}

TEST(Separator, HorizontalPaneGrowsByItsRightStrip) {
  CHorizontalLayoutUI row;
  CControlUI* right = AddBox(row, 0, 0);
  auto* pane = new CHorizontalLayoutUI;
  pane->SetFixedWidth(100);
  pane->SetAttribute(L"sepwidth", L"4");
  pane->SetAttribute(L"sepimm", L"true");
  // Inserting at 0 puts the pane first, so its right strip faces the adjustable box.
  row.AddAt(pane, 0);
  row.SetPos(MakeRect(0, 0, 300, 50));
  // A positive width puts the strip on the right edge, 96 to 100.
  EXPECT_EQ(pane->GetSepRect(), MakeRect(96, 0, 100, 50));
  // With a separator the pane asks to set the cursor.
  EXPECT_EQ(pane->GetControlFlags(), Zorvik::kFlagSetCursor);
  Zorvik::TEventRecord down = MakeEvent(Zorvik::kEventButtonDown, 98, 10);
  pane->DoEvent(down);
  for (int x = 103; x <= 153; x += 5) {
    Zorvik::TEventRecord move = MakeEvent(Zorvik::kEventMouseMove, x, 10);
    pane->DoEvent(move);
  }
  Zorvik::TEventRecord up = MakeEvent(Zorvik::kEventButtonUp, 153, 10);
  pane->DoEvent(up);
  row.SetPos(row.GetPos());
  // After the release and the row's relayout the pane is 150 wide, and the right box starts at its
  // new edge.
  EXPECT_EQ(pane->GetFixedWidth(), 150);
  EXPECT_EQ(right->GetPos(), MakeRect(150, 0, 300, 50));
}

TEST(Separator, WithoutASeparatorTheLayoutWantsNoCursor) {
  CVerticalLayoutUI layout;
  // A layout without a separator has no cursor flag. Once disabled, it drops the flag even with a
  // separator.
  EXPECT_EQ(layout.GetControlFlags(), 0u);
  layout.SetSepHeight(3);
  EXPECT_EQ(layout.GetControlFlags(), Zorvik::kFlagSetCursor);
  layout.SetEnabled(false);
  EXPECT_EQ(layout.GetControlFlags(), 0u);
}

TEST(StackLayouts, AnswerTheirNames) {
  CVerticalLayoutUI vertical;
  CHorizontalLayoutUI horizontal;
  EXPECT_STREQ(vertical.GetClass(), L"VerticalLayoutUI");
  EXPECT_STREQ(horizontal.GetClass(), L"HorizontalLayoutUI");
  // Each layout answers its own interface name with itself and the other layout's name with
  // nullptr; both answer the container interface.
  EXPECT_EQ(vertical.GetInterface(L"VerticalLayout"), static_cast<void*>(&vertical));
  EXPECT_EQ(vertical.GetInterface(L"HorizontalLayout"), nullptr);
  EXPECT_EQ(horizontal.GetInterface(L"HorizontalLayout"), static_cast<void*>(&horizontal));
  EXPECT_NE(horizontal.GetInterface(L"IContainer"), nullptr);
}

}  // namespace
