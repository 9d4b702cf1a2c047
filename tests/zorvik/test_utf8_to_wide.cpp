#include "base/Utf8ToWide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Zorvik::Utf8ToWide;
using namespace std::string_literals;

namespace {

std::wstring System(const std::string& bytes) {
  int length = static_cast<int>(bytes.size());
  if (length == 0) return std::wstring();
  int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, nullptr, 0);
  std::wstring text(units, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, &text[0], units);
  return text;
}

std::wstring Ours(const std::string& bytes, bool stopAtNul) {
  // One unit of room beyond the promise, filled with a canary that must
  // stay: no input may take more units than it has bytes.
  std::vector<wchar_t> out(bytes.size() + 1, L'\x2603');
  int units = Utf8ToWide(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()), out.data(),
                         stopAtNul);
  EXPECT_EQ(out[bytes.size()], L'\x2603') << "wrote past the room promised";
  if (units < 0) return L"(failed)";
  return std::wstring(out.data(), units);
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
    hex += ' ';
  }
  return hex;
}

// Same as the system, and with stopAtNul the system's text up to its first
// U+0000.
void ExpectSameAsSystem(const std::string& bytes) {
  std::wstring system = System(bytes);
  EXPECT_EQ(Ours(bytes, false), system) << Hex(bytes);
  EXPECT_EQ(Ours(bytes, true), system.substr(0, system.find(L'\0'))) << Hex(bytes);
}

const std::string kSequences[] = {
    // well-formed: every length at its limits, the byte-order mark, NULs
    "A"s, "\0"s, "\x7F"s, "\xC2\x80"s, "\xDF\xBF"s, "\xC3\xA9"s, "\xE0\xA0\x80"s, "\xE1\x80\x80"s, "\xEC\xBF\xBF"s,
    "\xED\x80\x80"s, "\xED\x9F\xBF"s, "\xEE\x80\x80"s, "\xEF\xBF\xBD"s, "\xEF\xBF\xBF"s, "\xEF\xBB\xBF"s,
    "\xF0\x90\x80\x80"s, "\xF0\x9F\x98\x80"s, "\xF3\xBF\xBF\xBF"s, "\xF4\x8F\xBF\xBF"s, "\xE7\xA1\xAE\xE5\xAE\x9A"s,
    // broken: stray continuations, cut sequences, bytes never allowed
    "\x80"s, "\xBF"s, "\x80\x80"s, "\xC2"s, "\xE0\xA0"s, "\xE1\x80"s, "\xF0\x90\x80"s, "\xF4\x8F\xBF"s,
    "\xC0"s, "\xC1"s, "\xF5"s, "\xF8"s, "\xFC"s, "\xFE"s, "\xFF"s,
    // broken: overlong forms, surrogates, code points above U+10FFFF
    "\xC0\x80"s, "\xC1\xBF"s, "\xE0\x80\x80"s, "\xE0\x9F\xBF"s, "\xF0\x80\x80\x80"s, "\xF0\x8F\xBF\xBF"s,
    "\xED\xA0\x80"s, "\xED\xBF\xBF"s, "\xED\xA0\xBD\xED\xB8\x80"s, "\xF4\x90\x80\x80"s, "\xF7\xBF\xBF\xBF"s,
    // broken: a sequence interrupted by ASCII, by a NUL or by another lead
    "\xC3\x41"s, "\xE4\xB8\x41"s, "\xE4\x41"s, "\xF0\x9F\x98\x41"s, "\xF0\x41\x42\x43"s, "\xE4\xB8"s, "\xC2\xC3\xA9"s,
    "\xE4\x00"s, "\xE4\xB8\x00"s, "\xE4\x00\x00\x41"s, "\xF0\x9F\x00\x41"s,
};

}  // namespace

TEST(Utf8ToWide, EverySequenceConvertsAsTheSystemConvertsIt) {
  for (const std::string& sequence : kSequences) {
    ExpectSameAsSystem(sequence);
    // Wherever it falls among ASCII, NULs and other sequences, also where
    // several bytes are decoded at once.
    for (size_t before = 0; before <= 9; ++before) {
      ExpectSameAsSystem(std::string(before, 'x') + sequence);
      ExpectSameAsSystem(std::string(before, 'x') + sequence + "yz<a b=\"c\"/>");
      ExpectSameAsSystem(std::string(before, 'x') + sequence + std::string("\0tail", 5));
      ExpectSameAsSystem("\xE9\xA2\x84" + std::string(before, 'x') + sequence + "\xE8\xA7\x88");
    }
  }
}

TEST(Utf8ToWide, NulsEndTheTextOnlyWhenAsked) {
  const std::string bytes("<a>\0<b/>", 8);
  EXPECT_EQ(Ours(bytes, false), std::wstring(L"<a>\0<b/>", 8));
  EXPECT_EQ(Ours(bytes, true), L"<a>");
  EXPECT_EQ(Ours(std::string("\0", 1), true), L"");
  EXPECT_EQ(Ours("", false), L"");
}

TEST(Utf8ToWide, RandomByteStringsConvertAsTheSystemConvertsThem) {
  // Bytes drawn mostly from around the edges where sequences go wrong.
  const unsigned char kBytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                  0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    size_t length = next() % 24;
    for (size_t i = 0; i < length; ++i) {
      bytes += static_cast<char>(next() % 4 ? kBytes[next() % sizeof(kBytes)] : next() & 0xFF);
    }
    ExpectSameAsSystem(bytes);
    if (HasFailure()) FAIL() << "round " << round;
  }
}
