/*
 * Fills a TByteBuffer with a skin file's bytes from one of three places: a resource of the program
 * module, a file in the resource folder or an entry of the resource zip, or the name used directly
 * as a path. Each reader rejects empty data and data over the zip entry cap before it allocates.
 * Each reader leaves the bytes in a malloc'ed block that the buffer frees.
 */
#include "core/ResourceFileBytes.h"

#include <cstdlib>
#include <cstring>

#include "base/ZipReader.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

TByteBuffer::~TByteBuffer() { free(data); }

// Any earlier block is released first, and size stays 0 until the new block exists, so a failed
// call leaves an empty buffer rather than a stale size.
bool TByteBuffer::Allocate(DWORD bytes) {
  free(data);
  size = 0;
  data = static_cast<BYTE*>(malloc(bytes));
  if (data == nullptr) return false;
  size = bytes;
  return true;
}

namespace {

// Skin files are held to the same cap as zip entries.
constexpr DWORD kMaxSkinFileBytes = kZipMaxEntrySize;

bool ReadResourceBytes(const wchar_t* name, const wchar_t* type, TByteBuffer* buffer) {
  HINSTANCE module = CWindowManagerUI::GetResourceInstance();
  HRSRC resource = ::FindResourceW(module, name, type);
  if (resource == nullptr) return false;
  DWORD size = ::SizeofResource(module, resource);
  HGLOBAL loaded = ::LoadResource(module, resource);
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  // The locked resource memory is copied out, so the caller gets a block it owns, just as with the
  // file and zip readers.
  if (bytes == nullptr || size == 0 || size > kMaxSkinFileBytes) return false;
  if (!buffer->Allocate(size)) return false;
  memcpy(buffer->data, bytes, size);
  return true;
}

bool ReadFileBytes(const wchar_t* path, TByteBuffer* buffer) {
  HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxSkinFileBytes &&
            buffer->Allocate(static_cast<DWORD>(size.QuadPart));
  if (ok) {
    DWORD read = 0;
    // A read shorter than the file size fails the call.
    ok = ::ReadFile(file, buffer->data, buffer->size, &read, nullptr) && read == buffer->size;
  }
  ::CloseHandle(file);
  return ok;
}

bool ReadZipEntryBytes(TZipArchiveHandle* zip, const wchar_t* name, TByteBuffer* buffer) {
  int index = -1;
  TZipEntryInfo info;
  if (FindZipEntry(zip, name, &index, &info) != kZipOk || index < 0) return false;
  if (info.uncompressedSize == 0 || info.uncompressedSize > kMaxSkinFileBytes) return false;
  if (!buffer->Allocate(info.uncompressedSize)) return false;
  int result = UnzipEntry(zip, index, buffer->data, buffer->size);
  // kZipMoreData is accepted in the same way as kZipOk.
  return result == kZipOk || result == kZipMoreData;
}

bool ReadResourceZipBytes(const wchar_t* name, TByteBuffer* buffer) {
  // An archive the manager already holds open is reused. Otherwise the archive at resource path +
  // zip name is opened for this one read and closed again.
  TZipArchiveHandle* zip = CWindowManagerUI::GetResourceZipHandle();
  if (zip) return ReadZipEntryBytes(zip, name, buffer);
  CWideString path(CWindowManagerUI::GetResourcePath());
  path.Append(CWindowManagerUI::GetResourceZip());
  zip = OpenZipArchive(path.GetData(), 0, kZipFromFileName);
  if (zip == nullptr) return false;
  bool read = ReadZipEntryBytes(zip, name, buffer);
  CloseZipArchive(zip);
  return read;
}

}  // namespace

bool ReadResourceFileBytes(const wchar_t* name, const wchar_t* type, TByteBuffer* buffer) {
  // With a type, only the module's resources are searched. Without one, a string name is looked
  // for in the folder or, when a zip name is set, in the zip.
  if (type != nullptr && type[0] != 0) {
    if (ReadResourceBytes(name, type, buffer)) return true;
  } else if (!IS_INTRESOURCE(name)) {
    if (CWindowManagerUI::GetResourceZip().IsEmpty()) {
      CWideString path(CWindowManagerUI::GetResourcePath());
      path.Append(name);
      if (ReadFileBytes(path.GetData(), buffer)) return true;
    } else if (ReadResourceZipBytes(name, buffer)) {
      return true;
    }
  }
  // Every miss falls through to here, including a typed resource that was not found. A string name
  // is then tried as a path exactly as given; a numeric id has no path and fails.
  return !IS_INTRESOURCE(name) && ReadFileBytes(name, buffer);
}

}  // namespace Zorvik
