// The plain container: child list, placement over the inner rectangle,
// float placement, visibility, hit tests and list items.

#include <gtest/gtest.h>

#include <vector>

#include "LayoutTestKit.h"
#include "base/CDelegate.h"
#include "core/CContainerUI.h"

using Zorvik::CContainerUI;
using Zorvik::CControlUI;

namespace {

// Counts its own destruction, so that a test sees who deleted a child.
class CountedControl : public CControlUI {
 public:
  explicit CountedControl(int* deaths) : m_deaths(deaths) {}
  ~CountedControl() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

// Answers "ListItem" like the list family's items.
class ListItemControl : public CControlUI {
 public:
  LPVOID GetInterface(const wchar_t* name) override {
    if (wcscmp(name, L"ListItem") == 0) return this;
    return CControlUI::GetInterface(name);
  }
};

TEST(Container, ChildrenCoverTheRectangleLessTheInset) {
  CContainerUI container;
  container.SetAttribute(L"inset", L"5,10,15,20");
  CControlUI* first = AddBox(container, 30, 30);
  CControlUI* second = AddBox(container, 0, 0);
  CControlUI* hidden = AddBox(container, 0, 0);
  hidden->SetVisible(false);
  container.SetPos(MakeRect(100, 100, 300, 200));
  EXPECT_EQ(first->GetPos(), MakeRect(105, 110, 285, 180));
  EXPECT_EQ(second->GetPos(), MakeRect(105, 110, 285, 180));
  EXPECT_EQ(hidden->GetPos(), MakeRect(0, 0, 0, 0));
}

struct FloatCase {
  const char* name;
  int x, y, width, height;
  RECT expected;
};

class FloatPlacement : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatPlacement, OriginIsMeasuredFromTheEdgeItsSignNames) {
  const FloatCase& c = GetParam();
  CContainerUI container;
  container.SetAttribute(L"inset", L"7,7,7,7");  // float children ignore the inset
  CControlUI* child = AddFloatBox(container, c.x, c.y, c.width, c.height);
  container.SetPos(MakeRect(100, 50, 300, 250));
  EXPECT_EQ(child->GetPos(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Container, FloatPlacement,
                         testing::Values(FloatCase{"FromTopLeft", 10, 20, 30, 40, {110, 70, 140, 110}},
                                         FloatCase{"FromRight", -10, 0, 100, 20, {190, 50, 290, 70}},
                                         FloatCase{"FromBottom", 0, -5, 30, 40, {100, 205, 130, 245}},
                                         FloatCase{"FromBottomRight", -1, -1, 10, 10, {289, 239, 299, 249}}),
                         [](const testing::TestParamInfo<FloatCase>& info) { return info.param.name; });

TEST(Container, RelativeFloatChildFollowsTheParentsGrowth) {
  CContainerUI container;
  CControlUI* child = AddFloatBox(container, 10, 10, 50, 20);
  child->SetRelativePos(50, 100, 50, 0);
  container.SetPos(MakeRect(0, 0, 200, 100));
  EXPECT_EQ(child->GetPos(), MakeRect(10, 10, 60, 30));
  // 100 wider and 100 taller: it moves half the width and all the height,
  // and grows by half the width.
  container.SetPos(MakeRect(0, 0, 300, 200));
  EXPECT_EQ(child->GetPos(), MakeRect(60, 110, 160, 130));
  // The growth is measured from the size of the first layout.
  EXPECT_EQ(child->GetRelativePos().parentCx, 200);
  EXPECT_EQ(child->GetRelativePos().parentCy, 100);
}

TEST(Container, ChildAddedToAHiddenContainerIsHiddenUntilItIsShown) {
  CContainerUI container;
  container.SetVisible(false);
  CControlUI* child = AddBox(container, 0, 0);
  EXPECT_FALSE(child->IsVisible());
  container.SetVisible(true);
  EXPECT_TRUE(child->IsVisible());
}

TEST(Container, ListOperationsRefuseStrangersAndBadIndices) {
  CContainerUI container;
  CControlUI* a = AddBox(container, 0, 0);
  CControlUI* b = AddBox(container, 0, 0);
  CControlUI* c = AddBox(container, 0, 0);
  CControlUI stranger;

  EXPECT_FALSE(container.Add(nullptr));
  EXPECT_FALSE(container.Remove(nullptr));
  EXPECT_FALSE(container.Remove(&stranger));
  EXPECT_FALSE(container.SetItemIndex(&stranger, 0));
  EXPECT_EQ(container.GetItemAt(3), nullptr);
  EXPECT_EQ(container.GetItemAt(-1), nullptr);
  EXPECT_EQ(container.GetItemIndex(&stranger), -1);

  EXPECT_TRUE(container.SetItemIndex(c, 0));
  EXPECT_EQ(container.GetItemAt(0), c);
  EXPECT_EQ(container.GetItemAt(1), a);
  EXPECT_EQ(container.GetItemAt(2), b);

  // An index past the end must not drop the child from the list.
  EXPECT_FALSE(container.SetItemIndex(a, 3));
  EXPECT_FALSE(container.SetItemIndex(a, -1));
  EXPECT_EQ(container.GetCount(), 3);
  EXPECT_EQ(container.GetItemIndex(a), 1);

  CControlUI* late = MakeBox(0, 0);
  EXPECT_FALSE(container.AddAt(late, 4));
  EXPECT_EQ(container.GetCount(), 3);
  EXPECT_TRUE(container.AddAt(late, 3));
  EXPECT_EQ(container.GetItemAt(3), late);
}

TEST(Container, RemovedChildrenAreDeletedOnlyWhileAutoDestroyIsOn) {
  int deaths = 0;
  auto* kept = new CountedControl(&deaths);
  {
    CContainerUI container;
    container.Add(new CountedControl(&deaths));
    container.Add(new CountedControl(&deaths));
    container.Add(kept);

    EXPECT_TRUE(container.RemoveAt(0));
    EXPECT_EQ(deaths, 1);

    container.SetAutoDestroy(false);
    EXPECT_TRUE(container.Remove(kept));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(container.GetCount(), 1);

    container.SetAutoDestroy(true);
    container.RemoveAll();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(container.GetCount(), 0);

    container.Add(new CountedControl(&deaths));
  }
  // The destructor takes the last child with it.
  EXPECT_EQ(deaths, 3);
  delete kept;
}

// A tree built by code before any window has it: no container goes inside
// itself, and no control into a second container, by Add or AddAt.
TEST(Container, AddRefusesLoopsAndControlsHeldElsewhere) {
  CContainerUI outer;
  auto* inner = new CContainerUI;
  ASSERT_TRUE(outer.Add(inner));
  CControlUI* leaf = AddBox(*inner, 0, 0);
  CContainerUI other;
  struct {
    CContainerUI* into;
    CControlUI* control;
  } refused[] = {
      {inner, inner}, {inner, &outer}, {&outer, inner}, {&outer, leaf}, {&other, leaf}, {&other, inner},
  };
  for (const auto& row : refused) {
    EXPECT_FALSE(row.into->CanAdopt(row.control));
    EXPECT_FALSE(row.into->Add(row.control));
    EXPECT_FALSE(row.into->AddAt(row.control, 0));
  }
  EXPECT_EQ(outer.GetCount(), 1);
  EXPECT_EQ(inner->GetCount(), 1);
  EXPECT_EQ(other.GetCount(), 0);
  EXPECT_EQ(leaf->GetParent(), inner);
  EXPECT_EQ(inner->GetParent(), &outer);

  // Removed with auto-destroy off it belongs to no one and may go anywhere.
  inner->SetAutoDestroy(false);
  ASSERT_TRUE(inner->Remove(leaf));
  EXPECT_EQ(leaf->GetParent(), nullptr);
  EXPECT_TRUE(other.AddAt(leaf, 0));
  EXPECT_EQ(leaf->GetParent(), &other);
}

// A control kept from a hidden container shows where it is added next, and
// so do the children of a kept container; one added to a hidden container
// is hidden there.
TEST(Container, AKeptControlShowsOrHidesWithTheContainerItJoins) {
  CContainerUI hidden;
  hidden.SetVisible(false);
  hidden.SetAutoDestroy(false);
  auto* box = new CContainerUI;
  CControlUI* leaf = AddBox(*box, 0, 0);
  ASSERT_TRUE(hidden.Add(box));
  ASSERT_FALSE(leaf->IsVisible());
  ASSERT_TRUE(hidden.Remove(box));
  CContainerUI shown;
  ASSERT_TRUE(shown.Add(box));
  EXPECT_TRUE(box->IsVisible());
  EXPECT_TRUE(leaf->IsVisible());
  shown.SetAutoDestroy(false);
  ASSERT_TRUE(shown.Remove(box));
  ASSERT_TRUE(hidden.Add(box));
  EXPECT_FALSE(box->IsVisible());
  EXPECT_FALSE(leaf->IsVisible());
  ASSERT_TRUE(hidden.Remove(box));
  delete box;
}

// A child kept when its container goes points at nothing, so that adding
// it elsewhere later is safe.
TEST(Container, ChildrenKeptPastTheirContainerHaveNoParent) {
  auto* container = new CContainerUI;
  container->SetAutoDestroy(false);
  auto* child = new CContainerUI;
  CControlUI* grandchild = AddBox(*child, 0, 0);
  ASSERT_TRUE(container->Add(child));
  EXPECT_EQ(child->GetParent(), container);
  delete container;
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(grandchild->GetParent(), child);
  CContainerUI other;
  EXPECT_TRUE(other.Add(child));
  EXPECT_EQ(child->GetParent(), &other);
}

// What a dying child's OnDestroy handler finds in its parent.
struct TParentSeen {
  CContainerUI* parent;
  std::vector<int> counts;
};

bool CountParentChildren(void* /*control*/, TParentSeen* seen) {
  seen->counts.push_back(seen->parent->GetCount());
  // Every child still listed must be alive: its name is read.
  for (int i = 0; i < seen->parent->GetCount(); ++i) seen->parent->GetItemAt(i)->GetName();
  return true;
}

TEST(Container, ChildrenDyingWithTheirContainerFindItEmpty) {
  TParentSeen seen;
  {
    CContainerUI container;
    seen.parent = &container;
    for (int i = 0; i < 3; ++i) {
      CControlUI* child = AddBox(container, 0, 0);
      child->OnDestroy.Add(Zorvik::CFunctionDelegate<TParentSeen*>(CountParentChildren, nullptr, &seen));
    }
  }
  EXPECT_EQ(seen.counts, (std::vector<int>{0, 0, 0}));
}

TEST(Container, HitTestWithoutMouseChildrenFindsTheContainer) {
  CContainerUI container;
  CControlUI* child = AddBox(container, 0, 0);
  container.SetPos(MakeRect(0, 0, 100, 100));
  EXPECT_EQ(HitTest(container, 50, 50), child);
  container.SetAttribute(L"mousechild", L"false");
  EXPECT_EQ(HitTest(container, 50, 50), &container);
  EXPECT_EQ(HitTest(container, 150, 50), nullptr);
}

TEST(Container, HitInTheInsetBelongsToTheContainer) {
  CContainerUI container;
  container.SetAttribute(L"inset", L"10,10,10,10");
  CControlUI* child = AddBox(container, 0, 0);
  CControlUI* floating = AddFloatBox(container, 0, 0, 20, 20);
  container.SetPos(MakeRect(0, 0, 100, 100));
  EXPECT_EQ(HitTest(container, 50, 50), child);
  EXPECT_EQ(HitTest(container, 95, 95), &container);
  // A float child answers wherever it lies.
  EXPECT_EQ(HitTest(container, 5, 5), floating);
}

TEST(Container, FindSelectableSkipsHiddenDisabledAndNonItems) {
  CContainerUI container;
  EXPECT_EQ(container.FindSelectable(0, true), -1);
  container.Add(new CControlUI);                       // 0: no list item
  CControlUI* disabled = new ListItemControl;          // 1
  disabled->SetEnabled(false);
  container.Add(disabled);
  container.Add(new ListItemControl);                  // 2
  container.Add(new CControlUI);                       // 3
  CControlUI* hidden = new ListItemControl;            // 4
  container.Add(hidden);
  hidden->SetVisible(false);

  EXPECT_EQ(container.FindSelectable(0, true), 2);
  EXPECT_EQ(container.FindSelectable(3, true), -1);
  EXPECT_EQ(container.FindSelectable(4, false), 2);
  EXPECT_EQ(container.FindSelectable(99, false), 2);
  // Nothing backwards: the first selectable one going forward.
  EXPECT_EQ(container.FindSelectable(1, false), 2);
  EXPECT_EQ(container.FindSelectable(-5, true), 2);
}

TEST(Container, AnswersItsInterfacesAndClass) {
  CContainerUI container;
  EXPECT_STREQ(container.GetClass(), L"ContainerUI");
  EXPECT_EQ(container.GetInterface(L"Container"), static_cast<void*>(&container));
  EXPECT_EQ(container.GetInterface(L"IContainer"), static_cast<void*>(static_cast<Zorvik::IContainerUI*>(&container)));
  EXPECT_EQ(container.GetInterface(L"Control"), static_cast<void*>(&container));
  EXPECT_EQ(container.GetInterface(L"Button"), nullptr);
}

}  // namespace
