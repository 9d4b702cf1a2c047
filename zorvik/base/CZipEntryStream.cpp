#include "CZipEntryStream.h"

#include "CZipByteSource.h"

#include <cstring>
#include <new>

namespace Zorvik {

CZipEntryStream::~CZipEntryStream() {
  Close();
}

bool CZipEntryStream::Start(CZipByteSource* source, uint64_t dataPos, WORD method,
                            DWORD compressedSize, DWORD uncompressedSize, DWORD expectedCrc) {
  Close();
  m_source = source;
  m_block = source->GetMemory();
  m_readPos = dataPos;
  m_method = method;
  m_compressedLeft = compressedSize;
  m_uncompressedLeft = m_inflateLeft = uncompressedSize;
  m_crc = crc32(0, nullptr, 0);
  m_expectedCrc = expectedCrc;
  m_verified = false;
  m_inputOffset = m_inputLength = 0;
  m_stagedOffset = m_stagedLength = 0;
  m_inflateFailed = false;
  if (method != Z_DEFLATED) return true;
  m_zip = {};
  // Zip entries hold raw deflate data, without a zlib header or trailer.
  if (inflateInit2(&m_zip, -MAX_WBITS) != Z_OK) return false;
  m_inflating = true;
  if (m_block) {
    // zlib reads a memory archive in place, all of the entry at once.
    m_zip.next_in = const_cast<Bytef*>(m_block + dataPos);
    m_zip.avail_in = compressedSize;
    m_compressedLeft = 0;
  }
  return true;
}

void CZipEntryStream::Close() {
  if (m_inflating) inflateEnd(&m_zip);
  m_inflating = false;
  m_source = nullptr;
}

bool CZipEntryStream::Read(uint8_t* buffer, DWORD count, DWORD* delivered) {
  *delivered = 0;
  if (!m_source) return false;
  DWORD want = count < m_uncompressedLeft ? count : m_uncompressedLeft;
  if (want > 0) {
    bool ok = m_method == Z_DEFLATED ? ReadInflated(buffer, want) : Copy(buffer, want);
    if (!ok) return false;
    m_crc = crc32(m_crc, buffer, want);
    m_uncompressedLeft -= want;
    *delivered = want;
  }
  if (m_uncompressedLeft == 0 && !m_verified) {
    m_verified = true;
    if (m_crc != m_expectedCrc) return false;
  }
  return true;
}

bool CZipEntryStream::Refill() {
  DWORD n = m_compressedLeft < kInputSize ? m_compressedLeft : kInputSize;
  if (n == 0) return false;
  if (!m_input) m_input.reset(new (std::nothrow) uint8_t[kInputSize]);
  if (!m_input) return false;
  if (!m_source->ReadAt(m_readPos, m_input.get(), n)) return false;
  m_readPos += n;
  m_compressedLeft -= n;
  m_inputOffset = 0;
  m_inputLength = n;
  return true;
}

bool CZipEntryStream::Copy(uint8_t* buffer, DWORD count) {
  if (m_block) {
    // A stored entry's size was checked against the block before it opened.
    memcpy(buffer, m_block + m_readPos, count);
    m_readPos += count;
    return true;
  }
  DWORD done = 0;
  while (done < count) {
    if (m_inputOffset == m_inputLength && !Refill()) return false;
    DWORD n = m_inputLength - m_inputOffset;
    if (n > count - done) n = count - done;
    memcpy(buffer + done, m_input.get() + m_inputOffset, n);
    m_inputOffset += n;
    done += n;
  }
  return true;
}

// Reads that take the rest of the entry or a large part of it are inflated
// straight into the caller's buffer; smaller ones are served from bytes
// inflated ahead.
bool CZipEntryStream::ReadInflated(uint8_t* buffer, DWORD count) {
  DWORD done = TakeStaged(buffer, count);
  if (done < count && !m_inflateFailed) {
    DWORD rest = count - done;
    if (rest >= kStagingSize || rest >= m_inflateLeft) {
      DWORD produced = 0;
      return Inflate(buffer + done, rest, &produced);
    }
    while (done < count && FillStaging()) done += TakeStaged(buffer + done, count - done);
  }
  return done == count;
}

DWORD CZipEntryStream::TakeStaged(uint8_t* buffer, DWORD count) {
  DWORD n = m_stagedLength - m_stagedOffset;
  if (n > count) n = count;
  if (n == 0) return 0;
  memcpy(buffer, m_staging.get() + m_stagedOffset, n);
  m_stagedOffset += n;
  return n;
}

// Inflating ahead must not report a fault sooner than reading straight
// would: the bytes before it are kept for the caller, and the fault is
// reported when the caller wants more than them.
bool CZipEntryStream::FillStaging() {
  if (m_inflateFailed) return false;
  if (!m_staging) m_staging.reset(new (std::nothrow) uint8_t[kStagingSize]);
  if (!m_staging) return false;
  DWORD produced = 0;
  m_inflateFailed = !Inflate(m_staging.get(), m_inflateLeft < kStagingSize ? m_inflateLeft : kStagingSize, &produced);
  m_stagedOffset = 0;
  m_stagedLength = produced;
  return produced > 0;
}

// Inflates count bytes of the entry, count at most what is left to inflate.
// False when the data is corrupt, ends before the size the archive claims or
// is cut short, or the archive can't be read; the `produced` bytes before
// that point are good.
bool CZipEntryStream::Inflate(uint8_t* buffer, DWORD count, DWORD* produced) {
  m_zip.next_out = buffer;
  m_zip.avail_out = count;
  bool ok = true;
  while (ok && m_zip.avail_out > 0) {
    if (m_zip.avail_in == 0 && m_compressedLeft > 0) {
      if (!Refill()) {
        ok = false;
        break;
      }
      m_zip.next_in = m_input.get();
      m_zip.avail_in = m_inputLength;
    }
    uInt inBefore = m_zip.avail_in;
    uInt outBefore = m_zip.avail_out;
    int rc = inflate(&m_zip, Z_SYNC_FLUSH);
    if (rc == Z_STREAM_END) {
      // The stream may not end before the size the archive claims.
      ok = m_zip.avail_out == 0 && count == m_inflateLeft;
      break;
    }
    // No input left and none consumed: the entry is cut short.
    ok = (rc == Z_OK || rc == Z_BUF_ERROR) && (m_zip.avail_in != inBefore || m_zip.avail_out != outBefore);
  }
  *produced = count - m_zip.avail_out;
  m_inflateLeft -= *produced;
  return ok;
}

}  // namespace Zorvik
