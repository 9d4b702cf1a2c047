#pragma once

#include <windows.h>
#include <zlib.h>

#include <cstdint>

namespace Zorvik {

class CZipByteSource;

// Delivers the bytes of one stored or deflated entry, reading the archive in
// pieces of at most kInputSize bytes and following the CRC-32 as it goes.
class CZipEntryStream {
 public:
  static constexpr DWORD kInputSize = 16384;

  CZipEntryStream() = default;
  ~CZipEntryStream();
  CZipEntryStream(const CZipEntryStream&) = delete;
  CZipEntryStream& operator=(const CZipEntryStream&) = delete;

  // dataPos and compressedSize must already be known to lie inside source.
  bool Start(CZipByteSource* source, uint64_t dataPos, WORD method, DWORD compressedSize,
             DWORD uncompressedSize, DWORD expectedCrc);
  void Close();

  // Delivers min(count, bytes left). False when the data is corrupt or ends
  // early, the archive can't be read, or the last byte leaves a CRC mismatch:
  // the caller must then not use what was delivered.
  bool Read(uint8_t* buffer, DWORD count, DWORD* delivered);

 private:
  bool Refill();
  bool Copy(uint8_t* buffer, DWORD count);
  bool Inflate(uint8_t* buffer, DWORD count);

  CZipByteSource* m_source = nullptr;
  uint64_t m_readPos = 0;
  WORD m_method = 0;
  DWORD m_compressedLeft = 0;
  DWORD m_uncompressedLeft = 0;
  DWORD m_crc = 0;
  DWORD m_expectedCrc = 0;
  bool m_verified = false;
  bool m_inflating = false;
  z_stream m_zip = {};
  uint8_t m_input[kInputSize];
  DWORD m_inputOffset = 0;
  DWORD m_inputLength = 0;
};

}  // namespace Zorvik
