/*
 * Adds to SIZE a constructor defaulting width and height to zero.
 */
#pragma once

#include <windows.h>

namespace Zorvik {

class CSizeValue : public SIZE {
 public:
  CSizeValue(int width = 0, int height = 0);
};

}  // namespace Zorvik
