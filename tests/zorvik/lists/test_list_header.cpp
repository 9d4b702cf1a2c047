// A list's header and columns: where the header items go, how the items
// line up with them (also under a hidden header), scaled columns, dragging
// a separator, header clicks, and scrolling the columns sideways.

#include <gtest/gtest.h>

#include <string>

#include "ListTestKit.h"
#include "controls/CListHeaderItemUI.h"
#include "controls/CListHeaderUI.h"
#include "controls/CListUI.h"
#include "core/CScrollBarUI.h"

using ListTest::FormWindow;
using ListTest::MakeRect;
using ListTest::RectText;
using Zorvik::CControlUI;
using Zorvik::CListHeaderItemUI;
using Zorvik::CListUI;

namespace {

// Three columns: 50 wide, 100 wide with its separator on the left, and the
// rest; a text row and a row of three labels.
std::wstring ColumnsForm(const wchar_t* listAttributes) {
  return std::wstring(L"<Window size=\"240,160\"><List name=\"list\" ") + listAttributes +
         L"><ListHeader name=\"header\" height=\"24\">"
         L"<ListHeaderItem name=\"h0\" text=\"A\" width=\"50\"/>"
         L"<ListHeaderItem name=\"h1\" text=\"B\" width=\"100\" sepwidth=\"-4\"/>"
         L"<ListHeaderItem name=\"h2\" text=\"C\"/>"
         L"</ListHeader>"
         L"<ListTextElement name=\"row\" height=\"20\"/>"
         L"<ListContainerElement name=\"cells\" height=\"20\">"
         L"<Label name=\"c0\"/><Label name=\"c1\"/><Label name=\"c2\"/>"
         L"</ListContainerElement></List></Window>";
}

struct ColumnsWindow : FormWindow {
  CListUI* list;
  explicit ColumnsWindow(const wchar_t* listAttributes = L"")
      : FormWindow(ColumnsForm(listAttributes).c_str()), list(Find<CListUI>(L"list")) {}
  std::string Column(int i) { return RectText(list->GetListInfo()->columns[i]); }
  int Width(const wchar_t* name) { return Find<CControlUI>(name)->GetWidth(); }
};

TEST(ListColumns, FollowTheHeaderItems) {
  ColumnsWindow f;
  EXPECT_EQ(f.list->GetListInfo()->columnCount, 3);
  EXPECT_EQ(f.Column(0), "0,0,50,24");
  EXPECT_EQ(f.Column(1), "50,0,150,24");
  EXPECT_EQ(f.Column(2), "150,0,240,24");
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"row")->GetPos()), "0,24,240,44");
  // The labels of a container row take the columns' extents.
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"c0")->GetPos()), "0,44,50,64");
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"c1")->GetPos()), "50,44,150,64");
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"c2")->GetPos()), "150,44,240,64");
}

TEST(ListColumns, AHiddenHeaderStillGivesTheColumnsTheirWidths) {
  ColumnsWindow f(L"header=\"hidden\"");
  EXPECT_FALSE(f.list->GetHeader()->IsVisible());
  EXPECT_EQ(f.list->GetListInfo()->columns[0].right, 50);
  EXPECT_EQ(f.list->GetListInfo()->columns[1].left, 50);
  EXPECT_EQ(f.list->GetListInfo()->columns[1].right, 150);
  EXPECT_EQ(f.list->GetListInfo()->columns[2].right, 240);
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"row")->GetPos()), "0,0,240,20");
  EXPECT_FALSE(f.Find<CControlUI>(L"h0")->IsVisible());
  // With the header hidden a container row keeps its own layout: 80 each.
  EXPECT_EQ(f.Width(L"c0"), 80);
}

TEST(ListColumns, AtMostThirtyTwo) {
  std::wstring xml = L"<Window size=\"240,160\"><List name=\"list\"><ListHeader>";
  for (int i = 0; i < 40; ++i) xml += L"<ListHeaderItem width=\"20\"/>";
  xml += L"</ListHeader></List></Window>";
  FormWindow f(xml.c_str());
  auto* list = f.Find<CListUI>(L"list");
  ASSERT_NE(list->GetInterface(L"IList"), nullptr);
  EXPECT_EQ(list->GetListInfo()->columnCount, 32);
  EXPECT_EQ(list->GetHeader()->GetCount(), 40);
}

