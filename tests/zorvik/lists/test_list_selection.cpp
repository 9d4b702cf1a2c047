// The selection of a list as its user changes it: clicks with and without
// Ctrl, Ctrl+A, the arrow, Home, End and page keys, the wheel, and what
// happens to it when items move, go or hide.

#include <gtest/gtest.h>

#include <vector>

#include "ListForms.h"
#include "ListTestKit.h"
#include "controls/CListLabelElementUI.h"
#include "controls/CListUI.h"
#include "core/CScrollBarUI.h"

using ListTest::ControlKeyHeld;
using ListTest::FormWindow;
using ListTest::ListFormXml;
using ListTest::Selection;
using ListTest::TListForm;
using Zorvik::CControlUI;
using Zorvik::CListLabelElementUI;
using Zorvik::CListUI;

namespace {

// Builds a vector from a braced list, so the expectations compare a vector with a vector; List({})
// is the empty selection.
std::vector<int> List(std::initializer_list<int> values) { return std::vector<int>(values); }

// A form window whose element named "list" is kept in list, found once at construction.
struct ListWindow : FormWindow {
  CListUI* list;

  explicit ListWindow(const TListForm& form) : FormWindow(ListFormXml(form).c_str()) {
    list = Find<CListUI>(L"list");
  }
  // Selects those items as a user would have, then forgets the notices.
  void Preselect(const std::vector<int>& indices) {
    // The first index goes through SelectItem, which replaces any selection; each later one goes
    // through SelectMultiItem, which adds to it, so the order given is the order of selection.
    // Preselect({4, 1, 2}) is what lets GetNextSelItem report 4, then 1, then 2.
    for (size_t i = 0; i < indices.size(); ++i) {
      if (i == 0) {
        list->SelectItem(indices[i]);
      } else {
        list->SelectMultiItem(indices[i]);
      }
    }
    // Drops the notices those selections sent, so each Count in a test starts from zero.
    notifier.notes.clear();
  }
  // Item rows are 20 high from the top.
  void ClickItem(int index, bool ctrl = false) { Click(40, index * 20 + 10, ctrl); }
};

// Text items with the given list attributes; every other field keeps the TListForm default.
TListForm TextItems(const wchar_t* listAttributes = L"") {
  TListForm form;
  form.element = L"ListTextElement";
  form.listAttributes = listAttributes;
  return form;
}

// Trace: click 1 gives {1}; Ctrl on 3 and 4 gives {1, 3, 4}; Ctrl on 3 again gives {1, 4}.
// GetCurSel stays 1, the item selected first. Four clicks, but only three itemselect notices are
// expected.
TEST(ListClicks, CtrlClickAddsAndTakesAwayPlainClickSelectsOne) {
  ListWindow f(TextItems());
  f.ClickItem(1);
  f.ClickItem(3, true);
  f.ClickItem(4, true);
  EXPECT_EQ(Selection(f.list), List({1, 3, 4}));
  EXPECT_EQ(f.list->GetCurSel(), 1);
  f.ClickItem(3, true);
  EXPECT_EQ(Selection(f.list), List({1, 4}));
  EXPECT_EQ(f.Count(L"itemselect"), 3);
  f.ClickItem(2);
  EXPECT_EQ(Selection(f.list), List({2}));
  EXPECT_FALSE(static_cast<Zorvik::IListItemUI*>(f.list->GetItemAt(4)->GetInterface(L"ListItem"))->IsSelected());
}

// With multipleitem off, a Ctrl click replaces the selection as a plain click does.
TEST(ListClicks, SingleSelectIgnoresCtrl) {
  ListWindow f(TextItems(L"multipleitem=\"false\""));
  f.ClickItem(1);
  f.ClickItem(3, true);
  EXPECT_EQ(Selection(f.list), List({3}));
}

// The default form has label items. The notice comes from the list itself, with the item's index
// in wParam and 0 in lParam, and the click sends one itemclick besides.
TEST(ListClicks, ClickOnALabelItemSendsOneItemSelect) {
  ListWindow f(TListForm{});
  f.ClickItem(2);
  EXPECT_EQ(Selection(f.list), List({2}));
  auto notes = f.Notes(L"itemselect");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].sender, f.list);
  EXPECT_EQ(notes[0].wParam, 2u);
  EXPECT_EQ(notes[0].lParam, 0);
  EXPECT_EQ(f.Count(L"itemclick"), 1);
}

