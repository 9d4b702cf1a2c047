// The dialog builder's control pass: which controls it makes, where it
// attaches them and in which order styles and attributes reach them.

#include "forms/CDialogBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuilderProbes.h"
#include "core/CWindowManagerUI.h"

using BuilderProbes::Log;
using BuilderProbes::LogLines;
using BuilderProbes::ProbeCallback;
using BuilderProbes::ProbeUI;
using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using Zorvik::CWindowManagerUI;
using Lines = std::vector<std::wstring>;

namespace {

// SetUp clears the probe log and counts the probes alive. TearDown checks that the count is back
// to that number, so the builder or the test must delete every probe that was made.
class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuilderProbes::Reset();
    m_aliveBefore = BuilderProbes::Alive();
  }
  void TearDown() override { EXPECT_EQ(BuilderProbes::Alive(), m_aliveBefore) << "a probe leaked"; }

  ProbeCallback m_callback;
  int m_aliveBefore = 0;
};

int g_pluginCalls = 0;
// Counts every call. It makes a probe only for "Plugged" and "Control" and returns null for other
// names, so those names pass on to the callback.
CControlUI* ProbePlugin(const wchar_t* name) {
  ++g_pluginCalls;
  return wcscmp(name, L"Plugged") == 0 || wcscmp(name, L"Control") == 0 ? new ProbeUI(false) : nullptr;
}

}  // namespace

// Window is the root element and makes no control. The callback gets no control for Nobody. Probe
// becomes P1, the result. Leaf becomes P2, which has no parent to own it and is deleted.
TEST_F(BuilderTest, RootIsNoControlAndTheFirstTopLevelControlIsTheResult) {
  CDialogBuilder builder;
  CControlUI* result = builder.Create(L"<Window><Nobody /><Probe /><Leaf /></Window>", nullptr, &m_callback);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(static_cast<ProbeUI*>(result)->Id(), L"P1");
  // The second top-level control has no owner without a parent: it goes.
  EXPECT_EQ(Log(), (Lines{L"P1 new", L"P2 new", L"P2 deleted"}));
  EXPECT_EQ(m_callback.asked, (Lines{L"Nobody", L"Probe", L"Leaf"}));
  delete result;
}

// The child is made and added first, and its element-name style and attributes are applied. Only
// then do P1's own style and attributes follow. No manager was passed, hence "(no manager)".
TEST_F(BuilderTest, ChildrenAreAttachedBeforeTheirParentsOwnStylesAndAttributesApply) {
  CDialogBuilder builder;
  CControlUI* result = builder.Create(L"<Window><Probe width=\"1\"><Leaf width=\"2\" /></Probe></Window>", nullptr,
                                      &m_callback);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Log(), (Lines{L"P1 new", L"P2 new", L"P1 add P2", L"P2 style Leaf", L"P2 attr width=2 (no manager)",
                          L"P1 style Probe", L"P1 attr width=1 (no manager)"}));
  delete result;
}

TEST_F(BuilderTest, ElementNameStyleThenNameStyleThenFirstStyleAttributeThenAttributes) {
  CWindowManagerUI manager;
  CDialogBuilder builder;
  CControlUI* result = builder.Create(
      L"<Window><Probe width=\"5\" style=\"first\" name=\"ok\" style=\"second\" height=\"6\" /><Leaf />"
      L"<Probe name=\"\" /></Window>",
      nullptr, &m_callback, &manager);
  ASSERT_NE(result, nullptr);
  // The style named by the element comes first, then the style named by "name", then only the
  // first "style" attribute. The attributes follow in document order, and the style attributes
  // themselves are not logged among them.
  EXPECT_EQ(LogLines(L"P1 "), (Lines{L"P1 new", L"P1 style Probe", L"P1 style ok", L"P1 style first (manager given)",
                                     L"P1 attr width=5", L"P1 attr name=ok", L"P1 attr height=6"}));
  // No attributes: no styles either. An empty name names no style.
  EXPECT_EQ(LogLines(L"P2 "), (Lines{L"P2 new", L"P2 deleted"}));
  // An empty name still gets the element-name style but no style by name.
  EXPECT_EQ(LogLines(L"P3 "), (Lines{L"P3 new", L"P3 style Probe", L"P3 attr name=", L"P3 deleted"}));
  // The manager is known only while the control's attributes apply.
  EXPECT_EQ(result->GetManager(), nullptr);
  EXPECT_EQ(result->GetParent(), nullptr);
  delete result;
}

// The unknown Nobody element is skipped along with its inner Probe, which the callback is never
// asked about.
TEST_F(BuilderTest, UnknownElementsAreSkippedWithTheirSubtree) {
  CDialogBuilder builder;
  CControlUI* result = builder.Create(
      L"<Window><Probe><Nobody><Probe /></Nobody><Leaf /></Probe></Window>", nullptr, &m_callback);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Log(), (Lines{L"P1 new", L"P2 new", L"P1 add P2"}));
  EXPECT_EQ(m_callback.asked, (Lines{L"Probe", L"Nobody", L"Leaf"}));
  delete result;
}

