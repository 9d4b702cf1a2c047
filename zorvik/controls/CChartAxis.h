#pragma once

#include <windows.h>

#include "base/CPointerArray.h"
#include "base/CValueArray.h"
#include "base/CWideString.h"

namespace Zorvik {

class CControlUI;

// The value axis and layout settings of a chart view: the range and its
// ticks, the category names, band sizes, legend and label positions, the
// colour and font of everything drawn, and the figures the last paint
// computed (plot size, zero line, scale). Setters repaint the owner.
//
// Threads: the UI thread.
class CChartAxis {
 public:
  enum { kPositionTop = 0, kPositionRight = 1, kPositionBottom = 2 };
  // Ticks a range makes at most, so that a small step over a huge range
  // stays a short list.
  static constexpr int kMaxTicks = 1000;

  explicit CChartAxis(CControlUI* owner);
  ~CChartAxis();
  CChartAxis(const CChartAxis&) = delete;
  CChartAxis& operator=(const CChartAxis&) = delete;

  // Widens the range (never past the bounds inwards) and, for a step above
  // 0, makes the ticks: 0, the multiples of the step inside the range, and
  // the minimum and the maximum. A step of 0 or less, or one below the
  // present step, leaves a fifth of the range as the step.
  void SetRange(int minimum, int maximum, int step);

  bool IsExtraRows() const { return m_extraRows; }
  void SetExtraRows(bool extraRows);
  bool IsGrid() const { return m_grid; }
  void SetGrid(bool grid);
  int GetMinimum() const { return m_minimum; }
  void SetMinimum(int minimum);
  int GetMaximum() const { return m_maximum; }
  void SetMaximum(int maximum);
  int GetMinimumBound() const { return m_minimumBound; }
  void SetMinimumBound(int bound);
  int GetMaximumBound() const { return m_maximumBound; }
  void SetMaximumBound(int bound);
  int GetStep() const { return m_step; }
  void SetStep(int step);
  int GetLabelHeight() const { return m_labelHeight; }
  void SetLabelHeight(int height);
  int GetValueLabelWidth() const { return m_valueLabelWidth; }
  void SetValueLabelWidth(int width);
  int GetFont() const { return m_font; }
  void SetFont(int font);
  int GetLineWidth() const { return m_lineWidth; }
  void SetLineWidth(int width);
  int GetLegendItemWidth() const { return m_legendItemWidth; }
  void SetLegendItemWidth(int width);
  int GetLegendRowHeight() const { return m_legendRowHeight; }
  void SetLegendRowHeight(int height);
  int GetLegendPosition() const { return m_legendPosition; }
  void SetLegendPosition(int position);
  int GetLabelPosition() const { return m_labelPosition; }
  void SetLabelPosition(int position);
  bool IsHideAxes() const { return m_hideAxes; }
  void SetHideAxes(bool hide);
  DWORD GetColor() const { return m_color; }
  void SetColor(DWORD color);
  RECT GetPadding() const { return m_padding; }
  void SetPadding(RECT padding);
  const CWideString& GetLegendTitle() const { return m_legendTitle; }
  void SetLegendTitle(const wchar_t* title);

  int GetTickCount() const { return m_ticks.GetSize(); }
  int GetTick(int index) const { return *static_cast<const int*>(m_ticks.GetAt(index)); }
  int GetExtraTickCount() const { return m_extraTicks.GetSize(); }
  int GetExtraTick(int index) const { return *static_cast<const int*>(m_extraTicks.GetAt(index)); }
  void AddExtraTick(int value);
  void RemoveAllExtraTicks();
  int GetCategoryCount() const { return m_categories.GetSize(); }
  const CWideString& GetCategory(int index) const;
  void AddCategory(const wchar_t* name);
  void RemoveAllCategories();

  // What the last paint computed.
  int GetPlotWidth() const { return m_plotWidth; }
  int GetPlotHeight() const { return m_plotHeight; }
  int GetZeroLine() const { return m_zeroLine; }
  int GetMinimumLine() const { return m_minimumLine; }
  int GetMaximumLine() const { return m_maximumLine; }
  double GetScale() const { return m_scale; }
  void SetPaintedFigures(int plotWidth, int plotHeight, int zeroLine, double scale);
  void SetBoundLines(int minimumLine, int maximumLine);

 private:
  void AddTick(int value);
  void FreeCategories();
  void Changed();

  bool m_extraRows = true;
  bool m_grid = true;
  int m_plotWidth = 0;
  int m_plotHeight = 0;
  int m_minimum = 0;
  int m_maximum = 5;
  int m_minimumBound = 0;
  int m_maximumBound = 5;
  int m_step = 1;
  int m_labelHeight = 16;
  int m_valueLabelWidth = 25;
  int m_font = 0;
  int m_lineWidth = 2;
  int m_legendItemWidth = 60;
  int m_legendRowHeight = 22;
  int m_zeroLine = 0;
  int m_minimumLine = 0;
  int m_maximumLine = 0;
  double m_scale = 0.0;
  int m_legendPosition = kPositionBottom;
  int m_labelPosition = kPositionBottom;
  bool m_hideAxes = false;
  DWORD m_color = 0xFF000000;
  RECT m_padding = {5, 5, 5, 5};
  CWideString m_legendTitle;
  CControlUI* m_owner;
  CValueArray m_ticks{sizeof(int)};
  CValueArray m_extraTicks{sizeof(int)};
  CPointerArray m_categories;  // CWideString*, owned
};

}  // namespace Zorvik
