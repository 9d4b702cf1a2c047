/*
 * Tests the MD5, AES-ECB decryption and Base64 helpers against known answers and at their edges.
 * Inputs are written as hex and turned into bytes by FromHex, and byte results are compared as
 * strings through AsText. Decoders given lengths, keys or characters they cannot use are expected
 * to return an empty or cut-short result rather than fail.
 */
#include "Utils/cryptoutil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using cryptoutil::AesContext;
using cryptoutil::Bytes;

// Two hex digits make each byte, and an odd last digit is dropped, because the loop needs i + 1 to
// lie inside the string.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}


std::string AsText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Bytes whose pattern is independent of the digest code: (i * 7 + 3) mod 256.
std::string Pattern(std::size_t n) {
  // For n = 3 this gives the bytes 3, 10 and 17. At i = 37 the value 262 wraps to 6.
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += static_cast<char>((i * 7 + 3) & 0xff);
  }
  return s;
}

struct DigestCase {
  std::string input;
  const char* hex;
};

class Md5Vectors : public testing::TestWithParam<DigestCase> {};

// The string entry point and the pointer-and-length entry point must give the same hex for the
// same input.
TEST_P(Md5Vectors, MatchesReferenceDigest) {
  const std::string got = cryptoutil::Md5(GetParam().input);
  EXPECT_EQ(got, GetParam().hex);
  EXPECT_EQ(cryptoutil::Md5ToHex(reinterpret_cast<const std::uint8_t*>(GetParam().input.data()),
                                 GetParam().input.size()),
            GetParam().hex);
}

// RFC 1321's test suite, then lengths around the one- and two-block padding
// boundaries (references from Python's hashlib).
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Vectors,
    testing::Values(
        DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
        DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f"},
        DigestCase{"1234567890123456789012345678901234567890123456789012345678901234567890"
                   "1234567890",
                   "57edf4a22be3c955ac49da2e2107b67a"}));

// MD5 padding adds one 0x80 byte and an 8-byte length. So 55 bytes still fit one 64-byte block
// while 56 need two, and likewise 119 fit two blocks while 120 need three.
INSTANTIATE_TEST_SUITE_P(
    BlockBoundaries, Md5Vectors,
    testing::Values(DigestCase{Pattern(55), "52c0e574e1198de5fe3f8f11440dcb1b"},
                    DigestCase{Pattern(56), "46c9907fc908ee68b1e7b8e71286a518"},
                    DigestCase{Pattern(63), "a62f6d59e837867693f042f5b8f5a236"},
                    DigestCase{Pattern(64), "7160b8fb5e9e4023d549c3971fbaeead"},
                    DigestCase{Pattern(65), "70bd662e7aefbda85a0f7244167b7897"},
                    DigestCase{Pattern(119), "e84905d4214f4d1ca56c2cdcc152b143"},
                    DigestCase{Pattern(120), "e3eb5a6c8669ea01a8c185b8abc8a5dc"},
                    DigestCase{Pattern(128), "10b2da1a82f16d99a81a7203fe9f02cb"}));

TEST(Md5, HexIsLowerCase32Characters) {
  // The explicit length of 9 makes the embedded zero byte part of the input.
  for (const std::string& input : {std::string(), std::string("\xff\x00\x80 mixed", 9), Pattern(1000)}) {
    const std::string hex = cryptoutil::Md5(input);
    EXPECT_EQ(hex.size(), 32u);
    for (char c : hex) {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << hex;
    }
  }
}

