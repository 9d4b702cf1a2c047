// The library's C++ allocations (operator new and delete) come from a set of
// private heaps, each thread drawing on one of its own, instead of from the
// C runtime's one heap.
//
// Why: a game calls the SDK from many threads at once, and every call builds
// JSON and texts. The C runtime's heap has one lock, and under Wine a thread
// that finds it taken sleeps through a wine server round trip: sixteen threads
// reporting together spent most of each call waiting there.
//
// Threads: any thread may allocate, and any thread may free any block; a
// block goes back to the heap it came from, at once when the freeing thread
// draws on that heap, otherwise through a list that the heap's own threads
// empty as they next allocate, so that no thread waits on another's heap.
// Threads are given heaps in turn as they first allocate, so
// two threads share one only after more threads than heaps have allocated.
// Heaps are never destroyed: a block may outlive the thread that made it.
//
// Once the process ends, Windows has ended the other threads wherever they
// were, maybe inside a heap call that holds that heap's lock (and a heap may
// serve more than one thread). From then on blocks are not given back, as
// the process's memory goes with it, and new ones come from a heap kept for
// that alone.
#pragma once

namespace ThreadHeaps {

// How many heaps the threads are spread over.
constexpr int kHeaps = 64;

// Gives back what other threads freed for the calling thread's heap, which
// it will no longer draw on: called as each thread ends.
void ThreadEnding();

}  // namespace ThreadHeaps
