#pragma once

#include <new>

#include "base/IAnimTimer.h"

namespace Zorvik {

// A still picture of a timer's clock, handed to an animation step that runs
// after the tick that asked for it: by then the real clock has moved on, or
// a stop has reset it. It starts nothing and stops nothing.
class CAnimTimerSnapshot : public IAnimTimer {
 public:
  CAnimTimerSnapshot(const IAnimTimer& timer, int currentTime)
      : m_interval(timer.GetInterval()), m_total(timer.GetTotalTime()), m_current(currentTime),
        m_autoStart(timer.IsAutoStart()), m_loop(timer.IsLoop()), m_reverse(timer.IsReverse()),
        m_backward(timer.IsBackward()) {}
  // A forward clock of that interval and total time.
  CAnimTimerSnapshot(int interval, int totalTime, int currentTime)
      : m_interval(interval), m_total(totalTime), m_current(currentTime), m_autoStart(false), m_loop(false),
        m_reverse(false), m_backward(false) {}

  bool Start() override { return false; }
  bool Restart(int, int, bool, bool) override { return false; }
  void Stop() override {}
  IAnimTimer* Copy() const override { return new (std::nothrow) CAnimTimerSnapshot(*this); }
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
  bool IsCompleted() override { return false; }
  HWND GetMsgTarget() const override { return nullptr; }
  UINT GetMsgId() const override { return 0; }
  LPARAM GetMsgParam() const override { return 0; }
  void OnTimerMessage(HWND, UINT, LPARAM) override {}
  void OnTimerParam(UINT_PTR) override {}
  void OnTimer() override {}

 private:
  int m_interval;
  int m_total;
  int m_current;
  bool m_autoStart;
  bool m_loop;
  bool m_reverse;
  bool m_backward;
};

}  // namespace Zorvik
