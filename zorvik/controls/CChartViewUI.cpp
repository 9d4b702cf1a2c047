/*
 * Paints a bar chart over a horizontal layout from the figures in its CChartAxis and the series it
 * points to. DoPaint paints the children, then, once categories exist and a manager is set, clips
 * to the visible part and calls PaintChart. PaintChart splits the padded area into legend band,
 * label band and plot, then stores plot size, zero line and scale in the axis. The later painters
 * read them back through LineOf, so they must run after that store. PaintTick also feeds the
 * minimum line back to the axis, and PaintBars reads it when it draws its boundary marks.
 */
#include "controls/CChartViewUI.h"

#include <math.h>
#include <stdio.h>
#include <wchar.h>

#include "core/CPaintClip.h"
#include "core/CRenderKit.h"

namespace Zorvik {

namespace {

// Length of the tick marks left of the value axis and of the category boundary marks below the
// zero line.
const int kTickLength = 5;
// Space between the value labels and the plot's left edge.
const int kPlotGap = 5;
// Height of a value label's box, centred on its tick.
const int kValueLabelHeight = 10;
const int kLegendSwatchSize = 10;

// The nearest pixel: scales like 146 / 20000 are not exact in binary, and
// truncating 77.9999 would put a tick one pixel off.
int ToPixel(double value) {
  // Clamped so that the cast to int stays in range for huge or runaway values.
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<int>(floor(value + 0.5));
}

// A grey whose three channels are the low byte of the colour less an amount
// (the grid and the lower separators are lighter forms of the chart colour).
DWORD GreyBelow(DWORD color, DWORD amount) {
  // Only the low byte is used and it wraps: for the default 0xFF000000 less 20, (0 - 20) & 0xFF is
  // 236, giving 0xFFECECEC.
  DWORD channel = (color - amount) & 0xFF;
  return 0xFF000000 | (channel << 16) | (channel << 8) | channel;
}

// The colour halfway to white, alpha kept: the light end of a bar.
DWORD Lighter(DWORD color) {
  DWORD result = color & 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    DWORD channel = (color >> shift) & 0xFF;
    // Each channel moves halfway to 255, e.g. 0x40 (64) becomes (64 + 255) / 2 = 159.
    result |= ((channel + 255) / 2) << shift;
  }
  return result;
}

RECT MakeRect(int left, int top, int right, int bottom) {
  RECT rect = {left, top, right, bottom};
  return rect;
}

}  // namespace

// The axis holds this control as its owner, which its setters repaint.
CChartViewUI::CChartViewUI() : m_axis(this) {}

CChartViewUI::~CChartViewUI() {}

const wchar_t* CChartViewUI::GetClass() const { return L"ChartViewUI"; }

LPVOID CChartViewUI::GetInterface(const wchar_t* name) {
  // Only "ChartView" is answered here; every other name goes to the layout.
  if (name && wcscmp(name, L"ChartView") == 0) return static_cast<CChartViewUI*>(this);
  return CHorizontalLayoutUI::GetInterface(name);
}

bool CChartViewUI::AddSeries(TChartSeries* series) {
  // A null series or a failed add returns false without a repaint.
  if (series == nullptr || !m_series.Add(series)) return false;
  Invalidate();
  return true;
}

bool CChartViewUI::RemoveSeries(TChartSeries* series) {
  int index = m_series.Find(series);
  if (index < 0) return false;
  m_series.Remove(index);
  Invalidate();
  return true;
}

void CChartViewUI::RemoveAllSeries() {
  m_series.Empty();
  Invalidate();
}

void CChartViewUI::DoPaint(HDC hdc, const RECT& paint) {
  RECT visible;
  // Nothing is drawn when the paint rectangle misses the control.
  if (!::IntersectRect(&visible, &paint, &m_itemRect)) return;
  CHorizontalLayoutUI::DoPaint(hdc, paint);
  // PaintBars divides by the category count, so the chart is only painted when there is at least
  // one category.
  if (m_axis.GetCategoryCount() == 0 || m_manager == nullptr) return;
  CPaintClip clip;
  // Keeps chart drawing inside the visible part of the control.
  clip.ClipToRect(hdc, visible);
  PaintChart(hdc);
}

