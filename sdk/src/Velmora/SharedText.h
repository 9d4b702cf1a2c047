#pragma once

#include "Utils/SlimLock.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

// A text that one thread may replace while others read it: readers get a
// whole copy, never a half-written value.
//
// Threads: every report reads several of these and may write two, from any
// game thread. The lock guards only a pointer to the current text, so it is
// held for a copy or a swap of that pointer; texts are made, copied and freed
// outside it, and a text equal to the current one is not written at all.
class SharedText {
 public:
  std::string Get() const { return *Current(); }

  void Set(std::string text) {
    if (*Current() == text) return;
    auto fresh = std::make_shared<const std::string>(std::move(text));
    std::lock_guard<SlimLock> guard(lock_);
    text_.swap(fresh);
  }

 private:
  std::shared_ptr<const std::string> Current() const {
    std::shared_lock<SlimLock> guard(lock_);
    return text_;
  }

  mutable SlimLock lock_;
  std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
};
