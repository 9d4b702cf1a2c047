#include "core/CDelegateList.h"

namespace Zorvik {

CDelegateList::~CDelegateList() { RemoveAll(); }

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
bool CDelegateList::Invoke(CControlUI* control) {
  for (int i = 0; i < m_delegates.GetSize(); ++i) {
    if (!At(i)->Invoke(control)) return false;
  }
  return true;
}

bool CDelegateList::Invoke(TEventRecord* event) {
  for (int i = 0; i < m_delegates.GetSize(); ++i) {
    if (!At(i)->InvokeEvent(event)) return false;
  }
  return true;
}

bool CDelegateList::Invoke(TNotifyRecord* notify) {
  for (int i = 0; i < m_delegates.GetSize(); ++i) {
    if (!At(i)->InvokeNotify(notify)) return false;
  }
  return true;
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
