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

// Catches reads too, where the watch above sees only writes that change a
// byte. While a guard lives, every block `new` gives sits on pages of its
// own; once `delete` frees it, those pages are closed and never used again.
// The first touch of a freed block (read or write) is counted and then let
// through with the block's old bytes, so the program goes on as it would
// have. Blocks made before the guard began are not guarded: begin it
// before building what is to be watched.
//
// One guard at a time, on the test's thread; it takes a page or more for
// each block, and blocks beyond its room are made as usual.
class FreedMemoryGuard {
 public:
  FreedMemoryGuard();
  ~FreedMemoryGuard();
  FreedMemoryGuard(const FreedMemoryGuard&) = delete;
  FreedMemoryGuard& operator=(const FreedMemoryGuard&) = delete;

  // How many blocks freed since the guard began were touched after.
  int BlocksTouchedAfterFree() const;
  // How many guarded blocks were freed since the guard began.
  int BlocksFreed() const;
  // Whether the block sits on the guard's pages (it was made while a guard
  // had room).
  bool Guards(const void* block) const;

 private:
  int m_touchedBefore;
  int m_freedBefore;
};
