// Waiting, without a lock, for another thread that has only a few
// instructions left to do: spin briefly, then give the processor away (the
// other thread may be waiting for it), then sleep.
#pragma once

#include <windows.h>

class SpinWait {
 public:
  void Pause() {
    ++rounds_;
    if (rounds_ < 64) {
      YieldProcessor();
    } else if (rounds_ < 256) {
      SwitchToThread();
    } else {
      Sleep(1);
    }
  }

  int Rounds() const { return rounds_; }

 private:
  int rounds_ = 0;
};
