#pragma once

#include <windows.h>

#include "base/CWideString.h"

namespace Zorvik {

// One font of a manager; controls name it by its index (the font id).
struct TFontEntry {
  HFONT font = nullptr;
  CWideString faceName;
  int size = 0;  // pixel height
  bool bold = false;
  bool underline = false;
  bool italic = false;
  TEXTMETRICW metrics = {};  // filled when first needed (tmHeight 0 until then)
};

}  // namespace Zorvik
