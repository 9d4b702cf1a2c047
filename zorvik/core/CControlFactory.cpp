#include "core/CControlFactory.h"

#include <string.h>
#include <wchar.h>

#include "core/CControlUI.h"

namespace Zorvik {

namespace {

template <class T>
CControlUI* Make() {
  return new T;
}

struct TFactoryEntry {
  const wchar_t* elementName;
  CControlUI* (*make)();
};

// Names are exact and case-sensitive. Controls that are not built yet are
// absent, so their elements are skipped as unknown names; "TreeNode" comes
// with the tree view.
const TFactoryEntry kEntries[] = {
    {L"Control", Make<CControlUI>},
};

}  // namespace

CControlUI* CControlFactory::CreateControl(const wchar_t* elementName) {
  if (elementName == nullptr) return nullptr;
  for (const TFactoryEntry& entry : kEntries) {
    if (wcscmp(entry.elementName, elementName) == 0) return entry.make();
  }
  return nullptr;
}

}  // namespace Zorvik
