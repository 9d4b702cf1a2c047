#include "base/CAnimTimerBase.h"

#include <mmsystem.h>

#include <climits>

namespace Zorvik {

CAnimTimerBase::CAnimTimerBase()
    : m_owner(nullptr), m_param(0), m_autoStart(false), m_loop(false), m_reverse(false), m_backward(false),
      m_interval(0), m_total(0), m_current(0), m_timerId(0), m_resolution(0), m_tickThread(0), m_msgTarget(nullptr),
      m_msgId(0), m_msgParam(0) {
  memset(m_member, 0, sizeof(m_member));
}

CAnimTimerBase::CAnimTimerBase(HWND target, UINT id, LPARAM param, int interval, int totalTime, bool autoStart,
                               bool loop, bool reverse)
    : CAnimTimerBase() {
  Assign(nullptr, nullptr, 0, 0, interval, totalTime, autoStart, loop, reverse);
  m_msgTarget = target;
  m_msgId = id;
  m_msgParam = param;
  BeginPeriod();
}

// A copy is idle: the system timer keeps calling the original, so the copy
// must neither own its id nor end its timer period.
CAnimTimerBase::CAnimTimerBase(const CAnimTimerBase& other) : IAnimTimer(other), m_timerId(0), m_tickThread(0) {
  m_owner = other.m_owner;
  memcpy(m_member, other.m_member, sizeof(m_member));
  m_param = other.m_param;
  m_autoStart = other.m_autoStart;
  m_loop = other.m_loop;
  m_reverse = other.m_reverse;
  m_backward = other.m_backward;
  m_interval = other.m_interval;
  m_total = other.m_total;
  m_current = other.m_current;
  m_resolution = 0;
  m_msgTarget = other.m_msgTarget;
  m_msgId = other.m_msgId;
  m_msgParam = other.m_msgParam;
}

CAnimTimerBase::~CAnimTimerBase() { Stop(); }

void CAnimTimerBase::Assign(void* owner, const void* member, size_t memberSize, UINT_PTR param, int interval,
                            int totalTime, bool autoStart, bool loop, bool reverse) {
  m_owner = owner;
  memset(m_member, 0, sizeof(m_member));
  if (member) memcpy(m_member, member, memberSize);
  m_param = param;
  m_autoStart = autoStart;
  m_msgTarget = nullptr;
  m_msgId = 0;
  m_msgParam = 0;
  SetTiming(interval, totalTime, loop, reverse);
}

void CAnimTimerBase::SetTiming(int interval, int totalTime, bool loop, bool reverse) {
  m_current = interval < totalTime ? interval : totalTime;
  m_interval = interval < 0 ? 0 : interval;
  m_total = totalTime == 0 ? 0 : (totalTime > m_interval ? totalTime : m_interval);
  m_backward = interval >= totalTime;
  m_loop = loop;
  m_reverse = reverse;
}

void CAnimTimerBase::BeginPeriod() {
  TIMECAPS caps;
  if (timeGetDevCaps(&caps, sizeof(caps)) != TIMERR_NOERROR) return;
  UINT resolution = caps.wPeriodMin > 1 ? caps.wPeriodMin : 1;
  if (resolution > caps.wPeriodMax) resolution = caps.wPeriodMax;
  if (timeBeginPeriod(resolution) == TIMERR_NOERROR) m_resolution = resolution;
}

bool CAnimTimerBase::HasMember() const {
  for (unsigned char byte : m_member) {
    if (byte) return true;
  }
  return false;
}

bool CAnimTimerBase::Equals(const CAnimTimerBase& other) const {
  return m_owner == other.m_owner && memcmp(m_member, other.m_member, sizeof(m_member)) == 0 &&
         m_param == other.m_param && m_interval == other.m_interval && m_total == other.m_total &&
         m_msgTarget == other.m_msgTarget && m_msgId == other.m_msgId && m_msgParam == other.m_msgParam;
}

bool CAnimTimerBase::Start() {
  if (m_timerId) Stop();
  // A stop ends the timer period; begin it again so ticks stay precise.
  if (m_resolution == 0) BeginPeriod();
  // Synchronous kill: once Stop returns, no tick runs into a dying owner.
  m_timerId = timeSetEvent(m_interval, m_resolution, TimerCallback, reinterpret_cast<DWORD_PTR>(this),
                           TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
  // A refused timer never ticks, so the owner stays bound: the system may
  // have a timer to spare for a later start.
  return m_timerId != 0;
}

bool CAnimTimerBase::Restart(int interval, int totalTime, bool loop, bool reverse) {
  Stop();
  SetTiming(interval, totalTime, loop, reverse);
  return Start();
}

void CAnimTimerBase::Stop() {
  if (UINT id = m_timerId.exchange(0)) timeKillEvent(id);
  // The kill waits for a running tick, but not for one that has just ended
  // its own timer and is still on its way out of this object.
  WaitForTickOfAnotherThread();
  if (m_resolution) {
    timeEndPeriod(m_resolution);
    m_resolution = 0;
  }
  m_current = m_interval;
}

void CAnimTimerBase::WaitForTickOfAnotherThread() const {
  const DWORD self = ::GetCurrentThreadId();
  for (;;) {
    DWORD ticking = m_tickThread.load();
    if (ticking == 0 || ticking == self) return;
    ::Sleep(0);
  }
}

void CALLBACK CAnimTimerBase::TimerCallback(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  CAnimTimerBase* timer = reinterpret_cast<CAnimTimerBase*>(user);
  if (timer == nullptr) {
    timeKillEvent(id);
    return;
  }
  timer->m_tickThread.store(::GetCurrentThreadId());
  timer->Tick();
  // The last touch of the timer: its owner may free it from here on.
  timer->m_tickThread.store(0);
}

void CAnimTimerBase::Tick() {
  if (m_owner && HasMember() && m_param) {
    OnTimerParam(m_param);
  } else if (m_msgTarget || m_msgId) {
    OnTimerMessage(m_msgTarget, m_msgId, m_msgParam);
  } else {
    OnTimer();
  }
  AdvanceClock();
  if (IsCompleted()) Stop();
}

void CAnimTimerBase::AdvanceClock() {
  const int interval = m_interval;
  const int total = m_total;
  long long now = m_current;
  if (interval >= total) {
    // No total time: the clock only grows (and stops short of overflowing).
    now += interval;
  } else if (!m_backward) {
    if (now + interval > total && now < total) {
      now = total;
    } else if (now + interval <= total || !m_reverse) {
      now += interval;
    } else {
      m_backward = true;
      now -= interval;
    }
  } else {
    if (now - interval < 0 && now > 0) {
      now = 0;
    } else if (now - interval >= 0 || !m_reverse) {
      now -= interval;
    } else if (m_loop) {
      m_backward = false;
      now += interval;
    } else {
      // Back at 0 without loop: the run is over, and the clock below 0 says so.
      now -= interval;
    }
  }
  if (now > INT_MAX) now = INT_MAX;
  if (now < INT_MIN) now = INT_MIN;
  m_current = static_cast<int>(now);
}

bool CAnimTimerBase::IsCompleted() {
  if (m_interval >= m_total) return false;
  if (!m_loop) return m_reverse ? m_current < 0 : m_current > m_total;
  if (!m_reverse && m_current > m_total) m_current = 0;
  if (m_reverse && m_current < 0) m_current = m_total;
  return false;
}

}  // namespace Zorvik
