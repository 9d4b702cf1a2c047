/*
 * Holds one chart axis's range, ticks, categories and drawing settings for an owning control. Its
 * setters store a value and call Changed, which repaints the owner; SetRange also rebuilds the
 * tick list from its step. Category strings are allocated here and freed on removal and in the
 * destructor. SetPaintedFigures and SetBoundLines record measured figures without a repaint.
 */
#include "controls/CChartAxis.h"

#include "core/CControlUI.h"

namespace Zorvik {

// The range starts through SetRange(0, 5, 1), so the usual widening and tick rules apply.
CChartAxis::CChartAxis(CControlUI* owner) : m_legendTitle(L"Legend"), m_owner(owner) { SetRange(0, 5, 1); }

CChartAxis::~CChartAxis() { FreeCategories(); }

void CChartAxis::Changed() {
  if (m_owner) m_owner->Invalidate();
}

void CChartAxis::AddTick(int value) { m_ticks.Add(&value); }

void CChartAxis::SetRange(int minimum, int maximum, int step) {
  // The range only widens: a new end is taken only when it lies beyond both the present end and
  // its bound.
  if (minimum < m_minimum && minimum < m_minimumBound) m_minimum = minimum;
  if (maximum > m_maximum && maximum > m_maximumBound) m_maximum = maximum;
  // A step of 0 or less is no step: its multiples would never pass the ends.
  const bool stepGiven = step > 0;
  // A smaller or nonpositive step is replaced by a fifth of the span, computed in 64 bits so a
  // wide span does not overflow; 0 to 100 gives 20. Ticks below still use the given step.
  if (stepGiven && step >= m_step) {
    m_step = step;
  } else {
    m_step = static_cast<int>((static_cast<long long>(m_maximum) - m_minimum) / 5);
  }
  if (stepGiven) {
    m_ticks.Empty();
    AddTick(0);
    // Room is kept for the minimum and the maximum.
    const int cap = kMaxTicks - 2;
    // Multiples run in long long so adding the step near the int limit cannot wrap before the
    // test. With range -10 to 20 and step 10 the list becomes 0, 10, -10, 20: each end comes only
    // from the last two adds.
    for (long long value = step; value < m_maximum && m_ticks.GetSize() < cap; value += step) {
      AddTick(static_cast<int>(value));
    }
    for (long long value = -static_cast<long long>(step); value > m_minimum && m_ticks.GetSize() < cap;
         value -= step) {
      AddTick(static_cast<int>(value));
    }
    AddTick(m_minimum);
    AddTick(m_maximum);
  }
  Changed();
}

void CChartAxis::SetExtraRows(bool extraRows) {
  m_extraRows = extraRows;
  Changed();
}

void CChartAxis::SetGrid(bool grid) {
  m_grid = grid;
  Changed();
}

void CChartAxis::SetMinimum(int minimum) {
  m_minimum = minimum;
  Changed();
}

void CChartAxis::SetMaximum(int maximum) {
  m_maximum = maximum;
  Changed();
}

void CChartAxis::SetMinimumBound(int bound) {
  m_minimumBound = bound;
  Changed();
}

void CChartAxis::SetMaximumBound(int bound) {
  m_maximumBound = bound;
  Changed();
}

void CChartAxis::SetStep(int step) {
  m_step = step;
  Changed();
}

void CChartAxis::SetLabelHeight(int height) {
  m_labelHeight = height;
  Changed();
}

void CChartAxis::SetValueLabelWidth(int width) {
  m_valueLabelWidth = width;
  Changed();
}

void CChartAxis::SetFont(int font) {
  m_font = font;
  Changed();
}

void CChartAxis::SetLineWidth(int width) {
  m_lineWidth = width;
  Changed();
}

void CChartAxis::SetLegendItemWidth(int width) {
  m_legendItemWidth = width;
  Changed();
}

void CChartAxis::SetLegendRowHeight(int height) {
  m_legendRowHeight = height;
  Changed();
}

void CChartAxis::SetLegendPosition(int position) {
  m_legendPosition = position;
  Changed();
}

void CChartAxis::SetLabelPosition(int position) {
  m_labelPosition = position;
  Changed();
}

void CChartAxis::SetHideAxes(bool hide) {
  m_hideAxes = hide;
  Changed();
}

void CChartAxis::SetColor(DWORD color) {
  m_color = color;
  Changed();
}

void CChartAxis::SetPadding(RECT padding) {
  m_padding = padding;
  Changed();
}

void CChartAxis::SetLegendTitle(const wchar_t* title) {
  m_legendTitle.Assign(title);
  Changed();
}

void CChartAxis::AddExtraTick(int value) {
  m_extraTicks.Add(&value);
  Changed();
}

void CChartAxis::RemoveAllExtraTicks() {
  m_extraTicks.Empty();
  Changed();
}

const CWideString& CChartAxis::GetCategory(int index) const {
  return *static_cast<const CWideString*>(m_categories.GetAt(index));
}

void CChartAxis::AddCategory(const wchar_t* name) {
  auto* category = new CWideString(name);
  // If the array will not take the string it is freed here, so the array owns every string it
  // holds.
  if (!m_categories.Add(category)) delete category;
  Changed();
}

void CChartAxis::RemoveAllCategories() {
  FreeCategories();
  Changed();
}

void CChartAxis::FreeCategories() {
  for (int i = 0; i < m_categories.GetSize(); ++i) delete static_cast<CWideString*>(m_categories.GetAt(i));
  m_categories.Empty();
}

void CChartAxis::SetPaintedFigures(int plotWidth, int plotHeight, int zeroLine, double scale) {
  m_plotWidth = plotWidth;
  m_plotHeight = plotHeight;
  m_zeroLine = zeroLine;
  m_scale = scale;
}

void CChartAxis::SetBoundLines(int minimumLine, int maximumLine) {
  m_minimumLine = minimumLine;
  m_maximumLine = maximumLine;
}

}  // namespace Zorvik
