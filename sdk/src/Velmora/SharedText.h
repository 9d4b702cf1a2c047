#pragma once

#include <mutex>
#include <string>

// A text that one thread may replace while others read it: readers get a
// whole copy, never a half-written value.
class SharedText {
 public:
  std::string Get() const {
    std::lock_guard<std::mutex> guard(lock_);
    return text_;
  }

  void Set(std::string text) {
    std::lock_guard<std::mutex> guard(lock_);
    text_.swap(text);
  }

 private:
  mutable std::mutex lock_;
  std::string text_;
};
