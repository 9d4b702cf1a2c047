#pragma once

#include "base/CDelegateBase.h"
#include "base/CPointerArray.h"

namespace Zorvik {

class CControlUI;

// An ordered list of delegates, owned by the list. Invoking it calls them in
// order until one declines.
class CDelegateList {
 public:
  CDelegateList() = default;
  ~CDelegateList();
  CDelegateList(const CDelegateList&) = delete;
  CDelegateList& operator=(const CDelegateList&) = delete;

  // Lists a copy (the caller keeps its own); false when an equal delegate is
  // listed already.
  bool Add(const CDelegateBase& delegate);
  // Each answers false as soon as one delegate does, else true (also when
  // the list is empty). A delegate that destroys the list (with the control
  // that owns it) ends the round with false.
  bool Invoke(CControlUI* control);
  bool Invoke(TEventRecord* event);
  bool Invoke(TNotifyRecord* notify);
  bool HasDelegates() const { return m_delegates.GetSize() > 0; }
  // Whether some delegate is more than an observer.
  bool HasHandlers() const;
  int GetSize() const { return m_delegates.GetSize(); }
  void RemoveAll();

 private:
  CDelegateBase* At(int index) const { return static_cast<CDelegateBase*>(m_delegates.GetAt(index)); }

  template <typename Call>
  bool InvokeEach(Call call);

  CPointerArray m_delegates;
  bool* m_destroyed = nullptr;  // see CLifeWatch
};

}  // namespace Zorvik
