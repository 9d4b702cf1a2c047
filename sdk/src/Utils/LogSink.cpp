#include "Utils/LogSink.h"

#include "Utils/LogEscape.h"
#include "Utils/SpinWait.h"
#include "Utils/ThreadSlot.h"

#include <spdlog/pattern_formatter.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <shared_mutex>

namespace {

// A chunk whose count has passed its size takes no more lines: it is being
// written, or waits to be used again.
constexpr std::size_t kClosed = LogSink::kChunkBytes + 1;

std::atomic<std::uint64_t> g_formatter_ids{0};

// Each thread's ThreadLine, freed by ThreadEnding.
ThreadSlot g_line_of_thread;

// Bytes of the whole lines at the start of `bytes` before the first zero byte
// (chunks are cleared after each write, and no line holds a zero byte, since
// a message's are escaped: so that is where copying stopped).
std::size_t WholeLines(const char* bytes, std::size_t limit) {
  std::size_t end = strnlen(bytes, limit);
  while (end > 0 && bytes[end - 1] != '\n') --end;
  return end;
}

}  // namespace

// What a thread needs to format its lines: its copy of the sink's formatter
// (formatters keep the last time they printed, so none is shared) and the
// line's memory.
struct LogSink::ThreadLine {
  std::uint64_t formatter_id = 0;
  std::unique_ptr<spdlog::formatter> formatter;
  spdlog::memory_buf_t text;
};

struct LogSink::Chunk {
  std::atomic<std::size_t> reserved{0};   // bytes handed out, or more once closed
  std::atomic<std::size_t> committed{0};  // bytes copied in
  char bytes[kChunkBytes] = {};
};

LogSink::LogSink(spdlog::filename_t path, std::size_t max_size, std::size_t max_files)
    : file_(std::move(path), max_size, max_files),
      chunks_{std::make_unique<Chunk>(), std::make_unique<Chunk>()},
      current_(chunks_[0].get()),
      formatter_(std::make_unique<spdlog::pattern_formatter>()),
      formatter_id_(++g_formatter_ids) {
  chunks_[1]->reserved.store(kClosed);
}

LogSink::~LogSink() {
  try {
    Drain();
  } catch (...) {
    // A file that can't be written at the end loses its last lines, nothing more.
  }
}

void LogSink::log(const spdlog::details::log_msg& msg) {
  auto* line = static_cast<ThreadLine*>(g_line_of_thread.Get());
  if (!line) {
    line = new ThreadLine();
    if (!g_line_of_thread.Set(line)) {
      // No thread storage left: this line is formatted on its own.
      std::unique_ptr<ThreadLine> once(line);
      LogWith(*once, msg);
      return;
    }
  }
  LogWith(*line, msg);
}

void LogSink::LogWith(ThreadLine& line, const spdlog::details::log_msg& msg) {
  if (line.formatter_id != formatter_id_.load(std::memory_order_acquire)) {
    std::shared_lock<SlimLock> guard(formatter_lock_);
    line.formatter = formatter_->clone();
    line.formatter_id = formatter_id_.load(std::memory_order_relaxed);
  }
  line.text.clear();
  const spdlog::string_view_t text = msg.payload;
  if (LogEscape::CleanPrefix(text.data(), text.size()) == text.size()) {
    line.formatter->format(msg, line.text);
  } else {
    // Rare: a text with control characters or broken UTF-8 (the game's, or
    // a parser's error quoting it) is formatted from an escaped copy.
    spdlog::memory_buf_t escaped;
    LogEscape::Append(text.data(), text.size(), escaped);
    spdlog::details::log_msg escaped_msg = msg;
    escaped_msg.payload = spdlog::string_view_t(escaped.data(), escaped.size());
    line.formatter->format(escaped_msg, line.text);
  }
  Append(line.text.data(), line.text.size());
  // A rare huge line leaves no huge buffer behind with the thread.
  if (line.text.capacity() > kChunkBytes) line.text = spdlog::memory_buf_t();
}

void LogSink::ThreadEnding() {
  delete static_cast<ThreadLine*>(g_line_of_thread.Get());
  g_line_of_thread.Set(nullptr);
}

void LogSink::flush() { SealCurrent(nullptr, 0); }

