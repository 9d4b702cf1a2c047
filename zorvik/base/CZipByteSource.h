#pragma once

#include <windows.h>

#include <cstdint>

namespace Zorvik {

// The bytes of one archive: a duplicated file handle, a file opened by name or
// a caller's memory block. Positions count from the archive's start (the file
// position at opening) and every read is checked against the size learnt then.
class CZipByteSource {
 public:
  CZipByteSource() = default;
  ~CZipByteSource();
  CZipByteSource(const CZipByteSource&) = delete;
  CZipByteSource& operator=(const CZipByteSource&) = delete;

  // Each answers a zip result code.
  int OpenHandle(HANDLE file);
  int OpenFileName(const WCHAR* path);
  int OpenMemory(const void* data, DWORD length);

  uint64_t GetSize() const { return m_size; }
  // The caller's block for a memory archive, which needs no reading; null
  // for a file.
  const uint8_t* GetMemory() const { return m_memory; }

  // A file is read in pieces of at most this many bytes.
  static constexpr DWORD kReadPiece = 16384;

  // Reads exactly count bytes at pos; false on a short read or a failure.
  bool ReadAt(uint64_t pos, void* buffer, DWORD count);

 private:
  int AdoptFile(HANDLE file);
  bool ReadFileAt(uint64_t pos, void* buffer, DWORD count);

  HANDLE m_file = INVALID_HANDLE_VALUE;
  uint64_t m_start = 0;
  const uint8_t* m_memory = nullptr;
  uint64_t m_size = 0;

  // Central-directory walks read many small headers in a row; one window of
  // file bytes spares a seek and a read for most of them.
  static constexpr DWORD kWindowSize = 4096;
  uint8_t m_window[kWindowSize];
  uint64_t m_windowPos = 0;
  DWORD m_windowLength = 0;
};

}  // namespace Zorvik
