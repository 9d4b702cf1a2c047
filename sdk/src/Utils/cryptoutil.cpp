/*
 * Implements MD5, AES decryption in ECB mode and Base64 without outside libraries. Md5 and
 * Md5ToHex hash through Md5Digest, which feeds whole 64-byte blocks and then a padded tail to
 * Md5Transform. AesEcbDecrypt checks lengths, expands the key once with AesExpandKey, then runs
 * AesDecryptBlock on each 16-byte block. The round helpers work on a column-major 16-byte state,
 * using field arithmetic from Times2 and Multiply. Base64Encode and Base64Decode convert between
 * bytes and the 64-character alphabet with '=' padding; no state outlives a call except the
 * constant tables.
 */
#include "Utils/cryptoutil.h"

#include <cstring>

namespace cryptoutil {

namespace {

// ---- MD5 ----

constexpr std::uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

// Rotation amount for each of the 64 steps; each quarter of the steps repeats its own four
// amounts.
constexpr int kMd5Shifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22,
                                5,  9,  14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 5,  9,  14, 20,
                                4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                                6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// n comes from kMd5Shifts and lies between 4 and 23, so neither shift reaches 32.
std::uint32_t RotateLeft(std::uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

// ---- AES ----

constexpr std::uint8_t kSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16};

constexpr std::uint8_t kInvSbox[256] = {
    0x52, 0x09, 0x6a, 0xd5, 0x30, 0x36, 0xa5, 0x38, 0xbf, 0x40, 0xa3, 0x9e, 0x81, 0xf3, 0xd7, 0xfb,
    0x7c, 0xe3, 0x39, 0x82, 0x9b, 0x2f, 0xff, 0x87, 0x34, 0x8e, 0x43, 0x44, 0xc4, 0xde, 0xe9, 0xcb,
    0x54, 0x7b, 0x94, 0x32, 0xa6, 0xc2, 0x23, 0x3d, 0xee, 0x4c, 0x95, 0x0b, 0x42, 0xfa, 0xc3, 0x4e,
    0x08, 0x2e, 0xa1, 0x66, 0x28, 0xd9, 0x24, 0xb2, 0x76, 0x5b, 0xa2, 0x49, 0x6d, 0x8b, 0xd1, 0x25,
    0x72, 0xf8, 0xf6, 0x64, 0x86, 0x68, 0x98, 0x16, 0xd4, 0xa4, 0x5c, 0xcc, 0x5d, 0x65, 0xb6, 0x92,
    0x6c, 0x70, 0x48, 0x50, 0xfd, 0xed, 0xb9, 0xda, 0x5e, 0x15, 0x46, 0x57, 0xa7, 0x8d, 0x9d, 0x84,
    0x90, 0xd8, 0xab, 0x00, 0x8c, 0xbc, 0xd3, 0x0a, 0xf7, 0xe4, 0x58, 0x05, 0xb8, 0xb3, 0x45, 0x06,
    0xd0, 0x2c, 0x1e, 0x8f, 0xca, 0x3f, 0x0f, 0x02, 0xc1, 0xaf, 0xbd, 0x03, 0x01, 0x13, 0x8a, 0x6b,
    0x3a, 0x91, 0x11, 0x41, 0x4f, 0x67, 0xdc, 0xea, 0x97, 0xf2, 0xcf, 0xce, 0xf0, 0xb4, 0xe6, 0x73,
    0x96, 0xac, 0x74, 0x22, 0xe7, 0xad, 0x35, 0x85, 0xe2, 0xf9, 0x37, 0xe8, 0x1c, 0x75, 0xdf, 0x6e,
    0x47, 0xf1, 0x1a, 0x71, 0x1d, 0x29, 0xc5, 0x89, 0x6f, 0xb7, 0x62, 0x0e, 0xaa, 0x18, 0xbe, 0x1b,
    0xfc, 0x56, 0x3e, 0x4b, 0xc6, 0xd2, 0x79, 0x20, 0x9a, 0xdb, 0xc0, 0xfe, 0x78, 0xcd, 0x5a, 0xf4,
    0x1f, 0xdd, 0xa8, 0x33, 0x88, 0x07, 0xc7, 0x31, 0xb1, 0x12, 0x10, 0x59, 0x27, 0x80, 0xec, 0x5f,
    0x60, 0x51, 0x7f, 0xa9, 0x19, 0xb5, 0x4a, 0x0d, 0x2d, 0xe5, 0x7a, 0x9f, 0x93, 0xc9, 0x9c, 0xef,
    0xa0, 0xe0, 0x3b, 0x4d, 0xae, 0x2a, 0xf5, 0xb0, 0xc8, 0xeb, 0xbb, 0x3c, 0x83, 0x53, 0x99, 0x61,
    0x17, 0x2b, 0x04, 0x7e, 0xba, 0x77, 0xd6, 0x26, 0xe1, 0x69, 0x14, 0x63, 0x55, 0x21, 0x0c, 0x7d};

// Multiplies by 2 in the AES byte field: shift left, and when the top bit falls off, fold it back
// with the field's reduction; for example, 0x80 gives 0x1b.
std::uint8_t Times2(std::uint8_t x) {
  return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Shift-and-add product in the same field: each set bit of y adds the matching doubling of x, so y
// = 0x09 gives 8x XOR x.
std::uint8_t Multiply(std::uint8_t x, std::uint8_t y) {
  std::uint8_t product = 0;
  while (y) {
    if (y & 1) {
      product ^= x;
    }
    x = Times2(x);
    y >>= 1;
  }
  return product;
}

void AddRoundKey(std::uint8_t state[16], const std::uint8_t* round_key) {
  for (int i = 0; i < 16; ++i) {
    state[i] ^= round_key[i];
  }
}

// The state is column-major: byte r + 4c is row r of column c.
void InvShiftRows(std::uint8_t state[16]) {
  // Works from a copy so that writes into a row never disturb bytes still to be read; row 0 is
  // left as it is.
  std::uint8_t copy[16];
  std::memcpy(copy, state, 16);
  for (int r = 1; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Row r moves right by r columns: for r = 1, the byte in column 3 lands in column 0.
      state[r + 4 * ((c + r) % 4)] = copy[r + 4 * c];
    }
  }
}

void InvSubBytes(std::uint8_t state[16]) {
  for (int i = 0; i < 16; ++i) {
    state[i] = kInvSbox[state[i]];
  }
}

// Multiplies each column by the inverse mixing matrix; all four outputs need the old bytes, which
// is why a0 to a3 are saved first.
void InvMixColumns(std::uint8_t state[16]) {
  for (int c = 0; c < 4; ++c) {
    std::uint8_t* col = state + 4 * c;
    const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = Multiply(a0, 0x0e) ^ Multiply(a1, 0x0b) ^ Multiply(a2, 0x0d) ^ Multiply(a3, 0x09);
    col[1] = Multiply(a0, 0x09) ^ Multiply(a1, 0x0e) ^ Multiply(a2, 0x0b) ^ Multiply(a3, 0x0d);
    col[2] = Multiply(a0, 0x0d) ^ Multiply(a1, 0x09) ^ Multiply(a2, 0x0e) ^ Multiply(a3, 0x0b);
    col[3] = Multiply(a0, 0x0b) ^ Multiply(a1, 0x0d) ^ Multiply(a2, 0x09) ^ Multiply(a3, 0x0e);
  }
}

// ---- Base64 ----

const std::string kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for '=' and for anything else outside the alphabet, and Base64Decode treats that as
// the end of input.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// Reads the block as 16 little-endian words and runs 64 steps in four groups of 16, each with its
// own mixing function and word order. The result is added onto state so that blocks chain.
void Md5Transform(std::uint32_t state[4], const std::uint8_t block[64]) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i) {
    m[i] = static_cast<std::uint32_t>(block[4 * i]) |
           (static_cast<std::uint32_t>(block[4 * i + 1]) << 8) |
           (static_cast<std::uint32_t>(block[4 * i + 2]) << 16) |
           (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (b & d) | (c & ~d);
      // Word order per group: step 17 takes word (85 + 1) % 16 = 6, step 33 takes (99 + 5) % 16 =
      // 8, and step 49 takes 343 % 16 = 7.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // The registers rotate each step: d moves into a, c into d and b into c, and only b receives
    // newly mixed data.
    const std::uint32_t next_d = c;
    c = b;
    b = b + RotateLeft(a + f + kMd5Sines[i] + m[g], kMd5Shifts[i]);
    a = d;
    d = next_d;
  }
  // Adding rather than assigning makes each block's result depend on every earlier block.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

std::array<std::uint8_t, 16> Md5Digest(const std::uint8_t* data, std::size_t length) {
  // MD5's fixed starting state; the loop consumes every whole 64-byte block.
  std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::size_t done = 0;
  for (; length - done >= 64; done += 64) {
    Md5Transform(state, data + done);
  }

  // The tail, the 0x80 marker and the bit length fill one or two last blocks.
  std::uint8_t tail[128] = {};
  const std::size_t rest = length - done;
  if (rest) {
    std::memcpy(tail, data + done, rest);
  }
  // Example: length 100 leaves rest 36 after one whole block, so the marker goes at byte 36 and
  // the bit count 800 fills bytes 56 to 63 of a single 64-byte tail.
  tail[rest] = 0x80;
  // With rest 56 or more, the marker and the 8-byte length no longer fit, so two blocks are used:
  // length 60 takes 128 tail bytes. Length 0 takes one block holding only the marker and a zero
  // length.
  const std::size_t tail_size = rest < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(length) * 8;
  for (int i = 0; i < 8; ++i) {
    // The bit length is stored little-endian.
    tail[tail_size - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  for (std::size_t off = 0; off < tail_size; off += 64) {
    Md5Transform(state, tail + off);
  }

  std::array<std::uint8_t, 16> digest;
  for (int i = 0; i < 16; ++i) {
    // The digest is each state word in order, low byte first.
    digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (8 * (i % 4)));
  }
  return digest;
}

std::string Md5ToHex(const std::uint8_t* data, std::size_t length) {
  static const char kHex[] = "0123456789abcdef";
  const std::array<std::uint8_t, 16> digest = Md5Digest(data, length);
  std::string hex;
  hex.reserve(32);
  for (std::uint8_t byte : digest) {
    // High nibble first, giving 32 lower-case hex digits.
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0x0f];
  }
  return hex;
}

std::string Md5(const std::string& data) {
  return Md5ToHex(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

// Builds 4 * (Nr + 1) four-byte words. The first Nk are the key, and each later word is word i -
// Nk XOR a transform of word i - 1; for the defaults 8 and 14 that is 60 words, or 240 bytes.
void AesExpandKey(const AesContext& ctx, const std::uint8_t* key, std::uint8_t* schedule) {
  const std::uint32_t nk = ctx.Nk;
  const std::uint32_t words = 4 * (ctx.Nr + 1);
  std::memcpy(schedule, key, 4 * nk);
  std::uint8_t rcon = 0x01;
  for (std::uint32_t i = nk; i < words; ++i) {
    std::uint8_t temp[4];
    std::memcpy(temp, schedule + 4 * (i - 1), 4);
    // At each multiple of Nk the previous word is rotated one byte and substituted, and its first
    // byte is XORed with rcon, which then doubles in the field.
    if (i % nk == 0) {
      const std::uint8_t first = temp[0];
      temp[0] = kSbox[temp[1]] ^ rcon;
      temp[1] = kSbox[temp[2]];
      temp[2] = kSbox[temp[3]];
      temp[3] = kSbox[first];
      rcon = Times2(rcon);
    } else if (nk > 6 && i % nk == 4) {
      for (std::uint8_t& b : temp) {
        b = kSbox[b];
      }
    }
    for (int j = 0; j < 4; ++j) {
      schedule[4 * i + j] = schedule[4 * (i - nk) + j] ^ temp[j];
    }
  }
}

// Applies round keys from last to first. The key for round Nr comes first, then rounds Nr - 1 down
// to 1 each undo shift, substitution, key and mixing, and a final round without mixing uses key 0.
// Nr must be at least 1, which AesEcbDecrypt checks.
void AesDecryptBlock(const AesContext& ctx, const std::uint8_t in[16], std::uint8_t out[16],
                     const std::uint8_t* schedule) {
  std::uint8_t state[16];
  std::memcpy(state, in, 16);
  AddRoundKey(state, schedule + 16 * ctx.Nr);
  for (std::uint32_t round = ctx.Nr - 1; round >= 1; --round) {
    InvShiftRows(state);
    InvSubBytes(state);
    AddRoundKey(state, schedule + 16 * round);
    InvMixColumns(state);
  }
  InvShiftRows(state);
  InvSubBytes(state);
  AddRoundKey(state, schedule);
  std::memcpy(out, state, 16);
}

Bytes AesEcbDecrypt(const AesContext& ctx, const Bytes& ciphertext, const Bytes& key) {
  // Rejects empty input, lengths that are not a multiple of 16, short keys and zero parameters
  // before any work; key bytes past 4 * Nk are ignored.
  if (ciphertext.empty() || ciphertext.size() % 16 != 0 || key.size() < 4 * ctx.Nk ||
      ctx.Nk == 0 || ctx.Nr == 0) {
    return Bytes();
  }
  // The schedule is expanded once and reused for every block. Each block decrypts on its own, so
  // identical ciphertext blocks give identical plaintext.
  std::vector<std::uint8_t> schedule(16 * (ctx.Nr + 1));
  AesExpandKey(ctx, key.data(), schedule.data());
  Bytes plain(ciphertext.size());
  for (std::size_t off = 0; off < ciphertext.size(); off += 16) {
    AesDecryptBlock(ctx, ciphertext.data() + off, plain.data() + off, schedule.data());
  }
  return plain;
}

std::string Base64Encode(const std::uint8_t* data, std::size_t length) {
  std::string text;
  // Every 3 bytes, and a partial tail, take 4 characters.
  text.reserve((length + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    // Three bytes form a 24-bit group, read as four 6-bit indexes with the high bits first.
    const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    text += kBase64Alphabet[(group >> 18) & 0x3f];
    text += kBase64Alphabet[(group >> 12) & 0x3f];
    text += kBase64Alphabet[(group >> 6) & 0x3f];
    text += kBase64Alphabet[group & 0x3f];
  }
  const std::size_t rest = length - i;
  // Example: the single byte 0x4D gives group 0x4D0000 and indexes 19 and 16, which encode as
  // "TQ==".
  if (rest == 1) {
    const std::uint32_t group = data[i] << 16;
    text += kBase64Alphabet[(group >> 18) & 0x3f];
    text += kBase64Alphabet[(group >> 12) & 0x3f];
    text += "==";
  } else if (rest == 2) {
    const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8);
    text += kBase64Alphabet[(group >> 18) & 0x3f];
    text += kBase64Alphabet[(group >> 12) & 0x3f];
    text += kBase64Alphabet[(group >> 6) & 0x3f];
    text += '=';
  }
  return text;
}

Bytes Base64Decode(const std::string& text) {
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  // Each accepted character adds 6 bits; every fourth character flushes 24 bits as three bytes.
  std::uint32_t group = 0;
  int count = 0;
  for (char c : text) {
    const int value = Base64Value(c);
    if (value < 0) {
      break;
    }
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      count = 0;
    }
  }
  // Two leftover characters hold 12 bits, one byte plus 4 padding bits: "TQ" gives 19 << 6 | 16 =
  // 1232, and shifting right by 4 gives 0x4D. Three characters hold two bytes plus 2 padding bits.
  if (count == 2) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  } else if (count == 3) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return bytes;
}

}  // namespace cryptoutil
