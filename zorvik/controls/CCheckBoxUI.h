#pragma once

#include "controls/COptionUI.h"

namespace Zorvik {

// An option under its own class name; without a group it toggles on each
// click. Its check is the option's selected state.
class CCheckBoxUI : public COptionUI {
 public:
  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;

  bool GetCheck() const { return IsSelected(); }
};

}  // namespace Zorvik