// Clicks and calls alike refuse the disabled item 2, the hidden item 4 and the out-of-range
// indexes -1 and 9; the refusals leave {1} and send nothing.
TEST(ListClicks, DisabledAndHiddenItemsAreNotSelected) {
  TListForm form = TextItems();
  form.disabled = {2};
  form.hidden = {4};
  ListWindow f(form);
  f.Preselect({1});
  f.ClickItem(2);
  EXPECT_EQ(Selection(f.list), List({1}));
  EXPECT_FALSE(f.list->SelectItem(2));
  EXPECT_FALSE(f.list->SelectItem(4));
  EXPECT_FALSE(f.list->SelectItem(-1));
  EXPECT_FALSE(f.list->SelectMultiItem(9));
  EXPECT_EQ(Selection(f.list), List({1}));
  EXPECT_EQ(f.Count(L"itemselect"), 0);
}

struct TCtrlACase {
  const wchar_t* element;
  const wchar_t* listAttributes;
  std::vector<int> expected;
};

// Lists with attributes are the single-select ones here. The element name is narrowed one wchar_t
// at a time, which keeps ASCII names as they are.
void PrintTo(const TCtrlACase& c, std::ostream* os) {
  *os << (c.listAttributes[0] ? "single select" : "multiple select") << " of ";
  for (const wchar_t* p = c.element; *p; ++p) *os << static_cast<char>(*p);
}

class ListCtrlA : public ::testing::TestWithParam<TCtrlACase> {};

