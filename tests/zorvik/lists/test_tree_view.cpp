// Tree views: indentation by level, nodes hidden under collapsed parents,
// double clicks that fold and unfold, folds over a selection of several,
// check boxes that pass their state down and up, nodes inserted, removed
// and detached, nodes another tree holds refused, subtrees kept and moved
// to another tree, and notifications that still reach the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ListTestKit.h"
#include "controls/CCheckBoxUI.h"
#include "controls/CLabelUI.h"
#include "controls/CListHeaderUI.h"
#include "controls/COptionUI.h"
#include "controls/CTreeNodeUI.h"
#include "controls/CTreeViewUI.h"
#include "controls/TListItemState.h"
#include "core/CContainerUI.h"

using ListTest::FormWindow;
using ListTest::RectText;
using Zorvik::CControlUI;
using Zorvik::CTreeNodeUI;
using Zorvik::CTreeViewUI;

namespace {

// root > a, b > b1, b2; rows of 18 in that order, check boxes shown.
const wchar_t kTreeForm[] =
    L"<Window size=\"240,200\"><TreeView name=\"tree\" visiblecheckbtn=\"true\">"
    L"<TreeNode name=\"root\" text=\"Root\" defaultexpand=\"true\">"
    L"<TreeNode name=\"a\" text=\"A\" />"
    L"<TreeNode name=\"b\" text=\"B\" defaultexpand=\"true\">"
    L"<TreeNode name=\"b1\" text=\"B1\" /><TreeNode name=\"b2\" text=\"B2\" />"
    L"</TreeNode></TreeNode></TreeView></Window>";

struct TreeWindow : FormWindow {
  CTreeViewUI* tree;
  explicit TreeWindow(const wchar_t* xml = kTreeForm) : FormWindow(xml, 240, 200) {
    tree = Find<CTreeViewUI>(L"tree");
  }
  CTreeNodeUI* Node(const wchar_t* name) { return Find<CTreeNodeUI>(name); }
  // The item names in the tree's order (of "tree" when none is given).
  std::string Order(CTreeViewUI* of = nullptr) {
    of = of ? of : tree;
    std::string names;
    for (int i = 0; i < of->GetCount(); ++i) names += ListTest::Narrow(of->GetItemAt(i)->GetName().GetData()) + " ";
    return names;
  }
  std::string Shown(CTreeViewUI* of = nullptr) {
    of = of ? of : tree;
    window.PaintAll();
    std::string names;
    for (int i = 0; i < of->GetCount(); ++i) {
      if (of->GetItemAt(i)->IsVisible()) names += ListTest::Narrow(of->GetItemAt(i)->GetName().GetData()) + " ";
    }
    return names;
  }
  std::string Checked() {
    std::string names;
    for (const wchar_t* name : {L"root", L"a", L"b", L"b1", L"b2"}) {
      if (Node(name) && Node(name)->IsChecked()) names += ListTest::Narrow(name) + " ";
    }
    return names;
  }
  // A real click on the node's check box.
  void ClickCheck(const wchar_t* name) {
    window.PaintAll();
    RECT box = Node(name)->GetCheckBox()->GetPos();
    Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }
  // A real click on the node's fold button.
  void ClickFold(const wchar_t* name) {
    window.PaintAll();
    RECT button = Node(name)->GetFolderButton()->GetPos();
    Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  }
  void DoubleClickNode(const wchar_t* name) {
    window.PaintAll();
    RECT row = Node(name)->GetPos();
    DoubleClick(200, (row.top + row.bottom) / 2);
  }
};

TEST(TreeView, NodesFollowDepthFirstAndIndentSixteenPerLevel) {
  TreeWindow f;
  EXPECT_EQ(f.Order(), "root a b b1 b2 ");
  EXPECT_FALSE(f.tree->GetHeader()->IsVisible());
  EXPECT_FALSE(f.Node(L"root")->GetIndentLine()->IsVisible());
  EXPECT_EQ(f.Node(L"root")->GetIndentLine()->GetFixedWidth(), 2);
  EXPECT_EQ(f.Node(L"a")->GetIndentLine()->GetFixedWidth(), 18);
  EXPECT_EQ(f.Node(L"b1")->GetIndentLine()->GetFixedWidth(), 34);
  // Folder button 18, indent, check box 18, then the text.
  EXPECT_EQ(f.Node(L"root")->GetItemOption()->GetPos().left, 36);
  EXPECT_EQ(f.Node(L"a")->GetItemOption()->GetPos().left, 54);
  EXPECT_EQ(f.Node(L"b2")->GetItemOption()->GetPos().left, 70);
  EXPECT_EQ(RectText(f.Node(L"b2")->GetPos()), "0,72,240,90");
  EXPECT_EQ(f.Node(L"b1")->ParentNode(), f.Node(L"b"));
  EXPECT_EQ(f.Node(L"b")->ChildNodeCount(), 2);
  EXPECT_EQ(f.Node(L"root")->DeepestLastNode(), f.Node(L"b2"));
  EXPECT_EQ(f.Node(L"b")->GetItemText(), Zorvik::CWideString(L"B"));
}

TEST(TreeView, NodesUnderACollapsedParentAreHidden) {
  TreeWindow f(
      L"<Window size=\"240,200\"><TreeView name=\"tree\"><TreeNode name=\"root\" text=\"Root\">"
      L"<TreeNode name=\"a\" text=\"A\" defaultexpand=\"true\"><TreeNode name=\"a1\" text=\"A1\" /></TreeNode>"
      L"</TreeNode></TreeView></Window>");
  EXPECT_EQ(f.Shown(), "root ");
  auto* late = new CTreeNodeUI;
  late->SetName(L"late");
  ASSERT_TRUE(f.Node(L"a")->AppendChildNode(late));
  EXPECT_EQ(f.Shown(), "root ");
  EXPECT_EQ(f.Order(), "root a a1 late ");
}

TEST(TreeView, ADoubleClickFoldsAndUnfoldsButKeepsCollapsedChildrenFolded) {
  TreeWindow f;
  f.Node(L"b")->GetFolderButton()->Selected(false);
  EXPECT_EQ(f.Shown(), "root a b ");
  f.DoubleClickNode(L"root");
  EXPECT_FALSE(f.Node(L"root")->IsExpandedNode());
  EXPECT_EQ(f.Shown(), "root ");
  EXPECT_EQ(f.Count(L"itemdbclick"), 1);
  f.DoubleClickNode(L"root");
  EXPECT_EQ(f.Shown(), "root a b ");
  f.DoubleClickNode(L"b");
  EXPECT_EQ(f.Shown(), "root a b b1 b2 ");
  // What the tree listens to still reaches the window.
  EXPECT_GE(f.Count(L"selectchanged"), 3);
  EXPECT_GE(f.Count(L"itemclick"), 3);
  EXPECT_GE(f.Count(L"itemactivate"), 3);
}

struct TCheckCase {
  const char* name;
  std::vector<const wchar_t*> clicks;
  const char* checked;
};

void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.name; }

