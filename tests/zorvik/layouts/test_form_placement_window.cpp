// Forms built from markup into a real window and laid out by its paints:
// float controls and pages where their markup puts them in any attribute
// order, relative places over paths of window sizes, and scrolled content
// after the window is resized.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTestKit.h"
#include "TestWindow.h"
#include "core/CContainerUI.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"

using Zorvik::CContainerUI;
using Zorvik::CControlUI;
using ZorvikTest::TestWindow;

namespace {

// A form of markup shown in a test window of the given client size.
class ShownForm {
 public:
  ShownForm(const wchar_t* xml, int width, int height) : m_window(width, height) {
    Zorvik::CDialogBuilder builder;
    CControlUI* root = builder.Create(xml, nullptr, nullptr, &m_window.manager());
    EXPECT_NE(root, nullptr) << builder.GetLastErrorMessage();
    if (root) {
      EXPECT_TRUE(m_window.manager().AttachRootControl(root));
    }
    m_window.PaintAll();
  }

  TestWindow& window() { return m_window; }

  CControlUI* Find(const wchar_t* name) {
    CControlUI* control = m_window.manager().FindControlByName(name);
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
  }
  RECT PosOf(const wchar_t* name) {
    CControlUI* control = Find(name);
    return control ? control->GetPos() : MakeRect(-1, -1, -1, -1);
  }

