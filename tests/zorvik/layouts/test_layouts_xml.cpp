// A form built from XML and laid out without a window: the layouts read
// their own attributes and the base's ("pos", "padding", "float", sizes)
// as the markup gives them.

#include <gtest/gtest.h>

#include <string>

#include "LayoutTestKit.h"
#include "core/CTabLayoutUI.h"
#include "core/CTileLayoutUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CControlUI;
using Zorvik::IContainerUI;

namespace {

// Depth-first search in child order. Each control is checked before its children, so the first
// match wins, and nullptr comes back when no control in the tree has the name.
CControlUI* FindByName(CControlUI* control, const wchar_t* name) {
  if (control->GetName() == name) return control;
  // A control that is not a container gives a null interface, so the loop condition tests it
  // before asking for a count.
  auto* container = static_cast<IContainerUI*>(control->GetInterface(L"IContainer"));
  for (int i = 0; container && i < container->GetCount(); ++i) {
    if (CControlUI* found = FindByName(container->GetItemAt(i), name)) return found;
  }
  return nullptr;
}

const wchar_t kForm[] =
    L"<Window size=\"300,200\">"
    L"<VerticalLayout name=\"root\" inset=\"5,5,5,5\" childpadding=\"4\">"
    L"  <HorizontalLayout name=\"bar\" height=\"30\" padding=\"0,0,0,2\">"
    L"    <Control name=\"a\" width=\"50\" />"
    L"    <Control name=\"b\" />"
    L"    <Control name=\"c\" width=\"40\" maxwidth=\"30\" />"
    L"  </HorizontalLayout>"
    L"  <TileLayout name=\"tiles\" itemsize=\"95,40\" height=\"90\" childpadding=\"10\">"
    L"    <Control name=\"t0\" height=\"40\" /><Control name=\"t1\" height=\"40\" />"
    L"    <Control name=\"t2\" height=\"40\" /><Control name=\"t3\" height=\"40\" />"
    L"  </TileLayout>"
    L"  <TabLayout name=\"tabs\" selectedid=\"1\">"
    L"    <Control name=\"p0\" /><Control name=\"p1\" padding=\"3,3,3,3\" />"
    L"  </TabLayout>"
    L"  <Control name=\"corner\" float=\"true\" pos=\"-60,-30,-10,-10\" />"
    L"  <Control name=\"origin\" float=\"true\" pos=\"20,10,50,25\" />"
    L"</VerticalLayout>"
    L"</Window>";

class XmlForm : public testing::Test {
 protected:
  void SetUp() override {
    // Builds the control tree from the markup; if the result is null, the builder's last error
    // message is printed with the failure.
    root = builder.Create(kForm);
    ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
    // Laying out the root at 300 by 200 places every control in the tree; the positions the tests
    // read come from this call.
    root->SetPos(MakeRect(0, 0, 300, 200));
  }
  void TearDown() override { delete root; }
  RECT PosOf(const wchar_t* name) {
    CControlUI* control = FindByName(root, name);
    // A missing name yields (-1, -1, -1, -1), so the comparison fails instead of dereferencing
    // null.
    return control ? control->GetPos() : MakeRect(-1, -1, -1, -1);
  }

  Zorvik::CDialogBuilder builder;
  CControlUI* root = nullptr;
};

TEST_F(XmlForm, ColumnStacksItsRowsInsideTheInset) {
  // The bar's bottom padding of 2 and the child padding of 4 push the tiles to 35 + 2 + 4 = 41.
  // The tabs get what is left of the 190-pixel inner height: 190 - 30 - 2 - 90 - 2 * 4 = 60, so
  // 135 to 195. The two float controls take no share.
  EXPECT_EQ(PosOf(L"bar"), MakeRect(5, 5, 295, 35));
  EXPECT_EQ(PosOf(L"tiles"), MakeRect(5, 41, 295, 131));
  EXPECT_EQ(PosOf(L"tabs"), MakeRect(5, 135, 295, 195));
}

TEST_F(XmlForm, RowGivesFixedAdjustableAndClampedWidths) {
  // c's width of 40 is clamped to its maximum of 30 before the rest is shared, so b gets 290 - 50
  // - 30 = 210.
  EXPECT_EQ(PosOf(L"a"), MakeRect(5, 5, 55, 35));
  EXPECT_EQ(PosOf(L"b"), MakeRect(55, 5, 265, 35));
  EXPECT_EQ(PosOf(L"c"), MakeRect(265, 5, 295, 35));
}

TEST_F(XmlForm, FloatPosCountsFromEitherEdge) {
  // Negative values count back from the root's own right and bottom edges, not from its inset: 300
  // - 60 = 240, 200 - 30 = 170, 300 - 10 = 290, 200 - 10 = 190. Positive values count from its
  // left and top.
  EXPECT_EQ(PosOf(L"corner"), MakeRect(240, 170, 290, 190));
  EXPECT_EQ(PosOf(L"origin"), MakeRect(20, 10, 50, 25));
}

TEST_F(XmlForm, TilesFollowTheItemWidth) {
  auto* tiles = static_cast<Zorvik::CTileLayoutUI*>(FindByName(root, L"tiles")->GetInterface(L"TileLayout"));
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->GetColumns(), 3);
  // Three 95-wide items fit in the 290-pixel width, so t3 wraps to a second row. That row starts
  // at the left and lies one child padding below the first: 81 + 10 = 91 to 131.
  EXPECT_EQ(PosOf(L"t0"), MakeRect(5, 41, 96, 81));
  EXPECT_EQ(PosOf(L"t1"), MakeRect(106, 41, 192, 81));
  EXPECT_EQ(PosOf(L"t2"), MakeRect(202, 41, 293, 81));
  EXPECT_EQ(PosOf(L"t3"), MakeRect(5, 91, 96, 131));
}

TEST_F(XmlForm, SelectedTabPageFillsTheTabLessItsPadding) {
  auto* tabs = static_cast<Zorvik::CTabLayoutUI*>(FindByName(root, L"tabs")->GetInterface(L"TabLayout"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_FALSE(FindByName(root, L"p0")->IsVisible());
  EXPECT_TRUE(FindByName(root, L"p1")->IsVisible());
  // The tabs span 5, 135, 295, 195; p1's padding of 3 on each side leaves 8, 138, 292, 192.
  EXPECT_EQ(PosOf(L"p1"), MakeRect(8, 138, 292, 192));
}

}  // namespace
