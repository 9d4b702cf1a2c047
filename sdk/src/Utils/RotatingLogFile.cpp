#include "Utils/RotatingLogFile.h"

#include <spdlog/details/os.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <cstring>
#include <string>

namespace {

constexpr int kOpenTries = 5;
constexpr DWORD kOpenRetryMs = 10;
// A file that another program (a virus scanner, a log viewer) briefly holds
// may refuse to move once.
constexpr DWORD kRenameRetryMs = 100;

std::string Failure(const std::string& what, DWORD error) {
  return what + ": Windows error " + std::to_string(error);
}

// Bytes of the first line of `data`, its '\n' included; all of it when no
// line end follows.
std::size_t FirstLine(const char* data, std::size_t size) {
  const void* end = std::memchr(data, '\n', size);
  return end ? static_cast<const char*>(end) - data + 1 : size;
}

}  // namespace

RotatingLogFile::RotatingLogFile(spdlog::filename_t path, std::size_t max_size,
                                 std::size_t max_files)
    : path_(std::move(path)), max_size_(max_size), max_files_(max_files) {
  if (max_size_ == 0) spdlog::throw_spdlog_ex("rotating log: the largest size cannot be zero");
  Open(false);
  size_ = SizeOnDisk();
}

RotatingLogFile::~RotatingLogFile() { Close(); }

void RotatingLogFile::Open(bool truncate) {
  DWORD error = 0;
  for (int tries = 0; tries < kOpenTries; ++tries) {
    spdlog::details::os::create_dir(spdlog::details::os::dir_name(path_));
    // Shared every way, as the C runtime opens it: a game's tools may read
    // the log while it grows.
    file_ = CreateFileW(path_.c_str(), FILE_APPEND_DATA,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        truncate ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE) return;
    error = GetLastError();
    Sleep(kOpenRetryMs);
  }
  spdlog::throw_spdlog_ex(Failure(
      "Failed opening file " + spdlog::details::os::filename_to_str(path_) + " for writing", error));
}

void RotatingLogFile::Close() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

std::size_t RotatingLogFile::SizeOnDisk() const {
  LARGE_INTEGER size{};
  if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size)) return 0;
  return static_cast<std::size_t>(size.QuadPart);
}

void RotatingLogFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    if (size_ + size <= max_size_) {
      WriteAll(data, size);
      size_ += size;
      return;
    }
    // The whole lines that still fit go into this file.
    std::size_t fitting = 0;
    while (fitting < size) {
      const std::size_t line = FirstLine(data + fitting, size - fitting);
      if (size_ + fitting + line > max_size_) break;
      fitting += line;
    }
    WriteAll(data, fitting);
    size_ += fitting;
    data += fitting;
    size -= fitting;
    // The next line starts a new file. An empty file is not rotated away:
    // with the disk full, nothing is written and the files would only move.
    const std::size_t line = FirstLine(data, size);
    if (SizeOnDisk() > 0) {
      Rotate();
      size_ = 0;
    }
    WriteAll(data, line);
    size_ += line;
    data += line;
    size -= line;
  }
}

void RotatingLogFile::Rotate() {
  namespace os = spdlog::details::os;
  using Names = spdlog::sinks::rotating_file_sink<spdlog::details::null_mutex>;
  Close();
  for (std::size_t i = max_files_; i > 0; --i) {
    const spdlog::filename_t from = Names::calc_filename(path_, i - 1);
    if (!os::path_exists(from)) continue;
    const spdlog::filename_t to = Names::calc_filename(path_, i);
    os::remove(to);
    if (os::rename(from, to) == 0) continue;
    Sleep(kRenameRetryMs);
    os::remove(to);
    if (os::rename(from, to) == 0) continue;
    const DWORD error = GetLastError();
    // The current file is emptied all the same, so that it stops growing.
    Open(true);
    size_ = 0;
    spdlog::throw_spdlog_ex(Failure("rotating log: failed renaming " + os::filename_to_str(from) +
                                        " to " + os::filename_to_str(to),
                                    error));
  }
  Open(true);
  size_ = 0;
}

void RotatingLogFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD piece = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file_, data, piece, &written, nullptr) || written == 0) {
      spdlog::throw_spdlog_ex(Failure(
          "Failed writing to file " + spdlog::details::os::filename_to_str(path_), GetLastError()));
    }
    data += written;
    size -= written;
  }
}
