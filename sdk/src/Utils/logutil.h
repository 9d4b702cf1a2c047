// The SDK's one log: a rotating file set up once at load, reached through the
// logging library's default logger from any thread.
#pragma once

#include <cstddef>
#include <string>

class LogUtil {
 public:
  // Makes a rotating file logger the default one and logs "Log Init". On
  // failure prints "Log initialization failed: <reason>" to stdout and leaves
  // the library's console logger in place.
  static bool Init(const std::wstring& path, const std::string& name, std::size_t max_size,
                   std::size_t max_files);

  // Replaces the bytes of the middle half of text with mask's first byte,
  // keeping blanks; texts shorter than 3 bytes come back unchanged.
  static std::string Mask(const std::string& text, const std::string& mask);
};

// Logs "->name" when built and "name->" when destroyed, around one export.
class CallLog {
 public:
  explicit CallLog(std::string name);
  ~CallLog();
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

 private:
  std::string name_;
};
