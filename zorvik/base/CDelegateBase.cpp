/*
 * Compares delegates by receiver, function bytes and filters, and checks a delegate's filter
 * before its bound function is called.
 */
#include "base/CDelegateBase.h"

namespace Zorvik {

bool CDelegateBase::Equals(const CDelegateBase& other) const {
  return m_object == other.m_object && m_functionSize == other.m_functionSize &&
         memcmp(m_function, other.m_function, sizeof(m_function)) == 0 && m_eventType == other.m_eventType &&
         m_name == other.m_name;
}

bool CDelegateBase::InvokeNotify(TNotifyRecord* notify) {
  // A null notification, or one of another type, answers true uncalled, so the list moves on.
  if (!m_name.IsEmpty() && (notify == nullptr || m_name != notify->type)) return true;
  return Call(notify);
}

bool CDelegateBase::InvokeEvent(TEventRecord* event) {
  if (m_eventType != 0 && (event == nullptr || event->type != m_eventType)) return true;
  return Call(event);
}

}  // namespace Zorvik
