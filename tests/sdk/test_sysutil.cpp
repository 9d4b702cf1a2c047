/*
 * Tests the Windows helpers: URL encoding, UTF-16 to UTF-8 conversion both ways, module version
 * and folder, the MAC address and its fallback choice among adapters, time zone text, and
 * command-line argument quoting. Most checks run over parameterised tables, and several call a
 * helper twice to show that the answer repeats. The fallback test links IP_ADAPTER_INFO entries
 * inside a vector into the list form the system returns. The quoting test feeds its output back
 * through CommandLineToArgvW to show that the argument survives whole.
 */
#include "Utils/sysutil.h"

#include <gtest/gtest.h>
#include <iphlpapi.h>
#include <shellapi.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

// The text is a std::string so that a case can carry a NUL byte.
struct UrlCase {
  std::string text;
  const char* encoded;
};

class UrlEncode : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlEncode, EncodesByteByByte) {
  EXPECT_EQ(sysutil::UrlEncode(GetParam().text), GetParam().encoded);
}

// Space becomes "+", so a literal "+" and "%" must themselves be encoded to stay distinct. Bytes
// from 0x7F upward are encoded one at a time in upper-case hex.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlEncode,
    testing::Values(UrlCase{"", ""}, UrlCase{"a b&c", "a+b%26c"},
                    UrlCase{"AZaz09-_.~", "AZaz09-_.~"},
                    UrlCase{"\xc3\xa9", "%C3%A9"},
                    UrlCase{"/?=%+:#", "%2F%3F%3D%25%2B%3A%23"},
                    UrlCase{std::string("a\0b", 3), "a%00b"},
                    UrlCase{"\x7f\x80\xff", "%7F%80%FF"},
                    UrlCase{"https://x.example/faq?event=1", "https%3A%2F%2Fx.example%2Ffaq%3Fevent%3D1"}));

struct ConversionCase {
  std::wstring wide;
  std::string utf8;
};

class TextConversion : public testing::TestWithParam<ConversionCase> {};

// Both directions are checked against the same pair, so each case is a round trip.
TEST_P(TextConversion, RoundTripsBetweenUtf16AndUtf8) {
  EXPECT_EQ(sysutil::WideToUtf8(GetParam().wide), GetParam().utf8);
  EXPECT_EQ(sysutil::Utf8ToWide(GetParam().utf8), GetParam().wide);
}

// The four-byte UTF-8 case comes from two UTF-16 units, a surrogate pair, which must combine into
// one sequence.
INSTANTIATE_TEST_SUITE_P(Cases, TextConversion,
                         testing::Values(ConversionCase{L"", ""},
                                         ConversionCase{L"plain ascii", "plain ascii"},
                                         ConversionCase{L"\x7b80\x4f53\x4e2d\x6587",
                                                        "\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"},
                                         ConversionCase{L"\xd83c\xdfae", "\xf0\x9f\x8e\xae"},
                                         ConversionCase{L"caf\xe9", "caf\xc3\xa9"}));

// The explicit length puts the NUL inside the string, and both conversions stop at it, giving
// "ab".
TEST(TextConversion, TheFirstNulEndsTheInput) {
  EXPECT_EQ(sysutil::WideToUtf8(std::wstring(L"ab\0cd", 5)), "ab");
  EXPECT_EQ(sysutil::Utf8ToWide(std::string("ab\0cd", 5)), L"ab");
}

TEST(ModuleVersion, ProgramWithoutVersionResourceIs1000) {
  // Passing nullptr asks about the test program itself, which has no version resource, so the
  // default text comes back; the second call shows that the default repeats.
  EXPECT_EQ(sysutil::GetModuleVersion(nullptr), L"1.0.0.0");
  EXPECT_EQ(sysutil::GetModuleVersion(nullptr), L"1.0.0.0");
}

TEST(ModuleVersion, SystemLibraryHasItsOwnVersion) {
  const std::wstring version = sysutil::GetModuleVersion(GetModuleHandleW(L"kernel32.dll"));
  // Four dotted numbers that differ from the default show that a real resource was read.
  EXPECT_TRUE(std::regex_match(version, std::wregex(LR"(\d+\.\d+\.\d+\.\d+)"))) << version;
  EXPECT_NE(version, L"1.0.0.0");
}

TEST(ModuleDir, SystemLibraryLiesInTheSystemFolder) {
  wchar_t system[MAX_PATH];
  // Path case is ignored on Windows, so _wcsicmp is used; a match also shows that no trailing
  // backslash is added, since the system folder text has none.
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(_wcsicmp(sysutil::GetModuleDir(GetModuleHandleW(L"kernel32.dll")).c_str(), system),
            0);
}

TEST(ModuleDir, ProgramFolderHasNoTrailingBackslash) {
  const std::wstring dir = sysutil::GetModuleDir(nullptr);
  // More than three characters rules out a bare drive root such as "C:\", the one folder whose
  // text ends in a backslash.
  ASSERT_GT(dir.size(), 3u);
  EXPECT_NE(dir.back(), L'\\');
  EXPECT_EQ(sysutil::GetModuleDir(nullptr), dir);
}