TEST(ListColumns, ScaledColumnsShareTheWidthLessTheVerticalBar) {
  std::wstring xml =
      L"<Window size=\"240,160\"><List name=\"list\" vscrollbar=\"true\">"
      L"<ListHeader scaleheader=\"true\" height=\"20\">"
      L"<ListHeaderItem name=\"half\" scale=\"50\"/><ListHeaderItem name=\"quarter\" scale=\"25\"/>"
      L"<ListHeaderItem name=\"rest\"/></ListHeader>";
  for (int i = 0; i < 20; ++i) xml += L"<ListLabelElement height=\"20\"/>";
  xml += L"</List></Window>";
  FormWindow f(xml.c_str());
  ASSERT_TRUE(f.Find<CListUI>(L"list")->GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(f.Find<CControlUI>(L"half")->GetWidth(), 112);
  EXPECT_EQ(f.Find<CControlUI>(L"quarter")->GetWidth(), 56);
  EXPECT_EQ(f.Find<CControlUI>(L"rest")->GetWidth(), 240 - 112 - 56);
}

TEST(ListHeaderItems, ADragOnTheSeparatorResizesTheColumnOnce) {
  ColumnsWindow f;
  // h0's separator is its right 4 pixels; the mouse takes 4 more inside.
  f.window.Mouse(WM_LBUTTONDOWN, 44, 10, MK_LBUTTON);
  f.window.Mouse(WM_MOUSEMOVE, 64, 10, MK_LBUTTON);
  f.window.Mouse(WM_MOUSEMOVE, 84, 10, MK_LBUTTON);
  EXPECT_EQ(f.Count(L"headerwidthchanged"), 0);
  f.window.Mouse(WM_LBUTTONUP, 84, 10);
  f.window.PaintAll();
  EXPECT_EQ(f.Count(L"headerwidthchanged"), 1);
  EXPECT_EQ(f.Count(L"headerclick"), 0);
  EXPECT_EQ(f.Width(L"h0"), 90);
  EXPECT_EQ(f.Column(1), "90,0,190,24");
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"c1")->GetPos()), "90,44,190,64");
}

TEST(ListHeaderItems, ADragNeverTakesAColumnToItsMinimumWidth) {
  ColumnsWindow f;
  f.window.Mouse(WM_LBUTTONDOWN, 48, 10, MK_LBUTTON);
  f.window.Mouse(WM_MOUSEMOVE, 10, 10, MK_LBUTTON);  // 12 wide: refused
  EXPECT_EQ(f.Find<CControlUI>(L"h0")->GetFixedWidth(), 50);
  f.window.Mouse(WM_MOUSEMOVE, 15, 10, MK_LBUTTON);  // 17 wide: taken
  f.window.Mouse(WM_MOUSEMOVE, 13, 10, MK_LBUTTON);  // 15 wide: refused
  f.window.Mouse(WM_LBUTTONUP, 13, 10);
  f.window.PaintAll();
  EXPECT_EQ(f.Width(L"h0"), 17);
  EXPECT_EQ(f.Count(L"headerwidthchanged"), 1);
}

TEST(ListHeaderItems, ANegativeSeparatorResizesFromTheLeftEdge) {
  ColumnsWindow f;
  f.window.Mouse(WM_LBUTTONDOWN, 52, 10, MK_LBUTTON);
  f.window.Mouse(WM_MOUSEMOVE, 72, 10, MK_LBUTTON);
  f.window.Mouse(WM_LBUTTONUP, 72, 10);
  f.window.PaintAll();
  EXPECT_EQ(f.Width(L"h1"), 80);
  EXPECT_EQ(f.Column(1), "50,0,130,24");
  EXPECT_EQ(f.Count(L"headerwidthchanged"), 1);
}

