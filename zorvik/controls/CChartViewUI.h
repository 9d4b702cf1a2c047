#pragma once

#include <windows.h>

#include "base/CPointerArray.h"
#include "controls/CChartAxis.h"
#include "controls/TChartSeries.h"
#include "core/CHorizontalLayoutUI.h"

namespace Zorvik {

// A horizontal layout that paints a bar chart over its children: a value
// axis with labelled ticks, one group of bars per category (one bar per
// series, up from the zero line for positive values, down for negative
// ones), the category names and a legend. Its data come from code: the
// range, categories and looks through GetAxis, the series through
// AddSeries. Without categories it paints as a plain horizontal layout.
//
// Threads: the UI thread.
class CChartViewUI : public CHorizontalLayoutUI {
 public:
  CChartViewUI();
  ~CChartViewUI() override;

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
  void DoPaint(HDC hdc, const RECT& paint) override;

  CChartAxis& GetAxis() { return m_axis; }
  // The chart keeps a pointer; the series stays the caller's.
  bool AddSeries(TChartSeries* series);
  bool RemoveSeries(TChartSeries* series);
  void RemoveAllSeries();
  int GetSeriesCount() const { return m_series.GetSize(); }
  TChartSeries* GetSeriesAt(int index) const { return static_cast<TChartSeries*>(m_series.GetAt(index)); }

 private:
  void PaintChart(HDC hdc);
  void PaintValueAxis(HDC hdc, const RECT& plot);
  void PaintTick(HDC hdc, const RECT& plot, int value);
  void PaintBars(HDC hdc, const RECT& plot, const RECT& labelBand);
  void PaintLegend(HDC hdc, const RECT& band, const RECT& plot);
  void PaintSwatch(HDC hdc, const RECT& box, const TChartSeries& series);
  // The y of a value on the painted scale.
  int LineOf(double value) const;
  void DrawChartText(HDC hdc, RECT rect, const wchar_t* text, UINT style);

  CChartAxis m_axis;
  CPointerArray m_series;  // TChartSeries*, the caller's
};

}  // namespace Zorvik
