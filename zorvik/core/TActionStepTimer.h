#pragma once

#include <new>

#include "base/CAnimTimerSnapshot.h"
#include "base/TAnimTimer.h"
#include "core/CActionStepRelay.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// A timer of an action group or of one of its properties on a control. Its
// ticks never touch the control: each posts its clock time to the control's
// window, and the step (StepActionGroup or StepProperty) runs there on the UI
// thread with a snapshot of the clock at the tick.
//
// An interval of 0 has no steps to count: starting such a timer posts one
// step that takes the end value. A timer without a total time never
// completes by itself; it is stopped once a step has reached the end value.
//
// Threads: Start, Stop and destruction on the UI thread; ticks on the
// multimedia-timer thread, which stops the timer itself when it completes
// (that stop keeps the last posted step deliverable).
template <class P>
class TActionStepTimer : public TAnimTimer<CControlUI, CControlUI, P>, private CActionStepRelay::IStep {
  typedef TAnimTimer<CControlUI, CControlUI, P> Base;

 public:
  TActionStepTimer(CControlUI* owner, typename Base::Member member, P param, int interval, int totalTime,
                   bool autoStart, bool loop, bool reverse)
      : Base(owner, member, param, interval, totalTime, autoStart, loop, reverse),
        m_owner(owner),
        m_member(member),
        m_param(param) {}
  TActionStepTimer(const TActionStepTimer& other)
      : Base(other),
        CActionStepRelay::IStep(other),
        m_owner(other.m_owner),
        m_member(other.m_member),
        m_param(other.m_param) {}

  ~TActionStepTimer() override {
    Base::Stop();
    CActionStepRelay::Forget(m_ticket);
  }

  TActionStepTimer* Copy() const override { return new (std::nothrow) TActionStepTimer(*this); }

  bool Start() override {
    Stop();
    CWindowManagerUI* manager = m_owner ? m_owner->GetManager() : nullptr;
    if (manager == nullptr || manager->GetWindowHandle() == nullptr) return false;
    m_window = manager->GetWindowHandle();
    m_uiThread = ::GetCurrentThreadId();
    // Every run starts at its first step and goes forward.
    this->SetCurrentTime(this->GetInterval() < this->GetTotalTime() ? this->GetInterval() : this->GetTotalTime());
    this->SetBackward(this->GetInterval() >= this->GetTotalTime());
    m_ticket = CActionStepRelay::Register(this);
    if (m_ticket == 0) return false;
    if (this->GetInterval() <= 0) return CActionStepRelay::Post(m_window, m_ticket, 0);
    if (Base::Start()) return true;
    Forget();
    return false;
  }

  void Stop() override {
    Base::Stop();
    // A completed run stops itself on the timer thread: its last step is
    // still on its way and must arrive.
    if (::GetCurrentThreadId() == m_uiThread) Forget();
  }

  void OnTimerParam(UINT_PTR) override { CActionStepRelay::Post(m_window, m_ticket, this->GetCurrentTime()); }

 private:
  void Forget() {
    CActionStepRelay::Forget(m_ticket);
    m_ticket = 0;
  }

  void RunStep(int currentTime) override {
    CAnimTimerSnapshot clock(*this, currentTime);
    (m_owner->*m_member)(&clock, m_param);
    const int interval = this->GetInterval();
    const int total = this->GetTotalTime();
    const bool selfCompleting = interval > 0 && interval < total;
    const bool atEnd = interval <= 0 || currentTime / interval >= (total > interval ? total / interval : 1);
    if (!selfCompleting && atEnd) Stop();
  }

  CControlUI* m_owner;
  typename Base::Member m_member;
  P m_param;
  HWND m_window = nullptr;
  DWORD m_uiThread = 0;
  UINT m_ticket = 0;
};

}  // namespace Zorvik
