/*
 * An abstract animation timer: Start, Restart and Stop drive the periodic timer, the accessors
 * hold its loop, reverse and backward flags and its clock, and ticks arrive through the OnTimer
 * callbacks.
 */
#pragma once

#include <windows.h>

namespace Zorvik {

// A periodic multimedia timer that also keeps an animation's clock.
class IAnimTimer {
 public:
  virtual ~IAnimTimer() = default;
  virtual bool Start() = 0;
  virtual bool Restart(int interval, int totalTime, bool loop, bool reverse) = 0;
  virtual void Stop() = 0;
  // TAnimTimer's Copy uses nothrow new, so a null result means the allocation failed.
  virtual IAnimTimer* Copy() const = 0;
  virtual bool IsLoop() const = 0;
  virtual bool IsReverse() const = 0;
  virtual bool IsBackward() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void SetReverse(bool reverse) = 0;
  virtual void SetBackward(bool backward) = 0;
  virtual void SetCurrentTime(int time) = 0;
  virtual int GetInterval() const = 0;
  virtual int GetTotalTime() const = 0;
  virtual int GetCurrentTime() const = 0;
  virtual bool IsAutoStart() const = 0;
  virtual bool IsCompleted() = 0;
  virtual HWND GetMsgTarget() const = 0;
  virtual UINT GetMsgId() const = 0;
  virtual LPARAM GetMsgParam() const = 0;
  // TAnimTimer posts WM_TIMER with these values, and only when target is non-null.
  virtual void OnTimerMessage(HWND target, UINT id, LPARAM param) = 0;
  virtual void OnTimerParam(UINT_PTR param) = 0;
  virtual void OnTimer() = 0;
};

}  // namespace Zorvik
