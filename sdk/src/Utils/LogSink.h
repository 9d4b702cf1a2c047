// The log's one sink: every line in the log's pattern, appended to the
// rotating log files. Each message is one line of UTF-8 text, whatever it
// holds: its control characters and broken UTF-8 are escaped (LogEscape).
//
// Threads: any thread may log at any time; each line reaches the file whole,
// and a thread's lines in the order it logged them. No lock is taken on the
// way: the calling thread formats its line with a formatter of its own, takes
// its place in a shared chunk of memory with one atomic addition and copies
// the line there. The thread whose line no longer fits writes the full chunk
// to the file while the others go on in the second chunk; chunks reach the
// file in the order they filled, through a lock that only their writers take.
// flush() writes the chunk at once, however full; the logger calls it after
// every error line and every 10 s, so an info line is in the file within
// 10 s and an error line before its call returns.
#pragma once

#include "Utils/RotatingLogFile.h"
#include "Utils/SlimLock.h"

#include <spdlog/sinks/sink.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class LogSink final : public spdlog::sinks::sink {
 public:
  // Bytes of one chunk; a longer line goes to the file on its own.
  static constexpr std::size_t kChunkBytes = 64 * 1024;

  // Opens the file as RotatingLogFile does, and throws as it does.
  LogSink(spdlog::filename_t path, std::size_t max_size, std::size_t max_files);
  // Writes what is left. At process exit the other threads have been ended
  // wherever they were, perhaps while writing or halfway through a line:
  // they are waited for only briefly, and a line left half-copied is left out.
  ~LogSink() override;

  // Frees what the calling thread kept for formatting its lines: called as
  // each thread ends, so that a game that starts a thread per task leaves
  // nothing behind.
  static void ThreadEnding();

  void log(const spdlog::details::log_msg& msg) override;
  void flush() override;
  void set_pattern(const std::string& pattern) override;
  void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override;

 private:
  struct Chunk;
  struct ThreadLine;

  void LogWith(ThreadLine& line, const spdlog::details::log_msg& msg);
  void Append(const char* text, std::size_t size);
  // Closes the current chunk to further lines and writes it, then `extra`.
  void SealCurrent(const char* extra, std::size_t extra_size);
  // Writes `chunk`, whose lines take `used` bytes, after making the other
  // chunk the current one; then `extra`.
  void Seal(Chunk* chunk, std::size_t used, const char* extra, std::size_t extra_size);
  Chunk* Other(const Chunk* chunk) const;
  void Drain();

  RotatingLogFile file_;             // written only under write_lock_
  SlimLock write_lock_;
  std::unique_ptr<Chunk> chunks_[2];
  std::atomic<Chunk*> current_;
  SlimLock formatter_lock_;          // guards formatter_
  std::unique_ptr<spdlog::formatter> formatter_;
  // Changes with every new formatter, so that threads know to copy it again.
  std::atomic<std::uint64_t> formatter_id_;
};
