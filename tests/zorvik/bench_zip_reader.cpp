// Prints the zip reader's inflate throughput next to a bare zlib inflate of
// the very same deflate bytes (bench.zip and bench.deflate from
// make_zip_fixtures.py), so that the reader's own overhead shows: each row's
// time against inflate + crc32 in one call, the least any reader that checks
// the CRC can do, and bare zlib fed the same 16 KiB pieces for comparison.
// The rows run one after another in every round, so that the machine's
// drifting speed weighs on all of them alike.

#include "base/ZipReader.h"

#include "BenchTiming.h"
#include "ZipFixtures.h"

#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace Zorvik;

namespace {

constexpr DWORD kPiece = 16384;
// Twice the usual runs: a ratio of two best times needs both to have met a
// quiet moment of the machine.
constexpr int kRounds = 2 * BenchTiming::kRuns;

// Inflates the whole stream into out in pieces of `piece` bytes (all of it
// at once when piece is out's size), with or without the CRC-32 of each.
bool BareInflate(const std::vector<uint8_t>& deflated, std::vector<uint8_t>& out, size_t piece, bool withCrc) {
  z_stream zs = {};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(deflated.data());
  zs.avail_in = static_cast<uInt>(deflated.size());
  uLong crc = crc32(0, nullptr, 0);
  int rc = Z_OK;
  for (size_t done = 0; done < out.size() && rc == Z_OK;) {
    size_t want = piece < out.size() - done ? piece : out.size() - done;
    zs.next_out = out.data() + done;
    zs.avail_out = static_cast<uInt>(want);
    rc = inflate(&zs, done + want == out.size() ? Z_FINISH : Z_NO_FLUSH);
    if (withCrc) crc = crc32(crc, out.data() + done, static_cast<uInt>(want));
    done += want;
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END && zs.avail_out == 0;
}

bool ReaderInflate(TZipArchiveHandle* zip, std::vector<uint8_t>& out, DWORD piece) {
  int index = -1;
  TZipEntryInfo info;
  if (!zip || FindZipEntry(zip, L"bench.xml", &index, &info) != kZipOk) return false;
  if (info.uncompressedSize != out.size()) return false;
  size_t done = 0;
  for (;;) {
    DWORD want = piece < out.size() - done ? piece : static_cast<DWORD>(out.size() - done);
    int rc = UnzipEntry(zip, index, out.data() + done, want);
    if (rc == kZipOk) return done == out.size();
    if (rc != kZipMoreData) return false;
    done += want;
  }
}

}  // namespace

int main() {
  std::vector<uint8_t> archive = ReadZipFixture("bench.zip");
  std::vector<uint8_t> deflated = ReadZipFixture("bench.deflate");
  if (archive.empty() || deflated.empty()) {
    std::printf("bench.zip or bench.deflate missing: build the tests first\n");
    return 1;
  }
  TZipArchiveHandle* memory = OpenZipArchive(archive.data(), static_cast<DWORD>(archive.size()), kZipFromMemory);
  TZipArchiveHandle* file = OpenZipArchive(ZipFixturePath("bench.zip").c_str(), 0, kZipFromFileName);
  TZipEntryInfo info = {};
  if (!memory || !file || FindZipEntry(memory, L"bench.xml", nullptr, &info) != kZipOk) {
    std::printf("bench.zip does not open: last result %d\n", GetLastZipResult());
    return 1;
  }
  std::vector<uint8_t> out(info.uncompressedSize);
  const DWORD whole = info.uncompressedSize;

  std::printf("zip inflate throughput: %.1f MiB entry, %.1f MiB deflated, best of %d rounds\n",
              out.size() / 1048576.0, deflated.size() / 1048576.0, kRounds);
  struct {
    const char* label;
    std::function<bool()> run;
    double best;
  } rows[] = {
      {"bare zlib inflate", [&] { return BareInflate(deflated, out, whole, false); }, 1e30},
      {"bare zlib inflate + crc32", [&] { return BareInflate(deflated, out, whole, true); }, 1e30},
      {"bare zlib, 16 KiB pieces + crc32", [&] { return BareInflate(deflated, out, kPiece, true); }, 1e30},
      {"reader, memory, one call", [&] { return ReaderInflate(memory, out, whole); }, 1e30},
      {"reader, memory, 16 KiB pieces", [&] { return ReaderInflate(memory, out, kPiece); }, 1e30},
      {"reader, file, one call", [&] { return ReaderInflate(file, out, whole); }, 1e30},
      {"reader, file, 16 KiB pieces", [&] { return ReaderInflate(file, out, kPiece); }, 1e30},
  };
  const double& limit = rows[1].best;
  for (int round = 0; round < kRounds; ++round) {
    for (auto& row : rows) {
      if (row.best < 0) continue;
      double start = BenchTiming::Seconds();
      if (!row.run()) {
        row.best = -1;
        continue;
      }
      double elapsed = BenchTiming::Seconds() - start;
      if (elapsed < row.best) row.best = elapsed;
    }
  }
  int status = 0;
  for (const auto& row : rows) {
    if (row.best < 0) {
      status = 1;
      std::printf("  %-32s   (failed)\n", row.label);
      continue;
    }
    std::printf("  %-32s %8.1f MB/s   time / inflate + crc32: %.3f\n", row.label, out.size() / 1e6 / row.best,
                row.best / limit);
  }
  CloseZipArchive(memory);
  CloseZipArchive(file);
  return status;
}
