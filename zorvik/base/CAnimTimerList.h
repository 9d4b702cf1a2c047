#pragma once

#include "base/CAnimTimerBase.h"
#include "base/CPointerArray.h"

namespace Zorvik {

// A control's timers, owned by the list and destroyed with it.
class CAnimTimerList {
 public:
  CAnimTimerList() = default;
  ~CAnimTimerList();
  CAnimTimerList(const CAnimTimerList&) = delete;
  CAnimTimerList& operator=(const CAnimTimerList&) = delete;

  // Takes the timer over, replacing (and destroying) an equal one, and starts
  // it when it is an auto-start timer. A null or already listed timer is
  // ignored (false).
  bool Add(CAnimTimerBase* timer);
  void StartAll();
  void StopAll();
  // True when no listed timer is running.
  bool AllStopped() const;
  void RemoveAll();
  int GetSize() const { return m_timers.GetSize(); }
  CAnimTimerBase* GetAt(int index) const { return static_cast<CAnimTimerBase*>(m_timers.GetAt(index)); }

 private:
  CPointerArray m_timers;
};

}  // namespace Zorvik
