// Feeds thousands of damaged copies of valid archives to the zip reader: cut
// short, with slices cut out, with bits flipped and with header fields set to
// extremes. Each must end in an error or in exactly the bytes that Python put
// into the entry; a crash fails the run and a hang runs into the time-out.

#include "base/ZipReader.h"

#include "TempFolder.h"
#include "ZipFixtures.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

using namespace Zorvik;

namespace {

// Pairs an entry name looked up in the archive with the key handed to ExpectedEntry for the bytes
// that entry must hold.
struct KnownEntry {
  const wchar_t* name;
  const char* key;
};

struct Seed {
  const char* fixture;
  std::vector<KnownEntry> entries;
  // Counts every entry in the fixture, which can exceed the named ones (skin.zip lists two of
  // eleven); Run probes indices up to this count plus two.
  int entryCount;
};

const Seed kSeeds[] = {
    {"base.zip", {{L"a.txt", "a"}, {L"b.bin", "b"}}, 2},
    {"descriptor.zip", {{L"a.txt", "a"}, {L"b.bin", "b"}}, 2},
    {"prefixed-raw.zip", {{L"a.txt", "a"}, {L"b.bin", "b"}}, 2},
    {"skin.zip", {{L"xml/main.xml", "main"}, {L"images/btn.png", "btn"}}, 11},
};

constexpr DWORD kPiece = 16384;
// Caps UnzipEntry calls per entry: enough pieces to deliver an entry of the size cap with room to
// spare, so a reader that keeps answering kZipMoreData ends the loop instead of hanging the test.
constexpr size_t kMaxCalls = kZipMaxEntrySize / kPiece + 2;

struct Field {
  size_t offset;
  int width;
};

// Header positions found by their signatures alone, without any zip code.
struct Layout {
  std::vector<size_t> local;
  std::vector<size_t> central;
  std::vector<size_t> end;
};

// Writes value little-endian over width bytes, silently dropping any byte that would fall past the
// end of the buffer.
void Put(std::vector<uint8_t>& b, size_t at, int width, uint32_t value) {
  for (int i = 0; i < width && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Scans every offset for the zip signatures PK\3\4, PK\1\2 and PK\5\6, keeping a hit only when the
// fixed part of its header (30, 46 or 22 bytes) fits, so later field reads stay inside the buffer.
// Matching bytes inside entry data count as headers too.
Layout FindHeaders(const std::vector<uint8_t>& b) {
  Layout layout;
  for (size_t i = 0; i + 4 <= b.size(); ++i) {
    if (b[i] != 'P' || b[i + 1] != 'K') continue;
    if (b[i + 2] == 3 && b[i + 3] == 4 && i + 30 <= b.size()) layout.local.push_back(i);
    if (b[i + 2] == 1 && b[i + 3] == 2 && i + 46 <= b.size()) layout.central.push_back(i);
    if (b[i + 2] == 5 && b[i + 3] == 6 && i + 22 <= b.size()) layout.end.push_back(i);
  }
  return layout;
}

// Offsets and widths of the numeric fields after each signature.
const Field kLocalFields[] = {{4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 4}, {18, 4}, {22, 4}, {26, 2}, {28, 2}};
// Offsets are relative to the signature; every field ends within the 46-byte fixed central header.
const Field kCentralFields[] = {{4, 2},  {6, 2},  {8, 2},  {10, 2}, {12, 2}, {14, 2}, {16, 4}, {20, 4}, {24, 4},
                                {28, 2}, {30, 2}, {32, 2}, {34, 2}, {36, 2}, {38, 4}, {42, 4}};
const Field kEndFields[] = {{4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 4}, {16, 4}, {20, 2}};

struct Mutation {
  std::string label;
  std::vector<uint8_t> bytes;
};

class MutationList {
 public:
  // Keeps a reference to original, which must outlive the list and every call on it.
  explicit MutationList(const std::vector<uint8_t>& original) : m_original(original) {}

  void Truncations() {
    size_t size = m_original.size();
    // Steps 97 bytes while more than 128 remain, then 1 byte; for 300 bytes that gives 0, 97, 194,
    // then 195 through 299. The full length is never produced.
    for (size_t length = 0; length < size; length += (size - length <= 128 ? 1 : 97)) {
      Add("cut to " + std::to_string(length), std::vector<uint8_t>(m_original.begin(), m_original.begin() + length));
    }
  }

  // Removes slices around every header, keeping the end record in place.
  void SlicesOut(const Layout& layout) {
    std::vector<size_t> starts = layout.local;
    starts.insert(starts.end(), layout.central.begin(), layout.central.end());
    for (size_t at : starts) {
      // Shifts move the cut from the signature into later fields; removing bytes also moves every
      // later header, so stored offsets point to the wrong places.
      for (size_t shift : {0, 1, 17, 29, 45}) {
        for (size_t length : {1, 4, 30, 200}) {
          size_t from = at + shift;
          // Skips a cut that would run past the end of the archive.
          if (from + length > m_original.size()) continue;
          std::vector<uint8_t> b(m_original.begin(), m_original.begin() + from);
          b.insert(b.end(), m_original.begin() + from + length, m_original.end());
          Add("slice " + std::to_string(from) + "+" + std::to_string(length), std::move(b));
        }
      }
    }
  }

  void BitFlipsIn(size_t from, size_t length) {
    // Produces eight copies per byte, each with a single bit flipped.
    for (size_t at = from; at < from + length && at < m_original.size(); ++at) {
      for (int bit = 0; bit < 8; ++bit) {
        std::vector<uint8_t> b = m_original;
        b[at] ^= static_cast<uint8_t>(1 << bit);
        Add("flip " + std::to_string(at) + "." + std::to_string(bit), std::move(b));
      }
    }
  }

  // A fixed seed makes the random positions repeat from run to run, so a reported label names the
  // same damage again.
  void RandomBitFlips(int count, uint32_t seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
      size_t at = random() % m_original.size();
      std::vector<uint8_t> b = m_original;
      b[at] ^= static_cast<uint8_t>(1 << (random() % 8));
      Add("random flip " + std::to_string(at), std::move(b));
    }
  }

  void Extremes(size_t header, const Field* fields, size_t count) {
    const uint32_t size = static_cast<uint32_t>(m_original.size());
    for (size_t f = 0; f < count; ++f) {
      const Field& field = fields[f];
      size_t at = header + field.offset;
      // Values are masked to the field width, so for a 2-byte field holding 0xFFFF, old + 1
      // becomes 0 and old + 0x10000 writes old back.
      uint32_t max = field.width == 2 ? 0xFFFFu : 0xFFFFFFFFu;
      uint32_t old = 0;
      // Reads the current little-endian value; FindHeaders guarantees these bytes exist.
      for (int i = 0; i < field.width; ++i) old |= static_cast<uint32_t>(m_original[at + i]) << (8 * i);
      for (uint32_t value : {0u, 1u, max, max - 1, max >> 1, (max >> 1) + 1, size, size + 1, size - 22,
                             old + 1, old - 1, old + 0x10000}) {
        std::vector<uint8_t> b = m_original;
        Put(b, at, field.width, value & max);
        Add("field " + std::to_string(at) + "=" + std::to_string(value & max), std::move(b));
      }
    }
  }

  // Returns a reference so MutationsOf can move the items out without copying them.
  std::vector<Mutation>& Items() { return m_items; }

 private:
  void Add(std::string label, std::vector<uint8_t> bytes) { m_items.push_back({std::move(label), std::move(bytes)}); }

  const std::vector<uint8_t>& m_original;
  std::vector<Mutation> m_items;
};

std::vector<Mutation> MutationsOf(const std::vector<uint8_t>& original, uint32_t seed) {
  Layout layout = FindHeaders(original);
  MutationList list(original);
  list.Truncations();
  list.SlicesOut(layout);
  for (size_t at : layout.local) {
    // Flips every bit of the fixed header plus the 4 bytes after it, the start of the name.
    list.BitFlipsIn(at, 30 + 4);
    list.Extremes(at, kLocalFields, std::size(kLocalFields));
  }
  for (size_t at : layout.central) {
    list.BitFlipsIn(at, 46 + 4);
    list.Extremes(at, kCentralFields, std::size(kCentralFields));
  }
  for (size_t at : layout.end) {
    list.BitFlipsIn(at, 22);
    list.Extremes(at, kEndFields, std::size(kEndFields));
  }
  list.RandomBitFlips(300, seed);
  // Mutations come in a fixed order: truncations, slices, header flips and extremes, then random
  // flips; the file test samples this order.
  return std::move(list.Items());
}

class Exerciser {
 public:
  explicit Exerciser(const Seed& seed) : m_seed(seed) {
    // m_expected is parallel to seed.entries: index i holds the bytes for entry i.
    for (const KnownEntry& e : seed.entries) m_expected.push_back(ExpectedEntry(e.key));
  }

  // Runs every operation over one damaged archive; returns a fault or "".
  std::string Run(TZipArchiveHandle* zip) {
    // A null handle means the open failed; that is only a fault if the reader still reports kZipOk
    // as its last result.
    if (!zip) {
      return GetLastZipResult() == kZipOk ? "open failed but answered 0" : "";
    }
    std::string fault;
    for (size_t i = 0; i < m_seed.entries.size() && fault.empty(); ++i) {
      int index = -1;
      TZipEntryInfo info;
      int code = FindZipEntry(zip, m_seed.entries[i].name, &index, &info);
      // Damage may hide an entry, so a failed lookup is accepted and the entry skipped.
      if (code != kZipOk) continue;
      if (info.uncompressedSize > kZipMaxEntrySize) return "described an entry above the size cap";
      std::vector<uint8_t> got;
      code = ReadWhole(zip, index, info.uncompressedSize, &got);
      // A read may fail as unreadable, but a success must give exactly the expected bytes.
      if (code == kZipOk && got != m_expected[i]) fault = "success with wrong bytes";
      if (code != kZipOk && code != kZipEntryUnreadable) fault = "unzip answered " + std::to_string(code);
    }
    // Probes indices past the real count to check that out-of-range reads fail with
    // kZipBadArgument rather than crashing; a size of 0 keeps no bytes, so only the codes are
    // checked.
    for (int index = 0; index < m_seed.entryCount + 2 && fault.empty(); ++index) {
      std::vector<uint8_t> got;
      int code = ReadWhole(zip, index, 0, &got);
      if (code != kZipOk && code != kZipEntryUnreadable && code != kZipBadArgument) {
        fault = "unzip by index answered " + std::to_string(code);
      }
    }
    // Close runs even after a fault so every opened handle is released.
    if (CloseZipArchive(zip) != kZipOk) fault = "close failed";
    return fault;
  }

 private:
  // Keeps the first `size` bytes delivered: the call doesn't say how many a
  // piece held, the caller knows from the entry's description.
  int ReadWhole(TZipArchiveHandle* zip, int index, DWORD size, std::vector<uint8_t>* got) {
    std::vector<uint8_t> buffer(kPiece);
    for (size_t calls = 0; calls < kMaxCalls; ++calls) {
      int code = UnzipEntry(zip, index, buffer.data(), kPiece);
      if (code != kZipMoreData) return code;
      // Keeps the bytes still missing, capped at one piece; for size 20000 the first call keeps
      // 16384, the second 3616 and any later call 0.
      DWORD keep = size - got->size() < kPiece ? static_cast<DWORD>(size - got->size()) : kPiece;
      got->insert(got->end(), buffer.begin(), buffer.begin() + keep);
    }
    // Returns 1 after kMaxCalls calls that each answered kZipMoreData.
    return 1;  // never ends: reported as a fault by the caller
  }

  const Seed& m_seed;
  std::vector<std::vector<uint8_t>> m_expected;
};

// Lets gtest print the parameter as its fixture name.
void PrintTo(const Seed& seed, std::ostream* os) {
  *os << seed.fixture;
}

}  // namespace

class ZipMutations : public ::testing::TestWithParam<Seed> {};

TEST_P(ZipMutations, EndInAnErrorOrTheRightBytes) {
  const Seed& seed = GetParam();
  std::vector<uint8_t> original = ReadZipFixture(seed.fixture);
  // The fixture must load; everything below depends on its bytes.
  ASSERT_FALSE(original.empty());
  Exerciser exerciser(seed);
  // The undamaged archive must pass before its damaged copies mean anything.
  ASSERT_EQ(exerciser.Run(OpenZipArchive(original.data(), static_cast<DWORD>(original.size()),
                                                   kZipFromMemory)), "");

  std::vector<Mutation> mutations = MutationsOf(original, 20240607);
  // Guards against the mutation generators silently producing too few cases.
  EXPECT_GT(mutations.size(), 1500u);
  int faults = 0;
  for (const Mutation& m : mutations) {
    TZipArchiveHandle* zip = OpenZipArchive(m.bytes.data(), static_cast<DWORD>(m.bytes.size()), kZipFromMemory);
    std::string fault = exerciser.Run(zip);
    // Counts every fault but reports only the first ten, so a broken reader does not flood the
    // log.
    if (!fault.empty() && ++faults <= 10) ADD_FAILURE() << m.label << ": " << fault;
  }
  EXPECT_EQ(faults, 0);
  std::cout << seed.fixture << ": " << mutations.size() << " mutations read from memory\n";
}

// The same damage read through a file: its reads are bounded by the file size.
TEST_P(ZipMutations, ReadThroughAFileEndInAnErrorOrTheRightBytes) {
  const Seed& seed = GetParam();
  std::vector<uint8_t> original = ReadZipFixture(seed.fixture);
  ASSERT_FALSE(original.empty());
  Exerciser exerciser(seed);
  TempFolder folder;
  const std::filesystem::path path = folder.Path() / L"mutation.zip";
  // Uses a different random seed from the memory test, so the random flips differ.
  std::vector<Mutation> mutations = MutationsOf(original, 77);
  int faults = 0;
  size_t run = 0;
  // Takes every seventh mutation, which keeps the slower file writes and opens affordable.
  for (size_t i = 0; i < mutations.size(); i += 7) {
    const Mutation& m = mutations[i];
    // Overwrites the same file each time; a failed write stops the test.
    ASSERT_TRUE(WriteFileBytes(path, std::string(m.bytes.begin(), m.bytes.end())));
    std::string fault = exerciser.Run(OpenZipArchive(path.c_str(), 0, kZipFromFileName));
    if (!fault.empty() && ++faults <= 10) ADD_FAILURE() << m.label << ": " << fault;
    ++run;
  }
  EXPECT_EQ(faults, 0);
  std::cout << seed.fixture << ": " << run << " mutations read from a file\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ZipMutations, ::testing::ValuesIn(kSeeds),
                         [](const ::testing::TestParamInfo<Seed>& p) {
                           std::string name = p.param.fixture;
                           // Drops the extension and turns '-' into '_' so the name is a valid
                           // test name, e.g. "prefixed-raw.zip" becomes "prefixed_raw".
                           name = name.substr(0, name.find('.'));
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });
