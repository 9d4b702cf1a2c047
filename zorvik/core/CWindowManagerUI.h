#pragma once

#include <windows.h>

#include "core/CWideString.h"
#include "core/ZipReader.h"

namespace Zorvik {

// The per-window manager. For now it holds only the process-wide resource
// location that the markup parser reads files from: a folder, or a zip
// archive (a file in that folder or a memory block) kept open once set.
//
// Threads: the process-wide values are set and read on the UI thread.
class CWindowManagerUI {
 public:
  static const CWideString& GetResourcePath();
  // Appends a backslash unless the path is empty or already ends in one or
  // in a slash.
  static void SetResourcePath(const wchar_t* path);

  // The zip's file name in the resource folder, "membuffer" for a zip in
  // memory, or empty when files come from the folder itself.
  static const CWideString& GetResourceZip();
  static bool IsCachedResourceZip();
  // The open archive; null when none is set or it could not be opened.
  static TZipArchiveHandle* GetResourceZipHandle();
  // Opens resource path + name and keeps it open; asking again for the zip
  // already open does nothing. An empty name closes it and goes back to the
  // folder.
  static void SetResourceZip(const wchar_t* name);
  // Opens a zip held in memory, which must stay alive while it is in use.
  // Asking again for the block already open does nothing.
  static void SetResourceZipFromMemory(const void* data, DWORD size);

 private:
  static void CloseResourceZip();

  static CWideString s_resourcePath;
  static CWideString s_resourceZip;
  static bool s_cachedZip;
  static TZipArchiveHandle* s_zipHandle;
  static const void* s_zipMemory;
  static DWORD s_zipMemorySize;
};

}  // namespace Zorvik
