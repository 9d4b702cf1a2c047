// Application code that ends what a list or tree is adding, from inside the
// add: the OnInit handler of a control that joins a showing form, or the
// "itemselect" handler of a node whose style, applied again as the node
// joins a tree, selects it. The handler deletes what code adds, the list or
// tree, or the whole form. Each case runs under a freed-memory guard:
// nothing freed is touched, and the form shows what the handler did, every
// control that went gone once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "FreedMemoryWatch.h"
#include "ListTestKit.h"
#include "base/CDelegate.h"
#include "controls/CListLabelElementUI.h"
#include "controls/CTreeNodeUI.h"
#include "controls/CTreeViewUI.h"
#include "core/CContainerUI.h"
#include "core/INotifyUI.h"

using ListTest::FormWindow;
using Zorvik::CContainerUI;
using Zorvik::CControlUI;
using Zorvik::CTreeNodeUI;
using Zorvik::CTreeViewUI;

namespace {

const wchar_t kForm[] =
    L"<Window size=\"240,200\"><VerticalLayout name=\"root\">"
    L"<List name=\"list\" height=\"60\"><ListLabelElement name=\"row\" text=\"Row\" height=\"20\"/></List>"
    L"<TreeView name=\"tree\" height=\"100\"><TreeNode name=\"top\" text=\"Top\" defaultexpand=\"true\"/></TreeView>"
    L"</VerticalLayout></Window>";

// What the handler ends.
enum class EDeed { kDeletesTheAdded, kDeletesTheListOrTree, kClosesTheForm };

struct TScene {
  EDeed deed;
  FormWindow* form;
  CContainerUI* root;
  CContainerUI* holder;  // the list or tree
  CControlUI* added;     // the list's item or the tree's folder
  bool acted;
};

void Act(TScene* scene) {
  if (scene->acted) return;
  scene->acted = true;
  switch (scene->deed) {
    case EDeed::kDeletesTheAdded:
      scene->holder->SetDelayedDestroy(false);
      scene->holder->Remove(scene->added);
      break;
    case EDeed::kDeletesTheListOrTree:
      scene->root->SetDelayedDestroy(false);
      scene->root->Remove(scene->holder);
      break;
    case EDeed::kClosesTheForm:
      scene->form->window.DestroyManager();
      break;
  }
}

bool ActOnInit(void*, TScene* scene) {
  Act(scene);
  return true;
}

struct TActOnItemSelect : Zorvik::INotifyUI {
  TScene* scene = nullptr;
  void Notify(Zorvik::TNotifyRecord& notify) override {
    if (notify.type == L"itemselect") Act(scene);
  }
};

// How code adds: to the tree a folder with a leaf, to the list an item. The
// handler is the OnInit of the last control to join (the leaf, the item),
// or, for a folder whose style selects it, the window's "itemselect".
struct TAddWay {
  const char* name;
  bool toTheTree;
  bool styled;
  void (*add)(CContainerUI* holder, CControlUI* added, CTreeNodeUI* top);
};

CTreeViewUI* AsTree(CContainerUI* holder) { return static_cast<CTreeViewUI*>(holder->GetInterface(L"TreeView")); }
CTreeNodeUI* AsNode(CControlUI* control) { return static_cast<CTreeNodeUI*>(control->GetInterface(L"TreeNode")); }

const TAddWay kWays[] = {
    {"AddNode", true, false, [](CContainerUI* h, CControlUI* a, CTreeNodeUI*) { AsTree(h)->AddNode(AsNode(a)); }},
    {"InsertNode", true, false, [](CContainerUI* h, CControlUI* a, CTreeNodeUI*) { AsTree(h)->InsertNode(AsNode(a), 0); }},
    {"UnderANode", true, false, [](CContainerUI*, CControlUI* a, CTreeNodeUI* top) { top->Add(a); }},
    {"UnderANodeAt", true, false, [](CContainerUI*, CControlUI* a, CTreeNodeUI* top) { top->AddAt(a, 0); }},
    {"ListAdd", false, false, [](CContainerUI* h, CControlUI* a, CTreeNodeUI*) { h->Add(a); }},
    {"ListAddAt", false, false, [](CContainerUI* h, CControlUI* a, CTreeNodeUI*) { h->AddAt(a, 0); }},
    {"StyledInsertNode", true, true,
     [](CContainerUI* h, CControlUI* a, CTreeNodeUI*) { AsTree(h)->InsertNode(AsNode(a), 1); }},
    {"StyledUnderANode", true, true, [](CContainerUI*, CControlUI* a, CTreeNodeUI* top) { top->Add(a); }},
};

const EDeed kDeeds[] = {EDeed::kDeletesTheAdded, EDeed::kDeletesTheListOrTree, EDeed::kClosesTheForm};

const char* DeedName(EDeed deed) {
  switch (deed) {
    case EDeed::kDeletesTheAdded:
      return "DeletesTheAdded";
    case EDeed::kDeletesTheListOrTree:
      return "DeletesTheListOrTree";
    case EDeed::kClosesTheForm:
      return "ClosesTheForm";
  }
  return "";
}

void PrintTo(EDeed deed, std::ostream* os) { *os << DeedName(deed); }

class HandlerEndingAnAdd : public ::testing::TestWithParam<std::tuple<int, EDeed>> {};

TEST_P(HandlerEndingAnAdd, LeavesWhatIsGoneAlone) {
  const TAddWay& way = kWays[std::get<0>(GetParam())];
  const EDeed deed = std::get<1>(GetParam());
  // Begun first: the form and what code adds sit on the guard's pages.
  FreedMemoryGuard guard;
  ListTest::DeathLog deaths;
  {
    FormWindow f(kForm, 240, 200);
    auto* root = f.Find<CContainerUI>(L"root");
    auto* holder = f.Find<CContainerUI>(way.toTheTree ? L"tree" : L"list");
    auto* top = f.Find<CTreeNodeUI>(L"top");
    CControlUI* added = nullptr;
    CControlUI* last = nullptr;
    if (way.toTheTree) {
      CTreeNodeUI* folder = ListTest::MakeFolder(L"added", L"leaf");
      added = folder;
      last = folder->ChildNodeAt(0);
    } else {
      added = new Zorvik::CListLabelElementUI;
      added->SetName(L"added");
      last = added;
    }
    ASSERT_TRUE(guard.Guards(holder) && guard.Guards(added) && guard.Guards(&f.window.manager()));
    deaths.Watch(added);
    if (last != added) deaths.Watch(last);
    const std::string gone = last != added ? "added leaf " : "added ";

    TScene scene = {deed, &f, root, holder, added, false};
    TActOnItemSelect onSelect;
    onSelect.scene = &scene;
    if (way.styled) {
      f.window.manager().AddStyle(L"pick", L"selected", L"true");
      added->SetStyle(L"pick", &f.window.manager());
      AsNode(added)->Select(false);
      f.window.manager().AddNotifier(&onSelect);
    } else {
      last->OnInit.Add(Zorvik::CFunctionDelegate<TScene*>(&ActOnInit, static_cast<const wchar_t*>(nullptr), &scene));
    }

    way.add(holder, added, top);
    ASSERT_TRUE(scene.acted);
    EXPECT_EQ(guard.BlocksTouchedAfterFree(), 0);
    if (deed == EDeed::kClosesTheForm) {
      EXPECT_EQ(ListTest::Sorted(deaths.Names()), gone);
      return;
    }
    if (way.styled) f.window.manager().RemoveNotifier(&onSelect);
    f.window.Pump();
    f.window.PaintAll();
    EXPECT_EQ(f.Find<CControlUI>(L"added"), nullptr);
    EXPECT_EQ(f.Find<CControlUI>(L"leaf"), nullptr);
    EXPECT_EQ(ListTest::Sorted(deaths.Names()), gone);
    if (deed == EDeed::kDeletesTheListOrTree) {
      EXPECT_EQ(f.Find<CControlUI>(way.toTheTree ? L"tree" : L"list"), nullptr);
    } else {
      EXPECT_EQ(holder->GetCount(), 1);
      EXPECT_EQ(top->ChildNodeCount(), 0);
    }
  }
  EXPECT_EQ(guard.BlocksTouchedAfterFree(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Adds, HandlerEndingAnAdd,
    ::testing::Combine(::testing::Range(0, static_cast<int>(sizeof(kWays) / sizeof(kWays[0]))),
                       ::testing::ValuesIn(kDeeds)),
    [](const ::testing::TestParamInfo<std::tuple<int, EDeed>>& info) {
      return std::string(kWays[std::get<0>(info.param)].name) + DeedName(std::get<1>(info.param));
    });

}  // namespace
