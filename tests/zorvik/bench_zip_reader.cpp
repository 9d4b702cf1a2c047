// Prints the zip reader's inflate throughput next to a bare zlib inflate of
// the very same deflate bytes (bench.zip and bench.deflate from
// make_zip_fixtures.py), so that the reader's own overhead shows.

#include "core/ZipReader.h"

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

bool BareInflate(const std::vector<uint8_t>& deflated, std::vector<uint8_t>& out, bool withCrc) {
  z_stream zs = {};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(deflated.data());
  zs.avail_in = static_cast<uInt>(deflated.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&zs, Z_FINISH);
  inflateEnd(&zs);
  if (withCrc) crc32(0, out.data(), static_cast<uInt>(out.size()));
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

  std::printf("zip inflate throughput: %.1f MiB entry, %.1f MiB deflated, best of %d runs\n",
              out.size() / 1048576.0, deflated.size() / 1048576.0, BenchTiming::kRuns);
  struct {
    const char* label;
    std::function<bool()> run;
  } rows[] = {
      {"bare zlib inflate", [&] { return BareInflate(deflated, out, false); }},
      {"bare zlib inflate + crc32", [&] { return BareInflate(deflated, out, true); }},
      {"reader, memory, one call", [&] { return ReaderInflate(memory, out, whole); }},
      {"reader, memory, 16 KiB pieces", [&] { return ReaderInflate(memory, out, kPiece); }},
      {"reader, file, one call", [&] { return ReaderInflate(file, out, whole); }},
      {"reader, file, 16 KiB pieces", [&] { return ReaderInflate(file, out, kPiece); }},
  };
  int status = 0;
  for (const auto& row : rows) {
    double mbps = BenchTiming::Throughput(out.size(), row.run);
    if (mbps == 0) status = 1;
    std::printf("  %-32s %8.1f MB/s%s\n", row.label, mbps, mbps == 0 ? "  (failed)" : "");
  }
  CloseZipArchive(memory);
  CloseZipArchive(file);
  return status;
}
