/*
 * Loads an XML form into CXmlDoc from the window manager's resources. When no resource zip is set
 * it reads a file under the resource path, otherwise an entry of that zip. Both routes hand the
 * bytes to the in-memory parser, and each failure is reported through Fail with a short message.
 */
#include "base/CXmlDoc.h"

#include <cstdlib>

#include "core/CWindowManagerUI.h"

// The loaders that read a form from the resource folder or zip of the
// window manager; the parser itself needs no window.
namespace Zorvik {

bool CXmlDoc::LoadFromFile(const wchar_t* fileName, int) {
  Release();
  ClearError();
  // A null name becomes empty so both loaders can append or look it up without a null check.
  if (fileName == nullptr) fileName = L"";
  if (CWindowManagerUI::GetResourceZip().IsEmpty()) return LoadFromFolder(fileName);
  return LoadFromZip(fileName);
}

bool CXmlDoc::LoadFromFolder(const wchar_t* fileName) {
  CWideString path(CWindowManagerUI::GetResourcePath());
  path.Append(fileName);
  HANDLE file = CreateFileW(path.GetData(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(L"Error opening file", nullptr);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return Fail(L"Could not read file", nullptr);
  }
  // The zero-size and kMaxFileSize checks come before the narrowing cast to DWORD and the single
  // malloc of the whole file.
  if (size.QuadPart == 0) {
    CloseHandle(file);
    return Fail(L"File is empty", nullptr);
  }
  if (size.QuadPart > kMaxFileSize) {
    CloseHandle(file);
    return Fail(L"File too large", nullptr);
  }
  DWORD length = static_cast<DWORD>(size.QuadPart);
  BYTE* bytes = static_cast<BYTE*>(malloc(length));
  if (bytes == nullptr) {
    CloseHandle(file);
    return Fail(L"Out of memory", nullptr);
  }
  DWORD read = 0;
  BOOL ok = ReadFile(file, bytes, length, &read, nullptr);
  CloseHandle(file);
  // A short read counts as failure. The buffer is freed on every path once allocated, including
  // after a successful parse.
  if (!ok || read < length) {
    free(bytes);
    return Fail(L"Could not read file", nullptr);
  }
  bool loaded = LoadFromMem(bytes, length);
  free(bytes);
  return loaded;
}

bool CXmlDoc::LoadFromZip(const wchar_t* fileName) {
  // The manager's already open archive is used when there is one. Otherwise one is opened here for
  // this single entry and closed again afterwards, whatever LoadZipEntry returns.
  TZipArchiveHandle* zip = CWindowManagerUI::GetResourceZipHandle();
  bool openedHere = false;
  if (zip == nullptr) {
    CWideString path(CWindowManagerUI::GetResourcePath());
    path.Append(CWindowManagerUI::GetResourceZip());
    zip = OpenZipArchive(path.GetData(), 0, kZipFromFileName);
    if (zip == nullptr) return Fail(L"Error opening zip file", nullptr);
    openedHere = true;
  }
  bool loaded = LoadZipEntry(zip, fileName);
  if (openedHere) CloseZipArchive(zip);
  return loaded;
}

}  // namespace Zorvik
