/*
 * Keeps a control's timers as raw pointers and owns them. Add replaces an equal timer, the start,
 * stop and running calls walk every listed timer, and RemoveAll deletes them.
 */
#include "base/CAnimTimerList.h"

namespace Zorvik {

CAnimTimerList::~CAnimTimerList() { RemoveAll(); }

bool CAnimTimerList::Add(CAnimTimerBase* timer) {
  if (timer == nullptr || m_timers.Find(timer) >= 0) return false;
  for (int i = 0; i < m_timers.GetSize(); ++i) {
    CAnimTimerBase* listed = GetAt(i);
    // An equal timer (by Equals) is deleted before the new one is listed. Only the first match is
    // removed.
    if (listed->Equals(*timer)) {
      m_timers.Remove(i);
      delete listed;
      break;
    }
  }
  // The list took ownership even on failure, so a timer that cannot be stored is deleted.
  if (!m_timers.Add(timer)) {
    delete timer;
    return false;
  }
  if (timer->IsAutoStart()) timer->Start();
  return true;
}

void CAnimTimerList::StartAll() {
  for (int i = 0; i < m_timers.GetSize(); ++i) GetAt(i)->Start();
}

void CAnimTimerList::StopAll() {
  for (int i = 0; i < m_timers.GetSize(); ++i) GetAt(i)->Stop();
}

bool CAnimTimerList::AllStopped() const {
  for (int i = 0; i < m_timers.GetSize(); ++i) {
    if (GetAt(i)->IsRunning()) return false;
  }
  return true;
}

void CAnimTimerList::RemoveAll() {
  CPointerArray doomed(m_timers);
  m_timers.Empty();
  for (int i = 0; i < doomed.GetSize(); ++i) delete static_cast<CAnimTimerBase*>(doomed.GetAt(i));
}

}  // namespace Zorvik
