#pragma once

// Catches writes into memory that `delete` freed. This test program's own
// operator new and delete (FreedMemoryWatch.cpp) allocate with malloc;
// while a watch lives, every block that `delete` frees is kept (neither
// given back nor reused) with a copy of its bytes, so that code still
// writing into an object that is gone changes a kept block. The blocks are
// given back when the watch ends.
//
// One watch at a time, on the test's thread; only what this program
// allocates is watched (the test objects' DLL has its own allocator).
class FreedMemoryWatch {
 public:
  FreedMemoryWatch();
  ~FreedMemoryWatch();
  FreedMemoryWatch(const FreedMemoryWatch&) = delete;
  FreedMemoryWatch& operator=(const FreedMemoryWatch&) = delete;

  // How many blocks freed since the watch began were written into after.
  int BlocksWrittenAfterFree() const;
  // How many blocks were freed since the watch began.
  int BlocksFreed() const;
};