class TreeChecks : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(TreeChecks, PassDownAndUp) {
  TreeWindow f;
  for (const wchar_t* node : GetParam().clicks) f.ClickCheck(node);
  EXPECT_EQ(f.Checked(), GetParam().checked);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, TreeChecks,
    ::testing::Values(TCheckCase{"ARootChecksEverything", {L"root"}, "root a b b1 b2 "},
                      TCheckCase{"ANodeChecksItsSubtree", {L"b"}, "b b1 b2 "},
                      TCheckCase{"TheLastChildChecksTheParent", {L"b1", L"b2"}, "b b1 b2 "},
                      TCheckCase{"AndOnUpwards", {L"a", L"b1", L"b2"}, "root a b b1 b2 "},
                      TCheckCase{"OneChildClearedLeavesTheParentChecked", {L"b", L"b1"}, "b b2 "},
                      TCheckCase{"AllChildrenClearedClearTheParent", {L"b", L"b1", L"b2"}, ""},
                      TCheckCase{"AMixedParentStaysAsItWas", {L"root", L"b"}, "root a "},
                      TCheckCase{"ClearingTheRootClearsAll", {L"root", L"root"}, ""}),
    [](const ::testing::TestParamInfo<TCheckCase>& info) { return std::string(info.param.name); });

TEST(TreeView, InsertedChildNodesKeepTheDepthFirstOrder) {
  TreeWindow f;
  auto* last = new CTreeNodeUI;
  last->SetName(L"last");
  ASSERT_TRUE(f.Node(L"root")->InsertChildNode(last, 9));
  auto* first = new CTreeNodeUI;
  first->SetName(L"first");
  ASSERT_TRUE(f.Node(L"root")->InsertChildNode(first, 0));
  auto* appended = new CTreeNodeUI;
  appended->SetName(L"appended");
  ASSERT_TRUE(f.Node(L"b")->AppendChildNode(appended));
  EXPECT_EQ(f.Order(), "root first a b b1 b2 appended last ");
  EXPECT_EQ(f.Node(L"root")->ChildNodeAt(3), last);
  EXPECT_EQ(last->GetIndentLine()->GetFixedWidth(), 18);
  EXPECT_EQ(appended->GetIndentLine()->GetFixedWidth(), 34);
  EXPECT_EQ(f.Shown(), "root first a b b1 b2 appended last ");
  EXPECT_FALSE(f.Node(L"root")->AppendChildNode(nullptr));
  Zorvik::CLabelUI stranger;
  EXPECT_FALSE(f.Node(L"root")->AddAt(&stranger, 0));
}

TEST(TreeView, RemovedNodesLeaveTheirParentsAndTheTree) {
  TreeWindow f;
  CTreeNodeUI* root = f.Node(L"root");
  CTreeNodeUI* a = f.Node(L"a");
  ASSERT_TRUE(f.tree->RemoveNode(a));
  EXPECT_EQ(root->ChildNodeCount(), 1);
  EXPECT_EQ(f.Order(), "root b b1 b2 ");
  EXPECT_TRUE(f.tree->RemoveAt(3));
  EXPECT_EQ(f.Order(), "root b b1 ");
  EXPECT_TRUE(f.tree->RemoveAt(1));
  EXPECT_EQ(f.Order(), "root ");
  EXPECT_EQ(root->ChildNodeCount(), 0);
  f.window.Pump();  // the removed nodes are deleted now
  f.DoubleClickNode(L"root");
  f.DoubleClickNode(L"root");
  f.ClickCheck(L"root");
  EXPECT_EQ(f.Checked(), "root ");
  EXPECT_EQ(f.Shown(), "root ");
}

// Code removes by index in the tree's order, a leaf like a node with
// children; the answer tells whether anything went.
struct TRemoveAtCase {
  const char* name;
  int index;
  bool removed;
  const char* order;
  const wchar_t* parent;  // a node that stays, and how many children it keeps
  int children;
};

class TreeViewRemoveAt : public ::testing::TestWithParam<TRemoveAtCase> {};

