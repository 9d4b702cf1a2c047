/*
 * Tests the zip reader on its own: opening archives from a file name, a file handle or a memory
 * block, finding entries by name, and unzipping them in pieces. Every test follows the same order:
 * OpenZipArchive gives a handle, FindZipEntry turns a name into an entry index and an optional
 * TZipEntryInfo, UnzipEntry is called repeatedly with that index and a buffer until it stops
 * answering kZipMoreData, and CloseZipArchive releases the handle. GetLastZipResult reports the
 * code of the last call, which is how a failed open is checked. OpenedArchive and UnzipAll wrap
 * opening and piecewise reading, and table-driven suites run fixtures of broken archives through
 * all three steps.
 */
#include "base/ZipReader.h"

#include "TempFolder.h"
#include "ZipFixtures.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Zorvik;

namespace {

// Entry numbers in skin.zip, in the order make_zip_fixtures.py writes them.
constexpr int kSkinBtn = 2;
// Index of xml/main.xml, a 100 KiB entry.
constexpr int kSkinMain = 3;
// Index of empty.txt, an entry of zero bytes.
constexpr int kSkinEmpty = 4;
// Index of packed.bz2, which uses a compression method the reader refuses.
constexpr int kSkinPacked = 10;
// Total number of entries in skin.zip; index 11 is the first one out of range.
constexpr int kSkinEntryCount = 11;

// 16 KiB, the piece size used when a test does not need a particular size.
constexpr DWORD kPiece = 16384;

// The three ways an archive is opened; most tests run with each.
enum class Source { FileName, Handle, Memory };

const char* SourceName(Source source) {
  switch (source) {
    case Source::FileName: return "FileName";
    case Source::Handle: return "Handle";
    case Source::Memory: return "Memory";
  }
  return "?";
}

// An archive opened from one kind of source, kept alive with what it reads.
class OpenedArchive {
 public:
  // The open result is read straight after OpenZipArchive, before any later call overwrites
  // GetLastZipResult.
  OpenedArchive(const std::string& fixture, Source source) {
    switch (source) {
      case Source::FileName:
        zip = OpenZipArchive(ZipFixturePath(fixture).c_str(), 0, kZipFromFileName);
        break;
      case Source::Handle:
        m_file = CreateFileW(ZipFixturePath(fixture).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        zip = OpenZipArchive(m_file, 0, kZipFromHandle);
        break;
      case Source::Memory:
        // The bytes are kept in a member so the memory block outlives the handle that reads it.
        m_bytes = ReadZipFixture(fixture);
        zip = OpenZipArchive(m_bytes.data(), static_cast<DWORD>(m_bytes.size()), kZipFromMemory);
        break;
    }
    openCode = GetLastZipResult();
  }
  // The archive is closed before the file handle it was opened from.
  ~OpenedArchive() {
    if (zip) CloseZipArchive(zip);
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
  }
  // Copying is deleted so the archive and the file handle are never closed twice.
  OpenedArchive(const OpenedArchive&) = delete;
  OpenedArchive& operator=(const OpenedArchive&) = delete;

  TZipArchiveHandle* zip = nullptr;
  int openCode = 0;

 private:
  std::vector<uint8_t> m_bytes;
  HANDLE m_file = INVALID_HANDLE_VALUE;
};

// The codes of the calls, one per call, and the bytes of every piece answered with kZipMoreData;
// each piece is appended whole, so the last one can carry unused buffer bytes and callers resize
// to the entry's size before comparing.
struct UnzipRun {
  std::vector<int> codes;
  std::vector<uint8_t> bytes;
  // Gives 0 for a run that made no calls.
  int Last() const { return codes.empty() ? 0 : codes.back(); }
};

// Calls UnzipEntry with a buffer of `piece` bytes until it answers anything
// but kZipMoreData.
UnzipRun UnzipAll(TZipArchiveHandle* zip, int index, DWORD piece) {
  // The final call, the one answering anything but kZipMoreData, adds only its code and no bytes.
  UnzipRun run;
  std::vector<uint8_t> buffer(piece);
  // Caps the calls at enough pieces for the largest entry plus two, so a reader that never
  // finishes ends the loop instead of hanging.
  const size_t kMaxCalls = kZipMaxEntrySize / piece + 2;
  while (run.codes.size() < kMaxCalls) {
    int code = UnzipEntry(zip, index, buffer.data(), piece);
    run.codes.push_back(code);
    if (code != kZipMoreData) break;
    run.bytes.insert(run.bytes.end(), buffer.begin(), buffer.end());
  }
  return run;
}

// Converts a UTC calendar time into a FILETIME to compare with entry times; the result of the
// conversion is not checked, so an invalid date gives a zeroed time.
FILETIME UtcFileTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME st = {};
  st.wYear = year;
  st.wMonth = month;
  st.wDay = day;
  st.wHour = hour;
  st.wMinute = minute;
  st.wSecond = second;
  FILETIME ft = {};
  SystemTimeToFileTime(&st, &ft);
  return ft;
}

// The DOS time that every fixture entry carries.
const FILETIME kDosTime = UtcFileTime(2020, 1, 2, 3, 4, 6);

// FILETIMEs are compared field by field for exact equality.
bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

TZipEntryInfo Describe(TZipArchiveHandle* zip, const wchar_t* name, int* code) {
  TZipEntryInfo info;
  // Starts at -2 so that the check below shows FindZipEntry wrote the index and that it matches
  // the one in info.
  int index = -2;
  *code = FindZipEntry(zip, name, &index, &info);
  EXPECT_EQ(index, info.index);
  return info;
}

}  // namespace

