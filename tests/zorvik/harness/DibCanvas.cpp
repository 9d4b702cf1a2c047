/*
 * Wraps a memory DC around a 32-bit top-down DIB so tests can paint off-screen and read pixels
 * straight from the section's memory.
 */
#include "DibCanvas.h"

#include "core/RenderSupport.h"

namespace ZorvikTest {

DibCanvas::DibCanvas(int width, int height, DWORD fill) : m_width(width), m_height(height) {
  m_dc = ::CreateCompatibleDC(nullptr);
  m_bitmap = Zorvik::CreateTopDownDib(width, height, &m_bits);
  m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
  Fill(fill);
}

DibCanvas::~DibCanvas() {
  ::SelectObject(m_dc, m_oldBitmap);
  ::DeleteObject(m_bitmap);
  ::DeleteDC(m_dc);
}

DWORD DibCanvas::Pixel(int x, int y) const {
  if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0xDEADBEEF;
  ::GdiFlush();
  // GdiFlush above lets batched GDI drawing reach memory first; rows are width DWORDs, so (2,1) on
  // a 10-wide canvas reads index 12.
  return m_bits[y * m_width + x];
}

void DibCanvas::Fill(DWORD color) {
  if (m_bits == nullptr) return;
  ::GdiFlush();
  for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = color;
}

}  // namespace ZorvikTest
