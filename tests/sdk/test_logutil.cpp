#include "Utils/logutil.h"

#include "TempFolder.h"

#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kFiveMiB = 5 * 1024 * 1024;

std::wstring LogPath(const TempFolder& folder) {
  return (folder.Path() / L"SDKLog" / L"vmpc.log").wstring();
}

// Lines of the file, each without its CR LF; a line end other than CR LF
// makes the test fail.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF: " << bytes.substr(start);
      break;
    }
    const std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "bare LF in " << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

std::string Message(const std::string& line) {
  const std::size_t at = line.find("] ", line.find("[info ]") != std::string::npos
                                               ? line.find("[info ]")
                                               : line.find("[error]"));
  return at == std::string::npos ? line : line.substr(at + 2);
}

class LogUtilTest : public testing::Test {
 protected:
  void TearDown() override { spdlog::drop_all(); }
  TempFolder folder_;
};

TEST_F(LogUtilTest, InitCreatesTheFolderAndWritesLogInitInTheLinePattern) {
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5));
  spdlog::default_logger()->flush();

  const std::vector<std::string> lines = Lines(ReadFileBytes(LogPath(folder_)));
  ASSERT_EQ(lines.size(), 1u);
  char tid[16];
  std::snprintf(tid, sizeof tid, "%6lu", GetCurrentThreadId());
  const std::regex pattern(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] \[P:)" +
                           std::to_string(GetCurrentProcessId()) + R"( T:)" + tid +
                           R"(\] \[info \] Log Init)");
  EXPECT_TRUE(std::regex_match(lines[0], pattern)) << lines[0];
  EXPECT_EQ(spdlog::default_logger()->name(), "vmpc");
}

TEST_F(LogUtilTest, ErrorLinesReachTheFileAtOnceWithEverythingBefore) {
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5));
  spdlog::info("before {}", 1);
  spdlog::error("failed {} of {}", 2, "three");

  const std::vector<std::string> lines = Lines(ReadFileBytes(LogPath(folder_)));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Message(lines[1]), "before 1");
  EXPECT_NE(lines[2].find("] [error] failed 2 of three"), std::string::npos) << lines[2];
}

TEST_F(LogUtilTest, InfoLinesReachTheFileWithinTheFlushPeriod) {
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5));
  spdlog::info("waiting for the flush");
  std::string bytes;
  for (int i = 0; i < 300 && bytes.find("waiting for the flush") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bytes = ReadFileBytes(LogPath(folder_));
  }
  EXPECT_NE(bytes.find("waiting for the flush\r\n"), std::string::npos);
}

TEST_F(LogUtilTest, AppendsToAnExistingFile) {
  std::filesystem::create_directories(folder_.Path() / L"SDKLog");
  WriteFileBytes(LogPath(folder_), "earlier line\r\n");
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5));
  spdlog::default_logger()->flush();
  const std::vector<std::string> lines = Lines(ReadFileBytes(LogPath(folder_)));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "earlier line");
  EXPECT_EQ(Message(lines[1]), "Log Init");
}

TEST_F(LogUtilTest, BelowInfoIsNotWritten) {
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5));
  spdlog::debug("hidden");
  spdlog::default_logger()->flush();
  EXPECT_EQ(ReadFileBytes(LogPath(folder_)).find("hidden"), std::string::npos);
}

TEST_F(LogUtilTest, CallLogWrapsWhatHappensInsideTheCall) {
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5));
  {
    CallLog call("VMPC_Init");
    spdlog::info("inside");
  }
  spdlog::default_logger()->flush();
  const std::vector<std::string> lines = Lines(ReadFileBytes(LogPath(folder_)));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Message(lines[1]), "->VMPC_Init");
  EXPECT_EQ(Message(lines[2]), "inside");
  EXPECT_EQ(Message(lines[3]), "VMPC_Init->");
  EXPECT_NE(lines[3].find("[info ]"), std::string::npos);
}

TEST_F(LogUtilTest, SmallFilesRotateKeepingTheGivenNumberOfOlderOnes) {
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", 200, 2));
  for (int i = 0; i < 12; ++i) {
    spdlog::info("line {:02} {}", i, std::string(40, 'x'));
  }
  spdlog::default_logger()->flush();
  const auto dir = folder_.Path() / L"SDKLog";
  EXPECT_TRUE(std::filesystem::exists(dir / L"vmpc.1.log"));
  EXPECT_TRUE(std::filesystem::exists(dir / L"vmpc.2.log"));
  EXPECT_FALSE(std::filesystem::exists(dir / L"vmpc.3.log"));
  for (const wchar_t* name : {L"vmpc.log", L"vmpc.1.log", L"vmpc.2.log"}) {
    EXPECT_LE(std::filesystem::file_size(dir / name), 200u) << name;
  }
  EXPECT_NE(ReadFileBytes(dir / L"vmpc.log").find("line 11"), std::string::npos);
}

// Threads log at once while the files rotate many times: every line is whole
// in one file, and read from the oldest file to the newest, each thread's
// lines are all there in the order it logged them.
TEST_F(LogUtilTest, LinesFromManyThreadsStayWholeAndInOrderAcrossRotations) {
  constexpr int kThreads = 8;
  constexpr int kLines = 2000;
  constexpr std::size_t kFileSize = 64 * 1024;
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFileSize, 100));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int n = 0; n < kLines; ++n) spdlog::info("thread {} line {} {}", t, n, std::string(60, 'x'));
    });
  }
  for (std::thread& thread : threads) thread.join();
  spdlog::default_logger()->flush();

  const auto dir = folder_.Path() / L"SDKLog";
  std::vector<std::filesystem::path> files;
  for (int i = 99; i >= 1; --i) {
    const auto older = dir / (L"vmpc." + std::to_wstring(i) + L".log");
    if (std::filesystem::exists(older)) files.push_back(older);
  }
  files.push_back(dir / L"vmpc.log");
  ASSERT_GT(files.size(), 10u);

  const std::regex line_pattern(R"(thread (\d) line (\d+) x{60})");
  std::vector<int> next(kThreads, 0);
  for (const auto& file : files) {
    EXPECT_LE(std::filesystem::file_size(file), kFileSize) << file;
    for (const std::string& line : Lines(ReadFileBytes(file))) {
      const std::string message = Message(line);
      if (message == "Log Init") continue;
      std::smatch match;
      ASSERT_TRUE(std::regex_match(message, match, line_pattern)) << line;
      const int thread = std::stoi(match[1]);
      ASSERT_EQ(std::stoi(match[2]), next[thread]) << "thread " << thread << " in " << file;
      ++next[thread];
    }
  }
  EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
}

TEST_F(LogUtilTest, FolderThatCannotBeMadePrintsTheFailureAndGivesFalse) {
  WriteFileBytes(folder_.Path() / L"SDKLog", "a file where the folder should be");
  testing::internal::CaptureStdout();
  const bool ok = LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(ok);
  EXPECT_EQ(out.rfind("Log initialization failed: ", 0), 0u) << out;
  EXPECT_NE(out.find("vmpc.log"), std::string::npos) << out;
  EXPECT_EQ(out.back(), '\n');
}

// A text as a game may pass it, and how its line shows it.
struct GameTextCase {
  const char* name;
  std::string text;
  std::string logged;
};

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const GameTextCase kGameTexts[] = {
    // Written as they are.
    {"PrintableAscii", " !\"#az~{}[]", " !\"#az~{}[]"},
    {"Tab", "a\tb", "a\tb"},
    {"Backslashes", R"(C:\new\x41\\n)", R"(C:\new\x41\\n)"},
    {"TwoByteUtf8", "\xC2\x80 \xC3\xA9 \xDF\xBF", "\xC2\x80 \xC3\xA9 \xDF\xBF"},
    {"ThreeByteUtf8", "\xE0\xA0\x80 \xE6\xBC\xA2 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF",
     "\xE0\xA0\x80 \xE6\xBC\xA2 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF"},
    {"FourByteUtf8", "\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
     "\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
    // Control characters.
    {"LineFeed", "a\nb", R"(a\nb)"},
    {"CarriageReturn", "a\rb", R"(a\rb)"},
    {"ForgedLine", "t\n[2024-01-01 00:00:00] [P:1 T:1] [error] FORGED",
     R"(t\n[2024-01-01 00:00:00] [P:1 T:1] [error] FORGED)"},
    {"Nul", std::string("a\0b", 3), R"(a\x00b)"},
    {"TerminalEscape", "\x1B[31mred\r\n", R"(\x1B[31mred\r\n)"},
    {"OtherC0", "\x01\x07\x08\x0B\x0C\x1F", R"(\x01\x07\x08\x0B\x0C\x1F)"},
    {"Delete", "a\x7F", R"(a\x7F)"},
    {"AfterALongCleanRun", std::string(300, 'a') + "\n", std::string(300, 'a') + R"(\n)"},
    // Bytes that are not UTF-8, each written on its own.
    {"NeverInUtf8", "bad\xFF\xFEutf8", R"(bad\xFF\xFEutf8)"},
    {"StrayContinuation", "a\x80" "b\xBF", R"(a\x80b\xBF)"},
    {"OverlongTwoBytes", "\xC0\xAF\xC1\xBF", R"(\xC0\xAF\xC1\xBF)"},
    {"OverlongThreeBytes", "\xE0\x80\xAF", R"(\xE0\x80\xAF)"},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", R"(\xF0\x8F\xBF\xBF)"},
    {"Surrogates", "\xED\xA0\x80\xED\xBF\xBF", R"(\xED\xA0\x80\xED\xBF\xBF)"},
    {"AboveU10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80", R"(\xF4\x90\x80\x80\xF5\x80\x80\x80)"},
    {"FiveByteForm", "\xF8\x88\x80\x80\x80", R"(\xF8\x88\x80\x80\x80)"},
    {"TruncatedAtTheEnd", "a\xF0\x9F\x98", R"(a\xF0\x9F\x98)"},
    {"TruncatedBeforeAscii", "\xE6\xBCx", R"(\xE6\xBCx)"},
    {"TruncatedBeforeAWholeCharacter", "\xE6\xE6\xBC\xA2", "\\xE6\xE6\xBC\xA2"},
    {"WholeCharacterThenBroken", "\xF0\x9F\x98\x80\xFF", "\xF0\x9F\x98\x80\\xFF"},
    // Escaping makes it longer than a chunk of the log.
    {"LongerThanAChunkOnceEscaped", std::string(20000, '\x01'), Repeat(R"(\x01)", 20000)},
};

void PrintTo(const GameTextCase& game_text, std::ostream* out) { *out << game_text.name; }

class LogUtilGameText : public LogUtilTest, public testing::WithParamInterface<GameTextCase> {};

TEST_P(LogUtilGameText, StaysOnItsLineAsUtf8) {
  ASSERT_TRUE(LogUtil::Init(LogPath(folder_), "vmpc", kFiveMiB, 5));
  spdlog::info("<{}>", GetParam().text);
  spdlog::error("next");

  const std::string bytes = ReadFileBytes(LogPath(folder_));
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  const std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Message(lines[1]), "<" + GetParam().logged + ">");
  EXPECT_NE(lines[2].find("[error] next"), std::string::npos) << lines[2];
}

INSTANTIATE_TEST_SUITE_P(Cases, LogUtilGameText, testing::ValuesIn(kGameTexts),
                         [](const testing::TestParamInfo<GameTextCase>& info) {
                           return std::string(info.param.name);
                         });

struct MaskCase {
  const char* text;
  const char* masked;
};

class LogUtilMask : public testing::TestWithParam<MaskCase> {};

TEST_P(LogUtilMask, MasksTheMiddleHalf) {
  EXPECT_EQ(LogUtil::Mask(GetParam().text, "*"), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogUtilMask,
                         testing::Values(MaskCase{"", ""}, MaskCase{"a", "a"}, MaskCase{"ab", "ab"},
                                         MaskCase{"abc", "**c"}, MaskCase{"abcd", "a**d"},
                                         MaskCase{"abcde", "a**de"},
                                         MaskCase{"abcdefgh", "ab****gh"},
                                         MaskCase{"0123456789abcdef", "0123********cdef"},
                                         MaskCase{"ab cd ef", "ab ** ef"}));

TEST(LogUtilMaskChar, UsesOnlyTheFirstByteOfTheMask) {
  EXPECT_EQ(LogUtil::Mask("abcdefgh", "#?"), "ab####gh");
}

}  // namespace