TEST_P(TreeViewRemoveAt, RemovesTheNodeThereWithItsSubtree) {
  const TRemoveAtCase& c = GetParam();
  TreeWindow f;
  EXPECT_EQ(f.tree->RemoveAt(c.index), c.removed);
  EXPECT_EQ(f.Order(), c.order);
  if (c.parent) {
    EXPECT_EQ(f.Node(c.parent)->ChildNodeCount(), c.children);
  }
  f.window.Pump();  // the removed nodes are deleted now
  EXPECT_EQ(f.Shown(), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, TreeViewRemoveAt,
    ::testing::Values(TRemoveAtCase{"ALastLeaf", 4, true, "root a b b1 ", L"b", 1},
                      TRemoveAtCase{"AFirstLeaf", 3, true, "root a b b2 ", L"b", 1},
                      TRemoveAtCase{"ANodeWithChildren", 2, true, "root a ", L"root", 1},
                      TRemoveAtCase{"TheRoot", 0, true, "", nullptr, 0},
                      TRemoveAtCase{"PastTheEnd", 5, false, "root a b b1 b2 ", L"b", 2},
                      TRemoveAtCase{"Negative", -1, false, "root a b b1 b2 ", L"root", 2}),
    [](const ::testing::TestParamInfo<TRemoveAtCase>& info) { return std::string(info.param.name); });

TEST(TreeView, RemoveNodeRefusesANodeOfAnotherTree) {
  TreeWindow f;
  TreeWindow other;
  EXPECT_FALSE(f.tree->RemoveNode(other.Node(L"b")));
  EXPECT_EQ(other.Order(), "root a b b1 b2 ");
  EXPECT_EQ(other.Node(L"b")->ChildNodeCount(), 2);
  EXPECT_EQ(other.Node(L"root")->ChildNodeCount(), 2);
  EXPECT_EQ(f.Order(), "root a b b1 b2 ");
}

TEST(TreeView, DetachingAChildTakesItsSubtree) {
  TreeWindow f;
  CTreeNodeUI* b = f.Node(L"b");
  ASSERT_TRUE(f.Node(L"root")->DetachChildNode(b));
  EXPECT_FALSE(f.Node(L"root")->DetachChildNode(f.Node(L"b1")));
  EXPECT_EQ(f.Order(), "root a ");
  f.window.Pump();
  f.ClickCheck(L"root");
  EXPECT_EQ(f.Checked(), "root a ");
  f.tree->RemoveAll();
  EXPECT_EQ(f.tree->GetCount(), 0);
}

TEST(TreeView, AContainerItemKeepsItsOwnLayout) {
  FormWindow f(
      L"<Window size=\"240,200\"><TreeView name=\"tree\"><ListContainerElement height=\"20\">"
      L"<Label name=\"c0\" /><Label name=\"c1\" /><Label name=\"c2\" /></ListContainerElement></TreeView></Window>",
      240, 200);
  EXPECT_EQ(RectText(f.Find<CControlUI>(L"c1")->GetPos()), "80,0,160,20");
}

TEST(TreeView, TreeSettingsReachEveryNode) {
  TreeWindow f(
      L"<Window size=\"240,200\"><TreeView name=\"tree\" visiblefolderbtn=\"false\" itemminwidth=\"300\""
      L" itemtextcolor=\"#FF112233\"><TreeNode name=\"root\" text=\"Root\" defaultexpand=\"true\">"
      L"<TreeNode name=\"a\" text=\"A\" /></TreeNode></TreeView></Window>");
  for (const wchar_t* name : {L"root", L"a"}) {
    EXPECT_FALSE(f.Node(name)->GetFolderButton()->IsVisible());
    EXPECT_FALSE(f.Node(name)->GetCheckBox()->IsVisible());
    EXPECT_EQ(f.Node(name)->GetMinWidth(), 300);
    EXPECT_EQ(f.Node(name)->GetItemTextColor(), 0xFF112233u);
  }
  f.tree->SetCheckBoxesVisible(true);
  EXPECT_TRUE(f.Node(L"a")->GetCheckBox()->IsVisible());
}

// A folder opened on a node that a collapsed ancestor hides leaves its
// children hidden until the ancestor opens.
TEST(TreeView, ExpandingAHiddenNodeLeavesItsChildrenHidden) {
  TreeWindow f;
  f.Node(L"root")->GetFolderButton()->Selected(false);
  f.Node(L"b")->GetFolderButton()->Selected(false);
  f.Node(L"b")->GetFolderButton()->Selected(true);
  EXPECT_EQ(f.Shown(), "root ");
  f.Node(L"root")->GetFolderButton()->Selected(true);
  EXPECT_EQ(f.Shown(), "root a b b1 b2 ");
}

// With several nodes selected, a fold keeps those still shown selected; the
// folder joins them when it hid a selected node and was not selected.
struct TFoldSelectionCase {
  const char* name;
  bool selectAll;             // Ctrl+A, else code selects a and b1
  std::vector<int> after;     // the selection after b folds
  std::vector<int> notified;  // the "itemselect" the fold sent
};

void PrintTo(const TFoldSelectionCase& c, std::ostream* os) { *os << c.name; }

class TreeFoldsASelectionOfSeveral : public ::testing::TestWithParam<TFoldSelectionCase> {};

TEST_P(TreeFoldsASelectionOfSeveral, KeepsTheShownNodes) {
  const TFoldSelectionCase& c = GetParam();
  TreeWindow f;
  if (c.selectAll) {
    f.Click(200, 9);
    ListTest::ControlKeyHeld ctrl;
    f.Key('A');
  } else {
    f.tree->SelectMultiItem(1);
    f.tree->SelectMultiItem(3);
  }
  int before = f.Count(L"itemselect");
  f.ClickFold(L"b");
  EXPECT_EQ(f.Shown(), "root a b ");
  EXPECT_EQ(ListTest::Selection(f.tree), c.after);
  std::vector<int> notified;
  auto notes = f.Notes(L"itemselect");
  for (size_t i = before; i < notes.size(); ++i) notified.push_back(static_cast<int>(notes[i].wParam));
  EXPECT_EQ(notified, c.notified);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, TreeFoldsASelectionOfSeveral,
    ::testing::Values(TFoldSelectionCase{"TheFolderSelectedToo", true, {0, 1, 2}, {}},
                      TFoldSelectionCase{"TheFolderJoins", false, {1, 2}, {2}}),
    [](const ::testing::TestParamInfo<TFoldSelectionCase>& info) { return std::string(info.param.name); });

// Code folds b while the user's b1, in a selection of several that holds b
// too, has the keys: b takes them, and Up goes on from there.
TEST(TreeView, ACodeFoldOverTheFocusedNodeOfASelectionOfSeveralKeepsTheKeys) {
  TreeWindow f;
  f.Click(200, 63);  // b1's row
  {
    ListTest::ControlKeyHeld ctrl;
    f.Key('A');
  }
  ASSERT_EQ(ListTest::Selection(f.tree), (std::vector<int>{0, 1, 2, 3, 4}));
  ASSERT_TRUE(Zorvik::HoldsFocus(&f.window.manager(), f.Node(L"b1")));
  int before = f.Count(L"itemselect");
  f.Node(L"b")->GetFolderButton()->Selected(false);
  EXPECT_EQ(f.Shown(), "root a b ");
  EXPECT_EQ(ListTest::Selection(f.tree), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.Count(L"itemselect"), before);
  EXPECT_EQ(f.window.manager().GetFocus(), f.Node(L"b"));
  f.Key(VK_UP);
  EXPECT_EQ(ListTest::Selection(f.tree), (std::vector<int>{0}));
  ASSERT_EQ(f.Count(L"itemselect"), before + 1);
  EXPECT_EQ(f.Notes(L"itemselect").back().wParam, 0u);
}

// The user works on a while code adds b1 to the selection and folds b: b
// joins the selection, and the keys stay with a.
TEST(TreeView, ACodeFoldLeavesTheKeysWithTheNodeTheUserWorksOn) {
  TreeWindow f;
  f.Click(200, 27);  // a's row
  ASSERT_TRUE(Zorvik::HoldsFocus(&f.window.manager(), f.Node(L"a")));
  f.tree->SelectMultiItem(3);
  int before = f.Count(L"itemselect");
  f.Node(L"b")->GetFolderButton()->Selected(false);
  EXPECT_EQ(ListTest::Selection(f.tree), (std::vector<int>{1, 2}));
  ASSERT_EQ(f.Count(L"itemselect"), before + 1);
  EXPECT_EQ(f.Notes(L"itemselect").back().wParam, 2u);
  EXPECT_TRUE(Zorvik::HoldsFocus(&f.window.manager(), f.Node(L"a")));
  f.Key(VK_UP);
  EXPECT_EQ(ListTest::Selection(f.tree), (std::vector<int>{0}));
}

// Deletes the tree at once when the node it watches lets the focus go.
struct TreeDeleterOnKillFocus : Zorvik::INotifyUI {
  CControlUI* watched = nullptr;
  Zorvik::CContainerUI* parent = nullptr;
  CControlUI* tree = nullptr;
  bool deleted = false;
  void Notify(Zorvik::TNotifyRecord& notify) override {
    if (deleted || notify.type != L"killfocus") return;
    CControlUI* control = notify.sender;
    while (control && control != watched) control = control->GetParent();
    if (control == nullptr) return;
    deleted = true;
    parent->SetDelayedDestroy(false);
    parent->Remove(tree);
  }
};

// Code hides every node while the user's b1 has the keys, and the window's
// "killfocus" handler deletes the tree at once: the hide stops there.
TEST(TreeView, HidingEveryNodeSurvivesAKillfocusHandlerThatDeletesTheTree) {
  TreeWindow f(
      L"<Window size=\"240,200\"><VerticalLayout name=\"form\"><TreeView name=\"tree\">"
      L"<TreeNode name=\"root\" text=\"Root\" defaultexpand=\"true\"><TreeNode name=\"a\" text=\"A\" />"
      L"<TreeNode name=\"b\" text=\"B\" defaultexpand=\"true\"><TreeNode name=\"b1\" text=\"B1\" />"
      L"<TreeNode name=\"b2\" text=\"B2\" /></TreeNode></TreeNode></TreeView></VerticalLayout></Window>");
  f.Click(200, 45);  // b's row
  f.Key(VK_DOWN);
  ASSERT_EQ(f.window.manager().GetFocus(), f.Node(L"b1"));
  TreeDeleterOnKillFocus deleter;
  deleter.watched = f.Node(L"b1");
  deleter.parent = f.Find<Zorvik::CContainerUI>(L"form");
  deleter.tree = f.tree;
  f.window.manager().AddNotifier(&deleter);
  f.tree->SetSubtreeExpanded(false, nullptr);
  f.window.manager().RemoveNotifier(&deleter);
  EXPECT_TRUE(deleter.deleted);
  EXPECT_EQ(f.Find<CControlUI>(L"tree"), nullptr);
  f.window.PaintAll();
}

// Nodes built into a node of a tree that is already in a window sit in the
// tree's list like every other node.
TEST(TreeView, NodesBuiltUnderANodeOfALiveTreeHaveTheTreeAsParent) {
  TreeWindow f;
  Zorvik::CDialogBuilder builder;
  builder.Create(L"<Window><TreeNode name=\"b3\" text=\"B3\"><TreeNode name=\"b31\" text=\"B31\"/></TreeNode></Window>",
                 nullptr, nullptr, &f.window.manager(), f.Node(L"b"));
  ASSERT_EQ(f.Node(L"b")->ChildNodeCount(), 3);
  CTreeNodeUI* b3 = f.Node(L"b")->ChildNodeAt(2);
  ASSERT_EQ(b3->ChildNodeCount(), 1);
  EXPECT_EQ(b3->GetParent(), f.tree->GetList());
  EXPECT_EQ(b3->ChildNodeAt(0)->GetParent(), f.tree->GetList());
  EXPECT_EQ(b3->GetManager(), &f.window.manager());
  EXPECT_EQ(f.Order(), "root a b b1 b2 b3 b31 ");
}

// A node that a tree or another node holds, or one above the node it is
// added to, is refused and stays as it was: indented where it was, under its
// parent, folding once on a double click.
struct TRefusedNodeCase {
  const char* name;
  bool otherTree;           // the node comes from a second tree
  const wchar_t* node;      // the node added
  const wchar_t* into;      // the node of the first tree it is added to
  bool at;                  // AddAt in place of Add
};

class TreeNodeRefused : public ::testing::TestWithParam<TRefusedNodeCase> {};

TEST_P(TreeNodeRefused, LeavesBothTreesAsTheyWere) {
  const TRefusedNodeCase& c = GetParam();
  TreeWindow f;
  TreeWindow other;
  TreeWindow& from = c.otherTree ? other : f;
  CTreeNodeUI* node = from.Node(c.node);
  CTreeNodeUI* parent = node->ParentNode();
  const int indent = node->GetIndentLine()->GetFixedWidth();
  CTreeNodeUI* into = f.Node(c.into);
  const int children = f.Node(c.into)->ChildNodeCount();
  EXPECT_FALSE(c.at ? into->AddAt(node, 0) : into->Add(node));
  EXPECT_EQ(node->ParentNode(), parent);
  EXPECT_EQ(node->GetIndentLine()->GetFixedWidth(), indent);
  EXPECT_EQ(node->OwnerTree(), from.tree);
  EXPECT_EQ(f.Order(), "root a b b1 b2 ");
  EXPECT_EQ(other.Order(), "root a b b1 b2 ");
  EXPECT_EQ(f.Node(c.into)->ChildNodeCount(), children);
  // The tree hears the node's double click once: it folds.
  const bool expanded = from.Node(L"b")->IsExpandedNode();
  from.DoubleClickNode(L"b");
  EXPECT_NE(from.Node(L"b")->IsExpandedNode(), expanded);
  ASSERT_TRUE(from.tree->RemoveNode(from.Node(L"root")));
  EXPECT_EQ(from.Order(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, TreeNodeRefused,
    ::testing::Values(TRefusedNodeCase{"OfAnotherTree", true, L"b", L"a", false},
                      TRefusedNodeCase{"OfAnotherTreeAt", true, L"b", L"a", true},
                      TRefusedNodeCase{"HeldByAnotherNode", false, L"b", L"a", false},
                      TRefusedNodeCase{"AnAncestor", false, L"b", L"b1", false},
                      TRefusedNodeCase{"TheRootIntoItsSubtree", false, L"root", L"b2", true},
                      TRefusedNodeCase{"ItselfAt", false, L"b", L"b", true}),
    [](const ::testing::TestParamInfo<TRefusedNodeCase>& info) { return std::string(info.param.name); });

// Outside a tree view nodes that code builds hold each other only by their
// child lists: a node there is refused under a second parent or below
// itself.
TEST(TreeView, NodesBuiltByCodeRefuseASecondParentAndLoops) {
  CTreeNodeUI top;
  auto* mid = new CTreeNodeUI;
  auto* leaf = new CTreeNodeUI;
  ASSERT_TRUE(top.Add(mid));
  ASSERT_TRUE(mid->Add(leaf));
  CTreeNodeUI stranger;
  EXPECT_FALSE(stranger.Add(leaf));
  EXPECT_FALSE(stranger.AddAt(mid, 0));
  EXPECT_FALSE(leaf->Add(&top));
  EXPECT_FALSE(mid->AddAt(mid, 0));
  EXPECT_EQ(stranger.ChildNodeCount(), 0);
  EXPECT_EQ(leaf->ChildNodeCount(), 0);
  EXPECT_EQ(top.ParentNode(), nullptr);
  EXPECT_EQ(leaf->ParentNode(), mid);
  EXPECT_EQ(leaf->GetIndentLine()->GetFixedWidth(), 34);
  EXPECT_EQ(top.DeepestLastNode(), leaf);
  // Once its parent lets go of it, the node goes elsewhere.
  ASSERT_TRUE(mid->DetachChildNode(leaf));
  EXPECT_TRUE(stranger.Add(leaf));
  EXPECT_EQ(leaf->ParentNode(), &stranger);
  ASSERT_TRUE(top.DetachChildNode(mid));
  ASSERT_TRUE(stranger.DetachChildNode(leaf));
  delete mid;
  delete leaf;
}

// Code builds a node whose child holds, in its row, the tree that the node
// is then added to under one of the tree's nodes: a loop, which the tree
// refuses. The node, its subtree, the parent it was offered to and the tree
// stay as they were, and the node, deleted, takes its subtree with it, the
// tree and the tree's node included.
TEST(TreeView, ANodeWhoseSubtreeHoldsTheTreeIsRefusedAndLeftAsItWas) {
  for (bool at : {false, true}) {
    SCOPED_TRACE(at ? "AddAt" : "Add");
    ListTest::DeathLog deaths;
    auto* node = new CTreeNodeUI;
    node->SetName(L"node");
    auto* child = new CTreeNodeUI;
    child->SetName(L"child");
    ASSERT_TRUE(node->Add(child));
    auto* tree = new CTreeViewUI;
    ASSERT_TRUE(child->GetRowLayout()->Add(tree));
    auto* top = new CTreeNodeUI;
    top->SetName(L"top");
    ASSERT_TRUE(tree->AddNode(top));
    for (CControlUI* each : std::vector<CControlUI*>{node, child, top}) deaths.Watch(each);
    const int indent = node->GetIndentLine()->GetFixedWidth();

    EXPECT_FALSE(at ? top->AddAt(node, 0) : top->Add(node));
    EXPECT_EQ(node->ParentNode(), nullptr);
    EXPECT_EQ(node->OwnerTree(), nullptr);
    EXPECT_EQ(child->OwnerTree(), nullptr);
    EXPECT_EQ(node->GetIndentLine()->GetFixedWidth(), indent);
    EXPECT_EQ(child->GetIndentLine()->GetFixedWidth(), indent + 16);
    EXPECT_EQ(top->ChildNodeCount(), 0);
    EXPECT_EQ(tree->GetCount(), 1);
    EXPECT_EQ(top->OwnerTree(), tree);

    delete node;
    EXPECT_EQ(deaths.Names(), "top child node ");
  }
}

// Two trees of one form: "tree" holds folder > (sub > subleaf), leaf, all
// unfolded; "tree2" holds "top".
const wchar_t kTwoTreesForm[] =
    L"<Window size=\"240,200\"><VerticalLayout name=\"root\">"
    L"<TreeView name=\"tree\" height=\"100\">"
    L"<TreeNode name=\"folder\" text=\"Folder\" defaultexpand=\"true\">"
    L"<TreeNode name=\"sub\" text=\"Sub\" defaultexpand=\"true\">"
    L"<TreeNode name=\"subleaf\" text=\"Subleaf\"/></TreeNode>"
    L"<TreeNode name=\"leaf\" text=\"Leaf\"/></TreeNode></TreeView>"
    L"<TreeView name=\"tree2\" height=\"100\"><TreeNode name=\"top\" text=\"Top\" defaultexpand=\"true\"/></TreeView>"
    L"</VerticalLayout></Window>";

struct TwoTreesWindow : TreeWindow {
  CTreeViewUI* tree2;
  Zorvik::CContainerUI* root;
  TwoTreesWindow() : TreeWindow(kTwoTreesForm) {
    tree2 = Find<CTreeViewUI>(L"tree2");
    root = Find<Zorvik::CContainerUI>(L"root");
  }
  // Removes the tree from the form, which deletes it.
  void DeleteTree(CTreeViewUI* which) {
    ASSERT_TRUE(root->Remove(which));
    window.Pump();
  }
};

// A node that "tree" holds, offered to "tree2" in every way, is refused:
// neither tree nor the node changes, and "tree" alone hears the node's
// fold button, also after "tree2" has gone.
struct TNodeRefusedByTreeCase {
  const char* name;
  const wchar_t* node;
  bool (*add)(CTreeViewUI* tree, CTreeNodeUI* node, CTreeNodeUI* top);
};

void PrintTo(const TNodeRefusedByTreeCase& c, std::ostream* os) { *os << c.name; }

class NodeHeldByAnotherTree : public ::testing::TestWithParam<TNodeRefusedByTreeCase> {};

TEST_P(NodeHeldByAnotherTree, IsRefusedAndLeftAsItWas) {
  const TNodeRefusedByTreeCase& c = GetParam();
  TwoTreesWindow f;
  CTreeNodeUI* node = f.Node(c.node);
  CTreeNodeUI* parent = node->ParentNode();
  const int indent = node->GetIndentLine()->GetFixedWidth();
  EXPECT_FALSE(c.add(f.tree2, node, f.Node(L"top")));
  EXPECT_EQ(f.Order(f.tree2), "top ");
  EXPECT_EQ(f.Order(), "folder sub subleaf leaf ");
  EXPECT_EQ(node->OwnerTree(), f.tree);
  EXPECT_EQ(node->ParentNode(), parent);
  EXPECT_EQ(node->GetIndentLine()->GetFixedWidth(), indent);
  EXPECT_EQ(f.Node(L"folder")->ChildNodeCount(), 2);

  f.DeleteTree(f.tree2);
  f.ClickFold(L"folder");
  EXPECT_EQ(f.Shown(), "folder ");
  f.ClickFold(L"folder");
  EXPECT_EQ(f.Shown(), "folder sub subleaf leaf ");
  ASSERT_TRUE(f.tree->RemoveNode(f.Node(L"folder")));
  EXPECT_EQ(f.Order(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NodeHeldByAnotherTree,
    ::testing::Values(
        TNodeRefusedByTreeCase{"AddNode", L"folder",
                               [](CTreeViewUI* t, CTreeNodeUI* n, CTreeNodeUI*) { return t->AddNode(n); }},
        TNodeRefusedByTreeCase{"InsertNode", L"folder",
                               [](CTreeViewUI* t, CTreeNodeUI* n, CTreeNodeUI*) { return t->InsertNode(n, 0) >= 0; }},
        TNodeRefusedByTreeCase{
            "InsertNodeBefore", L"folder",
            [](CTreeViewUI* t, CTreeNodeUI* n, CTreeNodeUI* top) { return t->InsertNodeBefore(n, top); }},
        TNodeRefusedByTreeCase{"Add", L"folder",
                               [](CTreeViewUI* t, CTreeNodeUI* n, CTreeNodeUI*) { return t->Add(n); }},
        TNodeRefusedByTreeCase{"AddAt", L"folder",
                               [](CTreeViewUI* t, CTreeNodeUI* n, CTreeNodeUI*) { return t->AddAt(n, 0); }},
        TNodeRefusedByTreeCase{"AChildNode", L"sub",
                               [](CTreeViewUI* t, CTreeNodeUI* n, CTreeNodeUI*) { return t->AddNode(n); }}),
    [](const ::testing::TestParamInfo<TNodeRefusedByTreeCase>& info) { return std::string(info.param.name); });

// Code adds by index to "tree2" (holding "top") a node that code built
// with a child: the tree's AddAt, like every container's, refuses a place
// outside its items (false, and neither the tree nor the node changes, so
// the node can still go elsewhere), while InsertNode takes the nearest
// place. What the tree takes it deletes with itself, once.
struct TAddByIndexCase {
  const char* name;
  bool (*add)(CTreeViewUI* tree, CControlUI* node);
  bool added;
  const char* order;  // of "tree2" afterwards
};

void PrintTo(const TAddByIndexCase& c, std::ostream* os) { *os << c.name; }

class TreeAddByIndex : public ::testing::TestWithParam<TAddByIndexCase> {};

TEST_P(TreeAddByIndex, RefusesAPlaceOutsideItsItems) {
  const TAddByIndexCase& c = GetParam();
  ListTest::DeathLog deaths;
  TwoTreesWindow f;
  CTreeNodeUI* node = ListTest::MakeFolder(L"new", L"child");
  CTreeNodeUI* child = node->ChildNodeAt(0);
  deaths.Watch(node);
  deaths.Watch(child);

  EXPECT_EQ(c.add(f.tree2, node), c.added);
  EXPECT_EQ(f.Order(f.tree2), c.order);
  if (!c.added) {
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_EQ(node->OwnerTree(), nullptr);
    EXPECT_EQ(child->GetParent(), nullptr);
    ASSERT_EQ(node->ChildNodeCount(), 1);
    ASSERT_TRUE(f.tree2->AddNode(node));
    EXPECT_EQ(f.Order(f.tree2), "top new child ");
  }
  EXPECT_EQ(f.Shown(f.tree2), f.Order(f.tree2));
  f.DeleteTree(f.tree2);
  EXPECT_EQ(deaths.Names(), "new child ");
}

INSTANTIATE_TEST_SUITE_P(
    Places, TreeAddByIndex,
    ::testing::Values(
        TAddByIndexCase{"AddAtPastTheEnd", [](CTreeViewUI* t, CControlUI* n) { return t->AddAt(n, 2); }, false, "top "},
        TAddByIndexCase{"AddAtBeforeTheStart", [](CTreeViewUI* t, CControlUI* n) { return t->AddAt(n, -1); }, false,
                        "top "},
        TAddByIndexCase{"AddAtTheEnd", [](CTreeViewUI* t, CControlUI* n) { return t->AddAt(n, 1); }, true,
                        "top new child "},
        TAddByIndexCase{"AddAtTheFront", [](CTreeViewUI* t, CControlUI* n) { return t->AddAt(n, 0); }, true,
                        "new child top "},
        TAddByIndexCase{"InsertNodePastTheEnd",
                        [](CTreeViewUI* t, CControlUI* n) {
                          return t->InsertNode(static_cast<CTreeNodeUI*>(n), 9) == 2;
                        },
                        true, "top new child "},
        TAddByIndexCase{"InsertNodeBeforeTheStart",
                        [](CTreeViewUI* t, CControlUI* n) {
                          return t->InsertNode(static_cast<CTreeNodeUI*>(n), -3) == 1;
                        },
                        true, "new child top "}),
    [](const ::testing::TestParamInfo<TAddByIndexCase>& info) { return std::string(info.param.name); });

// A node and every node below it, depth first.
std::vector<CTreeNodeUI*> Subtree(CTreeNodeUI* node) {
  std::vector<CTreeNodeUI*> nodes = {node};
  for (int i = 0; i < node->ChildNodeCount(); ++i) {
    for (CTreeNodeUI* below : Subtree(node->ChildNodeAt(i))) nodes.push_back(below);
  }
  return nodes;
}

std::string Indents(CTreeViewUI* tree) {
  std::string widths;
  for (int i = 0; i < tree->GetCount(); ++i) {
    widths += std::to_string(static_cast<CTreeNodeUI*>(tree->GetItemAt(i))->GetIndentLine()->GetFixedWidth()) + " ";
  }
  return widths;
}

// A node taken out of "tree" with the tree's auto-destroy off keeps its
// subtree; "tree" goes, and the node, added to "tree2", brings its
// children, folded or unfolded as they were, folds there on a click of its
// fold button, and goes with "tree2", its whole subtree with it.
struct TMovedSubtreeCase {
  const char* name;
  const wchar_t* node;
  bool folded;  // folded by code before it is taken out
  bool (*take)(TwoTreesWindow& f, CTreeNodeUI* node);
  bool (*put)(TwoTreesWindow& f, CTreeNodeUI* node);
  const char* order;  // of "tree2" once the node is in
  const char* shown;
  const char* shownAfterClick;
  const char* indents;  // of "tree2", when they change
};

bool TakeByRemoveNode(TwoTreesWindow& f, CTreeNodeUI* node) { return f.tree->RemoveNode(node); }
bool PutByAddNode(TwoTreesWindow& f, CTreeNodeUI* node) { return f.tree2->AddNode(node); }

void PrintTo(const TMovedSubtreeCase& c, std::ostream* os) { *os << c.name; }

class KeptSubtree : public ::testing::TestWithParam<TMovedSubtreeCase> {};

TEST_P(KeptSubtree, MovesWholeToAnotherTree) {
  const TMovedSubtreeCase& c = GetParam();
  ListTest::DeathLog deaths;
  TwoTreesWindow f;
  CTreeNodeUI* node = f.Node(c.node);
  const std::vector<CTreeNodeUI*> subtree = Subtree(node);
  for (CTreeNodeUI* each : subtree) deaths.Watch(each);
  if (c.folded) node->GetFolderButton()->Selected(false);

  f.tree->SetAutoDestroy(false);
  EXPECT_FALSE(f.tree->IsAutoDestroy());
  ASSERT_TRUE(c.take(f, node));
  f.window.Pump();  // a deletion the tree queued runs now
  ASSERT_EQ(deaths.Names(), "");
  EXPECT_EQ(node->OwnerTree(), nullptr);
  EXPECT_EQ(node->ParentNode(), nullptr);
  EXPECT_EQ(Subtree(node), subtree);
  f.tree->SetAutoDestroy(true);
  f.DeleteTree(f.tree);

  ASSERT_TRUE(c.put(f, node));
  EXPECT_EQ(f.Order(f.tree2), c.order);
  EXPECT_EQ(f.Shown(f.tree2), c.shown);
  if (c.indents) EXPECT_EQ(Indents(f.tree2), c.indents);
  f.ClickFold(c.node);
  EXPECT_EQ(f.Shown(f.tree2), c.shownAfterClick);
  EXPECT_EQ(node->IsExpandedNode(), c.folded);

  f.DeleteTree(f.tree2);
  EXPECT_EQ(std::count(deaths.Names().begin(), deaths.Names().end(), ' '), static_cast<int>(subtree.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, KeptSubtree,
    ::testing::Values(
        TMovedSubtreeCase{"Unfolded", L"folder", false, TakeByRemoveNode, PutByAddNode, "top folder sub subleaf leaf ",
                          "top folder sub subleaf leaf ", "top folder ", nullptr},
        TMovedSubtreeCase{"Folded", L"folder", true, TakeByRemoveNode, PutByAddNode, "top folder sub subleaf leaf ",
                          "top folder ", "top folder sub subleaf leaf ", nullptr},
        TMovedSubtreeCase{"ByTheContainerCalls", L"folder", false,
                          [](TwoTreesWindow& f, CTreeNodeUI* n) { return f.tree->Remove(n); },
                          [](TwoTreesWindow& f, CTreeNodeUI* n) { return f.tree2->Add(n); },
                          "top folder sub subleaf leaf ", "top folder sub subleaf leaf ", "top folder ", nullptr},
        TMovedSubtreeCase{"ByIndexToTheFront", L"folder", false,
                          [](TwoTreesWindow& f, CTreeNodeUI*) { return f.tree->RemoveAt(0); },
                          [](TwoTreesWindow& f, CTreeNodeUI* n) { return f.tree2->AddAt(n, 0); },
                          "folder sub subleaf leaf top ", "folder sub subleaf leaf top ", "folder top ", nullptr},
        TMovedSubtreeCase{"WithAllTheOthers", L"folder", true,
                          [](TwoTreesWindow& f, CTreeNodeUI*) {
                            f.tree->RemoveAll();
                            return f.tree->GetCount() == 0;
                          },
                          PutByAddNode, "top folder sub subleaf leaf ", "top folder ", "top folder sub subleaf leaf ",
                          nullptr},
        TMovedSubtreeCase{"UnderANodeOfTheOtherTree", L"folder", false, TakeByRemoveNode,
                          [](TwoTreesWindow& f, CTreeNodeUI* n) { return f.Node(L"top")->Add(n); },
                          "top folder sub subleaf leaf ", "top folder sub subleaf leaf ", "top folder ",
                          "2 18 34 50 34 "},
        TMovedSubtreeCase{"TakenByItsParentNode", L"sub", false,
                          [](TwoTreesWindow& f, CTreeNodeUI* n) { return f.Node(L"folder")->Remove(n); }, PutByAddNode,
                          "top sub subleaf ", "top sub subleaf ", "top sub ", nullptr}),
    [](const ::testing::TestParamInfo<TMovedSubtreeCase>& info) { return std::string(info.param.name); });

// "sub" leaves "folder" with the tree's auto-destroy off and goes to the top
// of a tree or under another node: it and its subtree take the depth of
// their new place (the text starts where that depth's text does), and it
// shows as that place says, its own children as its own fold says.
struct TLeftParentCase {
  const char* name;
  bool foldFolder;  // before "sub" leaves it
  bool foldSub;
  bool foldTop;
  void (*take)(TwoTreesWindow& f, CTreeNodeUI* sub);
  bool (*put)(TwoTreesWindow& f, CTreeNodeUI* sub);
  bool intoTheFirstTree;
  const char* shown;      // of the tree "sub" joins
  const char* textLefts;  // of those shown, in order
};

void PrintTo(const TLeftParentCase& c, std::ostream* os) { *os << c.name; }

void TakeFromTheTree(TwoTreesWindow& f, CTreeNodeUI* sub) { ASSERT_TRUE(f.tree->RemoveNode(sub)); }
// The folder is kept whole, then lets go of "sub" itself.
void TakeFromTheKeptFolder(TwoTreesWindow& f, CTreeNodeUI* sub) {
  CTreeNodeUI* folder = f.Node(L"folder");
  ASSERT_TRUE(f.tree->RemoveNode(folder));
  ASSERT_TRUE(folder->Remove(sub));
  delete folder;
}
void TakeByTheFoldersRemove(TwoTreesWindow& f, CTreeNodeUI* sub) { ASSERT_TRUE(f.Node(L"folder")->Remove(sub)); }
bool PutAtTheTop(TwoTreesWindow& f, CTreeNodeUI* sub) { return f.tree2->AddNode(sub); }
bool PutUnderTop(TwoTreesWindow& f, CTreeNodeUI* sub) { return f.Node(L"top")->Add(sub); }

std::string ShownTextLefts(CTreeViewUI* tree) {
  std::string lefts;
  for (int i = 0; i < tree->GetCount(); ++i) {
    auto* node = static_cast<CTreeNodeUI*>(tree->GetItemAt(i));
    if (node->IsVisible()) lefts += std::to_string(node->GetItemOption()->GetPos().left) + " ";
  }
  return lefts;
}

class NodeThatLeftItsParent : public ::testing::TestWithParam<TLeftParentCase> {};

TEST_P(NodeThatLeftItsParent, TakesTheDepthAndFoldOfItsNewPlace) {
  const TLeftParentCase& c = GetParam();
  ListTest::DeathLog deaths;
  TwoTreesWindow f;
  CTreeNodeUI* sub = f.Node(L"sub");
  deaths.Watch(sub);
  deaths.Watch(f.Node(L"subleaf"));
  if (c.foldSub) sub->GetFolderButton()->Selected(false);
  if (c.foldFolder) f.Node(L"folder")->GetFolderButton()->Selected(false);
  if (c.foldTop) f.Node(L"top")->GetFolderButton()->Selected(false);
  f.tree->SetAutoDestroy(false);
  c.take(f, sub);
  f.tree->SetAutoDestroy(true);
  EXPECT_EQ(sub->ParentNode(), nullptr);

  ASSERT_TRUE(c.put(f, sub));
  CTreeViewUI* into = c.intoTheFirstTree ? f.tree : f.tree2;
  EXPECT_EQ(f.Shown(into), c.shown);
  EXPECT_EQ(ShownTextLefts(into), c.textLefts);
  f.DeleteTree(into);
  EXPECT_EQ(deaths.Names(), "sub subleaf ");
}

// Folder button 18, then the indent line: none at the top, 18 below it.
INSTANTIATE_TEST_SUITE_P(
    Places, NodeThatLeftItsParent,
    ::testing::Values(
        TLeftParentCase{"ToTheTopOfAnotherTree", false, false, false, TakeFromTheTree, PutAtTheTop, false,
                        "top sub subleaf ", "18 18 36 "},
        TLeftParentCase{"FromAFoldedFolderToTheTop", true, false, false, TakeFromTheTree, PutAtTheTop, false,
                        "top sub subleaf ", "18 18 36 "},
        TLeftParentCase{"FoldedItselfFromAFoldedFolder", true, true, false, TakeFromTheTree, PutAtTheTop, false,
                        "top sub ", "18 18 "},
        TLeftParentCase{"FromAFoldedFolderUnderAnUnfoldedNode", true, false, false, TakeFromTheTree, PutUnderTop,
                        false, "top sub subleaf ", "18 36 52 "},
        TLeftParentCase{"UnderAFoldedNode", false, false, true, TakeFromTheTree, PutUnderTop, false, "top ", "18 "},
        TLeftParentCase{"BackToTheTopOfItsOwnTree", false, false, false, TakeFromTheTree,
                        [](TwoTreesWindow& f, CTreeNodeUI* sub) { return f.tree->AddNode(sub); }, true,
                        "folder leaf sub subleaf ", "18 36 18 36 "},
        TLeftParentCase{"ToTheFrontOfAnotherTree", true, false, false, TakeFromTheTree,
                        [](TwoTreesWindow& f, CTreeNodeUI* sub) { return f.tree2->InsertNode(sub, 0) >= 0; }, false,
                        "sub subleaf top ", "18 36 18 "},
        TLeftParentCase{"LetGoOfByTheKeptFolder", true, false, false, TakeFromTheKeptFolder, PutAtTheTop, false,
                        "top sub subleaf ", "18 18 36 "},
        TLeftParentCase{"TakenByTheFoldersRemove", true, false, false, TakeByTheFoldersRemove, PutAtTheTop, false,
                        "top sub subleaf ", "18 18 36 "}),
    [](const ::testing::TestParamInfo<TLeftParentCase>& info) { return std::string(info.param.name); });

// A kept node that the caller deletes takes its subtree with it.
TEST(TreeView, AKeptNodeTheCallerDeletesTakesItsSubtree) {
  ListTest::DeathLog deaths;
  TwoTreesWindow f;
  CTreeNodeUI* folder = f.Node(L"folder");
  for (CTreeNodeUI* each : Subtree(folder)) deaths.Watch(each);
  f.tree->SetAutoDestroy(false);
  ASSERT_TRUE(f.tree->RemoveNode(folder));
  f.window.Pump();
  ASSERT_EQ(deaths.Names(), "");
  delete folder;
  EXPECT_EQ(deaths.Names(), "subleaf sub leaf folder ");
  EXPECT_EQ(f.Order(), "");
}

}  // namespace
