#include "Utils/ThreadHeaps.h"

#include "Utils/ThreadSlot.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// Each block starts with a header of 16 bytes, which keeps the alignment that
// operator new promises (the heaps hand out 16-byte aligned blocks): the heap
// it came from, then its slot while in use, or the next block while it waits
// on its slot's list of blocks freed by other threads.
constexpr std::size_t kHeader = 16;
struct Header {
  HANDLE heap;
  union {
    std::intptr_t slot;  // -1: not from a slot's heap
    Header* next_freed;
  };
};
static_assert(sizeof(Header) == kHeader, "the header keeps the block aligned");

// One heap and the blocks that other threads gave back to it. A thread that
// frees another slot's block only puts it on that slot's list, without a
// lock: taking the heap's lock instead would have it wait for the threads
// that allocate there, and under Wine a wait for a lock held by a thread that
// the system paused lasts as long as the pause (a game's threads outnumber
// its processors). The slot's own threads give the list back to the heap when
// they next allocate, and as they end; once a slot has no thread, blocks go
// straight back to its heap.
// One cache line each, so that threads of different slots never share one.
struct alignas(64) Slot {
  std::atomic<HANDLE> heap{nullptr};
  std::atomic<Header*> freed{nullptr};
  std::atomic<int> threads{0};  // living threads given this slot
};

// Constant-initialised, so allocations made while the library's static
// objects are built find them ready.
Slot g_slots[ThreadHeaps::kHeaps] = {};
std::atomic<unsigned> g_next_slot{0};
// Made at load, for the allocations made as the process ends (and in the
// unlikely case that the slots can't be told apart).
const HANDLE g_exit_heap = HeapCreate(0, 0, 0);

// True from the moment the process starts ending (the other threads are
// ended before any library is told), before any thread's own clean-up runs.
using ShutdownTest = BOOLEAN(NTAPI*)();
const ShutdownTest g_shutting_down = reinterpret_cast<ShutdownTest>(reinterpret_cast<void (*)()>(
    GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress")));

bool ProcessEnding() { return g_shutting_down && g_shutting_down(); }

// Each thread's slot, plus one (0: none yet).
ThreadSlot g_slot_of_thread;

int SlotOfThisThreadIfAny() {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(g_slot_of_thread.Get())) - 1;
}

bool SetSlotOfThisThread(int slot) {
  return g_slot_of_thread.Set(reinterpret_cast<void*>(static_cast<std::intptr_t>(slot + 1)));
}

// -1 when the system had no thread storage left for the slots.
int SlotOfThisThread() {
  int slot = SlotOfThisThreadIfAny();
  if (slot < 0) {
    slot = static_cast<int>(g_next_slot.fetch_add(1, std::memory_order_relaxed) % ThreadHeaps::kHeaps);
    if (!SetSlotOfThisThread(slot)) return -1;
    g_slots[slot].threads.fetch_add(1, std::memory_order_relaxed);
  }
  return slot;
}

HANDLE HeapInSlot(int slot) {
  HANDLE heap = g_slots[slot].heap.load(std::memory_order_acquire);
  if (heap) return heap;
  HANDLE made = HeapCreate(0, 0, 0);
  if (!made) return GetProcessHeap();  // still a heap with its own lock
  // Two threads may meet at a fresh slot; one heap wins.
  if (!g_slots[slot].heap.compare_exchange_strong(heap, made, std::memory_order_acq_rel)) {
    HeapDestroy(made);
    return heap;
  }
  return made;
}

void GiveBackFreed(Slot& slot) {
  Header* block = slot.freed.exchange(nullptr, std::memory_order_acquire);
  while (block) {
    Header* next = block->next_freed;
    HeapFree(block->heap, 0, block);
    block = next;
  }
}

void* Allocate(std::size_t size) noexcept {
  if (size > SIZE_MAX - kHeader) return nullptr;
  HANDLE heap = nullptr;
  std::intptr_t slot = -1;
  const int mine = ProcessEnding() ? -1 : SlotOfThisThread();
  if (mine < 0) {
    heap = g_exit_heap ? g_exit_heap : GetProcessHeap();
  } else {
    Slot& own = g_slots[mine];
    if (own.freed.load(std::memory_order_relaxed)) GiveBackFreed(own);
    heap = HeapInSlot(mine);
    if (heap == own.heap.load(std::memory_order_relaxed)) slot = mine;
  }
  auto* block = static_cast<Header*>(HeapAlloc(heap, 0, size + kHeader));
  if (!block) return nullptr;
  block->heap = heap;
  block->slot = slot;
  return reinterpret_cast<char*>(block) + kHeader;
}

void Free(void* pointer) noexcept {
  if (!pointer || ProcessEnding()) return;
  auto* block = reinterpret_cast<Header*>(static_cast<char*>(pointer) - kHeader);
  const std::intptr_t slot = block->slot;
  if (slot < 0 || slot == SlotOfThisThreadIfAny() || g_slots[slot].threads.load(std::memory_order_relaxed) == 0) {
    HeapFree(block->heap, 0, block);
    return;
  }
  std::atomic<Header*>& freed = g_slots[slot].freed;
  Header* next = freed.load(std::memory_order_relaxed);
  do {
    block->next_freed = next;
  } while (!freed.compare_exchange_weak(next, block, std::memory_order_release, std::memory_order_relaxed));
}

}  // namespace

void ThreadHeaps::ThreadEnding() {
  if (ProcessEnding()) return;
  const int slot = SlotOfThisThreadIfAny();
  if (slot < 0) return;
  SetSlotOfThisThread(-1);
  g_slots[slot].threads.fetch_sub(1, std::memory_order_relaxed);
  GiveBackFreed(g_slots[slot]);
}

namespace {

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
