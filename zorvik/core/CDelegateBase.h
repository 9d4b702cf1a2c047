#pragma once

#include <windows.h>

#include <cstring>
#include <type_traits>

#include "core/CWideString.h"
#include "core/IDelegate.h"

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

  // Same receiver, function and filters; the bound parameter does not count.
  bool Equals(const CDelegateBase& other) const;

  CDelegateBase* Copy() const override = 0;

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

  // Both filters as the Invoke forms apply them.
  bool AcceptsNotify(const TNotifyRecord* notify) const;
  bool AcceptsEvent(const TEventRecord* event) const;

  template <class P>
  static UINT_PTR ParamToBits(P param) {
    if constexpr (std::is_pointer<P>::value) {
      return reinterpret_cast<UINT_PTR>(param);
    } else {
      return static_cast<UINT_PTR>(param);
    }
  }

  template <class P>
  static P ParamFromBits(UINT_PTR bits) {
    if constexpr (std::is_pointer<P>::value) {
      return reinterpret_cast<P>(bits);
    } else {
      return static_cast<P>(bits);
    }
  }

 private:
  void* m_object;
  unsigned char m_function[kMaxFunctionSize];
  size_t m_functionSize;
  UINT_PTR m_param;
  int m_extra;
  int m_eventType;
  CWideString m_name;
};

}  // namespace Zorvik
