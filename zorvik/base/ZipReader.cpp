/*
 * Exposes CZipArchiveReader through C-style handle functions. OpenZipArchive builds the reader and
 * its handle, and the other calls check the handle with ReaderOf before forwarding. Every call
 * records its code through Answer as the process-wide last result.
 */
#include "ZipReader.h"

#include "CZipArchiveReader.h"

#include <new>

namespace Zorvik {

namespace {

// Shared by all handles and overwritten by every call, so GetLastZipResult reflects only the
// latest one.
int g_lastResult = kZipOk;

int Answer(int code) {
  g_lastResult = code;
  return code;
}

// The reader behind a handle, or null with the code for a bad one.
CZipArchiveReader* ReaderOf(TZipArchiveHandle* zip, int* code) {
  if (!zip) {
    *code = kZipBadArgument;
    return nullptr;
  }
  if (zip->kind != kZipReadingHandle || !zip->reader) {
    *code = kZipNotReadingHandle;
    return nullptr;
  }
  return zip->reader;
}

}  // namespace

TZipArchiveHandle* OpenZipArchive(const void* source, DWORD length, DWORD mode) {
  CZipArchiveReader* reader = new (std::nothrow) CZipArchiveReader();
  TZipArchiveHandle* zip = new (std::nothrow) TZipArchiveHandle{kZipReadingHandle, reader};
  // Both are freed here because delete on null does nothing; an allocation failure is reported as
  // kZipReadFailed.
  if (!reader || !zip) {
    delete reader;
    delete zip;
    Answer(kZipReadFailed);
    return nullptr;
  }
  int rc = reader->Open(source, length, mode);
  if (rc != kZipOk) {
    delete reader;
    delete zip;
    Answer(rc);
    return nullptr;
  }
  Answer(kZipOk);
  return zip;
}

int FindZipEntry(TZipArchiveHandle* zip, const WCHAR* name, int* index, TZipEntryInfo* info) {
  int code = kZipOk;
  CZipArchiveReader* reader = ReaderOf(zip, &code);
  if (!reader) {
    // A bad handle still leaves the caller a defined index of -1.
    if (index) *index = -1;
    return Answer(code);
  }
  return Answer(reader->Find(name, index, info));
}

int UnzipEntry(TZipArchiveHandle* zip, int index, void* buffer, DWORD size) {
  int code = kZipOk;
  CZipArchiveReader* reader = ReaderOf(zip, &code);
  if (!reader) return Answer(code);
  return Answer(reader->Unzip(index, buffer, size));
}

int CloseZipArchive(TZipArchiveHandle* zip) {
  int code = kZipOk;
  CZipArchiveReader* reader = ReaderOf(zip, &code);
  if (!reader) return Answer(code);
  // CloseEntry runs before the reader is deleted, and the handle is deleted after the reader.
  reader->CloseEntry();
  delete reader;
  delete zip;
  return Answer(kZipOk);
}

int GetLastZipResult() {
  return g_lastResult;
}

}  // namespace Zorvik