TEST(ListHeaderItems, AClickOutsideTheSeparatorSendsHeaderClick) {
  ColumnsWindow f;
  f.Click(100, 10);
  auto notes = f.Notes(L"headerclick");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].sender, f.Find<CControlUI>(L"h1"));
  EXPECT_EQ(f.Count(L"headerwidthchanged"), 0);
  EXPECT_EQ(f.Width(L"h1"), 100);
}

TEST(ListHeaderItems, WithoutDragableTheSeparatorIsPartOfTheClickArea) {
  ColumnsWindow f;
  f.Find<CListHeaderItemUI>(L"h0")->SetDragable(false);
  f.window.Mouse(WM_LBUTTONDOWN, 48, 10, MK_LBUTTON);
  f.window.Mouse(WM_MOUSEMOVE, 80, 10, MK_LBUTTON);
  f.window.Mouse(WM_LBUTTONUP, 80, 10);
  f.window.PaintAll();
  EXPECT_EQ(f.Width(L"h0"), 50);
  EXPECT_EQ(f.Count(L"headerwidthchanged"), 0);
  EXPECT_EQ(f.Count(L"headerclick"), 0);
}

struct TSidewaysCase {
  const wchar_t* listAttributes;
  int rowTop;
};

void PrintTo(const TSidewaysCase& c, std::ostream* os) { *os << (c.rowTop ? "shown header" : "hidden header"); }

class ListSideways : public ::testing::TestWithParam<TSidewaysCase> {};

// Also under a hidden header: the columns still scroll with the rows.
TEST_P(ListSideways, ColumnsScrollWithTheItems) {
  std::wstring xml = std::wstring(L"<Window size=\"240,160\"><List name=\"list\" hscrollbar=\"true\" ") +
                     GetParam().listAttributes + L">"
      L"<ListHeader height=\"20\"><ListHeaderItem name=\"h0\" width=\"200\"/><ListHeaderItem width=\"200\"/>"
      L"</ListHeader><ListTextElement name=\"row\" height=\"20\"/></List></Window>";
  FormWindow f(xml.c_str());
  auto* list = f.Find<CListUI>(L"list");
  Zorvik::CScrollBarUI* bar = list->GetHorizontalScrollBar();
  ASSERT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetScrollRange(), 160);
  EXPECT_EQ(f.Find<CControlUI>(L"row")->GetWidth(), 400);
  EXPECT_EQ(f.Find<CControlUI>(L"row")->GetPos().top, GetParam().rowTop);
  list->LineRight();
  EXPECT_EQ(list->GetListInfo()->columns[0].left, -8);
  EXPECT_EQ(list->GetListInfo()->columns[0].right, 192);
  EXPECT_EQ(f.Find<CControlUI>(L"row")->GetPos().left, -8);
  list->ScrollToRight();
  f.window.PaintAll();
  EXPECT_EQ(list->GetListInfo()->columns[1].right, 240);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListSideways,
                         ::testing::Values(TSidewaysCase{L"", 20}, TSidewaysCase{L"header=\"hidden\"", 0}));

// The timer on which a scroll bar applies a thumb drag.
const int kScrollBarTimerId = 10;

// More header items than the 32 columns a row keeps: a 40-wide header item
// is red at index 32, green at 31 and grey elsewhere; a row of labels has
// the same count, blue at 32, yellow at 31 and white elsewhere.
std::wstring ThirtyThreeColumnsForm() {
  auto colour = [](int i, const wchar_t* at31, const wchar_t* at32, const wchar_t* other) {
    return i == 32 ? at32 : i == 31 ? at31 : other;
  };
  std::wstring header;
  std::wstring cells;
  for (int i = 0; i < 33; ++i) {
    std::wstring n = std::to_wstring(i);
    header += L"<ListHeaderItem name=\"h" + n + L"\" width=\"40\" bkcolor=\"" +
              colour(i, L"#FF00FF00", L"#FFFF0000", L"#FF808080") + L"\"/>";
    cells += L"<Label bkcolor=\"" + std::wstring(colour(i, L"#FFFFFF00", L"#FF0000FF", L"#FFFFFFFF")) + L"\"/>";
  }
  return L"<Window size=\"240,160\"><List name=\"list\" hscrollbar=\"true\"><ListHeader height=\"20\">" + header +
         L"</ListHeader><ListContainerElement height=\"20\">" + cells + L"</ListContainerElement></List></Window>";
}