void LogSink::set_pattern(const std::string& pattern) {
  set_formatter(std::make_unique<spdlog::pattern_formatter>(pattern));
}

void LogSink::set_formatter(std::unique_ptr<spdlog::formatter> formatter) {
  std::lock_guard<SlimLock> guard(formatter_lock_);
  formatter_ = std::move(formatter);
  formatter_id_.store(++g_formatter_ids, std::memory_order_release);
}

LogSink::Chunk* LogSink::Other(const Chunk* chunk) const {
  return chunk == chunks_[0].get() ? chunks_[1].get() : chunks_[0].get();
}

void LogSink::Append(const char* text, std::size_t size) {
  if (size > kChunkBytes) {
    SealCurrent(text, size);
    return;
  }
  SpinWait wait;
  for (;;) {
    Chunk* chunk = current_.load(std::memory_order_acquire);
    const std::size_t at = chunk->reserved.fetch_add(size, std::memory_order_relaxed);
    if (at + size <= kChunkBytes) {
      std::memcpy(chunk->bytes + at, text, size);
      chunk->committed.fetch_add(size, std::memory_order_release);
      return;
    }
    if (at <= kChunkBytes) {
      // This line is the first that doesn't fit: its thread writes the chunk
      // out and then takes its place in the other one.
      Seal(chunk, at, nullptr, 0);
      continue;
    }
    // Another thread is writing this chunk out; the other one opens soon.
    while (current_.load(std::memory_order_acquire) == chunk &&
           chunk->reserved.load(std::memory_order_relaxed) > kChunkBytes) {
      wait.Pause();
    }
  }
}

void LogSink::SealCurrent(const char* extra, std::size_t extra_size) {
  SpinWait wait;
  for (;;) {
    Chunk* chunk = current_.load(std::memory_order_acquire);
    const std::size_t at = chunk->reserved.fetch_add(kClosed, std::memory_order_relaxed);
    if (at <= kChunkBytes) {
      Seal(chunk, at, extra, extra_size);
      return;
    }
    // Closed by another thread, whose write comes first; then this one's.
    while (current_.load(std::memory_order_acquire) == chunk &&
           chunk->reserved.load(std::memory_order_relaxed) > kChunkBytes) {
      wait.Pause();
    }
  }
}

void LogSink::Seal(Chunk* chunk, std::size_t used, const char* extra, std::size_t extra_size) {
  // Holding the lock means the chunk before this one is in the file, so the
  // other chunk is free.
  std::lock_guard<SlimLock> guard(write_lock_);
  Chunk* fresh = Other(chunk);
  fresh->committed.store(0, std::memory_order_relaxed);
  fresh->reserved.store(0, std::memory_order_relaxed);
  current_.store(fresh, std::memory_order_release);

  // Lines that took their place before the chunk closed are still being copied.
  SpinWait wait;
  while (chunk->committed.load(std::memory_order_acquire) != used) wait.Pause();
  struct ClearAfter {
    Chunk* chunk;
    std::size_t used;
    ~ClearAfter() { std::memset(chunk->bytes, 0, used); }
  } clear_after{chunk, used};
  file_.Write(chunk->bytes, used);
  if (extra) file_.Write(extra, extra_size);
}

void LogSink::Drain() {
  bool locked = false;
  for (int tries = 0; tries < 500 && !(locked = write_lock_.try_lock()); ++tries) Sleep(1);
  Chunk* current = current_.load(std::memory_order_acquire);
  // A chunk closed but not yet written (its writer was ended waiting) comes first.
  Chunk* other = Other(current);
  file_.Write(other->bytes, WholeLines(other->bytes, kChunkBytes));

  const std::size_t reserved = current->reserved.load(std::memory_order_acquire);
  std::size_t used = 0;
  if (reserved <= kChunkBytes) {
    for (int tries = 0; tries < 200 && current->committed.load(std::memory_order_acquire) != reserved;
         ++tries) {
      Sleep(1);
    }
    used = current->committed.load(std::memory_order_acquire) == reserved
               ? reserved
               : WholeLines(current->bytes, reserved);
  } else {
    used = WholeLines(current->bytes, kChunkBytes);
  }
  file_.Write(current->bytes, used);
  if (locked) write_lock_.unlock();
}
