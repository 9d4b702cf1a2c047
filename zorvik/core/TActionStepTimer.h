#pragma once

#include <new>

#include "base/CAnimTimerSnapshot.h"
#include "base/TAnimTimer.h"
#include "core/CActionStepRelay.h"
#include "core/CControlUI.h"
#include "core/CWindowManagerUI.h"

namespace Zorvik {

// A timer of an action group or of one of its properties on a control. It
// holds no system timer of its own: the shared timer of CActionStepRelay
// watches it, and its step (StepActionGroup or StepProperty) runs on the
// UI thread of the control's window, whichever window the control is in by
// then, with a snapshot of the clock. The clock counts the ticks due since
// the start by the time of the step, so that a step that comes late shows
// the value for the present time (within an interval), and a run still
// ends on its end value.
//
// An interval of 0 has no steps to count: starting such a timer runs one
// step that takes the end value. A timer without a total time never
// completes by itself; it is stopped once a step has reached the end value.
//
// Threads: the UI thread only; the relay's timer thread never touches it.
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

  ~TActionStepTimer() override { CActionStepRelay::Forget(m_ticket); }

  TActionStepTimer* Copy() const override { return new (std::nothrow) TActionStepTimer(*this); }

  // False when the control has no window or no timer can be had; the timer
  // can be started again later either way.
  bool Start() override {
    Stop();
    CWindowManagerUI* manager = m_owner ? m_owner->GetManager() : nullptr;
    if (manager == nullptr || manager->GetWindowHandle() == nullptr) return false;
    // Every run starts at its first step and goes forward.
    this->SetCurrentTime(this->GetInterval() < this->GetTotalTime() ? this->GetInterval() : this->GetTotalTime());
    this->SetBackward(this->GetInterval() >= this->GetTotalTime());
    m_ticks = 0;
    m_started = CActionStepRelay::Now();
    const int interval = this->GetInterval();
    m_ticket = CActionStepRelay::Add(this, m_owner, manager->GetWindowHandle(),
                                     interval > 0 ? m_started + interval : m_started, interval);
    return m_ticket != 0;
  }

  void Stop() override {
    Base::Stop();
    CActionStepRelay::Forget(m_ticket);
    m_ticket = 0;
  }

  bool IsRunning() const override { return m_ticket != 0; }

 private:
  void Halt() override { Stop(); }

  void RunStep(DWORD now) override {
    const int interval = this->GetInterval();
    const int total = this->GetTotalTime();
    int shown = this->GetCurrentTime();
    bool completed = false;
    if (interval > 0) {
      // The next tick, and those that fell further behind: a step up to an
      // interval late (the shared timer's phase, a busy moment) still shows
      // its own tick, while one later than that catches up to the tick
      // before the present one. Each tick moves the clock as a tick of a
      // system timer would.
      const LONG elapsed = static_cast<LONG>(now - m_started);
      const long long due = elapsed > 0 ? elapsed / interval - 1 : 0;
      do {
        shown = this->GetCurrentTime();
        this->AdvanceClock();
        completed = this->IsCompleted();
        ++m_ticks;
      } while (m_ticks < due && !completed);
    }
    const bool selfCompleting = interval > 0 && interval < total;
    const bool atEnd = interval <= 0 || shown / interval >= (total > interval ? total / interval : 1);
    CAnimTimerSnapshot clock(*this, shown);
    CControlUI* owner = m_owner;
    typename Base::Member member = m_member;
    P param = m_param;
    if (completed || (!selfCompleting && atEnd)) {
      Stop();
    } else {
      CActionStepRelay::SetDue(m_ticket, m_started + static_cast<DWORD>((m_ticks + 1) * interval));
    }
    // Last: the step may end the control, and this timer with it.
    (owner->*member)(&clock, param);
  }

  CControlUI* m_owner;
  typename Base::Member m_member;
  P m_param;
  UINT m_ticket = 0;
  DWORD m_started = 0;
  long long m_ticks = 0;
};

}  // namespace Zorvik