// --- opening ---------------------------------------------------------------

class ZipSources : public ::testing::TestWithParam<Source> {};

// Both a text and an image entry must decode to their expected bytes, and the size in the
// directory must equal the decoded length.
TEST_P(ZipSources, OpensAndReadsEveryKindOfEntry) {
  OpenedArchive archive("skin.zip", GetParam());
  ASSERT_NE(archive.zip, nullptr);
  EXPECT_EQ(archive.openCode, kZipOk);

  struct { const wchar_t* name; const char* key; } entries[] = {
      {L"xml/main.xml", "main"}, {L"images/btn.png", "btn"}};
  for (const auto& e : entries) {
    int index = -1;
    TZipEntryInfo info;
    ASSERT_EQ(FindZipEntry(archive.zip, e.name, &index, &info), kZipOk) << e.key;
    std::vector<uint8_t> expected = ExpectedEntry(e.key);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(info.uncompressedSize, expected.size());
    UnzipRun run = UnzipAll(archive.zip, index, kPiece);
    EXPECT_EQ(run.Last(), kZipOk) << e.key;
    run.bytes.resize(info.uncompressedSize);
    EXPECT_EQ(run.bytes, expected) << e.key;
  }
}

TEST_P(ZipSources, OpensWithDataInFrontOfTheArchive) {
  // One fixture has raw bytes in front of the archive and the other was appended to a file; both
  // must open from every source.
  for (const char* fixture : {"prefixed-raw.zip", "prefixed-append.zip"}) {
    OpenedArchive archive(fixture, GetParam());
    ASSERT_NE(archive.zip, nullptr) << fixture << " " << archive.openCode;
    std::vector<uint8_t> expected = ExpectedEntry("a");
    std::vector<uint8_t> buffer(expected.size());
    int index = -1;
    ASSERT_EQ(FindZipEntry(archive.zip, L"a.txt", &index, nullptr), kZipOk) << fixture;
    // A buffer of exactly the entry's size takes it in one call, which still answers kZipMoreData;
    // the next call would answer kZipOk.
    EXPECT_EQ(UnzipEntry(archive.zip, index, buffer.data(), static_cast<DWORD>(buffer.size())),
              kZipMoreData) << fixture;
    EXPECT_EQ(buffer, expected) << fixture;
  }
}

// A file archive's entry longer than what the reader takes from the file at
// once: each later read must go on exactly where the last one stopped.
TEST_P(ZipSources, ReadsEntriesLongerThanOneReadOfTheFile) {
  OpenedArchive archive("large.zip", GetParam());
  ASSERT_NE(archive.zip, nullptr);
  struct { const wchar_t* name; const char* key; } entries[] = {{L"large.xml", "large"}, {L"noise.bin", "noise"}};
  for (const auto& e : entries) {
    std::vector<uint8_t> expected = ExpectedEntry(e.key);
    ASSERT_FALSE(expected.empty());
    int index = -1;
    ASSERT_EQ(FindZipEntry(archive.zip, e.name, &index, nullptr), kZipOk);
    // Pieces of 16 KiB, of 1000 bytes and of the whole entry all have to give the same bytes.
    for (DWORD piece : {kPiece, DWORD{1000}, static_cast<DWORD>(expected.size())}) {
      UnzipRun run = UnzipAll(archive.zip, index, piece);
      EXPECT_EQ(run.Last(), kZipOk) << e.key << " " << piece;
      run.bytes.resize(expected.size());
      EXPECT_EQ(run.bytes, expected) << e.key << " " << piece;
    }
  }
}

// The third argument names each instance after its source, as in
// AllSources/ZipSources.OpensAndReadsEveryKindOfEntry/Memory.
INSTANTIATE_TEST_SUITE_P(AllSources, ZipSources,
                         ::testing::Values(Source::FileName, Source::Handle, Source::Memory),
                         [](const ::testing::TestParamInfo<Source>& p) { return SourceName(p.param); });

// Both fixtures must fail to open, from a file and from memory, with kZipReadFailed.
TEST(ZipOpen, RefusesArchivesWithoutAUsableEndRecord) {
  struct { const char* fixture; int code; } cases[] = {
      {"empty.zip", kZipReadFailed},    // nothing but an end record
      {"far-end.zip", kZipReadFailed},  // end record 70,000 bytes before the end
  };
  for (const auto& c : cases) {
    for (Source source : {Source::FileName, Source::Memory}) {
      OpenedArchive archive(c.fixture, source);
      EXPECT_EQ(archive.zip, nullptr) << c.fixture;
      EXPECT_EQ(archive.openCode, c.code) << c.fixture << " " << SourceName(source);
    }
  }
}

