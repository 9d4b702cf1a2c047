#include "core/CRenderKit.h"

namespace Zorvik {

// Placeholder bodies: nothing is drawn yet.

void CRenderKit::RgbToHsl(DWORD, float* hue, float* saturation, float* lightness) {
  *hue = *saturation = *lightness = 0.0f;
}
DWORD CRenderKit::HslToRgb(float, float, float) { return 0; }
DWORD CRenderKit::AdjustColor(DWORD color, short, short, short) { return color; }
TImageEntry* CRenderKit::LoadImage(const wchar_t*, const wchar_t*, DWORD) { return nullptr; }
void CRenderKit::FreeImage(TImageEntry* image) { delete image; }
void CRenderKit::DrawImage(HDC, HBITMAP, const RECT&, const RECT&, const RECT&, const RECT&, bool, BYTE, bool, bool,
                           bool) {}
bool CRenderKit::DrawCachedImage(HDC, CWindowManagerUI*, const RECT&, const RECT&, const TDrawImageParams&, bool) {
  return false;
}
bool CRenderKit::DrawImageString(HDC hdc, CWindowManagerUI* manager, const RECT&, const RECT&, const wchar_t*,
                                 const wchar_t*, bool, BYTE) {
  return hdc != nullptr && manager != nullptr;
}
void CRenderKit::DrawColor(HDC, const RECT&, DWORD) {}
void CRenderKit::DrawGradient(HDC, const RECT&, DWORD, DWORD, bool, int) {}
void CRenderKit::DrawLine(HDC, const RECT&, int, DWORD, int) {}
void CRenderKit::DrawRect(HDC, const RECT&, int, DWORD) {}
void CRenderKit::DrawRoundRect(HDC, const RECT&, int, int, int, DWORD) {}
void CRenderKit::DrawText(HDC, CWindowManagerUI*, RECT&, const wchar_t*, DWORD, int, UINT) {}
void CRenderKit::DrawHtmlText(HDC, CWindowManagerUI*, RECT&, const wchar_t*, DWORD, RECT*, CWideString*,
                              int& linkCount, UINT) {
  linkCount = 0;
}
void CRenderKit::NonZeroColor(DWORD& color) {
  if ((color & 0x00FFFFFF) == 0) color += 1;
}
void CRenderKit::ClearPixels(DWORD*, int, int, const RECT&) {}
void CRenderKit::FixAlpha(DWORD*, int, int, const RECT&) {}
BOOL CRenderKit::OwnAlphaBlend(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION) { return FALSE; }
void CRenderKit::SetSystemBlendDisabledForTests(bool) {}

}  // namespace Zorvik
