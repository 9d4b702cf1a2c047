#include "ZipFixtures.h"

#include <windows.h>

std::wstring ZipFixturePath(const std::string& relative) {
  // Wine shows the Linux root as drive Z:.
  std::string path = std::string("Z:") + ZIP_FIXTURE_DIR + "/" + relative;
  std::wstring wide;
  for (char c : path) wide += static_cast<wchar_t>(c == '/' ? '\\' : c);
  return wide;
}

std::vector<uint8_t> ReadZipFixture(const std::string& relative) {
  std::vector<uint8_t> bytes;
  HANDLE file = CreateFileW(ZipFixturePath(relative).c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size = {};
  DWORD done = 0;
  if (GetFileSizeEx(file, &size)) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    if (!bytes.empty() && (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
                           done != bytes.size())) {
      bytes.clear();
    }
  }
  CloseHandle(file);
  return bytes;
}

std::vector<uint8_t> ExpectedEntry(const std::string& key) {
  return ReadZipFixture("expected/" + key + ".bin");
}
