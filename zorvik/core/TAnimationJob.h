#pragma once

#include <windows.h>

namespace Zorvik {

// One transition of a control's rectangle over its window, played by the
// Direct3D window animation engine.
struct TAnimationJob {
  int skip = 0;            // non-zero: neither prepared nor drawn
  DWORD startTime = 0;     // delay in ms; absolute once prepared
  DWORD duration = 0;      // ms
  int firstTile = 0;
  int endTile = 0;
  int spare = 0;           // carried along, never read by the engine
  COLORREF keyColor = 0;   // pixels of exactly this colour become transparent; -1: none
  RECT rect = {0, 0, 0, 0};  // client coordinates
  int offsetX = 0;
  int offsetY = 0;
  int zoom = 0;            // its sign picks the direction
  int alpha = 0;           // 0..255; its sign picks the direction
  float rotation = 0.0f;   // radians
  int interpolation = 1;   // 0 linear, 1 cosine

  TAnimationJob() = default;
  TAnimationJob(DWORD duration, int spare, COLORREF keyColor, const RECT& rect, int offsetX, int offsetY, int zoom,
                int alpha, float rotation)
      : duration(duration), spare(spare), keyColor(keyColor), rect(rect), offsetX(offsetX), offsetY(offsetY),
        zoom(zoom), alpha(alpha), rotation(rotation) {}
};

}  // namespace Zorvik
