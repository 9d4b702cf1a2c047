#pragma once

#include <windows.h>

#include "base/CWideString.h"

namespace Zorvik {

// One image of an image string: which image, and how to place, cut,
// stretch, tile, fade and mask it.
struct TDrawImageParams {
  CWideString file;          // "file" or "res"; a bare string is its own file name
  CWideString resourceType;  // "restype"; empty: a file or zip entry
  // Where to draw, in the DC's coordinates. Image strings start it as the
  // control; the "dest" key gives it relative to the control's top-left, cut
  // to the control (so dest='0,0,0,0' covers nothing).
  RECT dest = {0, 0, 0, 0};
  RECT source = {0, 0, 0, 0};  // "source"; all 0: the whole image
  RECT corner = {0, 0, 0, 0};  // "corner": nine-grid margins
  DWORD mask = 0;            // "mask": ARGB that becomes transparent
  BYTE fade = 255;           // "fade"
  bool hole = false;         // "hole": leave the centre out
  bool xtiled = false;       // "xtiled"
  bool ytiled = false;       // "ytiled"
};

}  // namespace Zorvik
