#pragma once

// Read-only access to zip skin packages: open an archive from a file, an open
// file handle or a memory block, find an entry by name and inflate it into a
// caller's buffer. Stored and deflated entries only; no Zip64, no encryption.
//
// Not thread-safe: meant for the user-interface thread. The last result is a
// single process-wide value.

#include <windows.h>

namespace Zorvik {

class CZipArchiveReader;

// Result codes of every operation below; each also becomes the last result.
enum : int {
  kZipOk = 0,
  kZipHandleNotDuplicated = 0x100,
  kZipFileNotOpened = 0x200,
  kZipEntryNotFound = 0x500,
  kZipMoreData = 0x600,            // UnzipEntry delivered bytes; the entry may hold more
  kZipBadLocalHeader = 0x700,
  kZipBadLocalExtra = 0x800,
  kZipBadArgument = 0x10000,
  kZipNotReadingHandle = 0x80000,
  kZipAlreadyOpen = 0x1000000,
  kZipNotDiskFile = 0x2000000,
  kZipEntryUnreadable = 0x5000000,
  kZipReadFailed = -1,             // also: no end-of-central-directory record
  kZipMalformed = -103,
};

// What the source argument of OpenZipArchive is.
enum : DWORD {
  kZipFromHandle = 1,    // an open file handle; the archive starts at its file position
  kZipFromFileName = 2,  // a wide file name
  kZipFromMemory = 3,    // a memory block of the given length, read in place
};

// No entry larger than this is inflated or found readable: FindZipEntry
// answers kZipBadLocalHeader for it (its description still tells the size it
// claims), so that callers may allocate the size of an entry found without
// trusting the archive blindly.
constexpr DWORD kZipMaxEntrySize = 64u * 1024 * 1024;

constexpr DWORD kZipReadingHandle = 1;

struct TZipArchiveHandle {
  DWORD kind;                  // kZipReadingHandle
  CZipArchiveReader* reader;
};

struct TZipEntryInfo {
  int index;
  WCHAR name[MAX_PATH];
  DWORD attributes;
  FILETIME accessTime;
  FILETIME creationTime;
  FILETIME modificationTime;
  DWORD compressedSize;
  DWORD uncompressedSize;
};

// Returns null on failure; the code is then the last result. A memory block
// must stay alive until the archive is closed.
TZipArchiveHandle* OpenZipArchive(const void* source, DWORD length, DWORD mode);

// Finds an entry by name, ASCII letters compared case-insensitively and "\"
// taken as "/". index and info may be null. A found entry is described even
// when its local header then fails the check.
int FindZipEntry(TZipArchiveHandle* zip, const WCHAR* name, int* index, TZipEntryInfo* info);

// Inflates the next bytes of an entry into buffer: kZipMoreData while bytes
// were delivered, kZipOk once the entry is exhausted. Corrupt data, a
// truncated entry or a CRC-32 mismatch give kZipEntryUnreadable.
int UnzipEntry(TZipArchiveHandle* zip, int index, void* buffer, DWORD size);

int CloseZipArchive(TZipArchiveHandle* zip);

int GetLastZipResult();

}  // namespace Zorvik
