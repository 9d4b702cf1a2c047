// Prints the markup parser's throughput on generated forms of 100 KiB, 1 MiB
// and 4 MiB: from UTF-8 bytes (conversion and parse, as files are loaded) and
// from UTF-16 text (the parse alone). Built by scripts/bench.sh with pugixml
// in wide-character mode, it parses the same bytes with both, one run each in
// turn so that the machine's drifting speed weighs on both alike, and prints
// the ratio of the best times.

#include "base/CXmlDoc.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchTiming.h"
#include "XmlForms.h"

#ifdef BENCH_WITH_PUGIXML
#include <pugixml.hpp>
#endif

using Zorvik::CXmlDoc;

namespace {

// Small forms parse in a fraction of a millisecond: more runs give their best
// time a fair chance, about as much work as ten runs of the largest form.
int RunsFor(size_t size) {
  const size_t kWork = 10 * 4 * 1024 * 1024;
  int runs = static_cast<int>(kWork / size);
  return runs > BenchTiming::kRuns ? runs : BenchTiming::kRuns;
}

// Best time of one call of `run`, or a negative time when it failed.
template <typename Run>
void TimeOnce(double& best, Run run) {
  if (best < 0) return;
  double start = BenchTiming::Seconds();
  if (!run()) {
    best = -1;
    return;
  }
  double elapsed = BenchTiming::Seconds() - start;
  if (elapsed < best) best = elapsed;
}

double MBps(size_t bytes, double seconds) { return seconds > 0 ? bytes / 1e6 / seconds : 0; }

}  // namespace

int main() {
  const struct {
    const char* label;
    size_t size;
  } forms[] = {{"100 KiB", 100 * 1024}, {"1 MiB", 1024 * 1024}, {"4 MiB", 4 * 1024 * 1024}};

  int status = 0;
  for (const auto& form : forms) {
    std::string utf8 = XmlForms::FormOfExactSize(form.size);
    int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring utf16(wide, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &utf16[0], wide);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(utf8.data());
    const DWORD length = static_cast<DWORD>(utf8.size());

    CXmlDoc doc;
    double fromBytes = 1e30;
    double fromText = 1e30;
#ifdef BENCH_WITH_PUGIXML
    pugi::xml_document peer;
    double peerFromBytes = 1e30;
#endif
    const int runs = RunsFor(form.size);
    for (int i = 0; i < runs; ++i) {
      TimeOnce(fromBytes, [&] { return doc.LoadFromMem(bytes, length); });
#ifdef BENCH_WITH_PUGIXML
      TimeOnce(peerFromBytes, [&] {
        return peer.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8).status ==
               pugi::status_ok;
      });
#endif
      TimeOnce(fromText, [&] { return doc.LoadFromString(utf16.c_str()); });
    }
    if (fromBytes < 0 || fromText < 0) {
      fwprintf(stderr, L"xml parser %hs: load failed: %ls\n", form.label, doc.GetLastErrorMessage());
      status = 1;
      continue;
    }
    printf("xml parser %-7s from UTF-8 bytes: %8.1f MB/s   from UTF-16 text: %8.1f MB/s   (best of %d)\n",
           form.label, MBps(form.size, fromBytes), MBps(form.size, fromText), runs);
#ifdef BENCH_WITH_PUGIXML
    if (peerFromBytes < 0) {
      fprintf(stderr, "pugixml %s: load failed\n", form.label);
      status = 1;
      continue;
    }
    printf("  pugixml %-7s from UTF-8 bytes: %8.1f MB/s   ours/pugixml time: %.2f\n", form.label,
           MBps(form.size, peerFromBytes), fromBytes / peerFromBytes);
#endif
  }
#ifndef BENCH_WITH_PUGIXML
  printf("  (pugixml not built in: scripts/bench.sh builds it for the comparison)\n");
#endif
  return status;
}
