#pragma once

#include "controls/COptionUI.h"

namespace Zorvik {

// An option under its own class name, normally given a group so that one of
// its members is selected at a time.
class CRadioButtonUI : public COptionUI {
 public:
  const wchar_t* GetClass() const override;
  LPVOID GetInterface(const wchar_t* name) override;
};

}  // namespace Zorvik
