/*
 * Checks CmdLineParser, which splits a command line on spaces and tabs into tokens, removing
 * quotes, and then turns the tokens into key/value pairs in their original order, with leading
 * dashes dropped from the keys. The tests also cover the Has and GetValue lookups, a second call
 * to Tokenize, and SplitPair on its own.
 */
#include "Utils/CmdLineParser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// In the expected pairs, an empty key marks a bare word such as the program path.
struct SplitCase {
  const wchar_t* command_line;
  Pairs pairs;
};

class CmdLinePairs : public testing::TestWithParam<SplitCase> {};

// The whole vectors are compared, so order, repeats and empty values all count.
TEST_P(CmdLinePairs, BuildsPairsInOrder) {
  const SplitCase& c = GetParam();
  CmdLineParser parser(c.command_line);
  EXPECT_EQ(parser.Pairs(), c.pairs);
}

// A dash key with no value takes the next token as its value unless that token starts with a dash
// ("-data a=b", "-a= b"). A dashed token with two equals signs stays whole as its key, while an
// undashed one becomes a bare word. Quotes vanish even inside a word, and a trailing backslash
// does not escape the space after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CmdLinePairs,
    testing::Values(
        SplitCase{L"", {}},
        SplitCase{L"   \t  ", {}},
        SplitCase{LR"("C:\Program Files\Game\game.exe" -pid=P1 -lang en)",
                  {{L"", LR"(C:\Program Files\Game\game.exe)"}, {L"pid", L"P1"}, {L"lang", L"en"}}},
        SplitCase{L"---mac=AA", {{L"mac", L"AA"}}},
        SplitCase{L"-a -b=1 c", {{L"a", L""}, {L"b", L"1"}, {L"", L"c"}}},
        SplitCase{L"-a= b", {{L"a", L"b"}}},
        SplitCase{L"-k=1 -k=2", {{L"k", L"1"}, {L"k", L"2"}}},
        SplitCase{L"-data a=b", {{L"data", L"a=b"}}},
        SplitCase{L"-data=a=b", {{L"data=a=b", L""}}},
        SplitCase{L"key=value", {{L"key", L"value"}}},
        SplitCase{L"a=b=c", {{L"", L"a=b=c"}}},
        SplitCase{L"-solo", {{L"solo", L""}}},
        SplitCase{L"--", {{L"--", L""}}},
        SplitCase{L"-pid=\"a b\"", {{L"pid", L"a b"}}},
        SplitCase{L"-lang=en\t-pid \"x y\"", {{L"lang", L"en"}, {L"pid", L"x y"}}},
        SplitCase{L"a\"\"b", {{L"", L"ab"}}},
        SplitCase{LR"(-path=C:\dir\ -x)", {{L"path", LR"(C:\dir\)"}, {L"x", L""}}},
        SplitCase{L"-name=\x4e2d\x6587", {{L"name", L"\x4e2d\x6587"}}}));

TEST(CmdLineParser, EmptyLineHasNothing) {
  CmdLineParser parser(L"");
  EXPECT_TRUE(parser.Tokens().empty());
  EXPECT_TRUE(parser.Pairs().empty());
  EXPECT_EQ(parser.Has(L"lang"), 0u);
  EXPECT_EQ(parser.GetValue(L"lang"), L"");
}

// Has counts both pairs for k, while GetValue stops at the first one.
TEST(CmdLineParser, RepeatedKeyCountsAllAndGivesTheFirstValue) {
  CmdLineParser parser(L"-k=1 -k=2");
  EXPECT_EQ(parser.Has(L"k"), 2u);
  EXPECT_EQ(parser.GetValue(L"k"), L"1");
}

TEST(CmdLineParser, KeysAreCaseSensitive) {
  CmdLineParser parser(L"-Lang=en");
  EXPECT_EQ(parser.GetValue(L"lang"), L"");
  EXPECT_EQ(parser.Has(L"lang"), 0u);
  EXPECT_EQ(parser.GetValue(L"Lang"), L"en");
}

// GetValue trims dashes from the name it is asked for before matching, but Has compares the name
// exactly as given.
TEST(CmdLineParser, GetValueStripsDashesButHasDoesNot) {
  CmdLineParser parser(L"game.exe -lang=en");
  EXPECT_EQ(parser.GetValue(L"-lang"), L"en");
  EXPECT_EQ(parser.GetValue(L"--lang"), L"en");
  EXPECT_EQ(parser.GetValue(L"lang"), L"en");
  EXPECT_EQ(parser.Has(L"lang"), 1u);
  EXPECT_EQ(parser.Has(L"-lang"), 0u);
}

// The program path sits under an empty key, yet the empty key is never found. The value of "-x" is
// empty, so only Has tells it apart from an absent key.
TEST(CmdLineParser, BareWordsAndEmptyKeysAreNeverFound) {
  CmdLineParser parser(L"game.exe -x");
  EXPECT_EQ(parser.Has(L""), 0u);
  EXPECT_EQ(parser.GetValue(L""), L"");
  EXPECT_EQ(parser.GetValue(L"game.exe"), L"");
  EXPECT_EQ(parser.Has(L"x"), 1u);
  EXPECT_EQ(parser.GetValue(L"x"), L"");
}

// With an unclosed quote, Tokenize returns false but still keeps everything after the quote,
// spaces and tab included, as one token.
TEST(CmdLineParser, UnbalancedQuoteKeepsTheRestAsOneToken) {
  CmdLineParser parser;
  EXPECT_FALSE(parser.Tokenize(L"-a \"b  c\t-d"));
  EXPECT_EQ(parser.Tokens(), (std::vector<std::wstring>{L"-a", L"b  c\t-d"}));
  EXPECT_EQ(parser.Pairs(), (Pairs{{L"a", L"b  c\t-d"}}));
}

TEST(CmdLineParser, BalancedQuotesTokenizeTrue) {
  CmdLineParser parser;
  EXPECT_TRUE(parser.Tokenize(L"\"a b\" c"));
  EXPECT_EQ(parser.Tokens(), (std::vector<std::wstring>{L"a b", L"c"}));
}

TEST(CmdLineParser, TokenizeReplacesEarlierContent) {
  CmdLineParser parser(L"-a=1 -b=2");
  parser.Tokenize(L"-c=3");
  EXPECT_EQ(parser.CommandLine(), L"-c=3");
  EXPECT_EQ(parser.Pairs(), (Pairs{{L"c", L"3"}}));
  EXPECT_EQ(parser.Has(L"a"), 0u);
}

// In every case here there is one more piece than there are equals signs.
TEST(CmdLineParser, SplitPairKeepsEmptyPieces) {
  using Pieces = std::vector<std::wstring>;
  EXPECT_EQ(CmdLineParser::SplitPair(L"ab"), (Pieces{L"ab"}));
  EXPECT_EQ(CmdLineParser::SplitPair(L"a=b"), (Pieces{L"a", L"b"}));
  EXPECT_EQ(CmdLineParser::SplitPair(L"a="), (Pieces{L"a", L""}));
  EXPECT_EQ(CmdLineParser::SplitPair(L"=a"), (Pieces{L"", L"a"}));
  EXPECT_EQ(CmdLineParser::SplitPair(L"a=b=c"), (Pieces{L"a", L"b", L"c"}));
  EXPECT_EQ(CmdLineParser::SplitPair(L"a==c"), (Pieces{L"a", L"", L"c"}));
  EXPECT_EQ(CmdLineParser::SplitPair(L""), (Pieces{L""}));
}

}  // namespace
