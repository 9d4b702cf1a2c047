#pragma once

#include <new>

#include "base/BoundParam.h"
#include "base/CAnimTimerBase.h"

namespace Zorvik {

// A timer whose ticks call void T::Step(IAnimTimer* timer, P param) on an O
// owner, on the multimedia-timer thread.
template <class O, class T, class P>
class TAnimTimer : public CAnimTimerBase {
 public:
  typedef void (T::*Member)(IAnimTimer* timer, P param);

  TAnimTimer(O* owner, Member member, P param, int interval, int totalTime, bool autoStart, bool loop,
             bool reverse)
      : CAnimTimerBase(static_cast<T*>(owner), member, BoundParamToBits(param), interval, totalTime, autoStart,
                       loop, reverse) {}
  // The message form: each tick posts WM_TIMER (id, param) to the target.
  TAnimTimer(HWND target, UINT id, LPARAM param, int interval, int totalTime, bool autoStart, bool loop,
             bool reverse)
      : CAnimTimerBase(target, id, param, interval, totalTime, autoStart, loop, reverse) {}

  // The system timer dies here, while this class's overrides still stand: a
  // tick arriving once the base destructor has begun would call a pure virtual.
  ~TAnimTimer() override { Stop(); }

  TAnimTimer* Copy() const override { return new (std::nothrow) TAnimTimer(*this); }

  void OnTimerMessage(HWND target, UINT id, LPARAM param) override {
    if (target) PostMessageW(target, WM_TIMER, id, param);
  }
  void OnTimerParam(UINT_PTR param) override {
    T* owner = static_cast<T*>(GetOwner());
    Member member = MemberAs<Member>();
    if (owner && member) (owner->*member)(this, BoundParamFromBits<P>(param));
  }
  void OnTimer() override {}
};

}  // namespace Zorvik
