#pragma once

#include <windows.h>

#include <climits>

#include "core/CStackLayoutUI.h"

namespace Zorvik {

// Stacks its children from top to bottom: children without a height share
// what the others leave; the vertical bar scrolls content taller than the
// layout. "sepheight" makes its bottom (positive) or top (negative) strip a
// handle that resizes the layout's height.
//
// Threads: the UI thread.
class CVerticalLayoutUI : public CStackLayoutUI {
 public:
  CVerticalLayoutUI();

  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  int GetSepHeight() const { return GetSepSize(); }
  void SetSepHeight(int height) { SetSepSize(height); }

  void SetPos(RECT rect) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

 protected:
  // Stacks the children inside `inner` (the inner rectangle as the bars
  // now leave it) and lays out the bars for their height. A row is as wide
  // as the content (the inner width plus the horizontal bar's range), or
  // `minRowWidth` where that is wider.
  void StackChildren(RECT inner, int minRowWidth = INT_MIN);
  // How wide a child is placed in a row of `rowWidth`: its fixed width, or
  // else the row less its padding; clamped to its limits either way.
  virtual int GetChildWidth(CControlUI* child, int rowWidth, const RECT& padding) const;
};

}  // namespace Zorvik
