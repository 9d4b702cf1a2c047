#include <gtest/gtest.h>

#include "PreviewCommandLine.h"

using namespace Zorvik;

namespace {

struct PathCase {
  const wchar_t* commandLine;
  const wchar_t* path;
};

class PreviewPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PreviewPath, IsEverythingAfterTheProgramName) {
  EXPECT_EQ(PreviewPathFromCommandLine(GetParam().commandLine), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewPath,
    ::testing::Values(
        PathCase{L"ZorvikPreview.exe", L""}, PathCase{L"ZorvikPreview.exe   ", L""},
        PathCase{L"ZorvikPreview.exe C:\\skins\\main.xml", L"C:\\skins\\main.xml"},
        // Blanks stay part of the path, runs of them included; nothing is split.
        PathCase{L"ZorvikPreview.exe C:\\my  skins\\main form.xml", L"C:\\my  skins\\main form.xml"},
        // The shell quotes a dropped path with blanks: one enclosing pair goes.
        PathCase{L"ZorvikPreview.exe \"C:\\my skins\\main.xml\"", L"C:\\my skins\\main.xml"},
        PathCase{L"ZorvikPreview.exe \"\"C:\\x.xml\"\"", L"\"C:\\x.xml\""},
        // A lone or unbalanced quote is left alone.
        PathCase{L"ZorvikPreview.exe \"", L"\""}, PathCase{L"ZorvikPreview.exe \"C:\\x.xml", L"\"C:\\x.xml"},
        // A quoted program name with blanks ends at its closing quote.
        PathCase{L"\"C:\\Program Files\\Zorvik Preview.exe\" D:\\a b.xml", L"D:\\a b.xml"},
        PathCase{L"\"C:\\Program Files\\Zorvik Preview.exe\"D:\\a.xml", L"D:\\a.xml"}));

TEST(PreviewPath, SplitsAtTheLastBackslash) {
  TSkinLocation skin = SplitSkinPath(L"C:\\skins\\main.xml");
  EXPECT_EQ(skin.folder, L"C:\\skins\\");
  EXPECT_EQ(skin.file, L"main.xml");
  skin = SplitSkinPath(L"main.xml");
  EXPECT_EQ(skin.folder, L"");
  EXPECT_EQ(skin.file, L"main.xml");
  skin = SplitSkinPath(L"C:\\skins\\");
  EXPECT_EQ(skin.folder, L"C:\\skins\\");
  EXPECT_EQ(skin.file, L"");
}

TEST(PreviewPath, OnlyALowerCaseXmlSuffixCounts) {
  EXPECT_TRUE(IsXmlPath(L"C:\\skins\\main.xml"));
  EXPECT_TRUE(IsXmlPath(L".xml"));
  EXPECT_FALSE(IsXmlPath(L"C:\\skins\\main.XML"));
  EXPECT_FALSE(IsXmlPath(L"C:\\skins\\main.Xml"));
  EXPECT_FALSE(IsXmlPath(L"C:\\skins\\readme.txt"));
  EXPECT_FALSE(IsXmlPath(L"xml"));
  EXPECT_FALSE(IsXmlPath(L"C:\\skins\\main.xml "));
}

}  // namespace
