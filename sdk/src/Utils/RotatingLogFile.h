// The log's files on disk: the current file and its older copies, which move
// up one number each time the current file is full ("vmpc.log" becomes
// "vmpc.1.log", and the oldest beyond the kept number is deleted).
//
// Threads: none of its own and no lock; one thread at a time may use it
// (LogSink's writer).
#pragma once

#include <spdlog/common.h>

#include <windows.h>

#include <cstddef>

class RotatingLogFile {
 public:
  // Opens `path` for appending, creating its folder, without rotating. Throws
  // spdlog::spdlog_ex, naming the file, when it cannot be opened.
  RotatingLogFile(spdlog::filename_t path, std::size_t max_size, std::size_t max_files);
  ~RotatingLogFile();
  RotatingLogFile(const RotatingLogFile&) = delete;
  RotatingLogFile& operator=(const RotatingLogFile&) = delete;

  // Appends whole lines, each ending in '\n'. Before a line that would make
  // the file larger than the largest size, and unless the file is empty, the
  // files rotate; a line larger than that goes into a file of its own.
  // Throws spdlog::spdlog_ex when the file cannot be written or the files
  // cannot be moved up.
  void Write(const char* data, std::size_t size);

 private:
  void Open(bool truncate);
  void Close();
  void Rotate();
  void WriteAll(const char* data, std::size_t size);
  std::size_t SizeOnDisk() const;

  const spdlog::filename_t path_;
  const std::size_t max_size_;
  const std::size_t max_files_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::size_t size_ = 0;  // what has been written to the current file
};