int CChartViewUI::LineOf(double value) const { return ToPixel(m_axis.GetZeroLine() - value * m_axis.GetScale()); }

void CChartViewUI::DrawChartText(HDC hdc, RECT rect, const wchar_t* text, UINT style) {
  CRenderKit::DrawText(hdc, m_manager, rect, text, m_axis.GetColor(), m_axis.GetFont(), style);
}

void CChartViewUI::PaintChart(HDC hdc) {
  const RECT padding = m_axis.GetPadding();
  RECT rect = MakeRect(m_itemRect.left + padding.left, m_itemRect.top + padding.top, m_itemRect.right - padding.right,
                       m_itemRect.bottom - padding.bottom);

  RECT legendBand = rect;
  // The legend band is the row height plus 6 pixels of air; a right-hand legend takes the legend
  // item width from the right instead.
  const int legendHeight = m_axis.GetLegendRowHeight() + 6;
  switch (m_axis.GetLegendPosition()) {
    case CChartAxis::kPositionTop:
      legendBand.bottom = rect.top + legendHeight;
      rect.top = legendBand.bottom;
      break;
    case CChartAxis::kPositionRight:
      legendBand.left = rect.right - m_axis.GetLegendItemWidth();
      rect.right = legendBand.left;
      break;
    default:
      legendBand.top = rect.bottom - legendHeight;
      rect.bottom = legendBand.top;
      break;
  }

  RECT plot = rect;
  RECT labelBand = rect;
  // With the axes hidden the plot keeps the whole rest, and no label band or value label column is
  // cut off.
  if (!m_axis.IsHideAxes()) {
    if (m_axis.GetLabelPosition() == CChartAxis::kPositionTop) {
      labelBand.bottom = rect.top + m_axis.GetLabelHeight();
      plot.top = labelBand.bottom;
    } else {
      labelBand.top = rect.bottom - m_axis.GetLabelHeight();
      plot.bottom = labelBand.top;
    }
    // Room for the value labels and the gap left of the plot.
    plot.left = rect.left + m_axis.GetValueLabelWidth() + kPlotGap;
  }
  // Negative sizes from an area smaller than its bands become 0.
  const int plotWidth = plot.right > plot.left ? plot.right - plot.left : 0;
  const int plotHeight = plot.bottom > plot.top ? plot.bottom - plot.top : 0;

  // The range divides by at least 1, so that an empty or inverted range set
  // by code still draws.
  int rows = m_axis.GetTickCount() + (m_axis.IsExtraRows() ? m_axis.GetExtraTickCount() : 0);
  double range = static_cast<double>(m_axis.GetMaximum()) - m_axis.GetMinimum();
  if (range < 1) range = 1;
  // Example: plot height 100 over the range 0..5 gives 20 pixels per unit; with no ticks at all
  // the scale is the plot height itself.
  double scale = rows > 0 ? plotHeight / range : plotHeight;
  // The zero line sits the maximum's height below the plot top: for top 10, maximum 5 and scale 20
  // it is 110, the plot bottom when the minimum is 0.
  m_axis.SetPaintedFigures(plotWidth, plotHeight, ToPixel(plot.top + m_axis.GetMaximum() * scale), scale);

  if (!m_axis.IsHideAxes()) {
    PaintValueAxis(hdc, plot);
    PaintBars(hdc, plot, labelBand);
  }
  // Drawn last, and only when there are series to list.
  if (GetSeriesCount() > 0) PaintLegend(hdc, legendBand, plot);
}