// Md5Digest returns the 16 raw bytes, and Md5 is expected to be exactly those bytes written as
// hex.
TEST(Md5, DigestIsTheRawBytesOfTheHex) {
  const std::string input = "abc";
  const auto digest =
      cryptoutil::Md5Digest(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  EXPECT_EQ(Bytes(digest.begin(), digest.end()), FromHex("900150983cd24fb0d6963f7d28e17f72"));
}

struct AesCase {
  AesContext ctx;
  const char* key;
  const char* ciphertext;
};

class AesKnownAnswer : public testing::TestWithParam<AesCase> {};

// FIPS-197 appendix C: the same plaintext under 128-, 192- and 256-bit keys.
TEST_P(AesKnownAnswer, DecryptsToTheAppendixPlaintext) {
  const AesCase& c = GetParam();
  const Bytes plain = cryptoutil::AesEcbDecrypt(c.ctx, FromHex(c.ciphertext), FromHex(c.key));
  EXPECT_EQ(plain, FromHex("00112233445566778899aabbccddeeff"));
}

INSTANTIATE_TEST_SUITE_P(
    Fips197, AesKnownAnswer,
    testing::Values(
        AesCase{{4, 10}, "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        AesCase{{6, 12},
                "000102030405060708090a0b0c0d0e0f1011121314151617",
                "dda97ca4864cdfe06eaf70a0ec0d7191"},
        AesCase{{8, 14},
                "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                "8ea2b7ca516745bfeafc49904b496089"}));

const char kKey256[] = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

TEST(Aes, KeyScheduleEndsWithTheStandardsLastWord) {
  AesContext ctx;
  const Bytes key = FromHex(
      "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  // The schedule holds Nr + 1 round keys of 16 bytes each. With 14 rounds that is 240 bytes, so
  // the last word is bytes 236 to 239.
  Bytes schedule(16 * (ctx.Nr + 1));
  cryptoutil::AesExpandKey(ctx, key.data(), schedule.data());
  EXPECT_EQ(Bytes(schedule.end() - 4, schedule.end()), FromHex("706c631e"));
  // The 32 key bytes open the schedule, so bytes 32 to 35 are the first derived word.
  EXPECT_EQ(Bytes(schedule.begin() + 32, schedule.begin() + 36), FromHex("9ba35411"));
}

// Two equal cipher blocks must decrypt to two equal plaintexts, which shows there is no chaining.
TEST(Aes, EcbDecryptsEveryBlockOnItsOwn) {
  const Bytes block = FromHex("8ea2b7ca516745bfeafc49904b496089");
  Bytes two = block;
  two.insert(two.end(), block.begin(), block.end());
  const Bytes plain = cryptoutil::AesEcbDecrypt(AesContext(), two, FromHex(kKey256));
  ASSERT_EQ(plain.size(), 32u);
  EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 16), FromHex("00112233445566778899aabbccddeeff"));
  EXPECT_EQ(Bytes(plain.begin() + 16, plain.end()), FromHex("00112233445566778899aabbccddeeff"));
}

TEST(Aes, LengthsThatAreNotWholeBlocksGiveNothing) {
  // Zero, or any length that is not a multiple of 16, yields an empty result, never a partial one.
  for (std::size_t n : {0u, 1u, 15u, 17u, 31u}) {
    EXPECT_TRUE(cryptoutil::AesEcbDecrypt(AesContext(), Bytes(n, 0x41), FromHex(kKey256)).empty())
        << n << " bytes";
  }
}

TEST(Aes, ShortKeyGivesNothingInsteadOfReadingPastIt) {
  // The 256-bit cases use a 32-byte key, and a 31-byte key must yield an empty result.
  EXPECT_TRUE(cryptoutil::AesEcbDecrypt(AesContext(), Bytes(16, 0), Bytes(31, 0)).empty());
}

struct Base64Case {
  std::string bytes;
  const char* text;
};

class Base64Vectors : public testing::TestWithParam<Base64Case> {};

// Each case is checked both ways, so the padding the encoder writes must also be accepted by the
// decoder.
TEST_P(Base64Vectors, EncodesAndDecodes) {
  const Base64Case& c = GetParam();
  EXPECT_EQ(cryptoutil::Base64Encode(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                     c.bytes.size()),
            c.text);
  EXPECT_EQ(AsText(cryptoutil::Base64Decode(c.text)), c.bytes);
}

// RFC 4648's vectors, and bytes that map onto "+" and "/".
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                         Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                         Base64Case{"foob", "Zm9vYg=="},
                                         Base64Case{"fooba", "Zm9vYmE="},
                                         Base64Case{"foobar", "Zm9vYmFy"},
                                         Base64Case{"\xfb\xff", "+/8="},
                                         Base64Case{std::string("\0\0\0", 3), "AAAA"}));

TEST(Base64, EveryByteValueSurvivesARoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) {
    all += static_cast<char>(i);
  }
  const std::string text =
      cryptoutil::Base64Encode(reinterpret_cast<const std::uint8_t*>(all.data()), all.size());
  // The 256 bytes make 85 groups of three plus one leftover byte. That gives 86 groups of four
  // characters, so 344.
  EXPECT_EQ(text.size(), 344u);
  EXPECT_EQ(AsText(cryptoutil::Base64Decode(text)), all);
}

struct DecodeStop {
  const char* text;
  std::string bytes;
};

class Base64StopRules : public testing::TestWithParam<DecodeStop> {};

TEST_P(Base64StopRules, DecodesUpToTheStop) {
  EXPECT_EQ(AsText(cryptoutil::Base64Decode(GetParam().text)), GetParam().bytes);
}

// Decoding stops at the first character outside the alphabet and keeps only the whole bytes read
// so far. So "YWI" gives 2 bytes, "Y" gives none, "Zm9vY" gives foo, and a stop at the very start
// gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64StopRules,
    testing::Values(DecodeStop{"YWI=", "ab"}, DecodeStop{"YWI", "ab"}, DecodeStop{"YQ", "a"},
                    DecodeStop{"Y", ""}, DecodeStop{"Zm9vYmFy\nZm9v", "foobar"},
                    DecodeStop{"Zm9vYmFy\r\n", "foobar"}, DecodeStop{"=Zm9v", ""},
                    DecodeStop{" Zm9v", ""}, DecodeStop{"Zm9v YmFy", "foo"},
                    DecodeStop{"Zm9v=YmFy", "foo"}, DecodeStop{"Zm9v-YmFy", "foo"},
                    DecodeStop{"Zm9vY", "foo"}, DecodeStop{"Zm\xc3\xa9", "f"}));

}  // namespace
