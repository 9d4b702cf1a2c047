// Forms built into real layouts and controls, shown as dumps of the tree:
// each control's class, name, the values that place it, its visibility and
// text, and where the layout put it.

#include <gtest/gtest.h>

#include <string>

#include "FormFolder.h"
#include "core/CContainerUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CContainerUI;
using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using Zorvik::CWindowManagerUI;

namespace {

std::wstring Number(int value) { return std::to_wstring(value); }

// Left, top, right, bottom: the same order as the "padding=" and "@" parts of the expected dumps.
std::wstring Quad(const RECT& r) {
  return Number(r.left) + L"," + Number(r.top) + L"," + Number(r.right) + L"," + Number(r.bottom);
}

// One line per control, indented by depth; only values that differ from a
// fresh control's are shown.
std::wstring DumpTree(CControlUI* control, int depth = 0) {
  // Two spaces per level of depth, so a child line starts two spaces deeper than its parent.
  std::wstring line(depth * 2, L' ');
  line += control->GetClass();
  if (!control->GetName().IsEmpty()) line += std::wstring(L" name=") + control->GetName().GetData();
  // A fixed width or height of 0 means none was set, so it is left out of the dump.
  if (control->GetFixedWidth()) line += L" width=" + Number(control->GetFixedWidth());
  if (control->GetFixedHeight()) line += L" height=" + Number(control->GetFixedHeight());
  RECT padding = control->GetPadding();
  if (padding.left || padding.top || padding.right || padding.bottom) line += L" padding=" + Quad(padding);
  if (control->IsFloat()) {
    // For a negative pos the origin is the offset from the parent's far edges: pos -30,10,-10,20
    // gives origin -10,10 with width 20 and height 10.
    SIZE origin = control->GetFixedOrigin();
    line += L" float at " + Number(origin.cx) + L"," + Number(origin.cy);
  }
  if (!control->IsVisible()) line += L" hidden";
  if (!control->GetText().IsEmpty()) line += std::wstring(L" text=\"") + control->GetText().GetData() + L"\"";
  line += L" @" + Quad(control->GetPos()) + L"\n";
  // GetInterface returns null for a control that is not a container; the loop tests container each
  // time, so leaves add no children.
  CContainerUI* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
  for (int i = 0; container && i < container->GetCount(); ++i) line += DumpTree(container->GetItemAt(i), depth + 1);
  return line;
}

class BuilderTree : public ::testing::Test {
 protected:
  // Deletes the tree the test built; m_root stays nullptr if the build failed, and deleting
  // nullptr does nothing.
  void TearDown() override { delete m_root; }

  // Builds the form with the manager and lays it out in a 200 x 200 area.
  std::wstring BuildAndDump(const wchar_t* xml) {
    CDialogBuilder builder;
    // Building with m_manager makes Default and Styles elements register with it, and the controls
    // take their values from it.
    m_root = builder.Create(xml, nullptr, nullptr, &m_manager);
    // Prefixing the builder's error makes a failed build show its reason in the EXPECT_EQ mismatch
    // instead of an empty dump.
    if (m_root == nullptr) return std::wstring(L"(no form) ") + builder.GetLastErrorMessage();
    RECT area = {0, 0, 200, 200};
    // Only the root gets a rectangle; every child's "@" position is worked out from this 200 x 200
    // area.
    m_root->SetPos(area);
    return DumpTree(m_root);
  }

  FormFolder m_forms;
  // Declared after m_forms and deleted before it; m_root is deleted in TearDown, before the
  // manager it was built with is destroyed.
  CWindowManagerUI m_manager;
  CControlUI* m_root = nullptr;
};

}  // namespace

