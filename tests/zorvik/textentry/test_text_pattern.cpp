#include <gtest/gtest.h>

#include <string>

#include "controls/TextPattern.h"

namespace {

using Zorvik::kBackReferenceTextLimit;
using Zorvik::kLongestPattern;
using Zorvik::MatchesWholeText;

struct TPatternCase {
  const wchar_t* pattern;
  const wchar_t* text;
  bool matches;
};

class WholeTextMatch : public ::testing::TestWithParam<TPatternCase> {};

TEST_P(WholeTextMatch, Outcome) {
  const TPatternCase& c = GetParam();
  EXPECT_EQ(MatchesWholeText(c.pattern, c.text), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeTextMatch,
    ::testing::Values(TPatternCase{L"\\d+", L"12345", true}, TPatternCase{L"\\d+", L"123a", false},
                      // The whole text must match, not a part of it.
                      TPatternCase{L"\\d", L"12", false}, TPatternCase{L"", L"", true},
                      TPatternCase{L"", L"a", false},
                      // Each character counts once whatever its script.
                      TPatternCase{L"[\u4e00-\u9fa5]{3}", L"\u4e2d\u6587\u5b57", true},
                      TPatternCase{L"[\u4e00-\u9fa5]+", L"???", false},
                      TPatternCase{L"[\u4e00-\u9fa5]+", L"\u4e2d?", false},
                      // Patterns that do not compile fail.
                      TPatternCase{L"(12", L"12", false}, TPatternCase{L"[a-", L"a", false},
                      TPatternCase{L"a{2,1}", L"aa", false},
                      // Back-references still work on short texts.
                      TPatternCase{L"(\\d)\\1", L"11", true}, TPatternCase{L"(\\d)\\1", L"12", false}));

TEST(WholeTextMatchLength, AMillionCharactersAreMatchedWithoutExhaustingTheStack) {
  std::wstring digits(1000000, L'7');
  EXPECT_TRUE(MatchesWholeText(L"\\d+", digits.c_str()));
  EXPECT_TRUE(MatchesWholeText(L"((\\d)|(\\w))*", digits.c_str()));
  digits.back() = L'x';
  EXPECT_FALSE(MatchesWholeText(L"\\d+", digits.c_str()));
}

TEST(WholeTextMatchLength, BackReferencesFailTextsBeyondTheirLimit) {
  std::wstring same(kBackReferenceTextLimit, L'1');
  EXPECT_TRUE(MatchesWholeText(L"(\\d)\\1*", same.c_str()));
  same += L'1';
  EXPECT_FALSE(MatchesWholeText(L"(\\d)\\1*", same.c_str()));
  std::wstring longer(20000, L'1');
  EXPECT_FALSE(MatchesWholeText(L"(?:(\\d)\\1?)+", longer.c_str()));
}

// The regular-expression compiler recurses once per piece of the pattern: a
// pattern of 30,000 characters from a form's "regularcheck" overflowed the
// stack and ended the program when the edit lost the focus.
TEST(WholeTextMatchLength, PatternsBeyondTheLimitFailWithoutExhaustingTheStack) {
  std::wstring pattern(kLongestPattern, L'x');
  EXPECT_TRUE(MatchesWholeText(pattern.c_str(), pattern.c_str()));
  pattern += L'x';
  EXPECT_FALSE(MatchesWholeText(pattern.c_str(), pattern.c_str()));
  std::wstring huge(100000, L'x');
  EXPECT_FALSE(MatchesWholeText(huge.c_str(), L""));
  EXPECT_FALSE(MatchesWholeText(huge.c_str(), huge.c_str()));
  // Nesting, the deepest recursion per character, within the limit.
  size_t depth = kLongestPattern / 2 - 1;
  std::wstring nested = std::wstring(depth, L'(') + L"x" + std::wstring(depth, L')');
  EXPECT_TRUE(MatchesWholeText(nested.c_str(), L"x"));
}

TEST(WholeTextMatchLength, NullsReadAsEmpty) {
  EXPECT_TRUE(MatchesWholeText(nullptr, nullptr));
  EXPECT_FALSE(MatchesWholeText(L"\\d", nullptr));
}

}  // namespace