void CChartViewUI::PaintValueAxis(HDC hdc, const RECT& plot) {
  // The vertical axis line along the plot's left edge.
  CRenderKit::DrawLine(hdc, MakeRect(plot.left, plot.top, plot.left, plot.bottom), m_axis.GetLineWidth(),
                       m_axis.GetColor());
  // The ticks at the minimum and the maximum lie on these lines. A range
  // widened without a step has no such ticks, and the lines must still
  // follow the present scale rather than an earlier paint's.
  m_axis.SetBoundLines(LineOf(m_axis.GetMinimum()), LineOf(m_axis.GetMaximum()));
  // Range ticks and extra ticks are drawn alike, each with a label and, optionally, a grid line.
  for (int i = 0; i < m_axis.GetTickCount(); ++i) PaintTick(hdc, plot, m_axis.GetTick(i));
  for (int i = 0; i < m_axis.GetExtraTickCount(); ++i) PaintTick(hdc, plot, m_axis.GetExtraTick(i));
  const int zero = m_axis.GetZeroLine();
  // The zero line is drawn after the ticks, so it lies over their grid lines.
  CRenderKit::DrawLine(hdc, MakeRect(plot.left, zero, plot.right, zero), m_axis.GetLineWidth(), m_axis.GetColor());
}

void CChartViewUI::PaintTick(HDC hdc, const RECT& plot, int value) {
  const int y = LineOf(value);
  const DWORD color = m_axis.GetColor();
  CRenderKit::DrawLine(hdc, MakeRect(plot.left - kTickLength, y, plot.left, y), m_axis.GetLineWidth(), color);
  if (m_axis.IsGrid()) {
    CRenderKit::DrawLine(hdc, MakeRect(plot.left, y, plot.right, y), m_axis.GetLineWidth(), GreyBelow(color, 20));
  }
  wchar_t label[32];
  // Values above 10000 show in whole thousands: 25000 becomes "25K", 12500 becomes "12K", 10000
  // stays "10000".
  if (value > 10000) {
    swprintf(label, sizeof label / sizeof label[0], L"%d%s", value / 1000, L"K");
  } else {
    swprintf(label, sizeof label / sizeof label[0], L"%d%s", value, L"");
  }
  const int right = plot.left - kTickLength;
  // The label box ends where the tick starts and is the value label width less the tick length
  // wide.
  RECT box = MakeRect(right - (m_axis.GetValueLabelWidth() - kTickLength), y - kValueLabelHeight / 2, right,
                      y + kValueLabelHeight / 2);
  DrawChartText(hdc, box, label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  int minimumLine = m_axis.GetMinimumLine();
  int maximumLine = m_axis.GetMaximumLine();
  // Keeps the bound lines on the tick drawn for the minimum or the maximum.
  if (value == m_axis.GetMinimum()) minimumLine = y;
  if (value == m_axis.GetMaximum()) maximumLine = y;
  m_axis.SetBoundLines(minimumLine, maximumLine);
}

void CChartViewUI::PaintBars(HDC hdc, const RECT& plot, const RECT& labelBand) {
  const int categories = m_axis.GetCategoryCount();
  // Example: plot width 300 over 3 categories gives 100 pixels each.
  const int categoryWidth = m_axis.GetPlotWidth() / categories;
  // One bar width more than there are series leaves half a bar of space at each side: 100 / (3 +
  // 1) = 25.
  const int barWidth = categoryWidth / (GetSeriesCount() + 1);
  const int zero = m_axis.GetZeroLine();
  const DWORD color = m_axis.GetColor();
  for (int i = 0; i < categories; ++i) {
    const int categoryLeft = plot.left + i * categoryWidth;
    for (int s = 0; s < GetSeriesCount(); ++s) {
      const TChartSeries* series = GetSeriesAt(s);
      double value = 0;
      // A series without a value for this category leaves its slot empty.
      if (!series->GetValue(i, &value)) continue;
      // With bar width 25 the bars of a category start at 12, 37 and 62 pixels into it.
      const int left = categoryLeft + barWidth / 2 + s * barWidth;
      const int end = LineOf(value);
      // Positive values grow up from the zero line and negative ones down, each bar one twentieth
      // of its width narrower to leave a gap.
      RECT bar = MakeRect(left, value > 0 ? end : zero, left + barWidth - barWidth / 20, value > 0 ? zero : end);
      // A value of 0, or one less than a pixel tall, draws no bar.
      if (bar.bottom <= bar.top) continue;
      CRenderKit::DrawGradient(hdc, bar, Lighter(series->color), series->color, true, 16);
      CRenderKit::DrawRect(hdc, bar, 1, color);
    }
    const int boundary = categoryLeft + categoryWidth;
    // A mark below the zero line at the category's right edge.
    CRenderKit::DrawLine(hdc, MakeRect(boundary, zero, boundary, zero + kTickLength), 1, color);
    const int minimumLine = m_axis.GetMinimumLine();
    // A lighter mark below the minimum line at the same edge.
    CRenderKit::DrawLine(hdc, MakeRect(boundary, minimumLine, boundary, minimumLine + kTickLength), 1,
                         GreyBelow(color, 75));
    RECT name = MakeRect(categoryLeft, labelBand.top, boundary, labelBand.bottom);
    // The category name is centred under its group of bars in the label band.
    DrawChartText(hdc, name, m_axis.GetCategory(i).GetData(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CChartViewUI::PaintSwatch(HDC hdc, const RECT& box, const TChartSeries& series) {
  // A 10-pixel swatch, centred vertically and 4 pixels in from the item's left, followed by the
  // series name.
  const int top = (box.top + box.bottom - kLegendSwatchSize) / 2;
  RECT swatch = MakeRect(box.left + 4, top, box.left + 4 + kLegendSwatchSize, top + kLegendSwatchSize);
  CRenderKit::DrawGradient(hdc, swatch, Lighter(series.color), series.color, true, 16);
  CRenderKit::DrawRect(hdc, swatch, 1, m_axis.GetColor());
  RECT name = MakeRect(swatch.right + 4, box.top, box.right, box.bottom);
  DrawChartText(hdc, name, series.name.GetData(), DT_VCENTER | DT_SINGLELINE);
}

void CChartViewUI::PaintLegend(HDC hdc, const RECT& band, const RECT& plot) {
  const int count = GetSeriesCount();
  const int itemWidth = m_axis.GetLegendItemWidth();
  const int rowHeight = m_axis.GetLegendRowHeight();
  // A right-hand legend is a framed column, the others one row of items.
  if (m_axis.GetLegendPosition() == CChartAxis::kPositionRight) {
    // A column of a title row and one row per series, drawn only whole.
    const long long needed = static_cast<long long>(count + 1) * rowHeight;
    // When the band is too short for every row, no part of the legend is drawn.
    if (needed > band.bottom - band.top) return;
    RECT column = MakeRect(band.left, band.top, band.right, band.top + static_cast<int>(needed));
    CRenderKit::DrawRect(hdc, column, 1, m_axis.GetColor());
    RECT title = MakeRect(band.left, band.top, band.right, band.top + rowHeight);
    DrawChartText(hdc, title, m_axis.GetLegendTitle().GetData(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (int s = 0; s < count; ++s) {
      const int top = band.top + (s + 1) * rowHeight;
      PaintSwatch(hdc, MakeRect(band.left, top, band.right, top + rowHeight), *GetSeriesAt(s));
    }
    return;
  }
  const int plotWidth = plot.right - plot.left;
  // The row of items is centred on the plot's width, not the band's, so it lines up with the bars.
  const int left = plot.left + (plotWidth - count * itemWidth) / 2;
  // Vertically centred in the band.
  const int top = band.top + (band.bottom - band.top - rowHeight) / 2;
  for (int s = 0; s < count; ++s) {
    PaintSwatch(hdc, MakeRect(left + s * itemWidth, top, left + (s + 1) * itemWidth, top + rowHeight),
                *GetSeriesAt(s));
  }
}

}  // namespace Zorvik
