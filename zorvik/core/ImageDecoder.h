#pragma once

#include <windows.h>

namespace Zorvik {

// Decoding of PNG, JPEG, BMP, GIF (first frame), PSD, PIC, PNM and TGA bytes.

// No image whose decoded pixels would take more than this is decoded.
constexpr DWORD kMaxDecodedImageBytes = 64u * 1024 * 1024;

// Pixels as R, G, B, A bytes, not premultiplied, rows top to bottom.
struct TDecodedImage {
  BYTE* rgba = nullptr;  // malloc'ed; FreeDecodedImage releases it
  int width = 0;
  int height = 0;
};

// False for bytes that are no image of a known kind, are damaged, or exceed
// the size cap, and when memory runs out.
bool DecodeImage(const BYTE* bytes, DWORD length, TDecodedImage* image);
void FreeDecodedImage(TDecodedImage* image);

}  // namespace Zorvik
