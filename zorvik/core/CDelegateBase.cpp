/*
 * Compares delegates and applies their filters. An empty name or an event type of zero accepts
 * everything; otherwise the record must exist and match exactly.
 */
#include "core/CDelegateBase.h"

namespace Zorvik {

bool CDelegateBase::Equals(const CDelegateBase& other) const {
  // All sixteen function bytes are compared, which works because the constructor zeroes the bytes
  // beyond the function's size.
  return m_object == other.m_object && m_functionSize == other.m_functionSize &&
         memcmp(m_function, other.m_function, sizeof(m_function)) == 0 && m_eventType == other.m_eventType &&
         m_name == other.m_name;
}

bool CDelegateBase::AcceptsNotify(const TNotifyRecord* notify) const {
  if (m_name.IsEmpty()) return true;
  return notify != nullptr && m_name == notify->type;
}

bool CDelegateBase::AcceptsEvent(const TEventRecord* event) const {
  if (m_eventType == 0) return true;
  return event != nullptr && event->type == m_eventType;
}

}  // namespace Zorvik
