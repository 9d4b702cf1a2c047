// Tile layout: columns, item width, cells and rows. Tab layout: the current
// page, selection and removal.

#include <gtest/gtest.h>

#include "LayoutTestKit.h"
#include "core/CScrollBarUI.h"
#include "core/CTabLayoutUI.h"
#include "core/CTileLayoutUI.h"

using Zorvik::CControlUI;
using Zorvik::CTabLayoutUI;
using Zorvik::CTileLayoutUI;

namespace {

// The tab is 300 wide and each cell is 100, so only 3 of the 5 requested columns fit. Row 0 holds
// boxes 0 to 2, box 3 opens row 1, and rows are 40 high from the boxes rather than the itemsize
// height of 80.
TEST(TileLayout, ItemWidthDecidesTheColumns) {
  CTileLayoutUI tile;
  tile.SetAttribute(L"columns", L"5");
  tile.SetAttribute(L"itemsize", L"100,80");
  std::vector<CControlUI*> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back(AddBox(tile, 60, 40));
  tile.SetPos(MakeRect(0, 0, 300, 200));
  EXPECT_EQ(tile.GetColumns(), 3);
  // Each box is centred in its 100-wide cell; the fourth starts a row.
  EXPECT_EQ(boxes[0]->GetPos(), MakeRect(20, 0, 80, 40));
  EXPECT_EQ(boxes[2]->GetPos(), MakeRect(220, 0, 280, 40));
  EXPECT_EQ(boxes[3]->GetPos(), MakeRect(20, 40, 80, 80));
  // At 250 wide the cells become 125 wide: box 2 starts row 1 at (125 - 60) / 2 = 32.
  tile.SetPos(MakeRect(0, 0, 250, 200));
  EXPECT_EQ(tile.GetColumns(), 2);
  EXPECT_EQ(boxes[2]->GetPos(), MakeRect(32, 40, 92, 80));
  // Narrower than one item still keeps a single column.
  tile.SetPos(MakeRect(0, 0, 50, 200));
  EXPECT_EQ(tile.GetColumns(), 1);
}

TEST(TileLayout, ChildPaddingIsSplitBetweenNeighbouringCells) {
  CTileLayoutUI tile;
  tile.SetAttribute(L"columns", L"3");
  tile.SetAttribute(L"childpadding", L"10");
  tile.SetAttribute(L"inset", L"10,10,10,10");
  std::vector<CControlUI*> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back(AddBox(tile, 0, 30));
  // Inside the inset the width is 300, giving 100-wide columns. Row 1 starts at 10 + 30 + 10 = 50:
  // the top inset, the row height, then the child padding.
  tile.SetPos(MakeRect(0, 0, 320, 200));
  // Columns of 100: the first cell gives 5 on its right, the middle one 5
  // on each side, the last one 5 on its left.
  EXPECT_EQ(boxes[0]->GetPos(), MakeRect(10, 10, 105, 40));
  EXPECT_EQ(boxes[1]->GetPos(), MakeRect(115, 10, 205, 40));
  EXPECT_EQ(boxes[2]->GetPos(), MakeRect(215, 10, 310, 40));
  EXPECT_EQ(boxes[3]->GetPos(), MakeRect(10, 50, 105, 80));
}

TEST(TileLayout, RowsAreAsHighAsTheirTallestMember) {
  CTileLayoutUI tile;
  tile.SetColumns(2);
  CControlUI* low = AddBox(tile, 40, 20);
  CControlUI* tall = AddBox(tile, 40, 50);
  tall->SetPadding(MakeRect(0, 4, 0, 6));
  CControlUI* next = AddBox(tile, 40, 10);
  CControlUI* floating = AddFloatBox(tile, 0, -10, 10, 10);
  // Two 100-wide columns: a 40-wide box is centred at 30..70 in column 0 and 130..170 in column 1.
  tile.SetPos(MakeRect(0, 0, 200, 200));
  // Row height 60 (50 and the tall one's padding): the low one is centred.
  EXPECT_EQ(low->GetPos(), MakeRect(30, 20, 70, 40));
  EXPECT_EQ(tall->GetPos(), MakeRect(130, 7, 170, 57));
  // The third box opens row 1, which starts below row 0's height of 60.
  EXPECT_EQ(next->GetPos(), MakeRect(30, 60, 70, 70));
  EXPECT_EQ(floating->GetPos(), MakeRect(0, 180, 10, 190));
}

TEST(TileLayout, TallContentShowsTheVerticalBar) {
  CTileLayoutUI tile;
  tile.SetAttribute(L"vscrollbar", L"true");
  tile.SetColumns(2);
  for (int i = 0; i < 6; ++i) AddBox(tile, 0, 50);
  // The 216 width less the 16 the shown bar takes leaves 200: two columns of 100. Six 50-high
  // boxes make 3 rows, 150 high, in a view of 100, so the range is 50.
  tile.SetPos(MakeRect(0, 0, 216, 100));
  EXPECT_TRUE(tile.GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(tile.GetScrollRange().cy, 50);
  // Item 5 is in row 2, column 1.
  EXPECT_EQ(tile.GetItemAt(5)->GetPos(), MakeRect(100, 100, 200, 150));
  tile.SetScrollPos(SIZE{0, 50});
  // Scrolling by 50 moves every item up by 50.
  EXPECT_EQ(tile.GetItemAt(5)->GetPos(), MakeRect(100, 50, 200, 100));
}

TEST(TileLayout, ColumnsBelowOneAreIgnored) {
  CTileLayoutUI tile;
  tile.SetColumns(0);
  tile.SetAttribute(L"columns", L"-3");
  // Both values are refused, so the count stays at the default of 1.
  EXPECT_EQ(tile.GetColumns(), 1);
  EXPECT_STREQ(tile.GetClass(), L"TileLayoutUI");
  EXPECT_EQ(tile.GetInterface(L"TileLayout"), static_cast<void*>(&tile));
}

// Three pages of a tab layout with an inset of 5.
struct TabFixture {
  CTabLayoutUI tab;
  CControlUI* pages[3];

  TabFixture() {
    tab.SetAttribute(L"inset", L"5,5,5,5");
    for (CControlUI*& page : pages) page = AddBox(tab, 0, 0);
    tab.SetPos(MakeRect(0, 0, 100, 100));
  }
  // Returns -1 when no page shows, 99 when more than one shows, otherwise the index of the single
  // shown page.
  int ShownPage() const {
    int shown = -1;
    for (int i = 0; i < 3; ++i) {
      if (pages[i]->IsVisible()) shown = shown == -1 ? i : 99;
    }
    return shown;
  }
};

TEST(TabLayout, ShowsOnlyTheFirstVisiblePage) {
  TabFixture f;
  EXPECT_EQ(f.tab.GetCurSel(), 0);
  EXPECT_EQ(f.ShownPage(), 0);
  EXPECT_EQ(f.pages[0]->GetPos(), MakeRect(5, 5, 95, 95));
  // Hidden pages are not laid out and keep an empty rectangle.
  EXPECT_EQ(f.pages[1]->GetPos(), MakeRect(0, 0, 0, 0));
}

TEST(TabLayout, SelectItemShowsAndPlacesThePage) {
  TabFixture f;
  f.pages[2]->SetPadding(MakeRect(1, 2, 3, 4));
  f.pages[2]->SetFixedHeight(30);
  EXPECT_TRUE(f.tab.SelectItem(2));
  EXPECT_EQ(f.tab.GetCurSel(), 2);
  // Moving forward from 0 to 2 records -1, and moving back from 2 to 1 records 1.
  EXPECT_EQ(f.tab.GetLastDirection(), -1);
  EXPECT_EQ(f.ShownPage(), 2);
  // The left is 5 + 1 = 6 and the top 5 + 2 = 7. The right is 95 - 3 = 92, and the bottom is 7 +
  // 30 = 37 from the fixed height.
  EXPECT_EQ(f.pages[2]->GetPos(), MakeRect(6, 7, 92, 37));
  EXPECT_TRUE(f.tab.SelectItem(1));
  EXPECT_EQ(f.tab.GetLastDirection(), 1);
  EXPECT_EQ(f.ShownPage(), 1);
}

TEST(TabLayout, SelectingOutsideThePagesChangesNothing) {
  TabFixture f;
  EXPECT_FALSE(f.tab.SelectItem(5));
  EXPECT_FALSE(f.tab.SelectItem(-1));
  EXPECT_TRUE(f.tab.SelectItem(0));
  EXPECT_EQ(f.tab.GetCurSel(), 0);
  EXPECT_EQ(f.ShownPage(), 0);
}

TEST(TabLayout, RemovingTheCurrentPageFallsBackToTheFirst) {
  TabFixture f;
  f.tab.SelectItem(2);
  EXPECT_TRUE(f.tab.Remove(f.pages[2]));
  // Page 1 stays hidden: the fallback is index 0, not the neighbouring page.
  EXPECT_EQ(f.tab.GetCurSel(), 0);
  EXPECT_TRUE(f.pages[0]->IsVisible());
  EXPECT_FALSE(f.pages[1]->IsVisible());
}

TEST(TabLayout, RemovingAnEarlierPageKeepsTheCurrentOne) {
  TabFixture f;
  f.tab.SelectItem(2);
  EXPECT_TRUE(f.tab.RemoveAt(0));
  // Removing a page before the current one shifts the selection down with it.
  EXPECT_EQ(f.tab.GetCurSel(), 1);
  EXPECT_EQ(f.tab.GetItemAt(1), f.pages[2]);
  f.tab.RemoveAll();
  // With no pages left the selection is -1, and no index can be selected.
  EXPECT_EQ(f.tab.GetCurSel(), -1);
  EXPECT_FALSE(f.tab.SelectItem(0));
}

TEST(TabLayout, InsertingBeforeTheCurrentPageMovesItsIndex) {
  TabFixture f;
  f.tab.SelectItem(1);
  CControlUI* inserted = MakeBox(0, 0);
  EXPECT_TRUE(f.tab.AddAt(inserted, 0));
  EXPECT_EQ(f.tab.GetCurSel(), 2);
  EXPECT_EQ(f.tab.GetItemAt(2), f.pages[1]);
  CControlUI* appended = MakeBox(0, 0);
  // After the insert the tab holds 4 pages, so index 4 appends. The appended page stays hidden
  // because it is not the current one.
  EXPECT_TRUE(f.tab.AddAt(appended, 4));
  EXPECT_FALSE(appended->IsVisible());
}

TEST(TabLayout, SelectedIdAttributeSelects) {
  TabFixture f;
  f.tab.SetAttribute(L"selectedid", L"2");
  EXPECT_EQ(f.tab.GetCurSel(), 2);
  EXPECT_STREQ(f.tab.GetClass(), L"TabLayoutUI");
  EXPECT_EQ(f.tab.GetInterface(L"TabLayout"), static_cast<void*>(&f.tab));
}

TEST(TabLayout, InvisiblePagesAddedFirstAreSkipped) {
  CTabLayoutUI tab;
  CControlUI* hidden = MakeBox(0, 0);
  hidden->SetVisible(false);
  tab.Add(hidden);
  CControlUI* shown = AddBox(tab, 0, 0);
  // The hidden page at index 0 is passed over, and the first visible one becomes current.
  EXPECT_EQ(tab.GetCurSel(), 1);
  EXPECT_TRUE(shown->IsVisible());
}

TEST(TabLayout, PagesAddedWhileTheTabIsHiddenShowTheFirstOnceItShows) {
  CTabLayoutUI tab;
  tab.SetVisible(false);
  CControlUI* first = AddBox(tab, 0, 0);
  CControlUI* second = MakeBox(0, 0);
  tab.AddAt(second, 1);
  // Index 0 is current while the tab is hidden, but the page only shows once the tab itself is
  // made visible.
  EXPECT_EQ(tab.GetCurSel(), 0);
  EXPECT_FALSE(first->IsVisible());
  tab.SetVisible(true);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_FALSE(second->IsVisible());
}

}  // namespace
