// A Windows slim reader/writer lock, usable with std::lock_guard and
// std::shared_lock, for data that is held for a few instructions only (a
// pointer swapped or copied). A thread that finds it taken spins briefly
// before it sleeps: Wine's slim locks sleep at once, and a sleep and a
// wake-up cost far more than the wait they replace.
#pragma once

#include <windows.h>

class SlimLock {
 public:
  SlimLock() = default;
  SlimLock(const SlimLock&) = delete;
  SlimLock& operator=(const SlimLock&) = delete;

  void lock() {
    for (int spin = 0; spin < kSpins; ++spin) {
      if (TryAcquireSRWLockExclusive(&lock_)) return;
      YieldProcessor();
    }
    AcquireSRWLockExclusive(&lock_);
  }
  bool try_lock() { return TryAcquireSRWLockExclusive(&lock_) != 0; }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  void lock_shared() {
    for (int spin = 0; spin < kSpins; ++spin) {
      if (TryAcquireSRWLockShared(&lock_)) return;
      YieldProcessor();
    }
    AcquireSRWLockShared(&lock_);
  }
  void unlock_shared() { ReleaseSRWLockShared(&lock_); }

  SRWLOCK* native() { return &lock_; }

 private:
  static constexpr int kSpins = 100;
  SRWLOCK lock_ = SRWLOCK_INIT;
};