// Each layer overrides the one before: the manager's defaults for the
// element name, the style named like the element, the style named like the
// control, the style its "style" attribute names, its own attributes. An
// element without attributes gets its defaults only.
TEST_F(BuilderTree, DefaultsThenElementStyleThenNameStyleThenStyleThenAttributes) {
  // Traced: padding 1,1,1,1 and height 11 put the first label at 1,1,199,12. The next starts at 12
  // + 1 + 1 = 14 and ends at 35. Padding 2,0,0,0 puts the third at 35 + 1 = 36, from 2 to 200,
  // ending at 57. The "visible" attribute is all that lets the second label pick up the element
  // style.
  EXPECT_EQ(BuildAndDump(
                L"<Window>"
                L"<Default name=\"Label\" value=\"height=&quot;11&quot; text=&quot;default&quot; "
                L"padding=&quot;1,1,1,1&quot;\" />"
                L"<Styles name=\"look\">"
                L"  <Style stylename=\"Label\" height=\"21\" text=\"element style\" />"
                L"  <Style stylename=\"title\" text=\"name style\" padding=\"2,0,0,0\" />"
                L"  <Style stylename=\"big\" text=\"style attribute\" />"
                L"</Styles>"
                L"<VerticalLayout name=\"column\">"
                L"  <Label />"
                L"  <Label visible=\"true\" />"
                L"  <Label name=\"title\" />"
                L"  <Label name=\"title\" style=\"big\" />"
                L"  <Label name=\"title\" style=\"big\" text=\"own\" height=\"5\" />"
                L"</VerticalLayout>"
                L"</Window>"),
            L"VerticalLayoutUI name=column @0,0,200,200\n"
            L"  LabelUI height=11 padding=1,1,1,1 text=\"default\" @1,1,199,12\n"
            L"  LabelUI height=21 padding=1,1,1,1 text=\"element style\" @1,14,199,35\n"
            L"  LabelUI name=title height=21 padding=2,0,0,0 text=\"name style\" @2,36,200,57\n"
            L"  LabelUI name=title height=21 padding=2,0,0,0 text=\"style attribute\" @2,57,200,78\n"
            L"  LabelUI name=title height=5 padding=2,0,0,0 text=\"own\" @2,78,200,83\n");
}

TEST_F(BuilderTree, IncludeCopiesJoinTheLayoutInOrder) {
  ASSERT_TRUE(m_forms.Write("row.xml",
                             "<Row><Label height=\"20\" text=\"row\" /><Control height=\"5\" /></Row>"));
  // The Row wrapper does not appear, only its children. Heights 10, 20, 5, 20 and 5 stack to 60,
  // and "rest", which has no height, fills 60 to 200.
  EXPECT_EQ(BuildAndDump(L"<Window><VerticalLayout><Label height=\"10\" text=\"head\" />"
                         L"<Include source=\"row.xml\" count=\"2\" /><Control name=\"rest\" /></VerticalLayout></Window>"),
            L"VerticalLayoutUI @0,0,200,200\n"
            L"  LabelUI height=10 text=\"head\" @0,0,200,10\n"
            L"  LabelUI height=20 text=\"row\" @0,10,200,30\n"
            L"  ControlUI height=5 @0,30,200,35\n"
            L"  LabelUI height=20 text=\"row\" @0,35,200,55\n"
            L"  ControlUI height=5 @0,55,200,60\n"
            L"  ControlUI name=rest @0,60,200,200\n");
}

TEST_F(BuilderTree, FloatAndHiddenControlsInNestedLayouts) {
  // Inset 4 leaves 4 to 196. The 60-wide column takes 4 to 64, and childpadding 2 starts the
  // Container at 66. The hidden control gets 0,0,0,0 and no space, so "a" starts at 4. The float
  // control's right edge is 196 - 10 = 186, and its top is 4 + 10 = 14.
  EXPECT_EQ(BuildAndDump(L"<Window><HorizontalLayout inset=\"4,4,4,4\" childpadding=\"2\">"
                         L"<VerticalLayout width=\"60\"><Control height=\"30\" visible=\"false\" /><Label text=\"a\" height=\"20\" />"
                         L"</VerticalLayout>"
                         L"<Container><Control float=\"true\" pos=\"-30,10,-10,20\" /></Container>"
                         L"</HorizontalLayout></Window>"),
            L"HorizontalLayoutUI @0,0,200,200\n"
            L"  VerticalLayoutUI width=60 @4,4,64,196\n"
            L"    ControlUI height=30 hidden @0,0,0,0\n"
            L"    LabelUI height=20 text=\"a\" @4,4,64,24\n"
            L"  ContainerUI @66,4,196,196\n"
            L"    ControlUI width=20 height=10 float at -10,10 @166,14,186,24\n");
}

