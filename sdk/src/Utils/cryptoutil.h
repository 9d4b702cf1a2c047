// The SDK's byte routines: MD5 (request signing, the cfg.dat key), AES
// decryption in ECB mode (cfg.dat) and Base64. They never throw and never
// log: failure shows as an empty result.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cryptoutil {

using Bytes = std::vector<std::uint8_t>;

// Key length in 32-bit words and round count; the SDK uses AES-256 (8, 14).
struct AesContext {
  std::uint32_t Nk = 8;
  std::uint32_t Nr = 14;
};

// 32 lower-case hex digits of the MD5 digest.
std::string Md5(const std::string& data);
std::string Md5ToHex(const std::uint8_t* data, std::size_t length);
std::array<std::uint8_t, 16> Md5Digest(const std::uint8_t* data, std::size_t length);
void Md5Transform(std::uint32_t state[4], const std::uint8_t block[64]);

// Same length as the ciphertext, padding left in place; empty when the length
// is not a positive multiple of 16 or the key is shorter than 4 * Nk bytes.
Bytes AesEcbDecrypt(const AesContext& ctx, const Bytes& ciphertext, const Bytes& key);
// Writes (Nr + 1) * 16 bytes of round keys.
void AesExpandKey(const AesContext& ctx, const std::uint8_t* key, std::uint8_t* schedule);
void AesDecryptBlock(const AesContext& ctx, const std::uint8_t in[16], std::uint8_t out[16],
                     const std::uint8_t* schedule);

std::string Base64Encode(const std::uint8_t* data, std::size_t length);
// Stops without error at the end, at the first "=" or at any character outside
// the alphabet; a lone final character gives nothing.
Bytes Base64Decode(const std::string& text);

}  // namespace cryptoutil
