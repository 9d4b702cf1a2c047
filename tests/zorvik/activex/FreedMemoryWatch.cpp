#include "FreedMemoryWatch.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct TFreedBlock {
  void* block;
  void* copy;
  size_t size;
};

// Fixed, so that keeping a block allocates nothing through operator new;
// blocks beyond it are given back unwatched.
const int kMaxFreedBlocks = 8192;
TFreedBlock g_freed[kMaxFreedBlocks];
int g_freedCount = 0;
bool g_watching = false;

bool Keep(void* block) {
  if (!g_watching || g_freedCount == kMaxFreedBlocks) return false;
  size_t size = _msize(block);
  void* copy = std::malloc(size ? size : 1);
  if (copy == nullptr) return false;
  std::memcpy(copy, block, size);
  g_freed[g_freedCount++] = {block, copy, size};
  return true;
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept {
  if (block == nullptr || Keep(block)) return;
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

FreedMemoryWatch::FreedMemoryWatch() {
  g_freedCount = 0;
  g_watching = true;
}

FreedMemoryWatch::~FreedMemoryWatch() {
  g_watching = false;
  for (int i = 0; i < g_freedCount; ++i) {
    std::free(g_freed[i].block);
    std::free(g_freed[i].copy);
  }
  g_freedCount = 0;
}

int FreedMemoryWatch::BlocksWrittenAfterFree() const {
  int written = 0;
  for (int i = 0; i < g_freedCount; ++i) {
    if (std::memcmp(g_freed[i].block, g_freed[i].copy, g_freed[i].size) != 0) ++written;
  }
  return written;
}

int FreedMemoryWatch::BlocksFreed() const { return g_freedCount; }
