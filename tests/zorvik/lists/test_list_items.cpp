// What list items show and send: state colours and images, alternate rows,
// lines, state text colours, links (eight at most), check boxes and icons
// of image-text items, double clicks, and the "selected" attribute.

#include <gtest/gtest.h>

#include <string>

#include "ListTestKit.h"
#include "controls/CListImageTextElementUI.h"
#include "controls/CListTextElementUI.h"
#include "controls/CListUI.h"

#ifndef LIST_IMAGE_DIR
#error LIST_IMAGE_DIR must name the folder of the list images
#endif

using ListTest::FormWindow;
using Zorvik::CControlUI;
using Zorvik::CListImageTextElementUI;
using Zorvik::CListTextElementUI;
using Zorvik::CListUI;

namespace {

std::wstring Image(const wchar_t* name) { return std::wstring(L"file='") + LIST_IMAGE_DIR + name + L"'"; }

DWORD Rgb(FormWindow& f, int x, int y) { return f.window.PaintedPixel(x, y) & 0x00FFFFFF; }

// Pixels of exactly that colour in a band of rows.
int CountColor(FormWindow& f, int top, int bottom, DWORD rgb) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < 240; ++x) count += Rgb(f, x, y) == rgb ? 1 : 0;
  }
  return count;
}

std::wstring StateForm(const std::wstring& extra) {
  std::wstring xml =
      L"<Window size=\"240,160\"><List name=\"list\" header=\"hidden\" bkcolor=\"#FFFFFFFF\" itemaltbk=\"true\""
      L" itembkcolor=\"#FFAAAAAA\" itemhotbkcolor=\"#FF00FF00\" itemselectedbkcolor=\"#FF0000FF\""
      L" itemdisabledbkcolor=\"#FFFF0000\" itemlinecolor=\"#FF000000\" itemtextcolor=\"#FF010101\""
      L" itemselectedtextcolor=\"#FFFFFF00\" " +
      extra + L">";
  for (int i = 0; i < 6; ++i) {
    xml += L"<ListLabelElement name=\"item" + std::to_wstring(i) + L"\" text=\"Item\" height=\"20\"";
    if (i == 2) xml += L" enabled=\"false\"";
    xml += L"/>";
  }
  return xml + L"</List></Window>";
}

TEST(ListItemPaint, StateColoursAlternateRowsAndLines) {
  FormWindow f(StateForm(L"").c_str());
  auto* list = f.Find<CListUI>(L"list");
  list->SelectItem(3);
  f.window.Mouse(WM_MOUSEMOVE, 200, 90);
  f.window.PaintAll();
  EXPECT_EQ(Rgb(f, 200, 5), 0xAAAAAAu);   // even row: the item colour
  EXPECT_EQ(Rgb(f, 200, 25), 0xFFFFFFu);  // odd row: none, the list shows
  EXPECT_EQ(Rgb(f, 200, 45), 0xFF0000u);  // disabled
  EXPECT_EQ(Rgb(f, 200, 65), 0x0000FFu);  // selected
  EXPECT_EQ(Rgb(f, 200, 85), 0x00FF00u);  // hot
  EXPECT_EQ(Rgb(f, 200, 105), 0xFFFFFFu);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(Rgb(f, 200, row * 20 + 19), 0x000000u) << "line under row " << row;
  // The selected row's text takes the selected text colour; others do not.
  EXPECT_GT(CountColor(f, 60, 79, 0xFFFF00), 0);
  EXPECT_EQ(CountColor(f, 0, 59, 0xFFFF00), 0);
  EXPECT_GT(CountColor(f, 0, 19, 0x010101), 0);
}

TEST(ListItemPaint, ADisabledItemTakesNoClickAndNoHotState) {
  FormWindow f(StateForm(L"").c_str());
  auto* list = f.Find<CListUI>(L"list");
  f.window.Mouse(WM_MOUSEMOVE, 200, 45);
  f.Click(200, 45);
  f.window.PaintAll();
  EXPECT_EQ(list->GetCurSel(), -1);
  EXPECT_EQ(f.Count(L"itemclick"), 0);
  EXPECT_EQ(Rgb(f, 200, 45), 0xFF0000u);
}

