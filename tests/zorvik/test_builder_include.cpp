// "Include": copies of another document built into the same parent, and the
// limits that keep included cycles and huge counts from running away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuilderProbes.h"
#include "FormFolder.h"
#include "base/CXmlDoc.h"
#include "core/CWindowManagerUI.h"
#include "forms/CDialogBuilder.h"
#include "forms/CIncludeAllowance.h"

using BuilderProbes::Log;
using BuilderProbes::LogLines;
using BuilderProbes::ProbeCallback;
using BuilderProbes::ProbeUI;
using Zorvik::CControlUI;
using Zorvik::CDialogBuilder;
using Zorvik::CIncludeAllowance;
using Zorvik::CWindowManagerUI;
using Zorvik::CXmlDoc;
using Lines = std::vector<std::wstring>;

namespace {

// Forms are files in a fresh resource folder; each test builds into a probe
// that holds the top-level controls.
class IncludeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuilderProbes::Reset();
    m_aliveBefore = BuilderProbes::Alive();
  }
  void TearDown() override {
    m_top.RemoveAll();
    EXPECT_EQ(BuilderProbes::Alive(), m_aliveBefore) << "a probe leaked";
  }

  void WriteForm(const char* name, const std::string& xml) { ASSERT_TRUE(m_forms.Write(name, xml)); }

  // Builds the file into m_top and returns how many leaves it holds.
  int BuildLeaves(const wchar_t* file) {
    CDialogBuilder builder;
    builder.Create(file, nullptr, &m_callback, nullptr, &m_top);
    int leaves = 0;
    for (int i = 0; i < m_top.GetCount(); ++i) leaves += m_top.GetItemAt(i)->GetInterface(L"IContainer") ? 0 : 1;
    return leaves;
  }

  FormFolder m_forms;
  ProbeCallback m_callback;
  ProbeUI m_top;
  int m_aliveBefore = 0;
};

std::string Nested(int levels, const std::string& innermost) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<Probe>";
  xml += innermost;
  for (int i = 0; i < levels; ++i) xml += "</Probe>";
  return xml;
}

}  // namespace

TEST_F(IncludeTest, CountCopiesGoIntoTheSameParent) {
  WriteForm("part.xml", "<Part><Leaf /><Leaf /></Part>");
  struct Case {
    const char* include;
    int leaves;
  } cases[] = {
      {"<Include source=\"part.xml\" count=\"3\" />", 6},
      {"<Include source=\"part.xml\" />", 2},
      {"<Include source=\"part.xml\" count=\"0\" />", 0},
      {"<Include source=\"part.xml\" count=\"-2\" />", 0},
      {"<Include count=\"3\" />", 0},
      {"<Include />", 0},
      {"<Include source=\"missing.xml\" count=\"2\" />", 0},
      // XML text in place of a file name.
      {"<Include source=\"&lt;P&gt;&lt;Leaf /&gt;&lt;/P&gt;\" count=\"2\" />", 2},
  };
  for (const Case& c : cases) {
    WriteForm("main.xml", std::string("<Window>") + c.include + "</Window>");
    m_top.RemoveAll();
    EXPECT_EQ(BuildLeaves(L"main.xml"), c.leaves) << c.include;
  }
}

TEST_F(IncludeTest, IncludedControlsDoNotCountAsTheLevelsResult) {
  WriteForm("part.xml", "<Part><Leaf /></Part>");
  WriteForm("main.xml", "<Window><Include source=\"part.xml\" count=\"2\" /><Probe /></Window>");
  CDialogBuilder builder;
  CControlUI* result = builder.Create(L"main.xml", nullptr, &m_callback, nullptr, &m_top);
  ASSERT_EQ(m_top.GetCount(), 3);
  EXPECT_EQ(result, m_top.GetItemAt(2));
}

