// What telemetry costs the game: how long a report call holds the calling
// thread while both collectors stall, and how fast events are queued and then
// posted. bench_reporter.py plays the collectors and runs this under Wine.
//
// Arguments: URL_ELK URL_DSSP LOG_PATH REPORTS
// After the stalled phase it prints "stalled" and waits for a line on stdin
// (the collectors answer again), then posts everything and reports the rate.
#include "BenchTiming.h"
#include "Global.h"
#include "Reporter/Reporter.h"
#include "Utils/logutil.h"
#include "Utils/sysutil.h"
#include "Velmora/Velmora.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using BenchTiming::Seconds;

void PrintSpread(const char* what, std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  std::printf("%s: p50 %.1f us, p99 %.1f us, max %.1f us (%zu calls)\n", what,
              BenchTiming::Quantile(micros, 0.50), BenchTiming::Quantile(micros, 0.99),
              micros.back(), micros.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bench_reporter URL_ELK URL_DSSP LOG_PATH REPORTS\n");
    return 2;
  }
  LogUtil::Init(sysutil::Utf8ToWide(argv[3]), "vmpc", 5 * 1024 * 1024, 5);
  GlobalConfig::url_elk = argv[1];
  GlobalConfig::url_dssp = argv[2];
  GlobalConfig::mac = "00-1A-2B-3C-4D-5E";
  const int reports = std::max(1, std::atoi(argv[4]));
  Velmora& velmora = Velmora::Instance();
  velmora.fuse_uid.Set("bench-user");
  velmora.channel_uid.Set("bench-channel");
  const std::string report =
      R"({"type":"levelup","role_id":1001,"role_name":"Bench","server_id":7,"server_name":"S7"})";

  std::vector<double> report_micros;
  std::vector<double> enqueue_micros;
  report_micros.reserve(reports);
  enqueue_micros.reserve(reports);
  const double queue_start = Seconds();
  for (int n = 0; n < reports; ++n) {
    SDKResult result;
    double t0 = Seconds();
    velmora.Report(result, report);
    report_micros.push_back((Seconds() - t0) * 1e6);
    if (result.code != 200) {
      std::fprintf(stderr, "report %d answered %d\n", n, result.code);
      return 1;
    }
  }
  for (int n = 0; n < reports; ++n) {
    double t0 = Seconds();
    Reporter::EnqueueELK("Bench_Event", std::to_string(n));
    enqueue_micros.push_back((Seconds() - t0) * 1e6);
  }
  const double queue_seconds = Seconds() - queue_start;
  // Every report queues one record; the first one also queues the heartbeat.
  const long queued_elk = reports + 1;
  const long queued_dssp = reports;

  PrintSpread("report call while both collectors stall", report_micros);
  PrintSpread("log event enqueue while both collectors stall", enqueue_micros);
  std::printf("queued: %ld events in %.3f s (%.0f events/s)\n", queued_elk + queued_dssp,
              queue_seconds, (queued_elk + queued_dssp) / queue_seconds);
  std::printf("stalled\n");
  std::fflush(stdout);

  std::string go;
  std::getline(std::cin, go);
  const double post_start = Seconds();
  Reporter::Shutdown();
  const double post_seconds = Seconds() - post_start;
  std::printf("posted: %ld events in %.3f s (%.0f events/s, both senders together)\n",
              queued_elk + queued_dssp, post_seconds, (queued_elk + queued_dssp) / post_seconds);
  std::printf("queued_elk %ld\nqueued_dssp %ld\n", queued_elk, queued_dssp);
  std::fflush(stdout);
  return 0;
}
