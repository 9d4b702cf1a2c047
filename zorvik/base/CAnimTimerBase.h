#pragma once

#include <windows.h>

#include <atomic>
#include <cstring>

#include "base/IAnimTimer.h"

namespace Zorvik {

// A multimedia timer that calls a bound owner's member, or posts a message,
// every interval, and advances the animation clock: forward to the total
// time, optionally back down again (reverse), optionally for ever (loop).
//
// Threads: ticks run on the system's multimedia-timer thread and change the
// clock without a lock; Start, Stop and destruction belong to the thread that
// owns the timer. Stop waits for a tick in progress (unless called from the
// tick itself), so after it returns the owner is no longer called.
class CAnimTimerBase : public IAnimTimer {
 public:
  CAnimTimerBase(const CAnimTimerBase& other);
  CAnimTimerBase& operator=(const CAnimTimerBase&) = delete;
  ~CAnimTimerBase() override;

  bool Start() override;
  bool Restart(int interval, int totalTime, bool loop, bool reverse) override;
  void Stop() override;
  CAnimTimerBase* Copy() const override = 0;

  bool IsLoop() const override { return m_loop; }
  bool IsReverse() const override { return m_reverse; }
  bool IsBackward() const override { return m_backward; }
  void SetLoop(bool loop) override { m_loop = loop; }
  void SetReverse(bool reverse) override { m_reverse = reverse; }
  void SetBackward(bool backward) override { m_backward = backward; }
  void SetCurrentTime(int time) override { m_current = time; }
  int GetInterval() const override { return m_interval; }
  int GetTotalTime() const override { return m_total; }
  int GetCurrentTime() const override { return m_current; }
  bool IsAutoStart() const override { return m_autoStart; }
  // Wraps the clock of a looping timer as a side effect.
  bool IsCompleted() override;
  HWND GetMsgTarget() const override { return m_msgTarget; }
  UINT GetMsgId() const override { return m_msgId; }
  LPARAM GetMsgParam() const override { return m_msgParam; }

  // A system timer runs for it (a derived timer may run otherwise).
  virtual bool IsRunning() const { return m_timerId != 0; }
  UINT GetResolution() const { return m_resolution; }
  void* GetOwner() const { return m_owner; }
  bool HasMember() const;
  UINT_PTR GetParam() const { return m_param; }

  // Same owner, member, parameter, interval, total time and message fields.
  bool Equals(const CAnimTimerBase& other) const;

  // One tick as the system timer delivers it: the callback, then the clock
  // advances, and a completed timer stops.
  void Tick();

 protected:
  static constexpr size_t kMaxMemberSize = 16;

  template <class M>
  CAnimTimerBase(void* owner, M member, UINT_PTR param, int interval, int totalTime, bool autoStart, bool loop,
                 bool reverse)
      : CAnimTimerBase() {
    static_assert(sizeof(M) <= kMaxMemberSize, "member pointer too large");
    Assign(owner, &member, sizeof(M), param, interval, totalTime, autoStart, loop, reverse);
    BeginPeriod();
  }
  // The message form: no owner; each tick is handed to OnTimerMessage.
  CAnimTimerBase(HWND target, UINT id, LPARAM param, int interval, int totalTime, bool autoStart, bool loop,
                 bool reverse);

  template <class M>
  M MemberAs() const {
    M member;
    memcpy(&member, m_member, sizeof(M));
    return member;
  }

  // One tick's move of the clock (without the completion test).
  void AdvanceClock();

 private:
  CAnimTimerBase();
  void Assign(void* owner, const void* member, size_t memberSize, UINT_PTR param, int interval, int totalTime,
              bool autoStart, bool loop, bool reverse);
  void SetTiming(int interval, int totalTime, bool loop, bool reverse);
  void BeginPeriod();
  static void CALLBACK TimerCallback(UINT id, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
  void WaitForTickOfAnotherThread() const;

  void* m_owner;
  unsigned char m_member[kMaxMemberSize];
  UINT_PTR m_param;
  bool m_autoStart;
  bool m_loop;
  bool m_reverse;
  bool m_backward;
  int m_interval;
  int m_total;
  int m_current;
  std::atomic<UINT> m_timerId;
  UINT m_resolution;
  // The thread running a tick of this timer, 0 between ticks.
  std::atomic<DWORD> m_tickThread;
  HWND m_msgTarget;
  UINT m_msgId;
  LPARAM m_msgParam;
};

}  // namespace Zorvik