TEST_F(IncludeTest, WithoutAParentIncludedControlsHaveNoOwnerAndGo) {
  WriteForm("part.xml", "<Part><Leaf /><Leaf /></Part>");
  WriteForm("main.xml", "<Window><Include source=\"part.xml\" /><Probe /></Window>");
  CDialogBuilder builder;
  CControlUI* result = builder.Create(L"main.xml", nullptr, &m_callback);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(static_cast<ProbeUI*>(result)->Id(), L"P3");
  EXPECT_EQ(Log(), (Lines{L"P1 new", L"P2 new", L"P2 deleted", L"P1 deleted", L"P3 new"}));
  delete result;
}

TEST_F(IncludeTest, FromResourcesTheSourceIsAResourceOfTheSameType) {
  CDialogBuilder builder;
  CControlUI* result = builder.Create(MAKEINTRESOURCEW(101), L"XMLFORM", &m_callback);
  ASSERT_NE(result, nullptr) << builder.GetLastErrorMessage();
  ProbeUI* probe = static_cast<ProbeUI*>(result);
  EXPECT_EQ(probe->GetCount(), 3);
  delete result;
}

// An include of its own file, with a count of one, nests once per level
// until the nesting limit: a two-level document at depth k fits while
// k + 2 <= 256, so 255 copies of the leaf are built.
TEST_F(IncludeTest, AFileThatIncludesItselfStopsAtTheNestingLimit) {
  WriteForm("self.xml", "<Window><Leaf /><Include source=\"self.xml\" /></Window>");
  EXPECT_EQ(BuildLeaves(L"self.xml"), CXmlDoc::kMaxDepth - 1);
}

TEST_F(IncludeTest, MutualIncludesStopAtTheNestingLimit) {
  WriteForm("a.xml", "<A><Leaf /><Include source=\"b.xml\" /></A>");
  WriteForm("b.xml", "<B><Probe><Include source=\"a.xml\" /></Probe></B>");
  CDialogBuilder builder;
  builder.Create(L"a.xml", nullptr, &m_callback, nullptr, &m_top);
  // a (depth 1, include at 2) -> b (root 2, probe 3, include 4) -> a (root 4,
  // include 5) -> ...: every round goes three levels deeper.
  int rounds = 0;
  for (ProbeUI* level = &m_top; level && level->GetCount() == 2; ++rounds) {
    level = dynamic_cast<ProbeUI*>(level->GetItemAt(1));
  }
  EXPECT_EQ(rounds, 85);
}

TEST_F(IncludeTest, IncludedCopiesOfOneBuildAreCapped) {
  WriteForm("part.xml", "<Part><Leaf /></Part>");
  struct Case {
    const char* count;
    int leaves;
  } cases[] = {
      {"10000", CIncludeAllowance::kMaxCopies},
      {"10001", 0},
      {"2147483647", 0},
      {"99999999999999999999", 0},  // read as the largest long
  };
  for (const Case& c : cases) {
    WriteForm("main.xml",
              std::string("<Window><Include source=\"part.xml\" count=\"") + c.count + "\" /><Leaf /></Window>");
    m_top.RemoveAll();
    EXPECT_EQ(BuildLeaves(L"main.xml"), c.leaves + 1) << c.count;
  }
  // The allowance belongs to one build: the next build starts afresh.
  WriteForm("main.xml", "<Window><Include source=\"part.xml\" count=\"6000\" /></Window>");
  m_top.RemoveAll();
  EXPECT_EQ(BuildLeaves(L"main.xml"), 6000);
  m_top.RemoveAll();
  EXPECT_EQ(BuildLeaves(L"main.xml"), 6000);
}

// Two copies per level would double for each of 255 levels; the cap ends it.
TEST_F(IncludeTest, ASelfIncludeWithACountOfTwoEndsAtTheCap) {
  WriteForm("self.xml", "<Window><Leaf /><Include source=\"self.xml\" count=\"2\" /></Window>");
  int leaves = BuildLeaves(L"self.xml");
  EXPECT_GE(leaves, CXmlDoc::kMaxDepth - 1);
  EXPECT_LE(leaves, CIncludeAllowance::kMaxCopies + 1);
}

