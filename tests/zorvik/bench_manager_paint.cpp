// Prints how long the manager takes to paint a whole 800x600 form of 1,000
// controls (opaque and translucent colours with borders, nine-grid images,
// images with alpha, text), off-screen and layered.

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "TempFolder.h"
#include "TestContainerUI.h"
#include "TestWindow.h"
#include "core/CRenderKit.h"

using Zorvik::CControlUI;
using ZorvikTest::TestContainerUI;
using ZorvikTest::TestWindow;

namespace {

// The 40 by 25 cells of 20 by 24 pixels make the 800x600 form of 1,000 controls.
const int kColumns = 40;
const int kRows = 25;
const int kCellWidth = 20;
const int kCellHeight = 24;
const int kPaints = 30;

// A control that draws its text with the render engine, as labels do.
class TextCellUI : public CControlUI {
 public:
  // The text is centred on one line within the control's item rectangle, in an opaque dark grey.
  void PaintText(HDC hdc) override {
    RECT rect = m_itemRect;
    Zorvik::CRenderKit::DrawText(hdc, m_manager, rect, m_text.GetData(), 0xFF202020, -1,
                                 DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
};

// The value is written least significant byte first, so 0x12345678 over 4 bytes gives 78 56 34 12.
void PutLittleEndian(std::vector<char>& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A bottom-up 32-bit BMP with a V4 header, so that its alpha counts.
void WriteBmp(const std::filesystem::path& path, int width, int height, unsigned (*pixel)(int x, int y)) {
  std::vector<char> bytes;
  // The 14-byte file header plus the 108-byte V4 header is where the pixels start. A 24x24 image
  // has 2,304 pixel bytes, so the file is 2,426 bytes.
  const unsigned headerSize = 14 + 108;
  const unsigned imageSize = static_cast<unsigned>(width * height * 4);
  bytes.push_back('B');
  bytes.push_back('M');
  PutLittleEndian(bytes, headerSize + imageSize, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, headerSize, 4);
  PutLittleEndian(bytes, 108, 4);
  PutLittleEndian(bytes, static_cast<unsigned>(width), 4);
  PutLittleEndian(bytes, static_cast<unsigned>(height), 4);
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, 32, 2);
  // The four masks that follow place red, green, blue and alpha in each 32-bit pixel.
  PutLittleEndian(bytes, 3, 4);  // BI_BITFIELDS
  PutLittleEndian(bytes, imageSize, 4);
  // Both resolutions are 2,835 pixels per metre.
  PutLittleEndian(bytes, 2835, 4);
  PutLittleEndian(bytes, 2835, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 0x00FF0000, 4);
  PutLittleEndian(bytes, 0x0000FF00, 4);
  PutLittleEndian(bytes, 0x000000FF, 4);
  PutLittleEndian(bytes, 0xFF000000, 4);
  PutLittleEndian(bytes, 0x73524742, 4);  // 'sRGB'
  for (int i = 0; i < 48; ++i) bytes.push_back(0);  // endpoints and gamma
  // A positive height means the rows are stored bottom to top, so y runs down from height - 1.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) PutLittleEndian(bytes, pixel(x, y), 4);
  }
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

unsigned FramePixel(int x, int y) {
  // The 6-pixel opaque border matches the corner='6,6,6,6' nine-grid, so the corners and edges
  // hold the border colour and only the lighter middle stretches.
  bool edge = x < 6 || y < 6 || x >= 18 || y >= 18;
  return edge ? 0xFF3060A0u : 0xFFE8EEF4u;
}

unsigned GlowPixel(int x, int y) {
  int dx = x - 16;
  int dy = y - 16;
  // Alpha falls with the squared distance from (16,16). It is 255 at the centre, 128 at (0,16)
  // since 256 * 255 / 512 = 127, and 0 at (0,0) where the squared distance is 512.
  int alpha = 255 - (dx * dx + dy * dy) * 255 / 512;
  if (alpha < 0) alpha = 0;
  return (static_cast<unsigned>(alpha) << 24) | 0x00FFC040u;
}

void BuildForm(TestContainerUI* root) {
  // Controls are placed in row order, and i % 4 picks the kind, 250 of each. For example, i = 41
  // lands at x 20, y 24 and gets the nine-grid frame.
  for (int i = 0; i < kColumns * kRows; ++i) {
    int x = (i % kColumns) * kCellWidth;
    int y = (i / kColumns) * kCellHeight;
    // Only every fourth control paints text through CRenderKit; the rest are plain controls.
    CControlUI* control = i % 4 == 3 ? new TextCellUI : new CControlUI;
    wchar_t pos[64];
    swprintf(pos, 64, L"%d,%d,%d,%d", x, y, x + kCellWidth, y + kCellHeight);
    control->SetAttribute(L"pos", pos);
    switch (i % 4) {
      case 0:
        // Filled cells alternate between opaque and half-transparent colours by the parity of i /
        // 4.
        control->SetAttribute(L"bkcolor", (i / 4) % 2 ? L"#FF4080C0" : L"#80C04080");
        control->SetAttribute(L"bordercolor", L"#FF000000");
        control->SetAttribute(L"bordersize", L"1");
        break;
      case 1:
        control->SetAttribute(L"bkimage", L"file='frame.bmp' corner='6,6,6,6'");
        break;
      case 2:
        control->SetAttribute(L"bkcolor", L"#FFFFFFFF");
        control->SetAttribute(L"bkimage", L"glow.bmp");
        break;
      default:
        control->SetAttribute(L"text", L"Ab");
        break;
    }
    root->Add(control);
  }
}

// Milliseconds of the best of kPaints whole-window paints.
double TimeFullPaint(bool layered) {
  // Layered mode sets both the window's extended style and the manager's transparent background,
  // so the two runs differ only in how the manager paints.
  TestWindow window(kColumns * kCellWidth, kRows * kCellHeight, layered ? WS_EX_LAYERED : 0);
  window.manager().SetBackgroundTransparent(layered);
  TestContainerUI* root = new TestContainerUI;
  BuildForm(root);
  window.manager().AttachRootControl(root);
  window.PaintAll();  // lays out and fills the image cache
  window.Settle();
  double best = 1e30;
  for (int i = 0; i < kPaints; ++i) {
    ::InvalidateRect(window.hwnd(), nullptr, FALSE);
    double start = BenchTiming::Seconds();
    ::UpdateWindow(window.hwnd());
    double elapsed = BenchTiming::Seconds() - start;
    if (elapsed < best) best = elapsed;
  }
  return best * 1000.0;
}

}  // namespace

int main() {
  TempFolder folder;
  WriteBmp(folder.Path() / L"frame.bmp", 24, 24, FramePixel);
  WriteBmp(folder.Path() / L"glow.bmp", 32, 32, GlowPixel);
  // Set before any form is built, so the bkimage names resolve to the two files just written.
  Zorvik::CWindowManagerUI::SetResourcePath(folder.Path().wstring().c_str());

  double offscreen = TimeFullPaint(false);
  double layered = TimeFullPaint(true);
  int controls = kColumns * kRows;
  std::printf("Window manager, full paint of an 800x600 form of %d controls (best of %d):\n", controls, kPaints);
  // Milliseconds times 1,000 divided by the 1,000 controls gives microseconds per control.
  std::printf("  off-screen: %8.2f ms  (%6.2f us per control)\n", offscreen, offscreen * 1000.0 / controls);
  std::printf("  layered:    %8.2f ms  (%6.2f us per control)\n", layered, layered * 1000.0 / controls);
  return 0;
}