// A path that does not exist yields no handle and kZipFileNotOpened.
TEST(ZipOpen, ReportsAMissingFile) {
  EXPECT_EQ(OpenZipArchive(ZipFixturePath("no-such.zip").c_str(), 0, kZipFromFileName), nullptr);
  EXPECT_EQ(GetLastZipResult(), kZipFileNotOpened);
}

TEST(ZipOpen, RefusesBadArguments) {
  std::vector<uint8_t> bytes = ReadZipFixture("base.zip");
  // 4 is none of the source kinds, so it is a bad argument, as is a null memory block with a size.
  EXPECT_EQ(OpenZipArchive(bytes.data(), static_cast<DWORD>(bytes.size()), 4), nullptr);
  EXPECT_EQ(GetLastZipResult(), kZipBadArgument);
  EXPECT_EQ(OpenZipArchive(nullptr, 100, kZipFromMemory), nullptr);
  EXPECT_EQ(GetLastZipResult(), kZipBadArgument);
  // A block of zero bytes is not a bad argument: it fails as an unreadable archive.
  EXPECT_EQ(OpenZipArchive(bytes.data(), 0, kZipFromMemory), nullptr);
  EXPECT_EQ(GetLastZipResult(), kZipReadFailed);
  // A block shorter than the archive loses its end record.
  EXPECT_EQ(OpenZipArchive(bytes.data(), static_cast<DWORD>(bytes.size() - 30), kZipFromMemory), nullptr);
  EXPECT_EQ(GetLastZipResult(), kZipReadFailed);
}

// A pipe handle is refused as not a disk file; a null handle fails already when the reader tries
// to duplicate it.
TEST(ZipOpen, RefusesHandlesThatAreNotDiskFiles) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  EXPECT_EQ(OpenZipArchive(readEnd, 0, kZipFromHandle), nullptr);
  EXPECT_EQ(GetLastZipResult(), kZipNotDiskFile);
  CloseHandle(readEnd);
  CloseHandle(writeEnd);

  EXPECT_EQ(OpenZipArchive(nullptr, 0, kZipFromHandle), nullptr);
  EXPECT_EQ(GetLastZipResult(), kZipHandleNotDuplicated);
}

