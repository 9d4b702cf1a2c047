// Forms that name themselves, built into a window as the window base does it:
// each ends in a form that lays out and paints.

#include <gtest/gtest.h>

#include <string>

#include "FormFolder.h"
#include "TestWindow.h"
#include "core/CControlUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using ZorvikTest::TestWindow;

namespace {

struct CycleCase {
  const char* name;
  const char* form;  // written as form.xml
};

class CyclesInAWindow : public ::testing::TestWithParam<CycleCase> {};

}  // namespace

TEST_P(CyclesInAWindow, EndInAFormThatPaints) {
  FormFolder forms;
  ASSERT_TRUE(forms.Write("form.xml", GetParam().form));
  ASSERT_TRUE(forms.Write("other.xml", "<Other><VerticalLayout><ChildLayout xmlfile=\"form.xml\" /></VerticalLayout></Other>"));
  TestWindow window(160, 120);
  CDialogBuilder builder;
  CControlUI* root = builder.Create(L"form.xml", nullptr, nullptr, &window.manager());
  ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
  ASSERT_TRUE(window.manager().AttachRootControl(root));
  window.PaintAll();
  // The form's own background: 0xFF2040C0 painted as its first layer.
  EXPECT_EQ(window.PaintedPixel(1, 1) & 0x00FFFFFF, 0x2040C0u);
}

INSTANTIATE_TEST_SUITE_P(
    Builder, CyclesInAWindow,
    ::testing::Values(
        CycleCase{"SelfInclude",
                  "<Window><VerticalLayout bkcolor=\"#FF2040C0\"><Include source=\"form.xml\" count=\"2\" />"
                  "</VerticalLayout></Window>"},
        CycleCase{"HugeCount",
                  "<Window><VerticalLayout bkcolor=\"#FF2040C0\"><Include source=\"form.xml\" count=\"2147483647\" />"
                  "</VerticalLayout></Window>"},
        CycleCase{"SelfChildLayouts",
                  "<Window><HorizontalLayout bkcolor=\"#FF2040C0\"><ChildLayout xmlfile=\"form.xml\" />"
                  "<ChildLayout xmlfile=\"form.xml\" /></HorizontalLayout></Window>"},
        // The include copies use up the form's allowance while the form is
        // built; the many child layouts they make find none left when the
        // window initialises them.
        CycleCase{"SelfIncludeAndChildLayouts",
                  "<Window><HorizontalLayout bkcolor=\"#FF2040C0\"><ChildLayout xmlfile=\"form.xml\" />"
                  "<ChildLayout xmlfile=\"form.xml\" /><VerticalLayout><Include source=\"form.xml\" count=\"2\" />"
                  "</VerticalLayout></HorizontalLayout></Window>"},
        CycleCase{"MutualChildLayouts",
                  "<Window><VerticalLayout bkcolor=\"#FF2040C0\"><ChildLayout xmlfile=\"other.xml\" />"
                  "</VerticalLayout></Window>"},
        CycleCase{"SelfNamingStyle",
                  "<Window><Styles><Style stylename=\"loop\" style=\"loop\" bkcolor=\"#FF2040C0\" /></Styles>"
                  "<VerticalLayout style=\"loop\" /></Window>"}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });
