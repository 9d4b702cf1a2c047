/*
 * Tests the wide string class: text of up to 62 characters is kept inside the object, and 63 or
 * more moves to the heap. The tests also cover appends and assigns whose source lies inside the
 * string itself, copies, comparison, slicing with out-of-range arguments, searching, replacing,
 * and both formatting calls. Repeat builds texts of exact lengths around those limits.
 */
#include "base/CWideString.h"

#include <gtest/gtest.h>

#include <string>

using Zorvik::CWideString;

namespace {

std::wstring Repeat(wchar_t ch, int n) { return std::wstring(n, ch); }

}  // namespace

// 62 characters fit inline and 63 do not. Assigning a short text afterwards brings the string back
// inline.
TEST(WideString, ShortTextsStayInlineAndLongOnesMoveToTheHeap) {
  CWideString s(Repeat(L'a', 62).c_str());
  EXPECT_TRUE(s.IsInline());
  EXPECT_EQ(s.GetLength(), 62);

  s.Assign(Repeat(L'b', 63).c_str());
  EXPECT_FALSE(s.IsInline());
  EXPECT_EQ(std::wstring(s.GetData()), Repeat(L'b', 63));

  s.Assign(L"short");
  EXPECT_TRUE(s.IsInline());
  EXPECT_EQ(s, L"short");
}

TEST(WideString, AppendingToSixtyTwoCharactersMovesToTheHeap) {
  CWideString s(Repeat(L'a', 62).c_str());
  s.Append(L'z');
  EXPECT_FALSE(s.IsInline());
  EXPECT_EQ(std::wstring(s.GetData()), Repeat(L'a', 62) + L"z");
}

TEST(WideString, AppendingAPieceOfItselfSurvivesTheMoveToTheHeap) {
  CWideString s(Repeat(L'x', 40).c_str());
  // The source points into s itself. It is 40 characters long, and the result of 80 moves to the
  // heap while that source is still being read.
  s.Append(s.GetData());
  EXPECT_EQ(std::wstring(s.GetData()), Repeat(L'x', 80));
  // Appending from offset 70 of 80 characters adds 10, for 90. Assigning from offset 85 keeps the
  // last 5.
  s.Append(s.GetData() + 70);
  EXPECT_EQ(std::wstring(s.GetData()), Repeat(L'x', 90));
  s.Assign(s.GetData() + 85);
  EXPECT_EQ(s, L"xxxxx");
}

TEST(WideString, LengthsAndNullTexts) {
  EXPECT_EQ(CWideString(L"abcdef", 3), L"abc");
  // A length of -1 takes the whole text.
  EXPECT_EQ(CWideString(L"abc", -1), L"abc");
  // A length past the text's end stops at its NUL instead of reading on.
  EXPECT_EQ(CWideString(L"ab", 10).GetLength(), 2);
  CWideString s(L"keep");
  // Appending nullptr leaves the text unchanged, while assigning nullptr empties it.
  s.Append(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(s, L"keep");
  s.Assign(static_cast<const wchar_t*>(nullptr));
  EXPECT_TRUE(s.IsEmpty());
  s = Repeat(L'q', 100).c_str();
  // Emptying a heap string returns it to inline storage.
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s.IsInline());
}

TEST(WideString, CopiesAreIndependent) {
  CWideString a(Repeat(L'h', 70).c_str());
  // The source is a 70-character heap string. Each copy gets its own buffer, so changing a later
  // leaves b and c intact.
  CWideString b(a);
  CWideString c;
  c = a;
  a.Assign(L"changed");
  EXPECT_EQ(std::wstring(b.GetData()), Repeat(L'h', 70));
  EXPECT_EQ(b, c);
  EXPECT_NE(a, b);
}

TEST(WideString, CompareAndLower) {
  CWideString s(L"Abc");
  EXPECT_EQ(s.Compare(L"Abc"), 0);
  // Compare returns -1, 0 or 1. 'A' (65) sorts before 'a' (97), so the result here is -1, and the
  // longer "Abc" is greater than its prefix "Ab".
  EXPECT_EQ(s.Compare(L"abc"), -1);
  EXPECT_EQ(s.Compare(L"Ab"), 1);
  EXPECT_FALSE(s == L"abc");
  s.MakeLower();
  EXPECT_EQ(s, L"abc");
}

struct SliceCase {
  const wchar_t* name;
  CWideString (*slice)(const CWideString&);
  const wchar_t* expected;
};