TEST(ZipOpen, HandleArchiveStartsAtTheFilePosition) {
  HANDLE file = CreateFileW(ZipFixturePath("prefixed-raw.zip").c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::vector<uint8_t> expected = ExpectedEntry("b");
  // From the prefix's end the archive's offsets are right as they stand; from
  // the file's start they need correcting. Both must read the same bytes.
  for (LONG start : {5000L, 0L}) {
    ASSERT_NE(SetFilePointer(file, start, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    TZipArchiveHandle* zip = OpenZipArchive(file, 0, kZipFromHandle);
    ASSERT_NE(zip, nullptr) << start;
    int index = -1;
    ASSERT_EQ(FindZipEntry(zip, L"b.bin", &index, nullptr), kZipOk);
    std::vector<uint8_t> buffer(expected.size());
    EXPECT_EQ(UnzipEntry(zip, index, buffer.data(), static_cast<DWORD>(buffer.size())), kZipMoreData);
    EXPECT_EQ(buffer, expected) << start;
    // CloseZipArchive is called explicitly here so its return code can be checked for each start
    // position.
    EXPECT_EQ(CloseZipArchive(zip), kZipOk);
  }
  CloseHandle(file);
}

// --- finding ----------------------------------------------------------------

TEST(ZipFind, IgnoresAsciiCaseAndSlashDirection) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  for (const wchar_t* name : {L"images/btn.png", L"images\\Btn.PNG", L"IMAGES\\BTN.png"}) {
    int code = -2;
    TZipEntryInfo info = Describe(archive.zip, name, &code);
    EXPECT_EQ(code, kZipOk);
    EXPECT_EQ(GetLastZipResult(), kZipOk);
    EXPECT_EQ(info.index, kSkinBtn);
    EXPECT_STREQ(info.name, L"images/btn.png");
    // The compressed size equals the uncompressed one, 3000 bytes, so btn.png is stored without
    // compression.
    EXPECT_EQ(info.compressedSize, 3000u);
    EXPECT_EQ(info.uncompressedSize, 3000u);
  }
}

// Not found covers an almost matching name, a name without its folder, an empty name and a
// 256-character name.
TEST(ZipFind, AnswersNotFoundWithAClearedDescription) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  std::wstring tooLong(256, L'n');
  for (const std::wstring& name : {std::wstring(L"images/btn.pn"), std::wstring(L"btn.png"),
                                   std::wstring(L""), tooLong}) {
    int index = 7;
    TZipEntryInfo info;
    // Info is first filled with 0xAB so the checks show that FindZipEntry clears it, not that it
    // started out zeroed.
    memset(&info, 0xAB, sizeof(info));
    EXPECT_EQ(FindZipEntry(archive.zip, name.c_str(), &index, &info), kZipEntryNotFound) << name.size();
    EXPECT_EQ(GetLastZipResult(), kZipEntryNotFound);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(info.index, -1);
    EXPECT_EQ(info.name[0], 0);
    EXPECT_EQ(info.uncompressedSize, 0u);
  }
  // The walk position is restored: the archive still finds and reads.
  int index = -1;
  EXPECT_EQ(FindZipEntry(archive.zip, L"xml/main.xml", &index, nullptr), kZipOk);
  EXPECT_EQ(UnzipAll(archive.zip, index, kPiece).Last(), kZipOk);
}

// The wide name is converted to the ANSI code page before comparing, so the test holds only under
// code page 1252 and is skipped elsewhere.
TEST(ZipFind, MatchesAnsiNamesByTheirExactBytes) {
  if (GetACP() != 1252) GTEST_SKIP() << "the fixture's name is in code page 1252, this system uses " << GetACP();
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  // The two spellings differ only in ASCII letters, which fold, so both find the same entry.
  for (const wchar_t* name : {L"caf\u00e9.txt", L"CAF\u00e9.TXT"}) {
    int code = -2;
    TZipEntryInfo info = Describe(archive.zip, name, &code);
    EXPECT_EQ(code, kZipOk);
    EXPECT_STREQ(info.name, L"caf\u00e9.txt");
    std::vector<uint8_t> buffer(info.uncompressedSize);
    EXPECT_EQ(UnzipEntry(archive.zip, info.index, buffer.data(), info.uncompressedSize), kZipMoreData);
    EXPECT_EQ(buffer, ExpectedEntry("cafe"));
  }
  // Only ASCII letters fold: an upper-case E acute is another byte.
  int index = 0;
  EXPECT_EQ(FindZipEntry(archive.zip, L"caf\u00c9.txt", &index, nullptr), kZipEntryNotFound);
}

// Run with the code page 932 by the zorvik_zip_reader_cp932 test. A name's
// bytes are compared, not its characters: a second byte that is a backslash
// stays one (U+8868 is 0x95 0x5C), and one that is an ASCII letter folds
// like one, so another character matches (U+30A2 is 0x83 0x41, U+30C2 is
// 0x83 0x61).
TEST(ZipFind, ComparesDoubleByteNamesByteForByte) {
  // Skipped unless the process runs under code page 932, where the names convert to the double
  // bytes that the fixture stores.
  if (GetACP() != 932) GTEST_SKIP() << "the fixture's names are in code page 932, this system uses " << GetACP();
  OpenedArchive archive("shift-jis.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  struct Case {
    const wchar_t* asked;
    const wchar_t* found;
    const char* content;
  };
  const Case cases[] = {
      {L"images/\u8868.png", L"images/\u8868.png", "hyo"},
      {L"IMAGES\\\u8868.PNG", L"images/\u8868.png", "hyo"},
      {L"images/\u30a2.png", L"images/\u30a2.png", "akana"},
      {L"images/\u30c2.png", L"images/\u30a2.png", "akana"},
  };
  // Every case must find its stored name and read the content under the key given for it.
  for (const Case& c : cases) {
    int code = -2;
    TZipEntryInfo info = Describe(archive.zip, c.asked, &code);
    ASSERT_EQ(code, kZipOk) << c.asked;
    EXPECT_STREQ(info.name, c.found);
    std::vector<uint8_t> buffer(info.uncompressedSize);
    EXPECT_EQ(UnzipEntry(archive.zip, info.index, buffer.data(), info.uncompressedSize), kZipMoreData);
    EXPECT_EQ(buffer, ExpectedEntry(c.content));
  }
}

// A character the ANSI code page lacks is not refused: the conversion gives
// the code page's nearest character where it has one, else "?", and that
// name is searched.
TEST(ZipFind, SearchesAWideNameAsTheAnsiCodePageConvertsIt) {
  // Skipped unless the ANSI code page is 1252, whose conversion the expected names rely on.
  if (GetACP() != 1252) GTEST_SKIP() << "the names are chosen for code page 1252, this system uses " << GetACP();
  struct Case {
    const char* fixture;
    const wchar_t* asked;
    const wchar_t* found;
  };
  const Case cases[] = {
      // n with caron is n in code page 1252.
      {"skin.zip", L"images/bt\u0148.png", L"images/btn.png"},
      // A CJK character has no counterpart there.
      {"question.zip", L"images/\u4e00.png", L"images/?.png"},
  };
  for (const Case& c : cases) {
    // Each case opens its own fixture from memory.
    OpenedArchive archive(c.fixture, Source::Memory);
    ASSERT_NE(archive.zip, nullptr);
    int code = -2;
    TZipEntryInfo info = Describe(archive.zip, c.asked, &code);
    EXPECT_EQ(code, kZipOk) << c.asked;
    EXPECT_STREQ(info.name, c.found);
  }
}

// Times come from the entry's "UT" extra block where it supplies them; any time it lacks falls
// back to the DOS time in the header.
TEST(ZipFind, DescribesTimes) {
  OpenedArchive archive("skin.zip", Source::FileName);
  ASSERT_NE(archive.zip, nullptr);
  const FILETIME utModified = UtcFileTime(2021, 3, 4, 5, 6, 7);
  const FILETIME utAccessed = UtcFileTime(2022, 7, 2, 8, 0, 0);
  const FILETIME utCreated = UtcFileTime(2000, 1, 1, 0, 0, 0);
  struct {
    const wchar_t* name;
    FILETIME modified, accessed, created;
  } cases[] = {
      {L"images/btn.png", utModified, utAccessed, utCreated},
      {L"xml/main.xml", kDosTime, kDosTime, kDosTime},        // no "UT" block
      {L"ut-short.txt", utModified, kDosTime, kDosTime},      // block holds only the first time
      {L"ut-overrun.txt", kDosTime, kDosTime, kDosTime},      // block runs past the extra field
  };
  for (const auto& c : cases) {
    int code = -2;
    TZipEntryInfo info = Describe(archive.zip, c.name, &code);
    ASSERT_EQ(code, kZipOk);
    EXPECT_TRUE(SameTime(info.modificationTime, c.modified)) << info.name;
    EXPECT_TRUE(SameTime(info.accessTime, c.accessed)) << info.name;
    EXPECT_TRUE(SameTime(info.creationTime, c.created)) << info.name;
  }
}

// Attributes are derived from the entry's Unix mode or DOS flags; FILE_ATTRIBUTE_NORMAL is set in
// every case, together with the flags that apply.
TEST(ZipFind, DescribesAttributes) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  struct { const wchar_t* name; DWORD attributes; } cases[] = {
      {L"images/", FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_DIRECTORY},  // Unix drwxrwxr-x
      {L"xml/main.xml", FILE_ATTRIBUTE_NORMAL},                        // Unix rw-r--r--
      {L"readonly.txt", FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY},  // Unix r--r--r--
      {L"dosflags.txt", FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const auto& c : cases) {
    int code = -2;
    TZipEntryInfo info = Describe(archive.zip, c.name, &code);
    ASSERT_EQ(code, kZipOk) << c.name;
    EXPECT_EQ(info.attributes, c.attributes) << c.name;
  }
}

// FindZipEntry still reports the index of an entry it refuses, but UnzipEntry on that index fails
// with kZipEntryUnreadable.
TEST(ZipFind, RefusesAnEntryOfAnotherCompressionMethod) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  int index = -1;
  EXPECT_EQ(FindZipEntry(archive.zip, L"packed.bz2", &index, nullptr), kZipBadLocalHeader);
  EXPECT_EQ(index, kSkinPacked);
  std::vector<uint8_t> buffer(2000);
  EXPECT_EQ(UnzipEntry(archive.zip, kSkinPacked, buffer.data(), 2000), kZipEntryUnreadable);
  EXPECT_EQ(GetLastZipResult(), kZipEntryUnreadable);
}

