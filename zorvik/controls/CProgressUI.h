#pragma once

#include <windows.h>

#include "controls/CLabelUI.h"

namespace Zorvik {

// A label that shows a value between a minimum and a maximum by drawing its
// fore image over the filled part of its rectangle, left to right or bottom
// to top; its text is drawn centred on top.
//
// The values are stored as given; painting puts them in order (a maximum not
// above the minimum becomes minimum + 1, the value is held to the range).
// Every share of the range is computed in 64 bits and never divides by less
// than 1, so any values set by code draw a sound fill.
//
// Threads: the UI thread.
class CProgressUI : public CLabelUI {
 public:
  CProgressUI();
  ~CProgressUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hdc) override;

  bool IsHorizontal() const { return m_horizontal; }
  void SetHorizontal(bool horizontal);
  int GetMinValue() const { return m_min; }
  void SetMinValue(int min);
  int GetMaxValue() const { return m_max; }
  void SetMaxValue(int max);
  int GetValue() const { return m_value; }
  virtual void SetValue(int value);
  // Stretched (the default) the whole image fills the filled part; else the
  // image is cut there.
  bool IsStretchForeImage() const { return m_stretchForeImage; }
  void SetStretchForeImage(bool stretch);

 protected:
  // The range's width, at least 1.
  long long RangeWidth() const;
  // extent * (value - min) / range, in 64 bits.
  int ShareOf(long long extent, long long offsetFromMin) const;

  bool m_horizontal = true;
  bool m_stretchForeImage = true;
  int m_max = 100;
  int m_min = 0;
  int m_value = 0;
};

}  // namespace Zorvik
