/*
 * Gives the option its own class name and answers "RadioButton" queries, passing other names to
 * the option.
 */
#include "controls/CRadioButtonUI.h"

#include <wchar.h>

namespace Zorvik {

const wchar_t* CRadioButtonUI::GetClass() const { return L"RadioButtonUI"; }

LPVOID CRadioButtonUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"RadioButton") == 0) return static_cast<CRadioButtonUI*>(this);
  return COptionUI::GetInterface(name);
}

}  // namespace Zorvik