TEST(MacAddress, IsSixUpperCaseHexPairsWithDashes) {
  const std::string mac = sysutil::GetMacAddress();
  EXPECT_TRUE(std::regex_match(mac, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << mac;
  EXPECT_EQ(sysutil::GetMacAddress(), mac);
}

struct Adapter {
  const char* address;
  unsigned char last_mac_byte;
};

struct FallbackCase {
  const char* name;
  std::vector<Adapter> adapters;
  const char* mac;
};

// Makes the test framework print the case label in failure messages instead of the struct's raw
// bytes.
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class MacFallback : public testing::TestWithParam<FallbackCase> {};

// The adapter list as the system hands it over, without a default route.
TEST_P(MacFallback, PicksTheAdapterWithTheLowestAddressLastOctetFirst) {
  const std::vector<Adapter>& given = GetParam().adapters;
  // The entries stay in the vector while Next links each one to the following entry, with the last
  // set to nullptr.
  std::vector<IP_ADAPTER_INFO> list(given.size());
  for (std::size_t i = 0; i < given.size(); ++i) {
    std::strcpy(list[i].IpAddressList.IpAddress.String, given[i].address);
    // Seven bytes are copied but AddressLength is 6, so the trailing 0x99 must not appear in the
    // result.
    const unsigned char mac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, given[i].last_mac_byte, 0x99};
    std::memcpy(list[i].Address, mac, sizeof mac);
    list[i].AddressLength = 6;
    list[i].Next = i + 1 < given.size() ? &list[i + 1] : nullptr;
  }
  EXPECT_EQ(sysutil::LowestAddressMac(list.empty() ? nullptr : list.data()), GetParam().mac);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MacFallback,
    testing::Values(
        FallbackCase{"none", {}, ""},
        FallbackCase{"last_octet_weighs_most", {{"10.0.0.2", 0x01}, {"192.168.1.1", 0x02}},
                     "00-1A-2B-3C-4D-02"},
        FallbackCase{"first_octet_weighs_least", {{"1.0.0.9", 0x01}, {"200.0.0.8", 0x02}},
                     "00-1A-2B-3C-4D-02"},
        FallbackCase{"unset_address_skipped", {{"0.0.0.0", 0x01}, {"10.9.9.9", 0xEF}},
                     "00-1A-2B-3C-4D-EF"},
        FallbackCase{"unreadable_address_skipped", {{"", 0x01}, {"not an address", 0x02}}, ""},
        FallbackCase{"same_address_later_wins", {{"10.0.0.1", 0x01}, {"10.0.0.1", 0x02}},
                     "00-1A-2B-3C-4D-02"}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST(TimeZone, IsSignedHoursAndMinutes) {
  const std::string tz = sysutil::GetTimeZone();
  // "GMT", a sign, two hour digits, a colon, then minutes 00 to 59.
  EXPECT_TRUE(std::regex_match(tz, std::regex(R"(GMT[+-]\d{2}:[0-5]\d)"))) << tz;
}

struct QuoteCase {
  std::wstring argument;
  std::wstring quoted;
};

class QuoteArgument : public testing::TestWithParam<QuoteCase> {};

// The system's own argument splitter must give each argument back whole.
TEST_P(QuoteArgument, ReadsBackAsOneArgument) {
  const std::wstring quoted = sysutil::QuoteArgument(GetParam().argument);
  EXPECT_EQ(quoted, GetParam().quoted);

  // Putting the argument between a program name and a following argument catches quoting that
  // splits the argument and quoting that swallows "-next".
  const std::wstring line = L"helper.exe " + quoted + L" -next";
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(line.c_str(), &argc);
  ASSERT_NE(argv, nullptr);
  ASSERT_EQ(argc, 3) << line;
  EXPECT_EQ(std::wstring(argv[1]), GetParam().argument) << line;
  EXPECT_EQ(std::wstring(argv[2]), L"-next") << line;
  // CommandLineToArgvW allocates the array as one block that LocalFree releases.
  LocalFree(argv);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteArgument,
    testing::Values(QuoteCase{L"-relogin", L"-relogin"},
                    QuoteCase{L"-payurl=https://p.example/a?b=1&c=%20", L"-payurl=https://p.example/a?b=1&c=%20"},
                    QuoteCase{L"C:\\games\\x\\", L"C:\\games\\x\\"},
                    QuoteCase{L"-display_lang=en -payurl=x", L"\"-display_lang=en -payurl=x\""},
                    QuoteCase{L"a\tb", L"\"a\tb\""},
                    QuoteCase{L"say \"hi\"", L"\"say \\\"hi\\\"\""},
                    QuoteCase{L"a\"b", L"\"a\\\"b\""},
                    QuoteCase{L"a\\\"b", L"\"a\\\\\\\"b\""},
                    QuoteCase{L"C:\\Program Files\\", L"\"C:\\Program Files\\\\\""},
                    QuoteCase{L"a\\b c", L"\"a\\b c\""},
                    QuoteCase{L"\"", L"\"\\\"\""},
                    QuoteCase{L" ", L"\" \""}));

}  // namespace
