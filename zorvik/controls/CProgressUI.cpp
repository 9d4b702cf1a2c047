/*
 * Implements the progress label: setters store raw values and repaint, and PaintStatusImage first
 * puts minimum, maximum and value in order, then sizes the filled rectangle from the value's share
 * of the range and draws the fore image into it through a dest modifier (plus a matching source
 * when not stretched).
 */
#include "controls/CProgressUI.h"

#include <stdio.h>
#include <wchar.h>

#include "base/AttributeValues.h"
#include "controls/AttributeTable.h"

namespace Zorvik {

namespace {

const TAttributeRow<CProgressUI> kAttributes[] = {
    {L"foreimage", [](CProgressUI& p, const wchar_t* v) { p.SetForeImage(v); }},
    {L"hor", [](CProgressUI& p, const wchar_t* v) { p.SetHorizontal(ReadBoolValue(v)); }},
    {L"min", [](CProgressUI& p, const wchar_t* v) { p.SetMinValue(ReadIntValue(v)); }},
    {L"max", [](CProgressUI& p, const wchar_t* v) { p.SetMaxValue(ReadIntValue(v)); }},
    {L"value", [](CProgressUI& p, const wchar_t* v) { p.SetValue(ReadIntValue(v)); }},
    {L"isstretchfore", [](CProgressUI& p, const wchar_t* v) { p.SetStretchForeImage(ReadBoolValue(v)); }},
};

}  // namespace

CProgressUI::CProgressUI() {
  // Text is single-line and centred, and the bar is 12 pixels high unless markup sets otherwise.
  m_textStyle = DT_SINGLELINE | DT_CENTER;
  m_fixedHeight = 12;
}

CProgressUI::~CProgressUI() {}

const wchar_t* CProgressUI::GetClass() const { return L"ProgressUI"; }

LPVOID CProgressUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"Progress") == 0) return static_cast<CProgressUI*>(this);
  return CLabelUI::GetInterface(name);
}

void CProgressUI::SetHorizontal(bool horizontal) {
  if (m_horizontal == horizontal) return;
  m_horizontal = horizontal;
  Invalidate();
}

void CProgressUI::SetMinValue(int min) {
  m_min = min;
  Invalidate();
}

void CProgressUI::SetMaxValue(int max) {
  m_max = max;
  Invalidate();
}

void CProgressUI::SetValue(int value) {
  m_value = value;
  Invalidate();
}

void CProgressUI::SetStretchForeImage(bool stretch) {
  if (m_stretchForeImage == stretch) return;
  m_stretchForeImage = stretch;
  Invalidate();
}

void CProgressUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr) return;
  if (value == nullptr) value = L"";
  if (ApplyAttributeRow(kAttributes, *this, name, value)) return;
  CLabelUI::SetAttribute(name, value);
}

long long CProgressUI::RangeWidth() const {
  // The subtraction is done in 64 bits: max 2147483647 with min -2147483648 gives 4294967295,
  // which would overflow an int.
  long long range = static_cast<long long>(m_max) - m_min;
  return range < 1 ? 1 : range;
}

int CProgressUI::ShareOf(long long extent, long long offsetFromMin) const {
  // For example, extent 200, offset 25 and range 100 give 50; the product stays within 64 bits for
  // any int extent.
  return static_cast<int>(extent * offsetFromMin / RangeWidth());
}

void CProgressUI::PaintStatusImage(HDC hdc) {
  // Writes back to the members, so getters see the fixed values after a paint. A minimum of
  // 0x7FFFFFFF cannot gain 1, so the maximum equals it and RangeWidth still returns 1.
  if (m_min >= m_max) m_max = m_min < 0x7FFFFFFF ? m_min + 1 : m_min;
  if (m_value > m_max) m_value = m_max;
  if (m_value < m_min) m_value = m_min;

  const int width = m_itemRect.right - m_itemRect.left;
  const int height = m_itemRect.bottom - m_itemRect.top;
  // Starts as the whole item rectangle with its origin at 0,0; one edge is then moved in.
  RECT fill = {0, 0, width, height};
  if (m_horizontal) {
    fill.right = ShareOf(width, static_cast<long long>(m_value) - m_min);
  } else {
    // Vertical bars fill from the bottom: height 100, range 0..100, value 30 gives top 70, so rows
    // 70 to 100 are filled.
    fill.top = ShareOf(height, static_cast<long long>(m_max) - m_value);
  }
  // Without a fore image nothing is drawn, but the values above have still been put in order.
  if (m_foreImage.IsEmpty()) return;

  wchar_t modifier[160];
  if (m_stretchForeImage) {
    swprintf(modifier, sizeof modifier / sizeof modifier[0], L"dest='%d,%d,%d,%d'", fill.left, fill.top, fill.right,
             fill.bottom);
  } else {
    // The source is the same rectangle as the destination, so the image is cut rather than scaled.
    swprintf(modifier, sizeof modifier / sizeof modifier[0], L"dest='%d,%d,%d,%d' source='%d,%d,%d,%d'", fill.left,
             fill.top, fill.right, fill.bottom, fill.left, fill.top, fill.right, fill.bottom);
  }
  // A failed draw empties the fore image, so later paints skip it until it is set again.
  if (!DrawImage(hdc, m_foreImage.GetData(), modifier)) m_foreImage.Empty();
}

}  // namespace Zorvik
