#pragma once

#include <windows.h>

namespace Zorvik {

// One transition a control can play over its window: zoom, slide, fade,
// rotation and fill colour over a duration.
struct tagTEffectInfo {
  bool enabled = false;
  int zoom = -1;
  DWORD fillingBk = 0x00FFFFFF;
  int offsetX = 0;
  int offsetY = 0;
  int alpha = -255;
  float rotation = 0.0f;
  int needTimer = 350;  // duration in ms
};

}  // namespace Zorvik
