#pragma once

#include <windows.h>

#include "core/CWideString.h"

namespace Zorvik {

// The per-window manager. For now it holds only the process-wide resource
// location (a folder, optionally with a zip inside it) that the markup
// parser reads files from.
//
// Threads: the process-wide values are set and read on the UI thread.
class CWindowManagerUI {
 public:
  static const CWideString& GetResourcePath();
  // Appends a backslash unless the path is empty or already ends in one or
  // in a slash.
  static void SetResourcePath(const wchar_t* path);
  // The zip inside the resource folder that files are read from; empty when
  // they are read from the folder itself.
  static const CWideString& GetResourceZip();

 private:
  static CWideString s_resourcePath;
  static CWideString s_resourceZip;
};

}  // namespace Zorvik
