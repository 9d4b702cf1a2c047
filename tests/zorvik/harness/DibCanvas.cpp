#include "DibCanvas.h"

namespace ZorvikTest {

DibCanvas::DibCanvas(int width, int height, DWORD fill) : m_width(width), m_height(height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_dc = ::CreateCompatibleDC(nullptr);
  m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<DWORD*>(bits);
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
  return m_bits[y * m_width + x];
}

void DibCanvas::Fill(DWORD color) {
  if (m_bits == nullptr) return;
  ::GdiFlush();
  for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = color;
}

}  // namespace ZorvikTest