// The built-in "Control" makes a plain control without consulting plug-ins. Null plug-in entries
// are passed over. Probe, Plugged and Leaf each reach the plug-in once, three calls in all. Only
// Probe and Leaf, which it refuses, go on to the callback.
TEST_F(BuilderTest, BuiltInNamesComeFirstThenPluginsThenTheCallback) {
  Zorvik::CPointerArray* plugins = CWindowManagerUI::GetPlugins();
  plugins->Add(nullptr);  // empty entries are passed over
  plugins->Add(reinterpret_cast<void*>(&ProbePlugin));
  g_pluginCalls = 0;
  CDialogBuilder builder;
  CControlUI* result =
      builder.Create(L"<Window><Probe><Control /><Plugged /><Leaf /></Probe></Window>", nullptr, &m_callback);
  // The plug-ins are removed before any ASSERT can return early, so a failure cannot leave them
  // registered for other tests.
  plugins->Remove(plugins->Find(reinterpret_cast<void*>(&ProbePlugin)));
  plugins->Remove(plugins->Find(nullptr));
  ASSERT_NE(result, nullptr);
  ProbeUI* probe = static_cast<ProbeUI*>(result);
  ASSERT_EQ(probe->GetCount(), 3);
  EXPECT_STREQ(probe->GetItemAt(0)->GetClass(), L"ControlUI");
  EXPECT_EQ(dynamic_cast<ProbeUI*>(probe->GetItemAt(1))->Id(), L"P2");  // from the plug-in
  EXPECT_EQ(dynamic_cast<ProbeUI*>(probe->GetItemAt(2))->Id(), L"P3");  // from the callback
  // "Control" never reached the plug-in; "Plugged" never reached the callback.
  EXPECT_EQ(g_pluginCalls, 3);
  EXPECT_EQ(m_callback.asked, (Lines{L"Probe", L"Leaf"}));
  delete result;
}

// The given parent is P1. The first Leaf becomes P2, which the parent does not hold, so P2 is
// deleted, the level ends and the second Leaf is never made. Create returns null.
TEST_F(BuilderTest, AParentThatHoldsNoChildrenEndsTheLevelAndTheUnattachedControlGoes) {
  ProbeUI* parent = new ProbeUI(false);
  CDialogBuilder builder;
  EXPECT_EQ(builder.Create(L"<Window><Leaf /><Leaf /></Window>", nullptr, &m_callback, nullptr, parent), nullptr);
  // The second element is not even made.
  EXPECT_EQ(Log(), (Lines{L"P1 new", L"P2 new", L"P2 deleted"}));
  delete parent;
}

// Picky refuses every add. Each refused child is deleted and the next element is still tried,
// while P1 remains the result.
TEST_F(BuilderTest, AControlItsContainerRefusesIsDestroyedAndTheNextOneIsTried) {
  CDialogBuilder builder;
  CControlUI* result = builder.Create(L"<Window><Picky><Leaf /><Leaf /></Picky></Window>", nullptr, &m_callback);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Log(), (Lines{L"P1 new", L"P2 new", L"P1 add P2 refused", L"P2 deleted", L"P3 new",
                          L"P1 add P3 refused", L"P3 deleted"}));
  delete result;
}

// Nobody makes no control. Leaf and Probe are both added to the given parent, and the result is
// the first one attached.
TEST_F(BuilderTest, IntoAParentTheFirstAttachedControlIsTheResult) {
  ProbeUI parent;
  CDialogBuilder builder;
  CControlUI* result =
      builder.Create(L"<Window><Nobody /><Leaf /><Probe /></Window>", nullptr, &m_callback, nullptr, &parent);
  ASSERT_EQ(parent.GetCount(), 2);
  EXPECT_EQ(result, parent.GetItemAt(0));
}

// A malformed document, a missing file, a missing resource 999 of type XMLFORM and a document
// holding only a comment all give null. The callback is never asked about any element.
TEST_F(BuilderTest, ADocumentThatDoesNotLoadGivesNullAndKeepsTheParsersMessage) {
  CDialogBuilder builder;
  EXPECT_EQ(builder.Create(L"<Window><Probe></Window>", nullptr, &m_callback), nullptr);
  EXPECT_STREQ(builder.GetLastErrorMessage(), L"Unmatched closing tag");
  CDialogBuilder missing;
  EXPECT_EQ(missing.Create(L"no-such-form.xml", nullptr, &m_callback), nullptr);
  EXPECT_STREQ(missing.GetLastErrorMessage(), L"Error opening file");
  CDialogBuilder noResource;
  EXPECT_EQ(noResource.Create(MAKEINTRESOURCEW(999), L"XMLFORM", &m_callback), nullptr);
  CDialogBuilder empty;
  EXPECT_EQ(empty.Create(L"<!-- nothing -->", nullptr, &m_callback), nullptr);
  EXPECT_TRUE(m_callback.asked.empty());
}
