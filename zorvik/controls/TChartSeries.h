#pragma once

#include <windows.h>

#include "base/CValueArray.h"
#include "base/CWideString.h"

namespace Zorvik {

// One data series of a chart view: its bars' colour, its legend name and
// one value per category. It belongs to the code that adds it to the chart
// and must outlive the chart's use of it.
struct TChartSeries {
  DWORD color = 0xFF4472C4;
  CWideString name;
  CValueArray values{sizeof(double)};

  void AddValue(double value) { values.Add(&value); }
  // The value of a category; false when the series has none for it.
  bool GetValue(int category, double* value) const {
    if (category < 0 || category >= values.GetSize()) return false;
    *value = *static_cast<const double*>(values.GetAt(category));
    return true;
  }
};

}  // namespace Zorvik
