#pragma once

#include <windows.h>

#include "base/CWideString.h"

namespace Zorvik {

// A decoded image: a 32-bit top-down DIB section whose pixels are B, G, R, A
// with the colour premultiplied by alpha. The render engine's loader fills
// the first four fields; the manager's cache adds the last two.
struct TImageEntry {
  HBITMAP bitmap = nullptr;  // owned
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // some pixel is not fully opaque, or was masked out
  CWideString resourceType;
  DWORD mask = 0;
};

}  // namespace Zorvik
