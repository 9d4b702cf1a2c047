// Styles: a control applies the attributes of a named style of the
// manager's current style group, once even when styles name each other, and
// again when the window switches style groups.
#include <gtest/gtest.h>

#include "RecordingControlUI.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "core/CWindowManagerUI.h"

using Zorvik::CWindowManagerUI;
using ZorvikTest::RecordingControlUI;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

// AddStyle gathers attribute and value pairs under a style name. Setting the "style" attribute
// applies every pair to the control and remembers the name, which the "style" property then
// returns.
TEST(ControlStyles, AStyleAppliesItsAttributesAndIsRemembered) {
  CWindowManagerUI manager;
  manager.AddStyle(L"warning", L"bkcolor", L"#FFFF0000");
  manager.AddStyle(L"warning", L"bordersize", L"3");
  RecordingControlUI control;
  control.SetManager(&manager, nullptr, false);
  control.SetAttribute(L"style", L"warning");
  EXPECT_EQ(0xFFFF0000u, control.GetBkColor());
  EXPECT_EQ(3, control.GetBorderSize());
  EXPECT_TRUE(control.GetStyleName() == L"warning");
  EXPECT_STREQ(L"warning", control.GetPropertyValue(L"style").text);
}

// Without a manager, the style attribute finds no styles, so the colour stays 0 and no name is
// kept. Passing a manager to SetStyle directly works instead. Unknown names and null apply nothing
// and record no name.
TEST(ControlStyles, UnknownStylesAndMissingManagersChangeNothing) {
  CWindowManagerUI manager;
  manager.AddStyle(L"known", L"bkcolor", L"#FF00FF00");
  RecordingControlUI orphan;
  orphan.SetAttribute(L"style", L"known");
  EXPECT_EQ(0u, orphan.GetBkColor());
  EXPECT_TRUE(orphan.GetStyleName().IsEmpty());
  orphan.SetStyle(L"known", &manager);  // a manager passed in serves as well
  EXPECT_EQ(0xFF00FF00u, orphan.GetBkColor());

  RecordingControlUI control;
  control.SetManager(&manager, nullptr, false);
  control.SetStyle(L"nosuch");
  control.SetStyle(nullptr);
  EXPECT_TRUE(control.GetStyleName().IsEmpty());
}

// The style names itself. Reaching "loop" again while it is still being applied is skipped, so
// bkcolor is set only once.
TEST(ControlStyles, AStyleThatNamesItselfAppliesOnce) {
  CWindowManagerUI manager;
  manager.AddStyle(L"loop", L"bkcolor", L"#FF0000FF");
  manager.AddStyle(L"loop", L"style", L"loop");
  RecordingControlUI control;
  control.SetManager(&manager, nullptr, false);
  control.SetAttribute(L"style", L"loop");
  EXPECT_EQ(1, control.CountAttribute(L"bkcolor"));
  EXPECT_EQ(0xFF0000FFu, control.GetBkColor());
  EXPECT_TRUE(control.GetStyleName() == L"loop");
}

// Style a sets width and then applies b. Style b sets height and then applies c. Style c sets text
// and then names a, which is still in progress and is skipped. Each attribute is therefore set
// once.
TEST(ControlStyles, StylesThatNameEachOtherApplyEachOnce) {
  CWindowManagerUI manager;
  manager.AddStyle(L"a", L"width", L"10");
  manager.AddStyle(L"a", L"style", L"b");
  manager.AddStyle(L"b", L"height", L"20");
  manager.AddStyle(L"b", L"style", L"c");
  manager.AddStyle(L"c", L"text", L"deep");
  manager.AddStyle(L"c", L"style", L"a");
  RecordingControlUI control;
  control.SetManager(&manager, nullptr, false);
  control.SetStyle(L"a");
  EXPECT_EQ(1, control.CountAttribute(L"width"));
  EXPECT_EQ(1, control.CountAttribute(L"height"));
  EXPECT_EQ(1, control.CountAttribute(L"text"));
  EXPECT_EQ(10, control.GetFixedWidth());
  EXPECT_EQ(20, control.GetFixedHeight());
  EXPECT_TRUE(control.GetText() == L"deep");
  // Each style is remembered as it finishes; the outermost finishes last.
  EXPECT_TRUE(control.GetStyleName() == L"a");
  // Applying it again later is not a cycle.
  control.SetStyle(L"a");
  // A fresh SetStyle after the first has finished runs a again, so width has now been set twice.
  EXPECT_EQ(2, control.CountAttribute(L"width"));
}

// The same style name carries a different colour in each group. Selecting a group with true only
// posts the reapplication, so the change waits for the message pump.
TEST(ControlStyles, SwitchingTheStyleGroupReappliesEveryStyle) {
  TestWindow window;
  CWindowManagerUI& manager = window.manager();
  manager.AddStyle(L"button", L"bkcolor", L"#FF111111", L"day");
  manager.AddStyle(L"button", L"bkcolor", L"#FF222222", L"night");
  ASSERT_TRUE(manager.SelectStyleGroup(L"day", false));
  TestContainerUI* root = new TestContainerUI;
  TestContainerUI* panel = new TestContainerUI;
  RecordingControlUI* button = new RecordingControlUI;
  RecordingControlUI* plain = new RecordingControlUI;
  root->Add(panel);
  panel->Add(button);
  root->Add(plain);
  manager.AttachRootControl(root);
  button->SetAttribute(L"style", L"button");
  plain->SetBkColor(0xFF333333);
  ASSERT_EQ(0xFF111111u, button->GetBkColor());

  ASSERT_TRUE(manager.SelectStyleGroup(L"night", true));
  EXPECT_EQ(0xFF111111u, button->GetBkColor());  // on the posted message
  window.Pump();
  EXPECT_EQ(0xFF222222u, button->GetBkColor());
  EXPECT_EQ(0xFF333333u, plain->GetBkColor());  // no style, nothing applied
  // The reapply event reaches the styled button exactly once, sent from the root. The unstyled
  // control keeps the colour it was given.
  EXPECT_EQ(1, button->CountEvents(Zorvik::kEventReapplyStyle));
  EXPECT_EQ(root, button->events.back().sender);
}
