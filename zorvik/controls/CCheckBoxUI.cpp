/*
 * Gives the check box its own class name and answers "CheckBox" interface queries, passing other
 * names to the option.
 */
#include "controls/CCheckBoxUI.h"

#include <wchar.h>

namespace Zorvik {

const wchar_t* CCheckBoxUI::GetClass() const { return L"CheckBoxUI"; }

LPVOID CCheckBoxUI::GetInterface(const wchar_t* name) {
  if (name && wcscmp(name, L"CheckBox") == 0) return static_cast<CCheckBoxUI*>(this);
  return COptionUI::GetInterface(name);
}

}  // namespace Zorvik