  // Sizes the window as a user's drag does (the system sends WM_SIZE) and
  // lets the paint lay the form out.
  void Resize(int width, int height) {
    ::SetWindowPos(m_window.hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    ::GetClientRect(m_window.hwnd(), &client);
    EXPECT_EQ(client, MakeRect(0, 0, width, height));
    m_window.PaintAll();
  }

  // Plays a slide that a tab layout started to its last frame.
  void FinishSlide(const wchar_t* name) {
    CControlUI* tab = Find(name);
    for (int frame = 0; tab && frame < 100 && m_window.FireTimer(tab, 1); ++frame) {
    }
    m_window.PaintAll();
  }

 private:
  TestWindow m_window;
};

struct TNamedRect {
  const wchar_t* name;
  RECT expected;
};

struct TBuiltFormCase {
  const char* label;
  const wchar_t* xml;
  int width, height;
  std::vector<TNamedRect> shown;
  const wchar_t* sliding;  // a slide of this tab layout is played out first
};

class BuiltFormPlacement : public testing::TestWithParam<TBuiltFormCase> {};

TEST_P(BuiltFormPlacement, FloatsAndPagesShowWhereTheirMarkupPutsThem) {
  const TBuiltFormCase& c = GetParam();
  ShownForm form(c.xml, c.width, c.height);
  if (c.sliding) form.FinishSlide(c.sliding);
  for (const TNamedRect& shown : c.shown) EXPECT_EQ(form.PosOf(shown.name), shown.expected) << "control " << shown.name;
}

#define FLOAT_TAB_IN(parent, attributes)                                                  \
  L"<Window><" parent L" name=\"c0\"><TabLayout name=\"c1\" " attributes L">"            \
  L"<Control name=\"c2\"/><Control name=\"c3\"/></TabLayout></" parent L"></Window>"

// A tab layout c1 in a 300x200 window, shown at `place` with its page.
TBuiltFormCase TabShownAt(const char* label, const wchar_t* xml, RECT place = {10, 10, 110, 60},
                          const wchar_t* page = L"c3", const wchar_t* sliding = nullptr) {
  return TBuiltFormCase{label, xml, 300, 200, {{L"c1", place}, {page, place}}, sliding};
}

INSTANTIATE_TEST_SUITE_P(
    FormPlacement, BuiltFormPlacement,
    testing::Values(
        TabShownAt("SelectedAfterFloatAndPos",
                   FLOAT_TAB_IN(L"VerticalLayout", L"float=\"true\" pos=\"10,10,110,60\" selectedid=\"1\"")),
        TabShownAt("PosFloatThenSelected",
                   FLOAT_TAB_IN(L"VerticalLayout", L"pos=\"10,10,110,60\" float=\"true\" selectedid=\"1\"")),
        TabShownAt("SelectedFirst",
                   FLOAT_TAB_IN(L"VerticalLayout", L"selectedid=\"1\" float=\"true\" pos=\"10,10,110,60\"")),
        TabShownAt("SelectedBetweenFloatAndPos",
                   FLOAT_TAB_IN(L"VerticalLayout", L"float=\"true\" selectedid=\"1\" pos=\"10,10,110,60\"")),
        TabShownAt("FirstPageSelected",
                   FLOAT_TAB_IN(L"VerticalLayout", L"float=\"true\" pos=\"10,10,110,60\" selectedid=\"0\""),
                   {10, 10, 110, 60}, L"c2"),
        TabShownAt("NotFloating", FLOAT_TAB_IN(L"VerticalLayout", L"height=\"50\" selectedid=\"1\""), {0, 0, 300, 50}),
        TabShownAt("NegativePos",
                   FLOAT_TAB_IN(L"VerticalLayout", L"float=\"true\" pos=\"-110,-60,-10,-10\" selectedid=\"1\""),
                   {190, 140, 290, 190}),
        TabShownAt("InATileLayout",
                   FLOAT_TAB_IN(L"TileLayout", L"float=\"true\" pos=\"10,10,110,60\" selectedid=\"1\"")),
        TabShownAt("InAContainer",
                   FLOAT_TAB_IN(L"Container", L"float=\"true\" pos=\"10,10,110,60\" selectedid=\"1\"")),
        TabShownAt("AnimatedTab",
                   L"<Window><VerticalLayout name=\"c0\"><AnimationTabLayout name=\"c1\" float=\"true\" "
                   L"pos=\"10,10,110,60\" selectedid=\"1\"><Control name=\"c2\"/><Control name=\"c3\"/>"
                   L"</AnimationTabLayout></VerticalLayout></Window>",
                   {10, 10, 110, 60}, L"c3", L"c1"),
        // The page is placed as if it had been shown first: its float
        // child's relative moves start from the window's first size.
        TBuiltFormCase{"RelativeChildOfTheSelectedPage",
                       L"<Window><TabLayout name=\"c0\" selectedid=\"1\"><Control name=\"c1\"/>"
                       L"<VerticalLayout name=\"c2\" width=\"300\"><Control name=\"c3\" float=\"true\" "
                       L"pos=\"10,10,60,60\" relativepos=\"0,100,0,0\"/></VerticalLayout></TabLayout></Window>",
                       300, 200, {{L"c2", {0, 0, 300, 200}}, {L"c3", {10, 10, 60, 60}}}, nullptr}),
    [](const testing::TestParamInfo<TBuiltFormCase>& info) { return info.param.label; });

struct TSize {
  int width, height;
};

struct TResizePathCase {
  const char* label;
  const wchar_t* pos;
  const wchar_t* relativepos;
  std::vector<TSize> path;  // the first size is the window's at the start
  RECT expected;            // where one resize from the first size to the last puts it
};

class RelativeResizePath : public testing::TestWithParam<TResizePathCase> {};

TEST_P(RelativeResizePath, EndsWhereOneResizeToTheLastSizePutsIt) {
  const TResizePathCase& c = GetParam();
  std::wstring xml = std::wstring(L"<Window><VerticalLayout><Control name=\"moving\" float=\"true\" pos=\"") + c.pos +
                     L"\" relativepos=\"" + c.relativepos + L"\"/></VerticalLayout></Window>";
  ShownForm dragged(xml.c_str(), c.path.front().width, c.path.front().height);
  for (size_t i = 1; i < c.path.size(); ++i) dragged.Resize(c.path[i].width, c.path[i].height);
  EXPECT_EQ(dragged.PosOf(L"moving"), c.expected);

  ShownForm resizedOnce(xml.c_str(), c.path.front().width, c.path.front().height);
  resizedOnce.Resize(c.path.back().width, c.path.back().height);
  EXPECT_EQ(resizedOnce.PosOf(L"moving"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FormPlacement, RelativeResizePath,
    testing::Values(
        TResizePathCase{"DownToAlmostNothingAndBack", L"10,10,60,60", L"100,100,0,0",
                        {{400, 300}, {4, 4}, {400, 300}}, {10, 10, 60, 60}},
        TResizePathCase{"OnePixelAtATimeAndBack", L"10,10,60,60", L"50,50,50,50",
                        {{400, 300}, {401, 301}, {402, 302}, {403, 303}, {404, 304}, {400, 300}}, {10, 10, 60, 60}},
        TResizePathCase{"BottomAnchoredUpAndBack", L"10,-30,60,-10", L"50,50,0,0",
                        {{300, 200}, {500, 400}, {300, 200}}, {10, 170, 60, 190}},
        TResizePathCase{"PastTheEdgeToAThirdSize", L"10,10,60,60", L"100,100,0,0",
                        {{400, 300}, {4, 4}, {200, 150}}, {-190, -140, -140, -90}},
        TResizePathCase{"ShrunkBelowItsOwnSize", L"10,10,60,60", L"0,0,100,100",
                        {{400, 300}, {300, 200}, {400, 300}}, {10, 10, 60, 60}},
        // One resize gives what it always gave.
        TResizePathCase{"OneResize", L"10,10,60,60", L"50,50,50,50", {{400, 300}, {600, 500}}, {110, 110, 260, 260}}),
    [](const testing::TestParamInfo<TResizePathCase>& info) { return info.param.label; });

// The panel's own layout runs between two resizes, after code gave it
// another child, while it lies past the window's left edge.
TEST(FormPlacement, RelativePanelLaidOutAgainBetweenResizesComesBack) {
  ShownForm form(
      L"<Window><VerticalLayout><VerticalLayout name=\"panel\" float=\"true\" pos=\"10,10,110,60\" "
      L"relativepos=\"100,0,0,0\"><Control height=\"10\"/></VerticalLayout></VerticalLayout></Window>",
      300, 200);
  ASSERT_EQ(form.PosOf(L"panel"), MakeRect(10, 10, 110, 60));
  form.Resize(250, 200);
  ASSERT_EQ(form.PosOf(L"panel"), MakeRect(-40, 10, 60, 60));

  auto* panel = static_cast<CContainerUI*>(form.Find(L"panel")->GetInterface(L"Container"));
  ASSERT_NE(panel, nullptr);
  panel->Add(MakeBox(0, 10));
  form.window().PaintAll();
  EXPECT_EQ(form.PosOf(L"panel"), MakeRect(-40, 10, 60, 60));

  form.Resize(300, 200);
  EXPECT_EQ(form.PosOf(L"panel"), MakeRect(10, 10, 110, 60));
}

const wchar_t kRelativeForm[] =
    L"<Window><VerticalLayout name=\"root\"><Control name=\"moving\" float=\"true\" pos=\"10,10,60,60\" "
    L"relativepos=\"100,100,0,0\"/></VerticalLayout></Window>";

CContainerUI* ContainerNamed(ShownForm& form, const wchar_t* name) {
  CControlUI* control = form.Find(name);
  return control ? static_cast<CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
}

// Moved into another form, the control starts there from its markup place:
// the new parent's size says nothing of how much the old one grew.
TEST(FormPlacement, RelativeControlMovedToAnotherFormStartsFromItsPlaceThere) {
  ShownForm first(kRelativeForm, 400, 300);
  first.Resize(500, 400);
  CControlUI* moving = first.Find(L"moving");
  ASSERT_EQ(moving->GetPos(), MakeRect(110, 110, 160, 160));
  CContainerUI* from = ContainerNamed(first, L"root");
  from->SetAutoDestroy(false);
  ASSERT_TRUE(from->Remove(moving));

  ShownForm second(L"<Window><VerticalLayout name=\"root\"/></Window>", 300, 200);
  ASSERT_TRUE(ContainerNamed(second, L"root")->Add(moving));
  second.window().PaintAll();
  EXPECT_EQ(moving->GetPos(), MakeRect(10, 10, 60, 60));
  second.Resize(400, 300);
  EXPECT_EQ(moving->GetPos(), MakeRect(110, 110, 160, 160));
}

struct TLaterChangeCase {
  const char* label;
  void (*change)(ShownForm& form, CControlUI* moving);
  RECT placed;       // where the control shows after the change
  TSize resized;     // the window's next size
  RECT afterResize;  // where the control shows then
};

class RelativeLaterChange : public testing::TestWithParam<TLaterChangeCase> {};

TEST_P(RelativeLaterChange, ResizesMoveTheControlFromWhereTheChangeLeftIt) {
  const TLaterChangeCase& c = GetParam();
  ShownForm form(kRelativeForm, 400, 300);
  CControlUI* moving = form.Find(L"moving");
  c.change(form, moving);
  form.window().PaintAll();
  EXPECT_EQ(moving->GetPos(), c.placed);
  form.Resize(c.resized.width, c.resized.height);
  EXPECT_EQ(moving->GetPos(), c.afterResize);
}

INSTANTIATE_TEST_SUITE_P(
    FormPlacement, RelativeLaterChange,
    testing::Values(
        // A place that code gives stays.
        TLaterChangeCase{"MovedByCode",
                         [](ShownForm&, CControlUI* moving) { moving->SetPos(MakeRect(100, 100, 150, 150)); },
                         {100, 100, 150, 150}, {500, 400}, {200, 200, 250, 250}},
        // Float again after a while in the flow, the control starts from
        // its markup place at the window's present size.
        TLaterChangeCase{"FloatingAgain",
                         [](ShownForm& form, CControlUI* moving) {
                           moving->SetFloat(false);
                           form.window().PaintAll();
                           EXPECT_EQ(moving->GetPos(), MakeRect(0, 0, 50, 50));
                           form.Resize(500, 400);
                           moving->SetFloat(true);
                         },
                         {10, 10, 60, 60}, {600, 500}, {110, 110, 160, 160}},
        // Taken out and put back in another order, the control stays where
        // the window's growth had moved it, and comes back with the window.
        TLaterChangeCase{"TakenOutAndPutBack",
                         [](ShownForm& form, CControlUI* moving) {
                           form.Resize(500, 400);
                           CContainerUI* root = ContainerNamed(form, L"root");
                           root->SetAutoDestroy(false);
                           ASSERT_TRUE(root->Remove(moving));
                           ASSERT_TRUE(root->AddAt(moving, 0));
                         },
                         {110, 110, 160, 160}, {400, 300}, {10, 10, 60, 60}},
        // A place or size that code gives shows at the next paint, and
        // resizes still move the control by the window's growth.
        TLaterChangeCase{"PosSetByCode",
                         [](ShownForm&, CControlUI* moving) { moving->SetAttribute(L"pos", L"20,20,70,70"); },
                         {20, 20, 70, 70}, {500, 400}, {120, 120, 170, 170}},
        TLaterChangeCase{"WidthSetByCode",
                         [](ShownForm&, CControlUI* moving) { moving->SetAttribute(L"width", L"100"); },
                         {10, 10, 110, 60}, {500, 400}, {110, 110, 210, 160}},
        TLaterChangeCase{"HeightSteppedByAnActionGroup",
                         [](ShownForm& form, CControlUI* moving) {
                           Zorvik::CWindowManagerUI& manager = form.window().manager();
                           ASSERT_TRUE(manager.AddNotifyActionGroup(L"grow", L"click", 10, 40, false, false, false));
                           ASSERT_TRUE(manager.AddPropertyAction(L"grow", L"height", L"int", L"none", L"90", 10, 40,
                                                                 false, false, false));
                           moving->SetAction(L"grow");
                           manager.SendNotify(moving, L"click");
                           // The steps come on the window's messages.
                           for (int wait = 0; wait < 10000 && moving->GetFixedHeight() != 90; ++wait) {
                             form.window().Pump();
                             ::Sleep(1);
                           }
                           ASSERT_EQ(moving->GetFixedHeight(), 90);
                         },
                         {10, 10, 60, 100}, {500, 400}, {110, 110, 160, 200}}),
    [](const testing::TestParamInfo<TLaterChangeCase>& info) { return info.param.label; });

struct TScrollResizeCase {
  const char* label;
  const wchar_t* xml;
  TSize first, resized;
  RECT atEnd;        // the first child scrolled to the end
  int clampedPos;    // the bar's position after the resize
  RECT afterResize;  // the first child then
  RECT atHome;       // the first child scrolled back to the start
};

class ScrollResize : public testing::TestWithParam<TScrollResizeCase> {};

TEST_P(ScrollResize, ChildrenFollowTheBarsPositionAfterAResize) {
  const TScrollResizeCase& c = GetParam();
  ShownForm form(c.xml, c.first.width, c.first.height);
  auto* layout = static_cast<CContainerUI*>(form.Find(L"c0")->GetInterface(L"Container"));
  ASSERT_NE(layout, nullptr);
  form.window().manager().SetFocus(layout);

  form.window().Send(WM_KEYDOWN, VK_END);
  EXPECT_EQ(form.PosOf(L"c1"), c.atEnd);

  form.Resize(c.resized.width, c.resized.height);
  SIZE pos = layout->GetScrollPos();
  EXPECT_EQ(pos.cx + pos.cy, c.clampedPos);
  EXPECT_EQ(form.PosOf(L"c1"), c.afterResize);

  form.window().Send(WM_KEYDOWN, VK_HOME);
  form.window().PaintAll();
  EXPECT_EQ(form.PosOf(L"c1"), c.atHome);
}

INSTANTIATE_TEST_SUITE_P(
    FormPlacement, ScrollResize,
    testing::Values(
        TScrollResizeCase{"HorizontalRangeShrinks",
                          L"<Window><HorizontalLayout name=\"c0\" hscrollbar=\"true\"><Control name=\"c1\" "
                          L"width=\"150\"/><Control name=\"c2\" width=\"150\"/></HorizontalLayout></Window>",
                          {200, 100}, {250, 100}, {-100, 0, 50, 84}, 50, {-50, 0, 100, 84}, {0, 0, 150, 84}},
        TScrollResizeCase{"VerticalRangeShrinks",
                          L"<Window><VerticalLayout name=\"c0\" vscrollbar=\"true\"><Control name=\"c1\" "
                          L"height=\"150\"/><Control name=\"c2\" height=\"150\"/></VerticalLayout></Window>",
                          {100, 200}, {100, 250}, {0, -100, 84, 50}, 50, {0, -50, 84, 100}, {0, 0, 84, 150}},
        TScrollResizeCase{"HorizontalBarGoes",
                          L"<Window><HorizontalLayout name=\"c0\" hscrollbar=\"true\"><Control name=\"c1\" "
                          L"width=\"150\"/><Control name=\"c2\" width=\"150\"/></HorizontalLayout></Window>",
                          {200, 100}, {320, 100}, {-100, 0, 50, 84}, 0, {0, 0, 150, 100}, {0, 0, 150, 100}}),
    [](const testing::TestParamInfo<TScrollResizeCase>& info) { return info.param.label; });

}  // namespace
