#pragma once

// Archives written by make_zip_fixtures.py at build time, and the bytes their
// entries must give.

#include <cstdint>
#include <string>
#include <vector>

// A Windows path for a file below the fixture folder, given with "/".
std::wstring ZipFixturePath(const std::string& relative);

// The whole file; empty when it can't be read.
std::vector<uint8_t> ReadZipFixture(const std::string& relative);

// The bytes of one entry as Python wrote them (expected/<key>.bin).
std::vector<uint8_t> ExpectedEntry(const std::string& key);
