#pragma once

#include "CZipByteSource.h"

#include <windows.h>
#include <zlib.h>

#include <cstdint>
#include <memory>

namespace Zorvik {

// Delivers the bytes of one stored or deflated entry and follows the CRC-32
// as it goes. A memory archive is inflated straight from its block; a file
// archive is read in pieces of at most CZipByteSource::kReadPiece bytes.
class CZipEntryStream {
 public:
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
  // Every return of zlib costs: it copies the latest output into its window,
  // and the next 32 KiB it inflates take their matches from that window, the
  // slower way (some 15 us each time here, as much as inflating 8 KiB). So it
  // gets a file archive's input 512 KiB at a time (32 pieces, one seek), and
  // small reads are served from output inflated ahead 1 MiB at a time; a
  // larger stage no longer fits the cache beside the rest and loses more
  // than it saves. Both buffers are made on first use and kept for the
  // archive's next entries (memory is committed page by page as it is
  // touched).
  static constexpr DWORD kInputSize = 32 * CZipByteSource::kReadPiece;
  static constexpr DWORD kStagingSize = 1024 * 1024;

  bool Refill();
  bool Copy(uint8_t* buffer, DWORD count);
  bool ReadInflated(uint8_t* buffer, DWORD count);
  bool Inflate(uint8_t* buffer, DWORD count, DWORD* produced);
  bool FillStaging();
  DWORD TakeStaged(uint8_t* buffer, DWORD count);

  CZipByteSource* m_source = nullptr;
  // The whole archive when it is a memory block; null for a file.
  const uint8_t* m_block = nullptr;
  uint64_t m_readPos = 0;
  WORD m_method = 0;
  // Compressed bytes not yet read from a file archive.
  DWORD m_compressedLeft = 0;
  // Bytes the caller has not been handed yet, inflated ahead or not.
  DWORD m_uncompressedLeft = 0;
  // Bytes zlib has yet to produce, and whether it has failed on those
  // after the ones inflated ahead.
  DWORD m_inflateLeft = 0;
  bool m_inflateFailed = false;
  DWORD m_crc = 0;
  DWORD m_expectedCrc = 0;
  bool m_verified = false;
  bool m_inflating = false;
  z_stream m_zip = {};
  std::unique_ptr<uint8_t[]> m_input;
  DWORD m_inputOffset = 0;
  DWORD m_inputLength = 0;
  std::unique_ptr<uint8_t[]> m_staging;
  DWORD m_stagedOffset = 0;
  DWORD m_stagedLength = 0;
};

}  // namespace Zorvik
