#pragma once

#include "base/CStringPointerMap.h"
#include "base/CWideString.h"
#include "base/TNotifyRecord.h"

namespace Zorvik {

class CNotifyPump;

// Handlers a message map can call: one takes the whole notification, the
// other only its two parameters.
typedef void (CNotifyPump::*NotifyRecordHandler)(TNotifyRecord& notify);
typedef void (CNotifyPump::*NotifyParamHandler)(WPARAM wParam, LPARAM lParam);

enum TNotifySignature {
  kNotifyMapEnd = 0,
  kNotifyParams = 1,  // the handler takes wParam and lParam
  kNotifyRecord = 2,  // the handler takes the TNotifyRecord
};

// One row of a message map: a notification type, the sender's name (empty
// matches any sender) and the member function that handles it.
struct TNotifyMapEntry {
  CWideString type;
  CWideString controlName;
  int signature = kNotifyMapEnd;
  NotifyRecordHandler recordHandler = nullptr;
  NotifyParamHandler paramHandler = nullptr;
};

// A class's own entries, ended by a kNotifyMapEnd row, and the way to its
// base class's map (null for CNotifyPump itself).
struct TNotifyMap {
  const TNotifyMap* (*getBaseMap)();
  const TNotifyMapEntry* entries;
};

// Routes notifications to member functions through static per-class maps:
// a class's map first, then its base class's, and so on.
//
// Threads: the UI thread of the window whose notifications it routes.
class CNotifyPump {
 public:
  CNotifyPump() = default;
  virtual ~CNotifyPump() = default;
  CNotifyPump(const CNotifyPump&) = delete;
  CNotifyPump& operator=(const CNotifyPump&) = delete;

  // A notification carrying a virtual-window name goes first to the pumps
  // registered under that name (compared without regard to case).
  void RouteNotify(TNotifyRecord& notify);
  bool DispatchToMaps(TNotifyRecord& notify);
  static const TNotifyMapEntry* FindMessageEntry(const TNotifyMapEntry* entries, const TNotifyRecord& notify);

  static const TNotifyMap* GetThisMessageMap();

 protected:
  virtual const TNotifyMap* GetMessageMap() const;

  // Virtual-window name -> CNotifyPump*, not owned; derived classes fill it.
  CStringPointerMap m_virtualWindows;
};

}  // namespace Zorvik