struct ThirtyThreeColumnsWindow : FormWindow {
  CListUI* list;
  Zorvik::CScrollBarUI* bar;
  ThirtyThreeColumnsWindow()
      : FormWindow(ThirtyThreeColumnsForm().c_str()),
        list(Find<CListUI>(L"list")),
        bar(list->GetHorizontalScrollBar()) {}
  // A real drag of the horizontal thumb by dx; the bar applies it on its
  // next tick.
  void DragThumb(int dx) {
    window.PaintAll();
    RECT thumb = bar->GetThumbRect();
    int x = (thumb.left + thumb.right) / 2;
    int y = (thumb.top + thumb.bottom) / 2;
    window.Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    window.Mouse(WM_MOUSEMOVE, x + dx, y, MK_LBUTTON);
    window.FireTimer(bar, kScrollBarTimerId);
    window.Mouse(WM_LBUTTONUP, x + dx, y);
    window.PaintAll();
  }
  std::string Column(int i) { return RectText(Find<CControlUI>((L"h" + std::to_wstring(i)).c_str())->GetPos()); }
  DWORD Rgb(int x, int y) { return window.PaintedPixel(x, y) & 0x00FFFFFF; }
};

const DWORD kRed = 0xFF0000;
const DWORD kGreen = 0x00FF00;
const DWORD kBlue = 0x0000FF;
const DWORD kYellow = 0xFFFF00;

TEST(ListSideways, HeaderItemsPastTheThirtySecondScrollWithTheRows) {
  ThirtyThreeColumnsWindow f;
  ASSERT_TRUE(f.bar->IsVisible());
  ASSERT_EQ(f.bar->GetScrollRange(), 33 * 40 - 240);
  EXPECT_EQ(f.list->GetListInfo()->columnCount, 32);

  // Scrolled to the end, the last two columns fill the right of the list,
  // in the header and in the row alike.
  f.DragThumb(400);
  ASSERT_EQ(f.bar->GetScrollPos(), 33 * 40 - 240);
  EXPECT_EQ(f.Column(31), "160,0,200,20");
  EXPECT_EQ(f.Column(32), "200,0,240,20");
  EXPECT_EQ(f.Rgb(180, 10), kGreen);
  EXPECT_EQ(f.Rgb(220, 10), kRed);
  EXPECT_EQ(f.Rgb(180, 30), kYellow);
  EXPECT_EQ(f.Rgb(220, 30), kBlue);
  EXPECT_EQ(RectText(f.list->GetListInfo()->columns[31]), "160,0,200,20");

  // Part of the way back, the columns still meet: no gap opens.
  f.DragThumb(-40);
  int offset = f.bar->GetScrollPos();
  ASSERT_GT(offset, 0);
  ASSERT_LT(offset, 33 * 40 - 240);
  EXPECT_EQ(f.Column(31), RectText(MakeRect(31 * 40 - offset, 0, 32 * 40 - offset, 20)));
  EXPECT_EQ(f.Column(32), RectText(MakeRect(32 * 40 - offset, 0, 33 * 40 - offset, 20)));

  // Back at the start, every column is where the header first put it.
  f.DragThumb(-400);
  ASSERT_EQ(f.bar->GetScrollPos(), 0);
  EXPECT_EQ(f.Column(0), "0,0,40,20");
  EXPECT_EQ(f.Column(32), "1280,0,1320,20");
  EXPECT_EQ(f.Rgb(20, 10), 0x808080u);
}

// Rows span the list's content and are at least as wide as the header,
// also without a horizontal bar to scroll them; a row's own fixed width does
// not count, its limits do.
struct TRowWidthCase {
  const char* name;
  const wchar_t* listAttributes;
  const wchar_t* headerItems;
  const wchar_t* rowAttributes;
  int rowWidth;
};

