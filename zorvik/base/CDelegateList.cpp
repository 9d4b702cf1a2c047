#include "base/CDelegateList.h"

#include "base/CLifeWatch.h"

namespace Zorvik {

CDelegateList::~CDelegateList() {
  if (m_destroyed) *m_destroyed = true;
  RemoveAll();
}

bool CDelegateList::Add(const CDelegateBase& delegate) {
  for (int i = 0; i < m_delegates.GetSize(); ++i) {
    if (At(i)->Equals(delegate)) return false;
  }
  CDelegateBase* copy = delegate.Copy();
  if (copy == nullptr) return false;
  if (!m_delegates.Add(copy)) {
    delete copy;
    return false;
  }
  return true;
}

// A handler may empty the list while it runs; the index checks against the
// current size each round.
template <typename Call>
bool CDelegateList::InvokeEach(Call call) {
  CLifeWatch watch(m_destroyed);
  for (int i = 0; i < m_delegates.GetSize(); ++i) {
    bool accepted = call(At(i));
    if (watch.Gone()) return false;
    if (!accepted) return false;
  }
  return true;
}

bool CDelegateList::Invoke(CControlUI* control) {
  return InvokeEach([control](CDelegateBase* delegate) { return delegate->Invoke(control); });
}

bool CDelegateList::Invoke(TEventRecord* event) {
  return InvokeEach([event](CDelegateBase* delegate) { return delegate->InvokeEvent(event); });
}

bool CDelegateList::Invoke(TNotifyRecord* notify) {
  return InvokeEach([notify](CDelegateBase* delegate) { return delegate->InvokeNotify(notify); });
}

bool CDelegateList::HasHandlers() const {
  for (int i = 0; i < m_delegates.GetSize(); ++i) {
    if (!At(i)->IsObserver()) return true;
  }
  return false;
}

void CDelegateList::RemoveAll() {
  // Detach first, so that a destructor reaching back into the list finds it empty.
  CPointerArray doomed(m_delegates);
  m_delegates.Empty();
  for (int i = 0; i < doomed.GetSize(); ++i) delete static_cast<CDelegateBase*>(doomed.GetAt(i));
}

}  // namespace Zorvik