// --- unzipping ----------------------------------------------------------------

TEST(ZipUnzip, WholeEntryInOneCallThenFinished) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  for (const char* key : {"main", "btn"}) {
    std::vector<uint8_t> expected = ExpectedEntry(key);
    // Indexes are taken from the constants, without FindZipEntry, to show UnzipEntry works on an
    // index alone.
    int index = std::string(key) == "main" ? kSkinMain : kSkinBtn;
    std::vector<uint8_t> buffer(expected.size());
    EXPECT_EQ(UnzipEntry(archive.zip, index, buffer.data(), static_cast<DWORD>(buffer.size())), kZipMoreData);
    EXPECT_EQ(buffer, expected) << key;
    EXPECT_EQ(UnzipEntry(archive.zip, index, buffer.data(), static_cast<DWORD>(buffer.size())), kZipOk);
    EXPECT_EQ(GetLastZipResult(), kZipOk);
  }
}

TEST(ZipUnzip, DeliversInPiecesOfAnySize) {
  OpenedArchive archive("skin.zip", Source::FileName);
  ASSERT_NE(archive.zip, nullptr);
  std::vector<uint8_t> expected = ExpectedEntry("main");
  ASSERT_EQ(expected.size(), 100u * 1024);
  // Pieces from 1 byte to 1 MiB; the 1 MiB piece is larger than the whole entry.
  for (DWORD piece : {kPiece, DWORD{1}, DWORD{1000}, DWORD{65536}, DWORD{1} << 20}) {
    UnzipRun run = UnzipAll(archive.zip, kSkinMain, piece);
    // Number of data pieces, rounded up: 102400 bytes in 16384-byte pieces gives 7, with a
    // 1024-byte remainder; one more call answers kZipOk, giving 8 codes.
    size_t calls = (expected.size() + piece - 1) / piece;
    ASSERT_EQ(run.codes.size(), calls + 1) << piece;
    EXPECT_EQ(run.Last(), kZipOk) << piece;
    run.bytes.resize(expected.size());
    EXPECT_EQ(run.bytes, expected) << piece;
  }
}

TEST(ZipUnzip, EmptyEntryIsFinishedAtOnce) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  int code = -2;
  TZipEntryInfo info = Describe(archive.zip, L"empty.txt", &code);
  ASSERT_EQ(code, kZipOk);
  EXPECT_EQ(info.index, kSkinEmpty);
  EXPECT_EQ(info.uncompressedSize, 0u);
  char buffer[16];
  // A zero-length entry answers kZipOk on its first call, with no kZipMoreData before it.
  EXPECT_EQ(UnzipEntry(archive.zip, kSkinEmpty, buffer, sizeof(buffer)), kZipOk);
}

// Entries whose sizes and CRC follow their data in a descriptor must still read completely.
TEST(ZipUnzip, ReadsEntriesWithTrailingDataDescriptors) {
  OpenedArchive archive("descriptor.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  struct { const wchar_t* name; const char* key; } entries[] = {{L"a.txt", "a"}, {L"b.bin", "b"}};
  for (const auto& e : entries) {
    int index = -1;
    ASSERT_EQ(FindZipEntry(archive.zip, e.name, &index, nullptr), kZipOk) << e.key;
    UnzipRun run = UnzipAll(archive.zip, index, kPiece);
    EXPECT_EQ(run.Last(), kZipOk);
    std::vector<uint8_t> expected = ExpectedEntry(e.key);
    run.bytes.resize(expected.size());
    EXPECT_EQ(run.bytes, expected) << e.key;
  }
}

// Reading state belongs to one entry at a time: asking for another index, or calling FindZipEntry,
// restarts at an entry's first byte.
TEST(ZipUnzip, ASwitchOfEntryOrAFindStartsOver) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  std::vector<uint8_t> main = ExpectedEntry("main");
  std::vector<uint8_t> btn = ExpectedEntry("btn");
  std::vector<uint8_t> piece(1000);
  auto firstPiece = [&](int index, const std::vector<uint8_t>& expected) {
    EXPECT_EQ(UnzipEntry(archive.zip, index, piece.data(), 1000), kZipMoreData);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), expected.begin()));
  };
  firstPiece(kSkinMain, main);
  firstPiece(kSkinBtn, btn);   // closes main
  firstPiece(kSkinMain, main);
  // Passing null for both the index and the info is allowed.
  ASSERT_EQ(FindZipEntry(archive.zip, L"xml/main.xml", nullptr, nullptr), kZipOk);
  firstPiece(kSkinMain, main);
  // Once finished, the next call reads the entry again from its start.
  std::vector<uint8_t> all(main.size());
  EXPECT_EQ(UnzipEntry(archive.zip, kSkinMain, all.data(), static_cast<DWORD>(all.size())), kZipMoreData);
  EXPECT_EQ(UnzipEntry(archive.zip, kSkinMain, all.data(), static_cast<DWORD>(all.size())), kZipOk);
  firstPiece(kSkinMain, main);
}

TEST(ZipUnzip, RefusesBadArguments) {
  OpenedArchive archive("skin.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  char buffer[16];
  // -1, the entry count and 2^30 are all outside the valid indexes 0 to 10.
  for (int index : {-1, kSkinEntryCount, 1 << 30}) {
    EXPECT_EQ(UnzipEntry(archive.zip, index, buffer, sizeof(buffer)), kZipBadArgument) << index;
  }
  EXPECT_EQ(UnzipEntry(archive.zip, kSkinMain, nullptr, 100), kZipBadArgument);
  // A valid call after the refused ones still reads, so bad arguments leave the handle usable.
  EXPECT_EQ(UnzipEntry(archive.zip, kSkinBtn, buffer, sizeof(buffer)), kZipMoreData);
}

TEST(ZipHandle, RefusesNullAndForeignHandles) {
  // A handle built by hand and not returned by OpenZipArchive, so its first field does not mark a
  // reading handle.
  TZipArchiveHandle foreign = {2, nullptr};
  char buffer[4];
  int index = 5;
  EXPECT_EQ(FindZipEntry(nullptr, L"a", &index, nullptr), kZipBadArgument);
  // Even with a null handle, FindZipEntry sets the index to -1.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(UnzipEntry(nullptr, 0, buffer, 4), kZipBadArgument);
  EXPECT_EQ(CloseZipArchive(nullptr), kZipBadArgument);
  EXPECT_EQ(GetLastZipResult(), kZipBadArgument);
  EXPECT_EQ(FindZipEntry(&foreign, L"a", &index, nullptr), kZipNotReadingHandle);
  EXPECT_EQ(UnzipEntry(&foreign, 0, buffer, 4), kZipNotReadingHandle);
  EXPECT_EQ(CloseZipArchive(&foreign), kZipNotReadingHandle);
  EXPECT_EQ(GetLastZipResult(), kZipNotReadingHandle);
}

TEST(ZipHandle, ClosingReleasesTheFile) {
  TempFolder folder;
  const std::wstring path = (folder.Path() / L"close-test.zip").wstring();
  ASSERT_TRUE(CopyFileW(ZipFixturePath("base.zip").c_str(), path.c_str(), FALSE));
  auto openWriter = [&] {
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  // Opened by file name, so the reader holds its own handle on the file.
  TZipArchiveHandle* zip = OpenZipArchive(path.c_str(), 0, kZipFromFileName);
  ASSERT_NE(zip, nullptr);
  char buffer[100];
  EXPECT_EQ(UnzipEntry(zip, 0, buffer, sizeof(buffer)), kZipMoreData);
  // The archive is shared for reading only while it is open.
  HANDLE writer = openWriter();
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  EXPECT_EQ(CloseZipArchive(zip), kZipOk);
  EXPECT_EQ(GetLastZipResult(), kZipOk);
  // After CloseZipArchive the file can be opened for writing, so the reader no longer holds it.
  writer = openWriter();
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
}

// A file cut short inside an entry's data after the archive was opened: the
// read that comes up short fails the entry, and every piece delivered before
// it holds the entry's own bytes.
TEST(ZipUnzip, AFileCutShortInsideAnEntryFailsIt) {
  std::vector<uint8_t> original = ReadZipFixture("large.zip");
  ASSERT_FALSE(original.empty());
  // large.zip has no comment: its end record is its last 22 bytes.
  auto le16 = [&](size_t at) { return static_cast<DWORD>(original[at] | original[at + 1] << 8); };
  auto le32 = [&](size_t at) { return le16(at) | le16(at + 2) << 16; };
  // Offset 16 in the end record holds the start of the central directory.
  const DWORD directory = le32(original.size() - 22 + 16);
  // large.xml's data ends where noise.bin's local header starts, and that
  // entry's data where the central directory starts.
  const DWORD secondCentral = directory + 46 + le16(directory + 28) + le16(directory + 30) + le16(directory + 32);
  struct { const wchar_t* name; const char* key; DWORD dataEnd; } entries[] = {
      {L"large.xml", "large", le32(secondCentral + 42)}, {L"noise.bin", "noise", directory}};
  TempFolder folder;
  const std::wstring path = (folder.Path() / L"large.zip").wstring();
  for (const auto& e : entries) {
    std::vector<uint8_t> expected = ExpectedEntry(e.key);
    // A fresh copy for each entry, because the previous pass cut the file short.
    ASSERT_TRUE(CopyFileW(ZipFixturePath("large.zip").c_str(), path.c_str(), FALSE));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The archive is opened before the cut, while its end record is still in place.
    TZipArchiveHandle* zip = OpenZipArchive(file, 0, kZipFromHandle);
    ASSERT_NE(zip, nullptr);
    int index = -1;
    ASSERT_EQ(FindZipEntry(zip, e.name, &index, nullptr), kZipOk);
    LARGE_INTEGER cut;
    // Cuts the file 50000 bytes before the end of the chosen entry's data, after FindZipEntry has
    // succeeded.
    cut.QuadPart = e.dataEnd - 50000;
    ASSERT_TRUE(SetFilePointerEx(file, cut, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));

    UnzipRun run = UnzipAll(zip, index, kPiece);
    EXPECT_EQ(run.Last(), kZipEntryUnreadable) << e.key;
    EXPECT_EQ(GetLastZipResult(), kZipEntryUnreadable) << e.key;
    // Some pieces may arrive before the short read, but never the whole entry, and each of them
    // must match the start of the expected bytes.
    ASSERT_LT(run.bytes.size(), expected.size()) << e.key;
    EXPECT_TRUE(std::equal(run.bytes.begin(), run.bytes.end(), expected.begin())) << e.key;
    EXPECT_EQ(CloseZipArchive(zip), kZipOk);
    CloseHandle(file);
  }
}

// --- broken archives -------------------------------------------------------

struct BrokenCase {
  // Name of the fixture under broken/, without ".zip".
  const char* fixture;
  // Expected open code; when it is not kZipOk the remaining fields are unused.
  int open;
  const wchar_t* name;  // the entry the fault is in
  // Expected result of FindZipEntry for that entry.
  int find;
  int unzip;            // last code of reading it whole in 16 KiB pieces
};

// The first seven faults stop the open; the rest open and fail either when the entry is found or
// only when it is unzipped.
const BrokenCase kBrokenCases[] = {
    {"truncated-directory", kZipMalformed, nullptr, 0, 0},
    {"cut-in-directory", kZipReadFailed, nullptr, 0, 0},
    {"directory-offset-huge", kZipMalformed, nullptr, 0, 0},
    {"directory-size-huge", kZipMalformed, nullptr, 0, 0},
    {"entry-counts-differ", kZipMalformed, nullptr, 0, 0},
    {"second-disk", kZipMalformed, nullptr, 0, 0},
    {"bad-central-signature", kZipMalformed, nullptr, 0, 0},
    {"local-offset-huge", kZipOk, L"a.txt", kZipBadLocalHeader, kZipEntryUnreadable},
    {"local-offset-wrong", kZipOk, L"a.txt", kZipBadLocalHeader, kZipEntryUnreadable},
    {"bad-local-signature", kZipOk, L"a.txt", kZipBadLocalHeader, kZipEntryUnreadable},
    {"local-method-differs", kZipOk, L"a.txt", kZipBadLocalHeader, kZipEntryUnreadable},
    {"local-name-length-differs", kZipOk, L"a.txt", kZipBadLocalHeader, kZipEntryUnreadable},
    {"local-extra-huge", kZipOk, L"a.txt", kZipBadLocalExtra, kZipEntryUnreadable},
    {"uncompressed-size-huge", kZipOk, L"a.txt", kZipBadLocalHeader, kZipEntryUnreadable},
    {"compressed-size-huge", kZipOk, L"a.txt", kZipBadLocalHeader, kZipEntryUnreadable},
    {"stored-sizes-differ", kZipOk, L"b.bin", kZipBadLocalHeader, kZipEntryUnreadable},
    {"entry-truncated", kZipOk, L"a.txt", kZipOk, kZipEntryUnreadable},
    {"uncompressed-size-short", kZipOk, L"a.txt", kZipOk, kZipEntryUnreadable},
    {"uncompressed-size-long", kZipOk, L"a.txt", kZipOk, kZipEntryUnreadable},
    {"corrupt-deflate", kZipOk, L"a.txt", kZipOk, kZipEntryUnreadable},
    {"wrong-crc", kZipOk, L"a.txt", kZipOk, kZipEntryUnreadable},
};

// Lets gtest print a case as its fixture name instead of the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.fixture;
}

class ZipBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ZipBroken, AnswersWithAnError) {
  const BrokenCase& c = GetParam();
  // Each case runs from a file and from memory; SCOPED_TRACE names the source in any failure.
  for (Source source : {Source::FileName, Source::Memory}) {
    SCOPED_TRACE(SourceName(source));
    OpenedArchive archive(std::string("broken/") + c.fixture + ".zip", source);
    EXPECT_EQ(archive.openCode, c.open);
    if (c.open != kZipOk) {
      EXPECT_EQ(archive.zip, nullptr);
      continue;
    }
    ASSERT_NE(archive.zip, nullptr);
    int index = -1;
    EXPECT_EQ(FindZipEntry(archive.zip, c.name, &index, nullptr), c.find);
    // Even when FindZipEntry fails, the index must point at the entry so that unzipping it can be
    // tried.
    ASSERT_GE(index, 0);
    UnzipRun run = UnzipAll(archive.zip, index, kPiece);
    EXPECT_EQ(run.Last(), c.unzip);
    // Asked for the whole entry at once, a fault is never half a success.
    std::vector<uint8_t> whole(40000);
    // The 40000-byte buffer must answer with the same code as the piecewise reading, never
    // kZipMoreData for a broken entry.
    EXPECT_EQ(UnzipEntry(archive.zip, index, whole.data(), static_cast<DWORD>(whole.size())), c.unzip);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ZipBroken, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& p) {
                           // gtest instance names allow only letters, digits and '_', so each '-'
                           // in a fixture name becomes '_'.
                           std::string name = p.param.fixture;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

// The end record counts more entries than the central directory holds.
TEST(ZipBrokenArchive, EntryCountBeyondTheDirectory) {
  OpenedArchive archive("broken/entry-count-too-high.zip", Source::Memory);
  ASSERT_NE(archive.zip, nullptr);
  int index = -1;
  EXPECT_EQ(FindZipEntry(archive.zip, L"b.bin", &index, nullptr), kZipOk);
  EXPECT_EQ(UnzipAll(archive.zip, index, kPiece).Last(), kZipOk);
  // The walk past the last real header runs off the end of the file: the
  // name is not found, and the handle still finds and reads what is there.
  TZipEntryInfo info;
  EXPECT_EQ(FindZipEntry(archive.zip, L"missing", &index, &info), kZipEntryNotFound);
  EXPECT_EQ(GetLastZipResult(), kZipEntryNotFound);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(info.index, -1);
  EXPECT_EQ(FindZipEntry(archive.zip, L"a.txt", &index, nullptr), kZipOk);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(UnzipAll(archive.zip, index, kPiece).Last(), kZipOk);
  char buffer[16];
  // Index 5 fails as unreadable, while index 7 is refused as a bad argument, as an index past the
  // counted entries was in RefusesBadArguments.
  EXPECT_EQ(UnzipEntry(archive.zip, 5, buffer, sizeof(buffer)), kZipEntryUnreadable);
  EXPECT_EQ(UnzipEntry(archive.zip, 7, buffer, sizeof(buffer)), kZipBadArgument);
}

// After an entry fails its CRC check the next entry still reads correctly, and two rounds show
// that the failure leaves no state behind.
TEST(ZipBrokenArchive, HandleStaysUsableAfterAFailedEntry) {
  OpenedArchive archive("broken/wrong-crc.zip", Source::FileName);
  ASSERT_NE(archive.zip, nullptr);
  std::vector<uint8_t> a(20000);
  std::vector<uint8_t> b = ExpectedEntry("b");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(UnzipEntry(archive.zip, 0, a.data(), static_cast<DWORD>(a.size())), kZipEntryUnreadable);
    std::vector<uint8_t> buffer(b.size());
    EXPECT_EQ(UnzipEntry(archive.zip, 1, buffer.data(), static_cast<DWORD>(buffer.size())), kZipMoreData);
    EXPECT_EQ(buffer, b);
  }
}
