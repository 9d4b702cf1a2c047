// "ChildLayout": content built from another file when the layout joins a
// window, and the limits that end layouts naming their own file.

#include <gtest/gtest.h>

#include <string>

#include "FormFolder.h"
#include "base/CXmlDoc.h"
#include "core/CContainerUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CChildLayoutUI.h"
#include "forms/CDialogBuilder.h"
#include "forms/CIncludeAllowance.h"

using Zorvik::CChildLayoutUI;
using Zorvik::CContainerUI;
using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using Zorvik::CIncludeAllowance;
using Zorvik::CWindowManagerUI;
using Zorvik::CXmlDoc;

namespace {

class ChildLayoutTest : public ::testing::Test {
 protected:
  void TearDown() override { delete m_root; }

  void WriteForm(const char* name, const std::string& xml) { ASSERT_TRUE(m_forms.Write(name, xml)); }

  // Builds the file and gives the tree to the manager, which initialises it.
  CControlUI* BuildAndInit(const wchar_t* file) {
    CDialogBuilder builder;
    m_root = builder.Create(file, nullptr, nullptr, &m_manager);
    if (m_root) m_manager.InitControls(m_root);
    return m_root;
  }

  static CChildLayoutUI* AsChildLayout(CControlUI* control) {
    return control ? static_cast<CChildLayoutUI*>(control->GetInterface(L"ChildLayout")) : nullptr;
  }

  // Child layouts in the subtree, the control itself included.
  static int CountChildLayouts(CControlUI* control) {
    int count = AsChildLayout(control) ? 1 : 0;
    CContainerUI* container = control ? static_cast<CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
    for (int i = 0; container && i < container->GetCount(); ++i) count += CountChildLayouts(container->GetItemAt(i));
    return count;
  }

  FormFolder m_forms;
  CWindowManagerUI m_manager;
  CControlUI* m_root = nullptr;
};

}  // namespace

TEST_F(ChildLayoutTest, ItsFileIsBuiltWhenTheLayoutIsInitialised) {
  WriteForm("child.xml", "<Window><Label name=\"inner\" text=\"in\" /><Label name=\"second\" /></Window>");
  WriteForm("main.xml", "<Window><VerticalLayout><ChildLayout name=\"slot\" xmlfile=\"child.xml\" /></VerticalLayout></Window>");
  CDialogBuilder builder;
  m_root = builder.Create(L"main.xml", nullptr, nullptr, &m_manager);
  ASSERT_NE(m_root, nullptr);
  CChildLayoutUI* slot = AsChildLayout(static_cast<CContainerUI*>(m_root)->GetItemAt(0));
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot->GetClass(), L"ChildLayoutUI");
  EXPECT_EQ(std::wstring(slot->GetChildLayoutXML().GetData()), L"child.xml");
  EXPECT_EQ(slot->GetCount(), 0);

  m_manager.InitControls(m_root);
  // Only the file's first top-level control is the content.
  ASSERT_EQ(slot->GetCount(), 1);
  CControlUI* inner = slot->GetItemAt(0);
  EXPECT_STREQ(inner->GetClass(), L"LabelUI");
  EXPECT_EQ(std::wstring(inner->GetText().GetData()), L"in");
  EXPECT_EQ(inner->GetParent(), slot);
  EXPECT_EQ(inner->GetManager(), &m_manager);
  EXPECT_EQ(m_manager.FindControlByName(L"inner"), inner);
  EXPECT_EQ(m_manager.FindControlByName(L"second"), nullptr);
}

TEST_F(ChildLayoutTest, ALayoutWhoseFileCannotBeBuiltIsEmpty) {
  WriteForm("main.xml",
            "<Window><HorizontalLayout><ChildLayout xmlfile=\"missing.xml\" /><ChildLayout />"
            "</HorizontalLayout></Window>");
  ASSERT_NE(BuildAndInit(L"main.xml"), nullptr);
  CContainerUI* row = static_cast<CContainerUI*>(m_root);
  EXPECT_EQ(AsChildLayout(row->GetItemAt(0))->GetCount(), 0);
  EXPECT_EQ(AsChildLayout(row->GetItemAt(1))->GetCount(), 0);
}

// Each layout builds its own file two levels deeper (its root stands in for
// the layout), until the file no longer fits in the nesting left: layouts
// stand at depths 3, 5, ... 255, and the last one stays empty.
TEST_F(ChildLayoutTest, ALayoutNamingItsOwnFileEndsAtTheNestingLimit) {
  WriteForm("self.xml", "<Window><VerticalLayout><ChildLayout xmlfile=\"self.xml\" /></VerticalLayout></Window>");
  ASSERT_NE(BuildAndInit(L"self.xml"), nullptr);
  EXPECT_EQ(CountChildLayouts(m_root), (CXmlDoc::kMaxDepth - 3) / 2 + 1);
}

