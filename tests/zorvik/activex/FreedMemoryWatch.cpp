#include "FreedMemoryWatch.h"

#include <windows.h>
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

// The guard's room: address space reserved once, handed out a page at a
// time and never handed out again.
const size_t kPage = 4096;
const size_t kArenaPages = 65536;  // 256 MB
char* g_arena = nullptr;
size_t g_nextPage = 0;
bool g_guarding = false;
enum TPageState : unsigned char { kLive, kFreed, kTouched };
// Per page: the first page of its block; per first page: the block's size
// in pages and its state.
unsigned g_firstPage[kArenaPages];
unsigned g_pageCount[kArenaPages];
TPageState g_state[kArenaPages];
int g_touchedCount = 0;
int g_guardedFreedCount = 0;

bool InArena(const void* address) {
  const char* at = static_cast<const char*>(address);
  return g_arena != nullptr && at >= g_arena && at < g_arena + kArenaPages * kPage;
}

// Counts the first touch of a freed block and opens it again, so the
// program goes on with its old bytes.
LONG CALLBACK OnTouch(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const void* address = reinterpret_cast<const void*>(record->ExceptionInformation[1]);
  if (!InArena(address)) return EXCEPTION_CONTINUE_SEARCH;
  size_t page = static_cast<size_t>(static_cast<const char*>(address) - g_arena) / kPage;
  if (page >= g_nextPage) return EXCEPTION_CONTINUE_SEARCH;
  size_t first = g_firstPage[page];
  if (g_state[first] != kFreed) return EXCEPTION_CONTINUE_SEARCH;
  DWORD old = 0;
  if (!::VirtualProtect(g_arena + first * kPage, g_pageCount[first] * kPage, PAGE_READWRITE, &old)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  g_state[first] = kTouched;
  ++g_touchedCount;
  return EXCEPTION_CONTINUE_EXECUTION;
}

void* GuardedNew(size_t size) {
  if (!g_guarding) return nullptr;
  size_t pages = size == 0 ? 1 : (size + kPage - 1) / kPage;
  if (g_nextPage + pages > kArenaPages) return nullptr;
  char* block = g_arena + g_nextPage * kPage;
  if (::VirtualAlloc(block, pages * kPage, MEM_COMMIT, PAGE_READWRITE) == nullptr) return nullptr;
  for (size_t i = 0; i < pages; ++i) g_firstPage[g_nextPage + i] = static_cast<unsigned>(g_nextPage);
  g_pageCount[g_nextPage] = static_cast<unsigned>(pages);
  g_state[g_nextPage] = kLive;
  g_nextPage += pages;
  return block;
}

// Closes a guarded block's pages for good; a second delete counts as a
// touch.
bool GuardedDelete(void* block) {
  if (!InArena(block)) return false;
  size_t first = static_cast<size_t>(static_cast<char*>(block) - g_arena) / kPage;
  if (g_state[first] != kLive) {
    ++g_touchedCount;
    return true;
  }
  g_state[first] = kFreed;
  ++g_guardedFreedCount;
  DWORD old = 0;
  ::VirtualProtect(block, g_pageCount[first] * kPage, PAGE_NOACCESS, &old);
  return true;
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* guarded = GuardedNew(size)) return guarded;
  void* block = std::malloc(size ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept {
  if (block == nullptr || GuardedDelete(block) || Keep(block)) return;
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

FreedMemoryGuard::FreedMemoryGuard() : m_touchedBefore(g_touchedCount), m_freedBefore(g_guardedFreedCount) {
  if (g_arena == nullptr) {
    g_arena = static_cast<char*>(::VirtualAlloc(nullptr, kArenaPages * kPage, MEM_RESERVE, PAGE_NOACCESS));
    if (g_arena) ::AddVectoredExceptionHandler(1, OnTouch);
  }
  g_guarding = g_arena != nullptr;
}

FreedMemoryGuard::~FreedMemoryGuard() { g_guarding = false; }

int FreedMemoryGuard::BlocksTouchedAfterFree() const { return g_touchedCount - m_touchedBefore; }

int FreedMemoryGuard::BlocksFreed() const { return g_guardedFreedCount - m_freedBefore; }

bool FreedMemoryGuard::Guards(const void* block) const { return InArena(block); }
