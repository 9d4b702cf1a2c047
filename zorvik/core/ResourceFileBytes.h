#pragma once

#include <windows.h>

namespace Zorvik {

// Raw bytes of a file of the skin, malloc'ed.
struct TByteBuffer {
  BYTE* data = nullptr;
  DWORD size = 0;
  TByteBuffer() = default;
  TByteBuffer(const TByteBuffer&) = delete;
  TByteBuffer& operator=(const TByteBuffer&) = delete;
  ~TByteBuffer();
  bool Allocate(DWORD bytes);
};

// The bytes of a skin file (an image, an animation) found the way images
// are: with a resource type, the program's resource of that name or number;
// else the file in the resource folder, or the entry of the resource zip when
// one is set; failing that, the name itself as a path. Files are held to the
// zip entries' size cap. False when nothing could be read.
bool ReadResourceFileBytes(const wchar_t* name, const wchar_t* type, TByteBuffer* buffer);

}  // namespace Zorvik