// A style that names itself, or two that name each other, apply once each.
TEST_F(BuilderTree, StylesNamingThemselvesEnd) {
  // "loop" gives width 7 and ends. "ping" gives height 8, then "pong" gives width 9, and the chain
  // ends when it returns to "ping". The label named "loop" takes that style by name. Controls
  // without a height fill the full 200.
  EXPECT_EQ(BuildAndDump(L"<Window><Styles>"
                         L"<Style stylename=\"loop\" style=\"loop\" width=\"7\" />"
                         L"<Style stylename=\"ping\" style=\"pong\" height=\"8\" />"
                         L"<Style stylename=\"pong\" style=\"ping\" width=\"9\" />"
                         L"</Styles><HorizontalLayout><Control style=\"loop\" /><Control style=\"ping\" />"
                         L"<Label name=\"loop\" /></HorizontalLayout></Window>"),
            L"HorizontalLayoutUI @0,0,200,200\n"
            L"  ControlUI width=7 @0,0,7,200\n"
            L"  ControlUI width=9 height=8 @7,0,16,8\n"
            L"  LabelUI name=loop width=7 @16,0,23,200\n");
}

// Every built-in element name makes its class; the names are exact, so
// another case is an unknown element and is skipped.
TEST(BuilderFactory, EachBuiltInElementNameMakesItsClass) {
  // A null className means Create must return nullptr for that element.
  struct Case {
    const wchar_t* element;
    const wchar_t* className;  // null: nothing is made
  } cases[] = {
      {L"Edit", L"EditUI"},
      {L"List", L"ListUI"},
      {L"Text", L"TextUI"},
      {L"Combo", L"ComboUI"},
      {L"Label", L"LabelUI"},
      {L"Flash", L"FlashUI"},
      {L"Button", L"ButtonUI"},
      {L"Option", L"OptionUI"},
      {L"Slider", L"SliderUI"},
      {L"Control", L"ControlUI"},
      {L"ActiveX", L"ActiveXUI"},
      {L"GifAnim", L"GifAnimUI"},
      {L"Progress", L"ProgressUI"},
      {L"RichEdit", L"RichEditUI"},
      {L"CheckBox", L"CheckBoxUI"},
      {L"ComboBox", L"ComboBoxUI"},
      {L"DateTime", L"DateTimeUI"},
      {L"TreeView", L"TreeViewUI"},
      {L"TreeNode", L"TreeNodeUI"},
      {L"Container", L"ContainerUI"},
      {L"TabLayout", L"TabLayoutUI"},
      {L"ScrollBar", L"ScrollBarUI"},
      {L"ChartView", L"ChartViewUI"},
      {L"ListHeader", L"ListHeaderUI"},
      {L"TileLayout", L"TileLayoutUI"},
      {L"FadeButton", L"FadeButtonUI"},
      {L"WebBrowser", L"WebBrowserUI"},
      {L"ChildLayout", L"ChildLayoutUI"},
      {L"RadioButton", L"RadioButtonUI"},
      {L"VerticalLayout", L"VerticalLayoutUI"},
      {L"ListHeaderItem", L"ListHeaderItemUI"},
      {L"ListTextElement", L"ListTextElementUI"},
      {L"HorizontalLayout", L"HorizontalLayoutUI"},
      {L"ListLabelElement", L"ListLabelElementUI"},
      {L"AnimationTabLayout", L"AnimationTabLayoutUI"},
      {L"ListContainerElement", L"ListContainerElementUI"},
      {L"ListImageTextElement", L"ListImageTextElementUI"},
      {L"label", nullptr},
      {L"LABEL", nullptr},
      {L"Labels", nullptr},
      {L"ListElement", nullptr},
      {L"Window", nullptr},
  };
  for (const Case& c : cases) {
    // Each element stands alone in a Window, so the control it makes is the one Create returns.
    std::wstring xml = std::wstring(L"<Window><") + c.element + L" /></Window>";
    CDialogBuilder builder;
    CControlUI* made = builder.Create(xml.c_str());
    if (c.className == nullptr) {
      EXPECT_EQ(made, nullptr) << c.element;
    } else if (made == nullptr) {
      // ADD_FAILURE records the failure and goes on, so the remaining cases are still checked.
      ADD_FAILURE() << c.element << " made nothing";
    } else {
      EXPECT_EQ(std::wstring(made->GetClass()), c.className) << c.element;
    }
    // Deletes whatever was made; on the nullptr paths this does nothing.
    delete made;
  }
}
