#pragma once

#include <chrono>
#include <cstdint>

namespace timeutil {

// Whole seconds since 1970-01-01 UTC.
inline int64_t UnixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// 100-nanosecond units since 1970-01-01 UTC.
inline int64_t UnixTicks() {
  using namespace std::chrono;
  using ticks = duration<int64_t, std::ratio<1, 10000000>>;
  return duration_cast<ticks>(system_clock::now().time_since_epoch()).count();
}

}  // namespace timeutil
