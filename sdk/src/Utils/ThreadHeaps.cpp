#include "Utils/ThreadHeaps.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// Each block starts with the heap it belongs to; 16 bytes keep the alignment
// that operator new promises, since the heaps hand out 16-byte aligned blocks.
constexpr std::size_t kHeader = 16;

// Constant-initialised, so allocations made while the library's static
// objects are built find them ready.
std::atomic<HANDLE> g_heaps[ThreadHeaps::kHeaps] = {};
std::atomic<unsigned> g_next_slot{0};
// Made at load, for the allocations made as the process ends.
const HANDLE g_exit_heap = HeapCreate(0, 0, 0);

// True from the moment the process starts ending (the other threads are
// ended before any library is told), before any thread's own clean-up runs.
using ShutdownTest = BOOLEAN(NTAPI*)();
const ShutdownTest g_shutting_down = reinterpret_cast<ShutdownTest>(
    GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress"));

bool ProcessEnding() { return g_shutting_down && g_shutting_down(); }
thread_local int t_slot = -1;

HANDLE HeapInSlot(int slot) {
  HANDLE heap = g_heaps[slot].load(std::memory_order_acquire);
  if (heap) return heap;
  HANDLE made = HeapCreate(0, 0, 0);
  if (!made) return GetProcessHeap();  // still a heap with its own lock
  // Two threads may meet at a fresh slot; one heap wins.
  if (!g_heaps[slot].compare_exchange_strong(heap, made, std::memory_order_acq_rel)) {
    HeapDestroy(made);
    return heap;
  }
  return made;
}

void* Allocate(std::size_t size) noexcept {
  if (size > SIZE_MAX - kHeader) return nullptr;
  HANDLE heap = ThreadHeaps::HeapOfThisThread();
  void* block = HeapAlloc(heap, 0, size + kHeader);
  if (!block) return nullptr;
  *static_cast<HANDLE*>(block) = heap;
  return static_cast<char*>(block) + kHeader;
}

void Free(void* pointer) noexcept {
  if (!pointer || ProcessEnding()) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  HeapFree(*static_cast<HANDLE*>(block), 0, block);
}

void* AllocateOrThrow(std::size_t size) {
  if (size == 0) size = 1;  // every allocation is a distinct block
  for (;;) {
    if (void* pointer = Allocate(size)) return pointer;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return AllocateOrThrow(size);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

namespace ThreadHeaps {

HANDLE HeapOfThisThread() {
  if (ProcessEnding()) return g_exit_heap ? g_exit_heap : GetProcessHeap();
  int slot = t_slot;
  if (slot < 0) {
    slot = static_cast<int>(g_next_slot.fetch_add(1, std::memory_order_relaxed) % kHeaps);
    t_slot = slot;
  }
  return HeapInSlot(slot);
}

HANDLE HeapOf(const void* block) {
  return *reinterpret_cast<const HANDLE*>(static_cast<const char*>(block) - kHeader);
}

}  // namespace ThreadHeaps

// The replaceable allocation functions. The aligned forms are left to the
// runtime, which pairs them with its own aligned free.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
