#pragma once

#include "Utils/SlimLock.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

// A text that one thread may replace while others read it: readers get a
// whole copy, never a half-written value, and the latest text once its Set
// has returned.
//
// Threads: every report writes two of these and reads several, from any game
// thread at once. A writer takes no lock: it hands its text over with one
// atomic exchange and frees the text it displaced, which no other thread can
// reach any more. Readers share a slim lock; the first reader after a write
// takes it alone, briefly, to move the handed-over text into place. A lock
// that every report took to write would put all of them in line behind any
// thread the system paused while holding it, for as long as that pause.
class SharedText {
 public:
  SharedText() = default;
  ~SharedText() { delete handed_.load(); }
  SharedText(const SharedText&) = delete;
  SharedText& operator=(const SharedText&) = delete;

  std::string Get() const {
    if (handed_.load(std::memory_order_acquire)) TakeHanded();
    std::shared_lock<SlimLock> guard(lock_);
    return text_;
  }

  void Set(std::string text) {
    delete handed_.exchange(new std::string(std::move(text)), std::memory_order_acq_rel);
  }

 private:
  void TakeHanded() const {
    std::lock_guard<SlimLock> guard(lock_);
    std::unique_ptr<std::string> latest(handed_.exchange(nullptr, std::memory_order_acq_rel));
    if (latest) text_.swap(*latest);
  }

  mutable SlimLock lock_;
  mutable std::string text_;                       // guarded by lock_
  mutable std::atomic<std::string*> handed_{nullptr};  // the newest text, not yet in text_
};
