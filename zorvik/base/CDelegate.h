#pragma once

#include <new>

#include "base/BoundParam.h"
#include "base/CDelegateBase.h"

namespace Zorvik {

// A delegate that calls a member of T on an O object:
// bool T::Handler(void* argument, P param), where the argument is the
// TNotifyRecord*, TEventRecord* or control that the list was invoked with.
template <class O, class T, class P>
class CDelegate : public CDelegateBase {
 public:
  typedef bool (T::*Function)(void* argument, P param);

  // Called for every notification, or only for those of type `name`.
  CDelegate(O* object, Function function, const wchar_t* name, P param)
      : CDelegateBase(static_cast<T*>(object), function, 0, name, BoundParamToBits(param)) {}
  // Called for every event, or only for those of `eventType` (not 0).
  CDelegate(O* object, Function function, int eventType, P param)
      : CDelegateBase(static_cast<T*>(object), function, eventType, nullptr, BoundParamToBits(param)) {}

  CDelegateBase* Copy() const override { return new (std::nothrow) CDelegate(*this); }

 protected:
  bool Call(void* argument) override {
    T* object = static_cast<T*>(GetReceiver());
    Function function = FunctionAs<Function>();
    if (object == nullptr || function == nullptr) return true;
    return (object->*function)(argument, BoundParamFromBits<P>(GetParam()));
  }
};

// A delegate that calls a plain function: bool Handler(void* argument, P param).
template <class P>
class CFunctionDelegate : public CDelegateBase {
 public:
  typedef bool (*Function)(void* argument, P param);

  CFunctionDelegate(Function function, const wchar_t* name, P param)
      : CDelegateBase(nullptr, function, 0, name, BoundParamToBits(param)) {}
  CFunctionDelegate(Function function, int eventType, P param)
      : CDelegateBase(nullptr, function, eventType, nullptr, BoundParamToBits(param)) {}

  CDelegateBase* Copy() const override { return new (std::nothrow) CFunctionDelegate(*this); }

 protected:
  bool Call(void* argument) override {
    Function function = FunctionAs<Function>();
    if (function == nullptr) return true;
    return function(argument, BoundParamFromBits<P>(GetParam()));
  }
};

}  // namespace Zorvik