// Every visible, enabled item, quietly; with label items too, whose own
// selecting calls back into the list.
TEST_P(ListCtrlA, SelectsEveryUsableItemWithoutNotice) {
  TListForm form;
  form.element = GetParam().element;
  form.listAttributes = GetParam().listAttributes;
  // Of the six default items, 1 is disabled and 3 hidden, so Ctrl+A adds 2, 4 and 5 to the
  // preselected 0.
  form.disabled = {1};
  form.hidden = {3};
  ListWindow f(form);
  f.Preselect({0});
  f.list->SetFocus();
  {
    // Ctrl is held only inside this block, so it is released before the selection is checked.
    ControlKeyHeld ctrl;
    f.Key('A');
  }
  EXPECT_EQ(Selection(f.list), GetParam().expected);
  EXPECT_EQ(f.Count(L"itemselect"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListCtrlA,
    ::testing::Values(TCtrlACase{L"ListTextElement", L"", {0, 2, 4, 5}},
                      TCtrlACase{L"ListLabelElement", L"", {0, 2, 4, 5}},
                      TCtrlACase{L"ListContainerElement", L"", {0, 2, 4, 5}},
                      TCtrlACase{L"ListTextElement", L"multipleitem=\"false\"", {0}}));

TEST(ListCtrlA, WithoutCtrlTheKeyChangesNothing) {
  ListWindow f(TextItems());
  f.Preselect({2});
  f.list->SetFocus();
  f.Key('A');
  EXPECT_EQ(Selection(f.list), List({2}));
}

// before is selected in that order; after is the expected selection, and notices the expected
// count of itemselect.
struct TKeyCase {
  const char* name;
  std::set<int> disabled;
  std::vector<int> before;
  WPARAM key;
  std::vector<int> after;
  int notices;
};

void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.name; }

class ListKeys : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(ListKeys, MoveTheSelection) {
  TListForm form;  // label items: each selection calls back into the list
  form.disabled = GetParam().disabled;
  ListWindow f(form);
  f.Preselect(GetParam().before);
  f.list->SetFocus();
  f.Key(GetParam().key);
  EXPECT_EQ(Selection(f.list), GetParam().after);
  ASSERT_EQ(f.Count(L"itemselect"), GetParam().notices);
  // The item that gets the selection also gets the focus, and the notice names its index.
  if (GetParam().notices > 0) {
    EXPECT_EQ(f.Notes(L"itemselect").back().wParam, static_cast<WPARAM>(GetParam().after[0]));
    EXPECT_EQ(f.window.manager().GetFocus(), f.list->GetItemAt(GetParam().after[0]));
  }
}

// "Lowest" means lowest on screen: from {3, 1}, Down goes to 4 and Up to 0. An arrow that cannot
// move still re-selects the row and sends one notice, while Home or End onto a disabled item sends
// none.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListKeys,
    ::testing::Values(TKeyCase{"DownToTheNext", {}, {2}, VK_DOWN, {3}, 1},
                      TKeyCase{"UpToThePrevious", {}, {2}, VK_UP, {1}, 1},
                      TKeyCase{"UpOnTheFirstKeepsIt", {}, {0}, VK_UP, {0}, 1},
                      TKeyCase{"DownOnTheLastKeepsIt", {}, {5}, VK_DOWN, {5}, 1},
                      TKeyCase{"DownPassesOverADisabledItem", {3}, {2}, VK_DOWN, {4}, 1},
                      TKeyCase{"UpPassesOverADisabledItem", {1}, {2}, VK_UP, {0}, 1},
                      TKeyCase{"DownBeforeDisabledLastItemsKeepsTheRow", {3, 4, 5}, {2}, VK_DOWN, {2}, 1},
                      TKeyCase{"UpAfterDisabledFirstItemsKeepsTheRow", {0, 1}, {2}, VK_UP, {2}, 1},
                      TKeyCase{"DownFromSeveralGoesBelowTheLowest", {}, {3, 1}, VK_DOWN, {4}, 1},
                      TKeyCase{"UpFromSeveralGoesAboveTheHighest", {}, {3, 1}, VK_UP, {0}, 1},
                      TKeyCase{"ArrowsWithoutSelectionDoNothing", {}, {}, VK_DOWN, {}, 0},
                      TKeyCase{"HomeSelectsTheFirst", {}, {3}, VK_HOME, {0}, 1},
                      TKeyCase{"EndSelectsTheLast", {}, {1}, VK_END, {5}, 1},
                      TKeyCase{"HomeOntoADisabledFirstKeepsTheSelection", {0}, {3}, VK_HOME, {3}, 0},
                      TKeyCase{"EndOntoADisabledLastKeepsTheSelection", {5}, {1}, VK_END, {1}, 0},
                      TKeyCase{"PageDownScrollsOnly", {}, {1}, VK_NEXT, {1}, 0}),
    [](const ::testing::TestParamInfo<TKeyCase>& info) { return std::string(info.param.name); });

// Twenty rows of 20 make 400 high content in a 160 high view, so the range is 240. A page moves
// 160, and End stops at 240, where row 19's bottom meets the view's bottom at 160.
TEST(ListKeys, PageKeysScrollByThePageAndEndBringsTheLastIntoView) {
  TListForm form;
  form.count = 20;
  ListWindow f(form);
  ASSERT_EQ(f.list->GetScrollRange().cy, 400 - 160);
  f.list->SetFocus();
  f.Key(VK_NEXT);
  EXPECT_EQ(f.list->GetScrollPos().cy, 160);
  f.Key(VK_PRIOR);
  EXPECT_EQ(f.list->GetScrollPos().cy, 0);
  f.Key(VK_END);
  EXPECT_EQ(f.list->GetScrollPos().cy, 240);
  EXPECT_EQ(f.list->GetItemAt(19)->GetPos().bottom, 160);
  f.Key(VK_HOME);
  EXPECT_EQ(f.list->GetScrollPos().cy, 0);
}

