#pragma once

#include <windows.h>

#include <cstring>

#include "base/CWideString.h"
#include "base/IDelegate.h"

namespace Zorvik {

// What every delegate binds: a receiver, the function to call on it, a bound
// parameter and two filters (an event type, 0 = any; a notification type,
// empty = any). The function is kept as its bytes so that delegates of
// different templates can still be compared.
class CDelegateBase : public IDelegate {
 public:
  CDelegateBase(const CDelegateBase& other) = default;
  CDelegateBase& operator=(const CDelegateBase& other) = default;

  void* GetReceiver() const { return m_object; }
  const void* GetFn() const { return m_function; }
  UINT_PTR GetParam() const { return m_param; }
  int GetExtraParam() const { return m_extra; }
  int GetEventType() const { return m_eventType; }
  CWideString GetName() const { return m_name; }

  // An observer only watches: its answer never takes an event or a
  // notification away from the rest of the framework.
  bool IsObserver() const { return m_observer; }
  void SetObserver(bool observer) { m_observer = observer; }

  // Same receiver, function and filters; the bound parameter does not count.
  bool Equals(const CDelegateBase& other) const;

  CDelegateBase* Copy() const override = 0;
  // A filter that does not match answers true without calling, so that the
  // list goes on.
  bool InvokeNotify(TNotifyRecord* notify) override;
  bool InvokeEvent(TEventRecord* event) override;
  bool Invoke(void* argument) override { return Call(argument); }

 protected:
  static constexpr size_t kMaxFunctionSize = 16;

  template <class F>
  CDelegateBase(void* object, F function, int eventType, const wchar_t* name, UINT_PTR param)
      : m_object(object), m_functionSize(sizeof(F)), m_param(param), m_extra(0), m_eventType(eventType),
        m_name(name) {
    static_assert(sizeof(F) <= kMaxFunctionSize, "function pointer too large");
    memset(m_function, 0, sizeof(m_function));
    memcpy(m_function, &function, sizeof(F));
  }

  template <class F>
  F FunctionAs() const {
    F function;
    memcpy(&function, m_function, sizeof(F));
    return function;
  }

  // Calls the bound function with the argument and the bound parameter.
  virtual bool Call(void* argument) = 0;

 private:
  void* m_object;
  unsigned char m_function[kMaxFunctionSize];
  size_t m_functionSize;
  UINT_PTR m_param;
  int m_extra;
  int m_eventType;
  CWideString m_name;
  bool m_observer = false;
};

}  // namespace Zorvik
