/*
 * Gives the zip reader bounded random reads over an archive held in a caller's memory block, which
 * is read in place, or in a disk file whose handle the source owns. For a file, opening records
 * the current file position as the archive's start and the bytes after it as its size. Small reads
 * go through one cached window, which is refilled at the requested position; larger reads go to
 * the file directly in pieces.
 */
#include "CZipByteSource.h"

#include "ZipReader.h"

#include <cstring>

namespace Zorvik {

CZipByteSource::~CZipByteSource() {
  // Only a file handle is closed; a memory block stays the caller's.
  if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
}

int CZipByteSource::OpenHandle(HANDLE file) {
  HANDLE self = GetCurrentProcess();
  HANDLE copy = nullptr;
  // The source works on its own copy of the handle, which the destructor closes.
  if (!DuplicateHandle(self, file, self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return kZipHandleNotDuplicated;
  }
  if (GetFileType(copy) != FILE_TYPE_DISK) {
    CloseHandle(copy);
    return kZipNotDiskFile;
  }
  return AdoptFile(copy);
}

int CZipByteSource::OpenFileName(const WCHAR* path) {
  if (!path) return kZipFileNotOpened;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return kZipFileNotOpened;
  return AdoptFile(file);
}

int CZipByteSource::OpenMemory(const void* data, DWORD length) {
  if (!data) return kZipBadArgument;
  m_memory = static_cast<const uint8_t*>(data);
  m_size = length;
  return kZipOk;
}

int CZipByteSource::AdoptFile(HANDLE file) {
  // Stored before the checks so that the destructor still closes a handle that fails them.
  m_file = file;
  LARGE_INTEGER zero = {};
  LARGE_INTEGER here = {};
  LARGE_INTEGER total = {};
  // A handle's current position is where the caller says the archive begins.
  if (GetFileType(file) != FILE_TYPE_DISK || !SetFilePointerEx(file, zero, &here, FILE_CURRENT) ||
      !GetFileSizeEx(file, &total)) {
    return kZipReadFailed;
  }
  m_start = static_cast<uint64_t>(here.QuadPart);
  uint64_t end = static_cast<uint64_t>(total.QuadPart);
  // A start past the end leaves size 0, so every nonempty read fails.
  m_size = end > m_start ? end - m_start : 0;
  return kZipOk;
}

bool CZipByteSource::ReadAt(uint64_t pos, void* buffer, DWORD count) {
  // Written as count > m_size - pos so that pos + count cannot overflow.
  if (pos > m_size || count > m_size - pos) return false;
  if (count == 0) return true;
  if (m_memory) {
    memcpy(buffer, m_memory + pos, count);
    return true;
  }
  if (count >= kWindowSize) return ReadFileAt(pos, buffer, count);
  // Example: a window at 1000 holding 4096 bytes covers 1000 to 5095; 46 bytes at 5080 run past
  // it, so the window is refilled from 5080.
  if (pos < m_windowPos || pos + count > m_windowPos + m_windowLength) {
    uint64_t left = m_size - pos;
    DWORD fill = left < kWindowSize ? static_cast<DWORD>(left) : kWindowSize;
    // Cleared first so that a failed fill leaves no window that looks valid.
    m_windowLength = 0;
    if (!ReadFileAt(pos, m_window, fill)) return false;
    m_windowPos = pos;
    m_windowLength = fill;
  }
  memcpy(buffer, m_window + (pos - m_windowPos), count);
  return true;
}

bool CZipByteSource::ReadFileAt(uint64_t pos, void* buffer, DWORD count) {
  if (m_file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER target;
  target.QuadPart = static_cast<LONGLONG>(m_start + pos);
  if (!SetFilePointerEx(m_file, target, nullptr, FILE_BEGIN)) return false;
  // One seek serves all the pieces: nothing moves the file position between
  // them.
  uint8_t* to = static_cast<uint8_t*>(buffer);
  for (DWORD done = 0; done < count;) {
    DWORD piece = count - done < kReadPiece ? count - done : kReadPiece;
    DWORD got = 0;
    if (!ReadFile(m_file, to + done, piece, &got, nullptr) || got != piece) return false;
    done += piece;
  }
  return true;
}

}  // namespace Zorvik
