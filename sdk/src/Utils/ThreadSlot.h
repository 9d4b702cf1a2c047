// A pointer per thread, kept in the system's thread storage.
//
// Why not thread_local: the compiler's thread_local is emulated here, costs a
// call into the thread library on every read, and its storage may already be
// gone when the library hears that a thread ends; one with a destructor also
// runs the runtime's clean-up at each thread's end, whose lock a thread ended
// at process exit may hold. A slot is readable for the thread's whole life.
//
// Constant-initialised, so code that runs while the library's static objects
// are built (operator new) may use it; the system's index is taken on first
// use. Reads and writes leave the thread's last error as they found it: they
// run inside allocations, between a failing call and the caller's look at
// GetLastError.
#pragma once

#include <windows.h>

#include <atomic>

class ThreadSlot {
 public:
  constexpr ThreadSlot() = default;
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;

  // Null until Set, and when the system has no thread storage left.
  void* Get() {
    const DWORD error = GetLastError();
    const DWORD index = Index();
    void* value = index == kNone ? nullptr : TlsGetValue(index);
    SetLastError(error);
    return value;
  }

  // False when the system has no thread storage left.
  bool Set(void* value) {
    const DWORD error = GetLastError();
    const DWORD index = Index();
    const bool set = index != kNone && TlsSetValue(index, value);
    SetLastError(error);
    return set;
  }

 private:
  static constexpr DWORD kNone = TLS_OUT_OF_INDEXES;

  DWORD Index() {
    DWORD index = index_.load(std::memory_order_acquire);
    if (index != kNone) return index;
    const DWORD made = TlsAlloc();
    if (made == kNone) return kNone;
    // Two threads may meet at first use; one index wins.
    if (!index_.compare_exchange_strong(index, made, std::memory_order_acq_rel)) {
      TlsFree(made);
      return index;
    }
    return made;
  }

  std::atomic<DWORD> index_{kNone};
};
