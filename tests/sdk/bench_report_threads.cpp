// What a report costs a game that calls VMPC_Report from many threads at
// once: THREADS threads, released together, each call CALLS times with a
// role-login text and a callback that only counts, every call timed on its
// own. bench_report_threads.py puts this program beside VMPCSDK.dll with a
// cfg.dat whose collectors stall every answer, so the queues only grow.
//
// Arguments: THREADS CALLS, then whatever the launcher puts on a game's
// command line.
// Prints one line of figures; exit code 1 when a call did not answer exactly
// once on its own thread before it returned.
#include "BenchTiming.h"
#include "VMPCSDK.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

thread_local int t_answers = 0;

void CountAnswer(const char*) { ++t_answers; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_report_threads THREADS CALLS\n");
    return 2;
  }
  const int threads = std::max(1, std::atoi(argv[1]));
  const int calls = std::max(1, std::atoi(argv[2]));
  // The first report of a process also queues the heartbeat, and the first
  // call of all pays for lazy set-up: neither is what a game sees per frame.
  VMPC_Report(R"({"type":"login","role_id":1,"role_name":"warm"})", CountAnswer);

  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> ready{0};
  std::atomic<int> bad_calls{0};
  std::vector<std::vector<double>> micros(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      const std::string text = R"({"type":"login","role_id":)" + std::to_string(1000 + t) +
                               R"(,"role_name":"Bench )" + std::to_string(t) +
                               R"(","server_id":7,"server_name":"S7"})";
      std::vector<double>& mine = micros[t];
      mine.reserve(calls);
      ++ready;
      WaitForSingleObject(go, INFINITE);
      for (int n = 0; n < calls; ++n) {
        const int before = t_answers;
        const double t0 = BenchTiming::Seconds();
        VMPC_Report(text.c_str(), CountAnswer);
        mine.push_back((BenchTiming::Seconds() - t0) * 1e6);
        if (t_answers != before + 1) ++bad_calls;
      }
    });
  }
  while (ready.load() < threads) Sleep(1);
  SetEvent(go);
  for (std::thread& worker : workers) worker.join();
  CloseHandle(go);

  std::vector<double> all;
  for (const auto& mine : micros) all.insert(all.end(), mine.begin(), mine.end());
  std::sort(all.begin(), all.end());
  std::printf("report calls from %2d threads while the collectors stall: %5zu calls, "
              "p50 %7.1f us, p99 %7.1f us, max %7.2f ms\n",
              threads, all.size(), BenchTiming::Quantile(all, 0.50), BenchTiming::Quantile(all, 0.99),
              all.back() / 1000.0);
  if (bad_calls.load() != 0) {
    std::printf("%d calls did not answer once on their own thread\n", bad_calls.load());
    return 1;
  }
  std::fflush(stdout);
  // Leaves with thousands of records still queued and both senders inside a
  // stalled post, as a game closing mid-session does.
  return 0;
}
