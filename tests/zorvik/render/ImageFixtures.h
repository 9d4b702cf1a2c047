#pragma once

// Image files written by make_image_fixtures.py at build time.

#include <string>

#ifndef IMAGE_FIXTURE_DIR
#error IMAGE_FIXTURE_DIR must name the fixture folder
#endif

// The Windows path of a fixture, e.g. ImageFixture(L"alpha.png").
inline std::wstring ImageFixture(const wchar_t* name) { return std::wstring(IMAGE_FIXTURE_DIR) + name; }
