/*
 * Dispatches notifications to member-function handlers listed in static per-class tables. The walk
 * goes from the most derived map to its bases through getBaseMap. RouteNotify first offers a
 * notification that names a virtual window to each pump registered under that name, and falls back
 * to this pump's own maps when none of them handles it.
 */
#include "forms/CNotifyPump.h"

#include "core/CControlUI.h"

namespace Zorvik {

const TNotifyMap* CNotifyPump::GetThisMessageMap() {
  // CNotifyPump's own table holds only the end row, so a lookup in it finds nothing and the walk
  // stops at its null base link.
  static const TNotifyMapEntry entries[] = {{}};
  static const TNotifyMap map = {nullptr, entries};
  return &map;
}

const TNotifyMap* CNotifyPump::GetMessageMap() const { return GetThisMessageMap(); }

void CNotifyPump::RouteNotify(TNotifyRecord& notify) {
  if (!notify.virtualWindowName.IsEmpty()) {
    for (int i = 0; i < m_virtualWindows.GetSize(); ++i) {
      const wchar_t* key = m_virtualWindows.GetKeyAt(i);
      if (key == nullptr || _wcsicmp(key, notify.virtualWindowName.GetData()) != 0) continue;
      auto* pump = static_cast<CNotifyPump*>(m_virtualWindows.Find(key, false));
      if (pump != nullptr && pump->DispatchToMaps(notify)) return;
    }
  }
  DispatchToMaps(notify);
}

bool CNotifyPump::DispatchToMaps(TNotifyRecord& notify) {
  for (const TNotifyMap* map = GetMessageMap(); map != nullptr;
       map = map->getBaseMap != nullptr ? map->getBaseMap() : nullptr) {
    const TNotifyMapEntry* entry = FindMessageEntry(map->entries, notify);
    // A map with no matching row hands the search to its base. A matching row with an unknown
    // signature ends the search with false without trying the base.
    if (entry == nullptr) continue;
    switch (entry->signature) {
      case kNotifyParams:
        (this->*entry->paramHandler)(notify.wParam, notify.lParam);
        return true;
      case kNotifyRecord:
        (this->*entry->recordHandler)(notify);
        return true;
      default:
        return false;
    }
  }
  return false;
}

// A row naming the sender wins at once; of the rows for any sender, the last
// one counts.
const TNotifyMapEntry* CNotifyPump::FindMessageEntry(const TNotifyMapEntry* entries, const TNotifyRecord& notify) {
  if (entries == nullptr) return nullptr;
  CWideString senderName = notify.sender != nullptr ? notify.sender->GetName() : CWideString();
  const TNotifyMapEntry* anySender = nullptr;
  for (const TNotifyMapEntry* entry = entries; entry->signature != kNotifyMapEnd; ++entry) {
    if (entry->type != notify.type) continue;
    if (entry->controlName == senderName) return entry;
    if (entry->controlName.IsEmpty()) anySender = entry;
  }
  return anySender;
}

}  // namespace Zorvik
