#include "FaqAddress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// 24 + 7 characters before the event and 19 after it: 718 left for the event.
const std::string kUrl = "https://help.example/faq";
const std::string kHead = kUrl + "?event=";
const std::string kTail = "&lang=en&channel=pc";

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

struct CutCase {
  const char* name;
  std::string event;
  std::string shown;  // the event as the address holds it
  std::size_t kept;   // bytes of the event kept
};

void PrintTo(const CutCase& cut, std::ostream* out) { *out << cut.name; }

class FaqEventCut : public testing::TestWithParam<CutCase> {};

TEST_P(FaqEventCut, KeepsWholeCharactersThatFit) {
  const FaqAddress address = MakeFaqAddress(kUrl, GetParam().event, "en", "pc");
  EXPECT_EQ(address.text, kHead + GetParam().shown + kTail);
  EXPECT_EQ(address.event_bytes_kept, GetParam().kept);
  EXPECT_LE(address.text.size(), FaqAddress::kMaxLength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaqEventCut,
    testing::Values(
        CutCase{"Short", "a b&c", "a%20b%26c", 5},
        CutCase{"FillsTheRoomExactly", std::string(718, 'a'), std::string(718, 'a'), 718},
        CutCase{"Letters", std::string(40000, 'a'), std::string(718, 'a'), 718},
        // 718 = 119 * 6 + 4: the four left would split the next character.
        CutCase{"TwoByteCharacters", Repeat("\xC3\xA9", 200), Repeat("%C3%A9", 119), 238},
        CutCase{"CjkAfterALetter", "a" + Repeat("\xE6\xBC\xA2", 100), "a" + Repeat("%E6%BC%A2", 79),
                238},
        CutCase{"FourByteCharacters", Repeat("\xF0\x9F\x98\x80", 100),
                Repeat("%F0%9F%98%80", 59), 236},
        // 715 = 238 * 3 + 1: never a piece of an escape.
        CutCase{"AsciiEscapes", "aaa" + Repeat("%", 400), "aaa" + Repeat("%25", 238), 241},
        // Bytes that start no character go one by one.
        CutCase{"BrokenBytes", std::string(1000, '\xFF'), Repeat("%FF", 239), 239},
        CutCase{"UnfinishedCharacter", "\xE6\xBC" + std::string(1000, 'a'),
                "%E6%BC" + std::string(712, 'a'), 714},
        CutCase{"EncodedSurrogates", Repeat("\xED\xA0\x80", 100), Repeat("%ED%A0%80", 79) + "%ED%A0",
                239}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(FaqAddress, EmptiesTheEventWhenTheSettingsLeaveNoRoomForIt) {
  const std::string url = kUrl + "/" + std::string(FaqAddress::kMaxLength - 52, 'x');
  const FaqAddress address = MakeFaqAddress(url, "\xE6\xBC\xA2", "en", "pc");
  EXPECT_EQ(address.text, url + "?event=" + kTail);
  EXPECT_EQ(address.event_bytes_kept, 0u);
}

TEST(FaqAddress, GivesNoAddressWhenTheSettingsAlonePassTheBound) {
  const std::string url = kUrl + "/" + std::string(FaqAddress::kMaxLength - 50, 'x');
  const FaqAddress address = MakeFaqAddress(url, "", "en", "pc");
  EXPECT_EQ(address.text, "");
  EXPECT_EQ(address.length_without_event, FaqAddress::kMaxLength + 1);
}

}  // namespace
