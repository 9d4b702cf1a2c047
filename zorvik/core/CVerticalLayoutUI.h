#pragma once

#include <windows.h>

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
};

}  // namespace Zorvik