TEST(ListItemPaint, StateImagesEndTheBackground) {
  std::wstring extra = L"itemselectedimage=\"" + Image(L"blue.png") + L"\" itemhotimage=\"file='missing.png'\"" +
                      L" itemdisabledimage=\"" + Image(L"cyan.png") + L"\"";
  FormWindow f(StateForm(extra).c_str());
  auto* list = f.Find<CListUI>(L"list");
  list->SelectItem(3);
  f.Find<CControlUI>(L"item0")->SetBkImage(Image(L"orange.png").c_str());
  f.Find<CControlUI>(L"item1")->SetBkImage(Image(L"orange.png").c_str());
  f.window.Mouse(WM_MOUSEMOVE, 200, 90);
  f.window.PaintAll();
  EXPECT_EQ(Rgb(f, 200, 65), 0x0000FFu);
  EXPECT_EQ(Rgb(f, 200, 79), 0x0000FFu);  // no line under an image
  EXPECT_EQ(Rgb(f, 200, 85), 0x00FF00u);  // a missing image leaves the colour
  EXPECT_EQ(Rgb(f, 200, 45), 0x00FFFFu);  // the disabled image
  EXPECT_EQ(Rgb(f, 200, 59), 0x00FFFFu);
  EXPECT_EQ(Rgb(f, 200, 5), 0xFF8000u);   // an item's own image on an even row
  EXPECT_EQ(Rgb(f, 200, 25), 0xFFFFFFu);  // none on an odd one
  EXPECT_EQ(Rgb(f, 200, 19), 0x000000u);  // the line still follows its own image
}

// Three columns of 80, each cell with three links: nine in all.
struct LinkWindow : FormWindow {
  CListTextElementUI* row;
  LinkWindow()
      : FormWindow(
            L"<Window size=\"240,160\"><List name=\"list\" itemshowhtml=\"true\">"
            L"<ListHeader height=\"20\"><ListHeaderItem width=\"80\"/><ListHeaderItem width=\"80\"/>"
            L"<ListHeaderItem width=\"80\"/></ListHeader>"
            L"<ListTextElement name=\"row\" height=\"24\"/></List></Window>") {
    row = Find<CListTextElementUI>(L"row");
    for (int column = 0; column < 3; ++column) {
      std::wstring text;
      for (int link = 0; link < 3; ++link) text += L"{a k}WW{/a} ";
      row->SetText(column, text.c_str());
    }
    window.PaintAll();
  }
};

TEST(ListTextItems, OnlyTheFirstEightLinksAnswer) {
  LinkWindow f;
  ASSERT_EQ(f.row->GetLinkCount(), 8);
  RECT eighth = f.row->GetLinkRect(7);
  ASSERT_GE(eighth.left, 160);
  f.Click((eighth.left + eighth.right) / 2, (eighth.top + eighth.bottom) / 2);
  auto links = f.Notes(L"link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].wParam, 7u);
  // The ninth link lies to the right of the eighth: just an item click.
  int ninth = eighth.right + (eighth.right - eighth.left);
  f.Click(ninth, (eighth.top + eighth.bottom) / 2);
  EXPECT_EQ(f.Count(L"link"), 1);
  EXPECT_EQ(f.Count(L"itemclick"), 1);
  EXPECT_EQ(f.row->GetText(1), std::wstring(L"{a k}WW{/a} {a k}WW{/a} {a k}WW{/a} "));
  EXPECT_EQ(f.row->GetText(3), nullptr);
  EXPECT_FALSE(f.row->SetText(32, L"beyond the columns"));
}

struct ImageTextWindow : FormWindow {
  CListImageTextElementUI* row;
  CListUI* list;
  ImageTextWindow()
      : FormWindow(
            L"<Window size=\"240,160\"><List name=\"list\" itemcheckimgsize=\"16,16\" itemiconimgsize=\"16,16\">"
            L"<ListHeader height=\"20\"><ListHeaderItem width=\"100\"/><ListHeaderItem /></ListHeader>"
            L"<ListImageTextElement height=\"20\"/>"
            L"<ListImageTextElement name=\"row\" height=\"20\"/></List></Window>") {
    row = Find<CListImageTextElementUI>(L"row");
    list = Find<CListUI>(L"list");
    row->SetCheckBox(0, true);
    row->SetCheckImages(0, Image(L"red.png").c_str(), Image(L"green.png").c_str());
    row->SetIcon(1, Image(L"yellow.png").c_str(), Image(L"cyan.png").c_str());
    row->SetText(0, L"checked");
    window.PaintAll();
  }
};

TEST(ListImageTextItems, ACheckBoxClickTogglesNotifiesAndSelects) {
  ImageTextWindow f;
  // Row 1 starts at 40 under the header and the first row.
  EXPECT_EQ(Rgb(f, 8, 50), 0xFF0000u);
  EXPECT_EQ(Rgb(f, 108, 50), 0xFFFF00u);
  f.Click(8, 50);
  auto checks = f.Notes(L"list_check_click");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].sender, f.row);
  EXPECT_EQ(checks[0].wParam, 1u);
  EXPECT_EQ(checks[0].lParam, 0);
  EXPECT_TRUE(f.row->IsChecked(0));
  EXPECT_EQ(f.list->GetCurSel(), 1);
  f.window.PaintAll();
  EXPECT_EQ(Rgb(f, 8, 50), 0x00FF00u);
  EXPECT_EQ(Rgb(f, 108, 50), 0x00FFFFu);  // the selected icon
  // A click on the text toggles nothing.
  f.Click(60, 50);
  EXPECT_EQ(f.Count(L"list_check_click"), 1);
  EXPECT_TRUE(f.row->IsChecked(0));
}

