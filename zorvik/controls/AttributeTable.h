#pragma once

#include <wchar.h>

namespace Zorvik {

// A control's own XML attributes as a table of names and setters, looked up
// before the base class's.
template <class Control>
struct TAttributeRow {
  const wchar_t* name;
  void (*apply)(Control& control, const wchar_t* value);
};

// Applies the row of that name (exact, case-sensitive); false when the table
// has none, so that the caller passes the name on to its base class.
template <class Control, int N>
bool ApplyAttributeRow(const TAttributeRow<Control> (&rows)[N], Control& control, const wchar_t* name,
                       const wchar_t* value) {
  for (const TAttributeRow<Control>& row : rows) {
    if (wcscmp(row.name, name) == 0) {
      row.apply(control, value);
      return true;
    }
  }
  return false;
}

}  // namespace Zorvik
