#pragma once

// Timing shared by benchmark programs: each run is timed alone and the best
// one counts, so that a busy machine spoils single runs, not the figure.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace BenchTiming {

constexpr int kRuns = 10;

inline double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Best of kRuns, in MB/s of the `bytes` each run handles; 0 when a run fails.
inline double Throughput(size_t bytes, const std::function<bool()>& run) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    double start = Seconds();
    if (!run()) return 0;
    double elapsed = Seconds() - start;
    if (elapsed < best) best = elapsed;
  }
  return bytes / 1e6 / best;
}

// The figure at quantile q (0 to 1) of figures sorted in ascending order:
// the one at that fraction of the way from the first to the last.
inline double Quantile(const std::vector<double>& sorted, double q) {
  return sorted[static_cast<size_t>(q * (sorted.size() - 1))];
}

}  // namespace BenchTiming