TEST(ListImageTextItems, PartsAndHitTestsOfAColumn) {
  ImageTextWindow f;
  CListImageTextElementUI::TColumnParts parts = f.row->GetColumnParts(0, f.row->GetPos());
  EXPECT_EQ(ListTest::RectText(parts.checkBox), "0,42,16,58");
  EXPECT_TRUE(::IsRectEmpty(&parts.icon));
  EXPECT_EQ(parts.text.left, 18);
  parts = f.row->GetColumnParts(1, f.row->GetPos());
  EXPECT_EQ(ListTest::RectText(parts.icon), "100,42,116,58");
  EXPECT_EQ(parts.text.left, 118);
  UINT flags = 0;
  POINT onCheck = {5, 45};
  EXPECT_EQ(f.row->HitTest(onCheck, &flags), 0);
  EXPECT_EQ(flags, CListImageTextElementUI::kHitColumn | CListImageTextElementUI::kHitCheckBox);
  POINT onIcon = {105, 45};
  EXPECT_EQ(f.row->HitTest(onIcon, &flags), 1);
  EXPECT_EQ(flags, CListImageTextElementUI::kHitColumn);
  // Only the owner's columns take a check state.
  EXPECT_TRUE(f.row->SetChecked(1, true));
  EXPECT_FALSE(f.row->SetChecked(2, true));
  EXPECT_FALSE(f.row->IsChecked(5));
}

TEST(ListImageTextItems, ADoubleClickNamesTheColumn) {
  ImageTextWindow f;
  f.DoubleClick(150, 50);
  auto notes = f.Notes(L"list_item_dbclick");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].wParam, 1u);
  EXPECT_EQ(notes[0].lParam, 1);
  EXPECT_EQ(f.Count(L"itemactivate"), 0);
}

TEST(ListTextItems, ADoubleClickActivates) {
  LinkWindow f;
  f.DoubleClick(230, 30);
  auto notes = f.Notes(L"itemactivate");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].sender, f.row);
}

TEST(ListItems, TheSelectedAttributeSelectsWhateverItsValue) {
  FormWindow f(
      L"<Window size=\"240,160\"><List name=\"list\"><ListLabelElement height=\"20\"/>"
      L"<ListLabelElement selected=\"false\" height=\"20\"/></List></Window>");
  EXPECT_EQ(f.Find<CListUI>(L"list")->GetCurSel(), 1);
}

class ListSelectedAttribute : public ::testing::TestWithParam<const wchar_t*> {};

// The list and its items agree on what the attribute selected: a later
// click leaves only the clicked item selected, for every kind of item.
TEST_P(ListSelectedAttribute, SelectsThroughTheList) {
  std::wstring element = GetParam();
  FormWindow f((L"<Window size=\"240,160\"><List name=\"list\" header=\"hidden\"><" + element +
                L" name=\"r0\" height=\"20\"/><" + element + L" name=\"r1\" selected=\"true\" height=\"20\"/></List></Window>")
                   .c_str());
  auto* list = f.Find<CListUI>(L"list");
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_EQ(list->GetSelectItemCount(), 1);
  f.Click(100, 10);
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_EQ(list->GetSelectItemCount(), 1);
  EXPECT_FALSE(static_cast<Zorvik::IListItemUI*>(f.Find<CControlUI>(L"r1")->GetInterface(L"ListItem"))->IsSelected());
}

INSTANTIATE_TEST_SUITE_P(Items, ListSelectedAttribute,
                         ::testing::Values(L"ListLabelElement", L"ListTextElement", L"ListImageTextElement",
                                           L"ListContainerElement"));

}  // namespace