TEST_F(ChildLayoutTest, TheRootIsNotInitialisedSoARootLayoutStaysEmpty) {
  WriteForm("child.xml", "<Window><Label /></Window>");
  WriteForm("main.xml", "<Window><ChildLayout xmlfile=\"child.xml\" /></Window>");
  ASSERT_NE(BuildAndInit(L"main.xml"), nullptr);
  EXPECT_EQ(AsChildLayout(m_root)->GetCount(), 0);
}

TEST_F(ChildLayoutTest, LayoutsNamingEachOtherEndAtTheNestingLimit) {
  WriteForm("a.xml", "<A><VerticalLayout><ChildLayout xmlfile=\"b.xml\" /></VerticalLayout></A>");
  WriteForm("b.xml", "<B><ChildLayout xmlfile=\"a.xml\" /></B>");
  ASSERT_NE(BuildAndInit(L"a.xml"), nullptr);
  int layouts = CountChildLayouts(m_root);
  EXPECT_GT(layouts, 100);
  EXPECT_LT(layouts, CXmlDoc::kMaxDepth);
}

// Two layouts per file would double at every level; the form's allowance of
// copies, which every layout it made draws on, ends it.
TEST_F(ChildLayoutTest, TwoLayoutsNamingTheirOwnFileEndAtTheCap) {
  WriteForm("two.xml",
            "<Window><HorizontalLayout><ChildLayout xmlfile=\"two.xml\" /><ChildLayout xmlfile=\"two.xml\" />"
            "</HorizontalLayout></Window>");
  WriteForm("main.xml", "<Window><VerticalLayout><ChildLayout xmlfile=\"two.xml\" /></VerticalLayout></Window>");
  ASSERT_NE(BuildAndInit(L"main.xml"), nullptr);
  int layouts = CountChildLayouts(m_root);
  EXPECT_GE(layouts, CXmlDoc::kMaxDepth / 2);
  // Every build adds two.
  EXPECT_LE(layouts, 1 + 2 * CIncludeAllowance::kMaxCopies);
}

TEST_F(ChildLayoutTest, AnIncludeInsideTheChildFileBuildsToo) {
  WriteForm("part.xml", "<P><Control name=\"part\" /></P>");
  WriteForm("child.xml", "<Window><VerticalLayout><Include source=\"part.xml\" count=\"2\" /></VerticalLayout></Window>");
  WriteForm("main.xml", "<Window><Container><ChildLayout xmlfile=\"child.xml\" /></Container></Window>");
  ASSERT_NE(BuildAndInit(L"main.xml"), nullptr);
  CChildLayoutUI* slot = AsChildLayout(static_cast<CContainerUI*>(m_root)->GetItemAt(0));
  ASSERT_EQ(slot->GetCount(), 1);
  EXPECT_EQ(static_cast<CContainerUI*>(slot->GetItemAt(0))->GetCount(), 2);
}

// The form's build reads a file once however often it pulls it in; a child
// layout initialised after the build, when its file has changed, builds the
// file as it is then.
TEST_F(ChildLayoutTest, ALayoutInitialisedAfterItsFileChangedBuildsTheNewFile) {
  WriteForm("part.xml", "<Window><Label name=\"old\" /></Window>");
  WriteForm("main.xml",
            "<Window><VerticalLayout><Include source=\"part.xml\" count=\"3\" />"
            "<ChildLayout xmlfile=\"part.xml\" /></VerticalLayout></Window>");
  CDialogBuilder builder;
  m_root = builder.Create(L"main.xml", nullptr, nullptr, &m_manager);
  ASSERT_NE(m_root, nullptr);
  WriteForm("part.xml", "<Window><Label name=\"new\" /></Window>");
  m_manager.InitControls(m_root);
  CContainerUI* column = static_cast<CContainerUI*>(m_root);
  ASSERT_EQ(column->GetCount(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::wstring(column->GetItemAt(i)->GetName().GetData()), L"old");
  CChildLayoutUI* slot = AsChildLayout(column->GetItemAt(3));
  ASSERT_EQ(slot->GetCount(), 1);
  EXPECT_EQ(std::wstring(slot->GetItemAt(0)->GetName().GetData()), L"new");
}
