// Lists and trees that code takes items, headers and columns out of, keeps
// and adds elsewhere: what the list's own auto-destroy keeps, the headers a
// list takes or refuses, and removals through the body GetList() answers.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ListTestKit.h"
#include "controls/CCheckBoxUI.h"
#include "controls/CListHeaderItemUI.h"
#include "controls/CListHeaderUI.h"
#include "controls/CListLabelElementUI.h"
#include "controls/CListUI.h"
#include "controls/COptionUI.h"
#include "controls/CTreeNodeUI.h"
#include "controls/CTreeViewUI.h"
#include "core/CContainerUI.h"

using ListTest::DeathLog;
using ListTest::FormWindow;
using Zorvik::CContainerUI;
using Zorvik::CControlUI;
using Zorvik::CListHeaderUI;
using Zorvik::CListUI;

namespace {

// The README's way of moving a control, on a list or a tree: auto-destroy
// off on the list itself, then Remove, or the list's own end. The list
// deletes nothing later, not even after the window's messages ran; the item
// is added to a plain layout and, once the list is gone, clicks there; it
// goes once, with its new holder.
struct TKeptItemCase {
  const char* name;
  const wchar_t* owner;
  CControlUI* (*make)();
  const wchar_t* doubleClickNote;  // what a double click on the item sends
  bool keptPastTheListsEnd;        // rather than taken out by Remove
};

void PrintTo(const TKeptItemCase& c, std::ostream* os) { *os << c.name; }

CControlUI* MakeLabelItem() { return new Zorvik::CListLabelElementUI; }
CControlUI* MakeNode() { return new Zorvik::CTreeNodeUI; }

class ListAutoDestroyOff : public ::testing::TestWithParam<TKeptItemCase> {};

TEST_P(ListAutoDestroyOff, KeepsItsItems) {
  const TKeptItemCase& c = GetParam();
  DeathLog deaths;
  const std::wstring xml = std::wstring(L"<Window size=\"240,160\"><VerticalLayout name=\"root\"><") + c.owner +
                           L" name=\"owner\" height=\"60\"/><VerticalLayout name=\"other\" height=\"40\"/>"
                           L"</VerticalLayout></Window>";
  FormWindow f(xml.c_str());
  auto* root = f.Find<CContainerUI>(L"root");
  auto* owner = f.Find<CContainerUI>(L"owner");
  auto* other = f.Find<CContainerUI>(L"other");
  CControlUI* item = c.make();
  item->SetName(L"item");
  item->SetAttribute(L"text", L"One");
  deaths.Watch(item);
  ASSERT_TRUE(owner->Add(item));
  f.window.PaintAll();

  owner->SetAutoDestroy(false);
  EXPECT_FALSE(owner->IsAutoDestroy());
  if (c.keptPastTheListsEnd) {
    ASSERT_TRUE(root->Remove(owner));
  } else {
    ASSERT_TRUE(owner->Remove(item));
    EXPECT_EQ(owner->GetCount(), 0);
  }
  f.window.Pump();  // a deletion the list queued runs now
  ASSERT_EQ(deaths.Names(), "");
  EXPECT_EQ(item->GetParent(), nullptr);
  ASSERT_TRUE(other->Add(item));
  if (!c.keptPastTheListsEnd) {
    owner->SetAutoDestroy(true);
    ASSERT_TRUE(root->Remove(owner));
    f.window.Pump();
  }
  f.window.PaintAll();
  RECT pos = item->GetPos();
  f.Click((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
  EXPECT_EQ(f.Count(L"itemclick"), 1);
  f.DoubleClick((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
  EXPECT_EQ(f.Count(c.doubleClickNote), 1);
  EXPECT_EQ(deaths.Names(), "");

  ASSERT_TRUE(root->Remove(other));
  f.window.Pump();
  EXPECT_EQ(deaths.Names(), "item ");
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ListAutoDestroyOff,
    ::testing::Values(TKeptItemCase{"AListsItem", L"List", MakeLabelItem, L"itemactivate", false},
                      TKeptItemCase{"ATreesNode", L"TreeView", MakeNode, L"itemdbclick", false},
                      TKeptItemCase{"AListsItemPastItsEnd", L"List", MakeLabelItem, L"itemactivate", true},
                      TKeptItemCase{"ATreesNodePastItsEnd", L"TreeView", MakeNode, L"itemdbclick", true}),
    [](const ::testing::TestParamInfo<TKeptItemCase>& info) { return std::string(info.param.name); });

// "list" has a header of one 80-wide column; "list2" only the empty header
// every list starts with.
const wchar_t kTwoListsForm[] =
    L"<Window size=\"240,160\"><VerticalLayout name=\"root\">"
    L"<List name=\"list\" height=\"60\"><ListHeader name=\"head\" height=\"20\">"
    L"<ListHeaderItem name=\"column\" text=\"A\" width=\"80\"/></ListHeader>"
    L"<ListTextElement name=\"row\" height=\"20\"/></List>"
    L"<List name=\"list2\" height=\"60\"><ListTextElement name=\"row2\" height=\"20\"/></List>"
    L"</VerticalLayout></Window>";

// A header for "list2": the first list's while it holds it, the first
// list's once kept out of it, or a new one.
enum class EHeaderFrom { kHeldByTheFirstList, kKeptFromTheFirstList, kNew };

struct THeaderCase {
  const char* name;
  EHeaderFrom from;
  bool taken;
};

void PrintTo(const THeaderCase& c, std::ostream* os) { *os << c.name; }

class ListHeaderAdded : public ::testing::TestWithParam<THeaderCase> {};

// A refused header changes nothing: the list keeps its own, which lays out
// and paints after the first list, with the header it kept, has gone. A
// header it takes gives its rows their columns.
TEST_P(ListHeaderAdded, TakesAFreeHeaderAndRefusesAHeldOne) {
  const THeaderCase& c = GetParam();
  FormWindow f(kTwoListsForm);
  auto* root = f.Find<CContainerUI>(L"root");
  auto* list = f.Find<CListUI>(L"list");
  auto* list2 = f.Find<CListUI>(L"list2");
  CListHeaderUI* own = list2->GetHeader();
  CListHeaderUI* header = list->GetHeader();
  if (c.from == EHeaderFrom::kKeptFromTheFirstList) {
    list->SetAutoDestroy(false);
    ASSERT_TRUE(list->Remove(header));
    list->SetAutoDestroy(true);
  } else if (c.from == EHeaderFrom::kNew) {
    header = new CListHeaderUI;
    auto* column = new Zorvik::CListHeaderItemUI;
    column->SetFixedWidth(80);
    header->Add(column);
  }

  EXPECT_EQ(list2->Add(header), c.taken);
  ASSERT_EQ(list2->GetHeader(), c.taken ? header : own);
  if (c.taken) {
    EXPECT_EQ(header->GetParent(), list2);
  } else {
    EXPECT_EQ(header->GetParent(), list);
    EXPECT_EQ(own->GetParent(), list2);
  }

  ASSERT_TRUE(root->Remove(list));
  f.window.Pump();
  f.window.PaintAll();
  const RECT& column = list2->GetListInfo()->columns[0];
  EXPECT_EQ(list2->GetListInfo()->columnCount, c.taken ? 1 : 0);
  if (c.taken) EXPECT_EQ(column.right - column.left, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ListHeaderAdded,
    ::testing::Values(THeaderCase{"HeldByAnotherList", EHeaderFrom::kHeldByTheFirstList, false},
                      THeaderCase{"KeptFromAnotherList", EHeaderFrom::kKeptFromTheFirstList, true},
                      THeaderCase{"New", EHeaderFrom::kNew, true}),
    [](const ::testing::TestParamInfo<THeaderCase>& info) { return std::string(info.param.name); });

// The empty header a list starts with gives way to a header added by code,
// whatever the list's auto-destroy: the caller never had it, so the list
// deletes it; the new header gives the rows their column.
TEST(ListOwnHeader, GoesWhenAHeaderReplacesIt) {
  for (bool autoDestroy : {true, false}) {
    SCOPED_TRACE(autoDestroy ? "auto-destroy on" : "auto-destroy off");
    DeathLog deaths;
    FormWindow f(kTwoListsForm);
    auto* list2 = f.Find<CListUI>(L"list2");
    CListHeaderUI* own = list2->GetHeader();
    own->SetName(L"own");
    deaths.Watch(own);
    auto* header = new CListHeaderUI;
    auto* column = new Zorvik::CListHeaderItemUI;
    column->SetFixedWidth(80);
    header->Add(column);
    list2->SetAutoDestroy(autoDestroy);

    ASSERT_TRUE(list2->Add(header));
    f.window.Pump();
    EXPECT_EQ(deaths.Names(), "own ");
    EXPECT_EQ(list2->GetHeader(), header);
    f.window.PaintAll();
    EXPECT_EQ(list2->GetListInfo()->columnCount, 1);
    EXPECT_EQ(list2->GetListInfo()->columns[0].right - list2->GetListInfo()->columns[0].left, 80);
  }
}

// A column taken out of a list whose auto-destroy is off is kept too, and
// gives another list's rows their first column there.
TEST(ListColumnKept, JoinsAnotherListsHeader) {
  DeathLog deaths;
  FormWindow f(kTwoListsForm);
  auto* root = f.Find<CContainerUI>(L"root");
  auto* list = f.Find<CListUI>(L"list");
  auto* list2 = f.Find<CListUI>(L"list2");
  auto* column = f.Find<CControlUI>(L"column");
  deaths.Watch(column);
  list->SetAutoDestroy(false);
  ASSERT_TRUE(list->Remove(column));
  list->SetAutoDestroy(true);
  f.window.Pump();
  ASSERT_EQ(deaths.Names(), "");
  EXPECT_TRUE(list->GetHeader()->IsAutoDestroy());

  ASSERT_TRUE(list2->Add(column));
  ASSERT_TRUE(root->Remove(list));
  f.window.Pump();
  f.window.PaintAll();
  const RECT& first = list2->GetListInfo()->columns[0];
  EXPECT_EQ(list2->GetListInfo()->columnCount, 1);
  EXPECT_EQ(first.right - first.left, 80);
  ASSERT_TRUE(root->Remove(list2));
  f.window.Pump();
  EXPECT_EQ(deaths.Names(), "column ");
}

// A node under another node is that node's, in a tree or kept out of one
// with its parent, or built by code: no container takes it until its
// parent node lets go of it. Then it goes where code adds it, and once.
struct TNodeHeldByANodeCase {
  const char* name;
  bool keptFromATree;  // else built by code
  bool (*add)(FormWindow& f, CControlUI* node);
};

void PrintTo(const TNodeHeldByANodeCase& c, std::ostream* os) { *os << c.name; }

bool AddToLayout(FormWindow& f, CControlUI* node) { return f.Find<CContainerUI>(L"other")->Add(node); }
bool AddAtToLayout(FormWindow& f, CControlUI* node) { return f.Find<CContainerUI>(L"other")->AddAt(node, 0); }
bool AddToList(FormWindow& f, CControlUI* node) { return f.Find<CContainerUI>(L"list")->Add(node); }
// Beside its folder, which the layout took.
bool AddBesideItsParent(FormWindow& f, CControlUI* node) {
  auto* other = f.Find<CContainerUI>(L"other");
  auto* parent = static_cast<Zorvik::CTreeNodeUI*>(node->GetInterface(L"TreeNode"))->ParentNode();
  return (parent == nullptr || parent->GetParent() == other || other->Add(parent)) && other->Add(node);
}

class NodeHeldByANode : public ::testing::TestWithParam<TNodeHeldByANodeCase> {};

TEST_P(NodeHeldByANode, IsRefusedUntilItsParentLetsGo) {
  const TNodeHeldByANodeCase& c = GetParam();
  DeathLog deaths;
  FormWindow f(
      L"<Window size=\"240,160\"><VerticalLayout name=\"root\">"
      L"<TreeView name=\"tree\" height=\"40\"><TreeNode name=\"folder\" text=\"Folder\" defaultexpand=\"true\">"
      L"<TreeNode name=\"leaf\" text=\"Leaf\"/></TreeNode></TreeView>"
      L"<List name=\"list\" height=\"40\"/><VerticalLayout name=\"other\" height=\"40\"/>"
      L"</VerticalLayout></Window>");
  auto* tree = f.Find<Zorvik::CTreeViewUI>(L"tree");
  Zorvik::CTreeNodeUI* folder = f.Find<Zorvik::CTreeNodeUI>(L"folder");
  Zorvik::CTreeNodeUI* leaf = f.Find<Zorvik::CTreeNodeUI>(L"leaf");
  if (c.keptFromATree) {
    tree->SetAutoDestroy(false);
    ASSERT_TRUE(tree->RemoveNode(folder));
  } else {
    folder = new Zorvik::CTreeNodeUI;
    leaf = new Zorvik::CTreeNodeUI;
    leaf->SetName(L"leaf");
    ASSERT_TRUE(folder->Add(leaf));
  }
  deaths.Watch(leaf);

  EXPECT_FALSE(c.add(f, leaf));
  EXPECT_EQ(leaf->GetParent(), nullptr);
  EXPECT_EQ(leaf->ParentNode(), folder);
  EXPECT_EQ(folder->ChildNodeCount(), 1);

  ASSERT_TRUE(folder->Remove(leaf));
  ASSERT_TRUE(c.add(f, leaf));
  auto* other = f.Find<CContainerUI>(L"other");
  if (folder->GetParent() == other) {
    ASSERT_TRUE(other->Remove(folder));
  } else {
    delete folder;
  }
  f.window.Pump();
  EXPECT_EQ(deaths.Names(), "");
  auto* root = f.Find<CContainerUI>(L"root");
  ASSERT_TRUE(root->Remove(f.Find<CControlUI>(L"other")));
  ASSERT_TRUE(root->Remove(f.Find<CControlUI>(L"list")));
  f.window.Pump();
  EXPECT_EQ(deaths.Names(), "leaf ");
}

INSTANTIATE_TEST_SUITE_P(
    Containers, NodeHeldByANode,
    ::testing::Values(TNodeHeldByANodeCase{"KeptFromATreeToALayout", true, AddToLayout},
                      TNodeHeldByANodeCase{"KeptFromATreeToALayoutByIndex", true, AddAtToLayout},
                      TNodeHeldByANodeCase{"KeptFromATreeToAList", true, AddToList},
                      TNodeHeldByANodeCase{"KeptFromATreeToTheLayoutOfItsParent", true, AddBesideItsParent},
                      TNodeHeldByANodeCase{"BuiltByCodeToALayout", false, AddToLayout},
                      TNodeHeldByANodeCase{"BuiltByCodeToAList", false, AddToList}),
    [](const ::testing::TestParamInfo<TNodeHeldByANodeCase>& info) { return std::string(info.param.name); });

// Code may reach a list's items through GetList(), the body that holds
// them, and remove them there: the list follows as for its own Remove. Its
// selection keeps naming the same item, and an item kept with auto-destroy
// off forgets the list, so that it clicks in another layout after the list
// has gone and goes once, with that layout.
struct TListBodyRemovalCase {
  const char* name;
  void (*remove)(CContainerUI* body, CControlUI* first);
  std::vector<int> selection;  // of the list afterwards: "c" stays selected
};

void PrintTo(const TListBodyRemovalCase& c, std::ostream* os) { *os << c.name; }

class ListBodyRemoval : public ::testing::TestWithParam<TListBodyRemovalCase> {};

TEST_P(ListBodyRemoval, KeepsTheListSound) {
  const TListBodyRemovalCase& c = GetParam();
  DeathLog deaths;
  FormWindow f(
      L"<Window size=\"240,160\"><VerticalLayout name=\"root\"><List name=\"list\" height=\"80\">"
      L"<ListLabelElement name=\"a\" text=\"A\" height=\"20\"/><ListLabelElement name=\"b\" text=\"B\" height=\"20\"/>"
      L"<ListLabelElement name=\"c\" text=\"C\" height=\"20\"/></List>"
      L"<VerticalLayout name=\"other\" height=\"40\"/></VerticalLayout></Window>");
  auto* root = f.Find<CContainerUI>(L"root");
  auto* list = f.Find<CListUI>(L"list");
  auto* a = f.Find<CControlUI>(L"a");
  deaths.Watch(a);
  ASSERT_TRUE(list->SelectItem(2));
  list->SetAutoDestroy(false);

  c.remove(list->GetList(), a);
  ASSERT_EQ(ListTest::Selection(list), c.selection);
  auto* item = static_cast<Zorvik::IListItemUI*>(a->GetInterface(L"ListItem"));
  ASSERT_EQ(item->GetOwner(), nullptr);
  EXPECT_EQ(a->GetParent(), nullptr);
  // What RemoveAll kept besides "a" is the caller's too.
  while (list->GetCount() > 1) {
    CControlUI* kept = list->GetItemAt(list->GetCount() - 1);
    ASSERT_TRUE(list->Remove(kept));
    delete kept;
  }

  auto* other = f.Find<CContainerUI>(L"other");
  ASSERT_TRUE(other->Add(a));
  list->SetAutoDestroy(true);
  ASSERT_TRUE(root->Remove(list));
  f.window.Pump();
  f.window.PaintAll();
  RECT pos = a->GetPos();
  f.Click((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
  EXPECT_EQ(f.Count(L"itemclick"), 1);
  EXPECT_EQ(deaths.Names(), "");
  ASSERT_TRUE(root->Remove(other));
  f.window.Pump();
  EXPECT_EQ(deaths.Names(), "a ");
}

INSTANTIATE_TEST_SUITE_P(
    Removals, ListBodyRemoval,
    ::testing::Values(
        TListBodyRemovalCase{"Remove", [](CContainerUI* body, CControlUI* a) { EXPECT_TRUE(body->Remove(a)); }, {1}},
        TListBodyRemovalCase{"RemoveAt", [](CContainerUI* body, CControlUI*) { EXPECT_TRUE(body->RemoveAt(0)); }, {1}},
        TListBodyRemovalCase{"RemoveAll", [](CContainerUI* body, CControlUI*) { body->RemoveAll(); }, {}}),
    [](const ::testing::TestParamInfo<TListBodyRemovalCase>& info) { return std::string(info.param.name); });

// The same through a tree's body: the folder goes with its whole subtree,
// which the tree deletes once or, with auto-destroy off, leaves whole with
// the folder, out of the tree, for another tree to take. "tree" holds
// folder > (sub > subleaf), leaf; "tree2" holds "top".
struct TTreeBodyRemovalCase {
  const char* name;
  void (*remove)(CContainerUI* body, CControlUI* folder);
  bool kept;
};

void PrintTo(const TTreeBodyRemovalCase& c, std::ostream* os) { *os << c.name; }

class TreeBodyRemoval : public ::testing::TestWithParam<TTreeBodyRemovalCase> {};

std::string Names(Zorvik::CTreeViewUI* tree) {
  std::string names;
  for (int i = 0; i < tree->GetCount(); ++i) names += ListTest::Narrow(tree->GetItemAt(i)->GetName().GetData()) + " ";
  return names;
}

TEST_P(TreeBodyRemoval, TakesTheWholeSubtree) {
  const TTreeBodyRemovalCase& c = GetParam();
  DeathLog deaths;
  FormWindow f(
      L"<Window size=\"240,200\"><VerticalLayout name=\"root\"><TreeView name=\"tree\" height=\"100\">"
      L"<TreeNode name=\"folder\" text=\"Folder\" defaultexpand=\"true\">"
      L"<TreeNode name=\"sub\" text=\"Sub\" defaultexpand=\"true\"><TreeNode name=\"subleaf\" text=\"Subleaf\"/>"
      L"</TreeNode><TreeNode name=\"leaf\" text=\"Leaf\"/></TreeNode></TreeView>"
      L"<TreeView name=\"tree2\" height=\"100\"><TreeNode name=\"top\" text=\"Top\"/></TreeView>"
      L"</VerticalLayout></Window>",
      240, 200);
  auto* root = f.Find<CContainerUI>(L"root");
  auto* tree = f.Find<Zorvik::CTreeViewUI>(L"tree");
  auto* tree2 = f.Find<Zorvik::CTreeViewUI>(L"tree2");
  auto* folder = f.Find<Zorvik::CTreeNodeUI>(L"folder");
  for (const wchar_t* name : {L"folder", L"sub", L"subleaf", L"leaf"}) deaths.Watch(f.Find<CControlUI>(name));
  tree->SetAutoDestroy(!c.kept);

  c.remove(tree->GetList(), folder);
  ASSERT_EQ(Names(tree), "");
  f.window.Pump();
  if (!c.kept) {
    EXPECT_EQ(ListTest::Sorted(deaths.Names()), "folder leaf sub subleaf ");
    ASSERT_TRUE(root->Remove(tree));
    f.window.Pump();
    EXPECT_EQ(ListTest::Sorted(deaths.Names()), "folder leaf sub subleaf ");
    return;
  }
  ASSERT_EQ(deaths.Names(), "");
  EXPECT_EQ(folder->OwnerTree(), nullptr);
  EXPECT_EQ(folder->GetParent(), nullptr);
  ASSERT_EQ(folder->ChildNodeCount(), 2);
  EXPECT_EQ(folder->ChildNodeAt(0)->ChildNodeCount(), 1);
  tree->SetAutoDestroy(true);
  ASSERT_TRUE(root->Remove(tree));
  f.window.Pump();

  ASSERT_TRUE(tree2->AddNode(folder));
  EXPECT_EQ(Names(tree2), "top folder sub subleaf leaf ");
  f.window.PaintAll();
  RECT button = folder->GetFolderButton()->GetPos();
  f.Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_FALSE(folder->IsExpandedNode());
  EXPECT_FALSE(f.Find<CControlUI>(L"leaf")->IsVisible());
  ASSERT_TRUE(root->Remove(tree2));
  f.window.Pump();
  EXPECT_EQ(ListTest::Sorted(deaths.Names()), "folder leaf sub subleaf ");
}

void RemoveTheFolder(CContainerUI* body, CControlUI* folder) { EXPECT_TRUE(body->Remove(folder)); }
void RemoveTheFirst(CContainerUI* body, CControlUI*) { EXPECT_TRUE(body->RemoveAt(0)); }
void RemoveAll(CContainerUI* body, CControlUI*) { body->RemoveAll(); }

INSTANTIATE_TEST_SUITE_P(
    Removals, TreeBodyRemoval,
    ::testing::Values(TTreeBodyRemovalCase{"RemoveKept", RemoveTheFolder, true},
                      TTreeBodyRemovalCase{"RemoveAtKept", RemoveTheFirst, true},
                      TTreeBodyRemovalCase{"RemoveAllKept", RemoveAll, true},
                      TTreeBodyRemovalCase{"RemoveDeleted", RemoveTheFolder, false},
                      TTreeBodyRemovalCase{"RemoveAtDeleted", RemoveTheFirst, false},
                      TTreeBodyRemovalCase{"RemoveAllDeleted", RemoveAll, false}),
    [](const ::testing::TestParamInfo<TTreeBodyRemovalCase>& info) { return std::string(info.param.name); });

// A selected item that code moves, with its holder's auto-destroy off,
// arrives unselected: it paints unselected, the list it joins counts no
// selection and the move sends nothing; a click selects it there as any
// item, with "itemselect".
struct TMovedSelectionCase {
  const char* name;
  const wchar_t* from;
  const wchar_t* item;
  const wchar_t* to;
  int index;  // the item's index where it arrives
};

void PrintTo(const TMovedSelectionCase& c, std::ostream* os) { *os << c.name; }

class SelectedItemMoved : public ::testing::TestWithParam<TMovedSelectionCase> {};

const DWORD kSelectedItemBk = 0xFFC1E3FF;

TEST_P(SelectedItemMoved, ArrivesUnselected) {
  const TMovedSelectionCase& c = GetParam();
  FormWindow f(
      L"<Window size=\"240,300\"><VerticalLayout name=\"root\">"
      L"<List name=\"list\" height=\"80\"><ListLabelElement name=\"a\" text=\"A\" height=\"20\"/>"
      L"<ListLabelElement name=\"b\" text=\"B\" height=\"20\"/></List>"
      L"<List name=\"list2\" height=\"80\"><ListLabelElement name=\"x\" text=\"X\" height=\"20\"/></List>"
      L"<Combo name=\"combo\" height=\"20\"><ListLabelElement name=\"c\" text=\"C\" height=\"20\"/></Combo>"
      L"<TreeView name=\"tree\" height=\"44\" itemtextcolor=\"#FF102030\" selitemtextcolor=\"#FFFF0000\">"
      L"<TreeNode name=\"n\" text=\"N\"/></TreeView>"
      L"<TreeView name=\"tree2\" height=\"44\"><TreeNode name=\"t\" text=\"T\"/></TreeView>"
      L"</VerticalLayout></Window>",
      240, 300);
  auto* from = f.Find<CContainerUI>(c.from);
  auto* to = f.Find<CContainerUI>(c.to);
  CControlUI* control = f.Find<CControlUI>(c.item);
  auto* item = static_cast<Zorvik::IListItemUI*>(control->GetInterface(L"ListItem"));
  auto* owner = static_cast<Zorvik::IListOwnerUI*>(from->GetInterface(L"IListOwner"));
  ASSERT_TRUE(owner->SelectItem(from->GetItemIndex(control)));
  ASSERT_TRUE(item->IsSelected());
  auto* list = static_cast<Zorvik::IListUI*>(to->GetInterface(L"IList"));

  from->SetAutoDestroy(false);
  ASSERT_TRUE(from->Remove(control));
  from->SetAutoDestroy(true);
  const int notes = f.Count(L"itemselect");
  ASSERT_TRUE(to->Add(control));
  EXPECT_EQ(f.Count(L"itemselect"), notes);
  EXPECT_FALSE(item->IsSelected());
  EXPECT_EQ(list->GetSelectItemCount(), 0);
  if (auto* node = static_cast<Zorvik::CTreeNodeUI*>(control->GetInterface(L"TreeNode"))) {
    EXPECT_EQ(node->GetItemOption()->GetTextColor(), 0xFF102030u);
  }
  f.window.PaintAll();
  RECT pos = control->GetPos();
  const int y = (pos.top + pos.bottom) / 2;
  EXPECT_NE(f.window.PaintedPixel(pos.right - 4, y), kSelectedItemBk);

  f.Click(pos.right - 4, y);
  ASSERT_EQ(f.Count(L"itemselect"), notes + 1);
  EXPECT_EQ(f.Notes(L"itemselect").back().wParam, static_cast<WPARAM>(c.index));
  EXPECT_EQ(list->GetCurSel(), c.index);
  EXPECT_TRUE(item->IsSelected());
  f.window.PaintAll();
  EXPECT_EQ(f.window.PaintedPixel(pos.right - 4, y), kSelectedItemBk);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SelectedItemMoved,
    ::testing::Values(TMovedSelectionCase{"FromAListToAnother", L"list", L"a", L"list2", 1},
                      TMovedSelectionCase{"BackToItsOwnList", L"list", L"b", L"list", 1},
                      TMovedSelectionCase{"FromAComboToAList", L"combo", L"c", L"list2", 1},
                      TMovedSelectionCase{"FromATreeToAnother", L"tree", L"n", L"tree2", 1}),
    [](const ::testing::TestParamInfo<TMovedSelectionCase>& info) { return std::string(info.param.name); });

}  // namespace