// Slices of "abcd". Counts past the end stop at the end. A negative count gives an empty result,
// and so does a negative start, which is not moved to 0. A start at or beyond the length also
// gives an empty result.
TEST(WideString, LeftMidRightClampTheirArguments) {
  const SliceCase cases[] = {
      {L"Right(10) of four", [](const CWideString& s) { return s.Right(10); }, L"abcd"},
      {L"Right(2)", [](const CWideString& s) { return s.Right(2); }, L"cd"},
      {L"Right(-1)", [](const CWideString& s) { return s.Right(-1); }, L""},
      {L"Left(-1)", [](const CWideString& s) { return s.Left(-1); }, L""},
      {L"Left(2)", [](const CWideString& s) { return s.Left(2); }, L"ab"},
      {L"Left(9)", [](const CWideString& s) { return s.Left(9); }, L"abcd"},
      {L"Mid(1)", [](const CWideString& s) { return s.Mid(1); }, L"bcd"},
      {L"Mid(1, 2)", [](const CWideString& s) { return s.Mid(1, 2); }, L"bc"},
      {L"Mid(2, 99)", [](const CWideString& s) { return s.Mid(2, 99); }, L"cd"},
      {L"Mid(4)", [](const CWideString& s) { return s.Mid(4); }, L""},
      {L"Mid(5)", [](const CWideString& s) { return s.Mid(5); }, L""},
      {L"Mid(-1, 2)", [](const CWideString& s) { return s.Mid(-1, 2); }, L""},
      {L"Mid(1, 0)", [](const CWideString& s) { return s.Mid(1, 0); }, L""},
  };
  CWideString text(L"abcd");
  for (const auto& c : cases) {
    EXPECT_EQ(std::wstring(c.slice(text).GetData()), c.expected) << c.name;
  }
}

// A start index past the length, or a negative one, gives -1. An empty pattern searched from 5,
// the length, is found at 5.
TEST(WideString, FindAndReverseFind) {
  CWideString s(L"a.b.c");
  EXPECT_EQ(s.Find(L'.'), 1);
  EXPECT_EQ(s.Find(L'.', 2), 3);
  EXPECT_EQ(s.Find(L'.', 4), -1);
  EXPECT_EQ(s.Find(L'.', 6), -1);
  EXPECT_EQ(s.Find(L'.', -1), -1);
  EXPECT_EQ(s.Find(L"b.c"), 2);
  EXPECT_EQ(s.Find(L"b", 3), -1);
  EXPECT_EQ(s.Find(L"", 5), 5);
  EXPECT_EQ(s.ReverseFind(L'.'), 3);
  EXPECT_EQ(s.ReverseFind(L'z'), -1);
}

TEST(WideString, ReplaceContinuesAfterTheInsertedText) {
  CWideString s(L"xxx");
  // The search resumes after each inserted "xx", so the three original x's are replaced once each
  // and the text does not grow without end.
  EXPECT_EQ(s.Replace(L"x", L"xx"), 3);
  EXPECT_EQ(s, L"xxxxxx");

  CWideString path(L"a\\b\\c");
  EXPECT_EQ(path.Replace(L"\\", L"/"), 2);
  EXPECT_EQ(path, L"a/b/c");
  // A nullptr replacement deletes each match. An empty pattern replaces nothing and returns 0.
  EXPECT_EQ(path.Replace(L"/", nullptr), 2);
  EXPECT_EQ(path, L"abc");
  EXPECT_EQ(path.Replace(L"", L"y"), 0);
  EXPECT_EQ(path.Replace(L"q", L"y"), 0);
  EXPECT_EQ(path, L"abc");
}

TEST(WideString, FormatTakesAnyLength) {
  CWideString s;
  EXPECT_EQ(s.Format(L"%s=%d", L"width", 120), 9);
  EXPECT_EQ(s, L"width=120");
  std::wstring longText = Repeat(L'w', 500);
  // Format returns the length of the result, here 500 characters plus the 2 brackets, which makes
  // 502.
  EXPECT_EQ(s.Format(L"[%s]", longText.c_str()), 502);
  EXPECT_EQ(std::wstring(s.GetData()), L"[" + longText + L"]");
}

TEST(WideString, SmallFormatCutsLongResultsAtSixtyThreeCharacters) {
  CWideString s;
  EXPECT_EQ(s.SmallFormat(L"%d,%d", 10, -20), 6);
  EXPECT_EQ(s, L"10,-20");

  std::wstring longText = Repeat(L'k', 5000);
  // SmallFormat keeps at most 63 characters: "<" and the first 62 k's, with the closing ">" cut
  // off.
  EXPECT_EQ(s.SmallFormat(L"<%s>", longText.c_str()), 63);
  EXPECT_EQ(std::wstring(s.GetData()), L"<" + Repeat(L'k', 62));

  // A cut through a surrogate pair drops its first half too.
  std::wstring pairs = Repeat(L'p', 62) + L"\xD83D\xDE00";
  // A cut at 63 would keep only the high surrogate of the pair. It is dropped as well, which
  // leaves 62.
  EXPECT_EQ(s.SmallFormat(L"%s", pairs.c_str()), 62);
  EXPECT_EQ(std::wstring(s.GetData()), Repeat(L'p', 62));
}
