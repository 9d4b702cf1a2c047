/*
 * Draws one or more images described by an image string and a modifier string, for any control.
 * DrawImageString starts one parameter set with the bare string as the file name and the control
 * rectangle as the destination, then applies the key='value' pairs of the image string and then
 * the modifier. A "file" or "restype" key that follows a counted key in the same string first
 * draws the parameters gathered so far, so one string can describe several images. The final Draw
 * draws the last set, with the caller's fade replacing the parsed one when the override is set.
 */
#include <cwchar>

#include "base/AttributeValues.h"
#include "base/QuotedPairs.h"
#include "core/CRenderKit.h"
#include "core/RenderSupport.h"

namespace Zorvik {

namespace {

// Parses image strings (key='value' pairs, or a bare file name) into draw
// parameters and draws each image they describe.
class CImageStringPainter {
 public:
  CImageStringPainter(HDC hdc, CWindowManagerUI* manager, const RECT& control, const RECT& paint, bool fadeOverride,
                      BYTE fade)
      : m_hdc(hdc), m_manager(manager), m_control(control), m_paint(paint), m_fadeOverride(fadeOverride),
        m_fade(fade) {
    // The destination is the whole control until a "dest" key narrows it.
    m_params.dest = control;
  }

  void SetBareName(const wchar_t* image) { m_params.file.Assign(image ? image : L""); }

  // Reads the pairs of one string; a break in the grammar ends the string,
  // keeping the pairs read so far.
  void Parse(const wchar_t* text) {
    // The count restarts for each string, so the first "file" or "restype" key of the modifier
    // replaces the image string's file instead of drawing it.
    m_counter = 0;
    ReadQuotedPairs(text, TSpacesAroundEquals::kBlanks,
                    [this](const CWideString& key, const CWideString& value) { Apply(key, value); });
  }

  void Draw() {
    TDrawImageParams params = m_params;
    // The override goes into a copy, so m_params keeps the parsed fade for any later image.
    if (m_fadeOverride) params.fade = m_fade;
    CRenderKit::DrawCachedImage(m_hdc, m_manager, m_control, m_paint, params, m_fadeOverride);
  }

 private:
  void Apply(const CWideString& key, const CWideString& value) {
    const wchar_t* text = value.GetData();
    if (key == L"file" || key == L"res") {
      // A "res" key replaces the file without adding to the count, so a following key does not
      // draw it as a separate image.
      if (m_counter > 0) Draw();
      m_params.file = value;
      if (key == L"file") ++m_counter;
    } else if (key == L"restype") {
      if (m_counter > 0) Draw();
      m_params.resourceType = value;
      ++m_counter;
    } else if (key == L"dest") {
      // The rectangle is relative to the control's top-left and is clipped only at the right and
      // bottom: control {10,20,110,70} with dest='5,5,200,30' gives {15,25,110,50}.
      RECT relative = ReadRectValue(text);
      RECT& dest = m_params.dest;
      dest.left = SaturatedAdd(m_control.left, relative.left);
      dest.top = SaturatedAdd(m_control.top, relative.top);
      dest.right = SaturatedAdd(m_control.left, relative.right);
      dest.bottom = SaturatedAdd(m_control.top, relative.bottom);
      if (dest.right > m_control.right) dest.right = m_control.right;
      if (dest.bottom > m_control.bottom) dest.bottom = m_control.bottom;
    } else if (key == L"source") {
      m_params.source = ReadRectValue(text);
    } else if (key == L"corner") {
      m_params.corner = ReadRectValue(text);
    } else if (key == L"mask") {
      m_params.mask = ReadColorValue(text);
    } else if (key == L"fade") {
      // The decimal value is truncated to a byte, so 300 becomes 44.
      m_params.fade = static_cast<BYTE>(wcstoul(text, nullptr, 10));
    } else if (key == L"hole") {
      // Only the exact text "true" turns these flags on; any other value turns them off.
      m_params.hole = value == L"true";
    } else if (key == L"xtiled") {
      m_params.xtiled = value == L"true";
    } else if (key == L"ytiled") {
      m_params.ytiled = value == L"true";
    }
  }

  HDC m_hdc;
  CWindowManagerUI* m_manager;
  RECT m_control;
  RECT m_paint;
  bool m_fadeOverride;
  BYTE m_fade;
  TDrawImageParams m_params;
  int m_counter = 0;
};

}  // namespace

bool CRenderKit::DrawImageString(HDC hdc, CWindowManagerUI* manager, const RECT& control, const RECT& paint,
                                 const wchar_t* image, const wchar_t* modifier, bool fadeOverride, BYTE fade) {
  // Nothing is drawn without a device context and a manager.
  if (hdc == nullptr || manager == nullptr) return false;
  CImageStringPainter painter(hdc, manager, control, paint, fadeOverride, fade);
  painter.SetBareName(image);
  painter.Parse(image);
  painter.Parse(modifier);
  painter.Draw();
  return true;
}

}  // namespace Zorvik
