/*
 * Finds fixture archives and their expected entry bytes below a folder fixed at build time,
 * turning its "/" path into a Windows path on drive Z:.
 */
#include "ZipFixtures.h"

#include "FileBytes.h"

std::wstring ZipFixturePath(const std::string& relative) {
  // Wine shows the Linux root as drive Z:.
  std::string path = std::string("Z:") + ZIP_FIXTURE_DIR + "/" + relative;
  std::wstring wide;
  for (char c : path) wide += static_cast<wchar_t>(c == '/' ? '\\' : c);
  return wide;
}

std::vector<uint8_t> ReadZipFixture(const std::string& relative) {
  std::string bytes = ReadFileBytes(ZipFixturePath(relative));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ExpectedEntry(const std::string& key) {
  return ReadZipFixture("expected/" + key + ".bin");
}
