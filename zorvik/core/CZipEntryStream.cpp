/*
 * Streams one zip entry's bytes out of a CZipByteSource, either copying stored data or inflating
 * raw deflate data. Start sets the read position and the remaining compressed and uncompressed
 * counts. Each Read then fills the caller's buffer through Copy or Inflate, which refill a fixed
 * input buffer from the source as they go. A running CRC is checked once all uncompressed bytes
 * have been delivered, and Close or the destructor releases the inflate state.
 */
#include "CZipEntryStream.h"

#include "CZipByteSource.h"

#include <cstring>

namespace Zorvik {

CZipEntryStream::~CZipEntryStream() {
  Close();
}

bool CZipEntryStream::Start(CZipByteSource* source, uint64_t dataPos, WORD method,
                            DWORD compressedSize, DWORD uncompressedSize, DWORD expectedCrc) {
  Close();
  m_source = source;
  m_readPos = dataPos;
  m_method = method;
  m_compressedLeft = compressedSize;
  m_uncompressedLeft = uncompressedSize;
  // crc32 with a null buffer returns its starting value.
  m_crc = crc32(0, nullptr, 0);
  m_expectedCrc = expectedCrc;
  m_verified = false;
  m_inputOffset = m_inputLength = 0;
  // Any method other than Z_DEFLATED is read by Copy as stored bytes, with no zlib state.
  if (method != Z_DEFLATED) return true;
  m_zip = {};
  // Zip entries hold raw deflate data, without a zlib header or trailer.
  if (inflateInit2(&m_zip, -MAX_WBITS) != Z_OK) return false;
  m_inflating = true;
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
  // Reads are clipped to what the entry still holds. For example, with 100 bytes left, a request
  // for 4096 delivers 100, and the next call delivers 0.
  DWORD want = count < m_uncompressedLeft ? count : m_uncompressedLeft;
  if (want > 0) {
    bool ok = m_method == Z_DEFLATED ? Inflate(buffer, want) : Copy(buffer, want);
    if (!ok) return false;
    m_crc = crc32(m_crc, buffer, want);
    m_uncompressedLeft -= want;
    *delivered = want;
  }
  // The CRC is compared once, on the read that delivers the last byte. Later reads deliver nothing
  // and return true.
  if (m_uncompressedLeft == 0 && !m_verified) {
    m_verified = true;
    if (m_crc != m_expectedCrc) return false;
  }
  return true;
}

bool CZipEntryStream::Refill() {
  DWORD n = m_compressedLeft < kInputSize ? m_compressedLeft : kInputSize;
  // Having no compressed bytes left counts as failure, so reading past the entry's compressed size
  // stops here.
  if (n == 0 || !m_source->ReadAt(m_readPos, m_input, n)) return false;
  m_readPos += n;
  m_compressedLeft -= n;
  m_inputOffset = 0;
  m_inputLength = n;
  return true;
}

bool CZipEntryStream::Copy(uint8_t* buffer, DWORD count) {
  DWORD done = 0;
  while (done < count) {
    if (m_inputOffset == m_inputLength && !Refill()) return false;
    DWORD n = m_inputLength - m_inputOffset;
    if (n > count - done) n = count - done;
    memcpy(buffer + done, m_input + m_inputOffset, n);
    m_inputOffset += n;
    done += n;
  }
  return true;
}

bool CZipEntryStream::Inflate(uint8_t* buffer, DWORD count) {
  m_zip.next_out = buffer;
  m_zip.avail_out = count;
  while (m_zip.avail_out > 0) {
    if (m_zip.avail_in == 0 && m_compressedLeft > 0) {
      if (!Refill()) return false;
      m_zip.next_in = m_input;
      m_zip.avail_in = m_inputLength;
    }
    uInt inBefore = m_zip.avail_in;
    uInt outBefore = m_zip.avail_out;
    int rc = inflate(&m_zip, Z_SYNC_FLUSH);
    // The stream may not end before the size the archive claims.
    if (rc == Z_STREAM_END) return m_zip.avail_out == 0 && m_uncompressedLeft == count;
    // Z_BUF_ERROR only means no progress was possible this round, and the check below decides
    // whether that is a stall.
    if (rc != Z_OK && rc != Z_BUF_ERROR) return false;
    // No input left and none consumed: the entry is cut short.
    if (m_zip.avail_in == inBefore && m_zip.avail_out == outBefore) return false;
  }
  return true;
}

}  // namespace Zorvik