TEST_F(IncludeTest, IncludedDocumentsMustFitInTheNestingLeftToThem) {
  // 256 levels in all: the deepest a form may nest.
  WriteForm("deep.xml", "<Window>" + Nested(254, "<Leaf />") + "</Window>");
  CDialogBuilder deepest;
  CControlUI* result = deepest.Create(L"deep.xml", nullptr, &m_callback);
  ASSERT_NE(result, nullptr) << deepest.GetLastErrorMessage();
  delete result;

  // Included at depth 2, its root stands at 2 and its deepest leaf at 257.
  WriteForm("main.xml", "<Window><Include source=\"deep.xml\" /><Leaf /></Window>");
  BuilderProbes::Reset();
  EXPECT_EQ(BuildLeaves(L"main.xml"), 1);
  EXPECT_EQ(LogLines(L"P1 "), (Lines{L"P1 new"}));  // only the form's own leaf was made
  EXPECT_TRUE(LogLines(L"P2 ").empty());

  CDialogBuilder nested;
  nested.SetNesting(1, nullptr);
  EXPECT_EQ(nested.Create(L"deep.xml", nullptr, &m_callback), nullptr);
  EXPECT_STREQ(nested.GetLastErrorMessage(), L"Elements nested too deeply");
}

// A program may load the markup itself and build it with ParseRoot; its
// includes then start an allowance of their own.
TEST_F(IncludeTest, MarkupLoadedByTheCallerBuildsItsIncludes) {
  WriteForm("part.xml", "<Part><Leaf /></Part>");
  CDialogBuilder builder;
  ASSERT_TRUE(builder.GetMarkup()->LoadFromString(L"<Window><Include source=\"part.xml\" count=\"2\" /></Window>"));
  builder.ParseRoot(&m_callback, nullptr, &m_top);
  EXPECT_EQ(m_top.GetCount(), 2);
}

// Copies within the copy cap can still hold more controls and text than a
// window can keep. What included documents hold is capped as well: the
// first document past the cap builds nothing, and nothing more is included
// in that form.
TEST_F(IncludeTest, WhatIncludedDocumentsHoldIsCapped) {
  std::string rows;
  for (int i = 0; i < 1000; ++i) rows += "<Leaf />";
  WriteForm("rows.xml", "<Rows>" + rows + "</Rows>");
  WriteForm("one.xml", "<One><Leaf /></One>");
  const int copiesThatFit = CIncludeAllowance::kMaxElements / 1000;
  WriteForm("main.xml", "<Window><Include source=\"rows.xml\" count=\"" + std::to_string(copiesThatFit + 1) +
                            "\" /><Include source=\"one.xml\" /><Leaf /></Window>");
  EXPECT_EQ(BuildLeaves(L"main.xml"), copiesThatFit * 1000 + 1);

  // Long texts: copies fit while their characters do.
  const std::string text(1 << 20, 'x');
  const std::string document = "<Text><Leaf text=\"" + text + "\" /></Text>";
  WriteForm("text.xml", document);
  WriteForm("main.xml", "<Window><Include source=\"text.xml\" count=\"1000\" /><Leaf /></Window>");
  m_top.RemoveAll();
  BuilderProbes::Reset();
  int leaves = BuildLeaves(L"main.xml");
  EXPECT_LE(leaves - 1, static_cast<int>(CIncludeAllowance::kMaxCharacters / document.size()));
  EXPECT_GE(leaves - 1, static_cast<int>(CIncludeAllowance::kMaxCharacters / document.size()) - 1);

  // The cap belongs to one form: the next form includes afresh.
  m_top.RemoveAll();
  WriteForm("main.xml", "<Window><Include source=\"one.xml\" count=\"3\" /></Window>");
  EXPECT_EQ(BuildLeaves(L"main.xml"), 3);
}