void PrintTo(const TRowWidthCase& c, std::ostream* os) { *os << c.name; }

class ListRowWidth : public ::testing::TestWithParam<TRowWidthCase> {};

TEST_P(ListRowWidth, FollowsTheListAndTheHeader) {
  const TRowWidthCase& c = GetParam();
  std::wstring xml = std::wstring(L"<Window size=\"240,160\"><List ") + c.listAttributes +
                     L"><ListHeader height=\"20\">" + c.headerItems + L"</ListHeader><ListTextElement name=\"row\" " +
                     c.rowAttributes + L"/></List></Window>";
  FormWindow f(xml.c_str());
  EXPECT_EQ(f.Find<CControlUI>(L"row")->GetWidth(), c.rowWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListRowWidth,
    ::testing::Values(
        TRowWidthCase{"no header items", L"", L"", L"height=\"20\"", 240},
        TRowWidthCase{"narrow header", L"", L"<ListHeaderItem width=\"100\"/>", L"height=\"20\"", 240},
        TRowWidthCase{"wide header without a bar", L"",
                      L"<ListHeaderItem width=\"200\"/><ListHeaderItem width=\"200\"/>", L"height=\"20\"", 400},
        TRowWidthCase{"wide header with a bar", L"hscrollbar=\"true\"",
                      L"<ListHeaderItem width=\"200\"/><ListHeaderItem width=\"200\"/>", L"height=\"20\"", 400},
        TRowWidthCase{"fixed width", L"", L"<ListHeaderItem width=\"100\"/>", L"height=\"20\" width=\"100\"", 240},
        TRowWidthCase{"maximum width", L"", L"<ListHeaderItem width=\"100\"/>",
                      L"height=\"20\" maxwidth=\"150\"", 150},
        TRowWidthCase{"padding", L"", L"<ListHeaderItem width=\"100\"/>", L"height=\"20\" padding=\"10,0,30,0\"",
                      200}));

// A new style group reaches every part of a list: the manager's walk goes
// from the list to its items only, so the list passes it on to its header
// and columns, and the items take their own styles before they pass the
// event to the list.
TEST(ListStyles, ANewStyleGroupRestylesHeaderColumnsAndItems) {
  FormWindow f(
      L"<Window size=\"240,160\">"
      L"<Styles name=\"day\" default=\"true\"><Style stylename=\"col\" text=\"Day\" textcolor=\"#FF111111\"/>"
      L"<Style stylename=\"bar\" height=\"20\"/><Style stylename=\"row\" text=\"day row\"/></Styles>"
      L"<Styles name=\"night\"><Style stylename=\"col\" text=\"Night\" textcolor=\"#FF222222\"/>"
      L"<Style stylename=\"bar\" height=\"30\"/><Style stylename=\"row\" text=\"night row\"/></Styles>"
      L"<VerticalLayout><List name=\"list\"><ListHeader name=\"header\" style=\"bar\"><ListHeaderItem name=\"h0\" style=\"col\"/>"
      L"</ListHeader><ListLabelElement name=\"r0\" style=\"row\" height=\"20\"/>"
      L"<ListContainerElement name=\"r1\" style=\"row\" height=\"20\"/></List></VerticalLayout></Window>");
  auto* column = f.Find<CListHeaderItemUI>(L"h0");
  ASSERT_EQ(Zorvik::CWideString(L"Day"), column->GetText());
  ASSERT_TRUE(f.window.manager().SelectStyleGroup(L"night", true));
  f.window.Pump();
  EXPECT_EQ(Zorvik::CWideString(L"Night"), column->GetText());
  EXPECT_EQ(0xFF222222u, column->GetTextColor());
  EXPECT_EQ(30, f.Find<CControlUI>(L"header")->GetFixedHeight());
  EXPECT_EQ(Zorvik::CWideString(L"night row"), f.Find<CControlUI>(L"r0")->GetText());
  EXPECT_EQ(Zorvik::CWideString(L"night row"), f.Find<CControlUI>(L"r1")->GetText());
  f.window.PaintAll();
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"r0")->GetPos()), "0,30,240,50");
}

}  // namespace