// With multiple select, scrollselect only scrolls. With single select, the wheel moves the
// selection instead: down from 1 skips the disabled 2 to reach 3, up returns to 1, with one notice
// each and no scrolling.
TEST(ListWheel, ScrollsUnlessScrollSelectAndSingleSelect) {
  TListForm form;
  form.count = 20;
  form.listAttributes = L"scrollselect=\"true\"";
  ListWindow multiple(form);
  multiple.Preselect({0});
  multiple.Wheel(40, 50, true);
  EXPECT_GT(multiple.list->GetScrollPos().cy, 0);
  EXPECT_EQ(Selection(multiple.list), List({0}));

  form.listAttributes = L"scrollselect=\"true\" multipleitem=\"false\"";
  form.disabled = {2};
  ListWindow single(form);
  single.Preselect({1});
  single.Wheel(40, 50, true);
  EXPECT_EQ(Selection(single.list), List({3}));  // past the disabled item
  single.Wheel(40, 50, false);
  EXPECT_EQ(Selection(single.list), List({1}));
  EXPECT_EQ(single.Count(L"itemselect"), 2);
  EXPECT_EQ(single.list->GetScrollPos().cy, 0);
}

// ---- The selection as items move, go and hide --------------------------------------

CControlUI* NewItem(const wchar_t* text) {
  // A label item 20 high like the form's rows; it belongs to the caller until a container takes
  // it.
  auto* item = new CListLabelElementUI;
  item->SetText(text);
  item->SetFixedHeight(20);
  return item;
}

// Reads the item's own selected flag rather than the list's record, so the two can be checked
// against each other.
bool ShowsSelected(CListUI* list, int index) {
  return static_cast<Zorvik::IListItemUI*>(list->GetItemAt(index)->GetInterface(L"ListItem"))->IsSelected();
}

// Add appends without shifting anyone, so {1, 4} stays. AddAt(…, 0) shifts every index, so the
// selection is cleared and the items renumbered 0 to n-1; SetItemIndex clears it the same way.
TEST(ListChanges, AddKeepsTheSelectionAddAtAndSetItemIndexClearIt) {
  ListWindow f(TextItems());
  f.Preselect({1, 4});
  ASSERT_TRUE(f.list->Add(NewItem(L"last")));
  EXPECT_EQ(Selection(f.list), List({1, 4}));

  ASSERT_TRUE(f.list->AddAt(NewItem(L"first"), 0));
  EXPECT_EQ(Selection(f.list), List({}));
  // The items that were selected, now one further down, show so no more.
  EXPECT_FALSE(ShowsSelected(f.list, 2));
  EXPECT_FALSE(ShowsSelected(f.list, 5));
  for (int i = 0; i < f.list->GetCount(); ++i) {
    EXPECT_EQ(static_cast<Zorvik::IListItemUI*>(f.list->GetItemAt(i)->GetInterface(L"ListItem"))->GetIndex(), i);
  }

  f.Preselect({2});
  CControlUI* moved = f.list->GetItemAt(2);
  ASSERT_TRUE(f.list->SetItemIndex(moved, 5));
  EXPECT_EQ(Selection(f.list), List({}));
  EXPECT_FALSE(ShowsSelected(f.list, 5));
  EXPECT_EQ(static_cast<Zorvik::IListItemUI*>(moved->GetInterface(L"ListItem"))->GetIndex(), 5);
  // An item the list does not hold cannot be moved within it.
  EXPECT_FALSE(f.list->SetItemIndex(NewItem(L"stranger"), 1));
}

