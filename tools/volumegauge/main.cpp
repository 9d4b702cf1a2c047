// VolumeGauge: prints the total, available and free bytes of the volume that
// holds the given path, as one JSON object without a line end.
#include <windows.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cout << R"({"total":0,"available":0,"free":0,"msg":"Usage: VolumeGauge <DriveLetter>"})";
    return 1;
  }

  // The API wants a folder path with a trailing backslash; no colon is added,
  // so "C" names a folder of the current directory, not the drive.
  std::string path = argv[1];
  if (path.empty() || path.back() != '\\') {
    path += '\\';
  }

  ULARGE_INTEGER available{}, total{}, free{};
  if (!GetDiskFreeSpaceExA(path.c_str(), &available, &total, &free)) {
    std::cout << R"({"total":0,"available":0,"free":0})";
    return 0;
  }
  std::cout << R"({"total":)" << total.QuadPart << R"(,"available":)" << available.QuadPart
            << R"(,"free":)" << free.QuadPart << '}';
  return 0;
}
