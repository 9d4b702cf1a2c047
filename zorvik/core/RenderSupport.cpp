/*
 * Looks up msimg32's AlphaBlend and GradientFill once per process and hands them out unless a
 * switch has turned them off. BlendBitmap uses the system blend when it is available and the
 * render engine's own blend otherwise. CreateTopDownDib makes 32-bit DIB sections whose pixel
 * memory the caller writes directly.
 */
#include "core/RenderSupport.h"

#include "core/CRenderKit.h"

namespace Zorvik {

namespace {

struct TSystemBlend {
  AlphaBlendProc alphaBlend = nullptr;
  GradientFillProc gradientFill = nullptr;
};

const TSystemBlend& LookUpSystemBlend() {
  // A function-local static is initialised once even when threads race.
  static const TSystemBlend functions = [] {
    TSystemBlend found;
    HMODULE module = ::GetModuleHandleW(L"msimg32.dll");
    // The module is loaded only when the process does not have it yet; nothing here frees it, so
    // the cached pointers stay usable.
    if (module == nullptr) module = ::LoadLibraryW(L"msimg32.dll");
    if (module) {
      found.alphaBlend = reinterpret_cast<AlphaBlendProc>(
          reinterpret_cast<void*>(::GetProcAddress(module, "AlphaBlend")));
      found.gradientFill = reinterpret_cast<GradientFillProc>(
          reinterpret_cast<void*>(::GetProcAddress(module, "GradientFill")));
    }
    return found;
  }();
  return functions;
}

// This is checked on every call rather than baked into the cached lookup, so setting it back to
// false restores the system functions without a new lookup.
bool g_systemBlendDisabled = false;

}  // namespace

AlphaBlendProc SystemAlphaBlend() { return g_systemBlendDisabled ? nullptr : LookUpSystemBlend().alphaBlend; }

GradientFillProc SystemGradientFill() { return g_systemBlendDisabled ? nullptr : LookUpSystemBlend().gradientFill; }

void DisableSystemBlend(bool disabled) { g_systemBlendDisabled = disabled; }

BOOL BlendBitmap(HDC dest, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                 BLENDFUNCTION blend) {
  AlphaBlendProc alphaBlend = SystemAlphaBlend();
  if (alphaBlend) return alphaBlend(dest, dx, dy, dw, dh, source, sx, sy, sw, sh, blend);
  return CRenderKit::OwnAlphaBlend(dest, dx, dy, dw, dh, source, sx, sy, sw, sh, blend);
}

HBITMAP CreateTopDownDib(int width, int height, DWORD** bits) {
  *bits = nullptr;
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the first row the top one: for a width w, row r starts at bits + r *
  // w.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  // A bitmap without pixel memory is deleted, so a caller never gets a handle it cannot write.
  if (bitmap == nullptr || pixels == nullptr) {
    if (bitmap) ::DeleteObject(bitmap);
    return nullptr;
  }
  *bits = static_cast<DWORD*>(pixels);
  return bitmap;
}

}  // namespace Zorvik
