#pragma once

#include <windows.h>

namespace ZorvikTest {

// A memory DC over a 32-bit top-down DIB section, for painting without a
// window and reading the exact pixels back (0xAARRGGBB).
class DibCanvas {
 public:
  DibCanvas(int width, int height, DWORD fill = 0);
  ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return m_dc; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  DWORD Pixel(int x, int y) const;
  // The colour without its alpha byte.
  DWORD Rgb(int x, int y) const { return Pixel(x, y) & 0x00FFFFFF; }
  void Fill(DWORD color);

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_oldBitmap = nullptr;
  DWORD* m_bits = nullptr;
};

}  // namespace ZorvikTest