TEST(ListChanges, RemovingAnItemBelowTheSelectionMovesItUp) {
  ListWindow f(TextItems());
  f.Preselect({5});
  // Trace: removing 2 moves the selected item 5 up to 4, and it still shows selected there.
  ASSERT_TRUE(f.list->RemoveAt(2));
  EXPECT_EQ(f.list->GetCurSel(), 4);
  EXPECT_TRUE(ShowsSelected(f.list, 4));

  f.Preselect({0, 3, 1});
  // From {0, 3, 1}, removing item 1 drops it; 3 becomes 2, and the order of selection stays.
  ASSERT_TRUE(f.list->Remove(f.list->GetItemAt(1)));
  EXPECT_EQ(Selection(f.list), List({0, 2}));
  EXPECT_FALSE(f.list->Remove(NewItem(L"stranger")));
}

TEST(ListChanges, RemoveAllEmptiesTheSelection) {
  ListWindow f(TextItems());
  f.Preselect({2, 3});
  f.list->RemoveAll();
  EXPECT_EQ(f.list->GetCurSel(), -1);
  EXPECT_EQ(f.list->GetSelectItemCount(), 0);
  // After RemoveAll an added item starts unselected; nothing left over revives.
  ASSERT_TRUE(f.list->Add(NewItem(L"new")));
  EXPECT_EQ(f.list->GetNextSelItem(-1), -1);
}

TEST(ListChanges, HidingTheSelectedItemLeavesNoCurrentSelection) {
  ListWindow f(TListForm{});
  f.Preselect({3});
  // Hiding the selected item clears the current selection, and showing it again brings none back.
  f.list->GetItemAt(3)->SetVisible(false);
  EXPECT_EQ(f.list->GetCurSel(), -1);
  EXPECT_FALSE(ShowsSelected(f.list, 3));
  f.list->GetItemAt(3)->SetVisible(true);
  EXPECT_EQ(f.list->GetCurSel(), -1);

  f.Preselect({1, 4});
  f.list->GetItemAt(1)->SetVisible(false);
  EXPECT_EQ(Selection(f.list), List({4}));
  // SelectItem(-1) is refused and does not clear the selection that is left.
  EXPECT_FALSE(f.list->SelectItem(-1));
  EXPECT_EQ(Selection(f.list), List({4}));
}

TEST(ListChanges, NextSelectedFollowsTheOrderOfSelection) {
  ListWindow f(TextItems());
  f.Preselect({4, 1, 2});
  // From -1 the first selected item comes back; from the last selected, or from an item that is
  // not selected, the answer is -1.
  EXPECT_EQ(f.list->GetNextSelItem(-1), 4);
  EXPECT_EQ(f.list->GetNextSelItem(4), 1);
  EXPECT_EQ(f.list->GetNextSelItem(2), -1);
  EXPECT_EQ(f.list->GetNextSelItem(3), -1);
  EXPECT_TRUE(f.list->UnSelectItem(1));
  // Unselecting an item that is no longer selected is refused.
  EXPECT_FALSE(f.list->UnSelectItem(1));
  EXPECT_EQ(Selection(f.list), List({4, 2}));
  // Switching to single select leaves nothing selected.
  f.list->SetSingleSelect(true);
  EXPECT_EQ(f.list->GetSelectItemCount(), 0);
}

// Showing an item whose list is hidden (its tab not current, say) is not
// hiding it: it stays selected.
TEST(ListChanges, ShowingAnItemOfAHiddenListKeepsItsSelection) {
  ListWindow f(TextItems());
  f.Preselect({3});
  f.list->SetVisible(false);
  // Item 3 is already visible; setting it visible while its list is hidden must not count as
  // hiding it. Hiding it for real still clears the current selection.
  f.list->GetItemAt(3)->SetVisible(true);
  EXPECT_EQ(f.list->GetCurSel(), 3);
  EXPECT_TRUE(ShowsSelected(f.list, 3));
  f.list->GetItemAt(3)->SetVisible(false);
  EXPECT_EQ(f.list->GetCurSel(), -1);
}

}  // namespace
