#pragma once

#include "Utils/SlimLock.h"
#include "Utils/SpinWait.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <utility>

// A first-in first-out queue with any number of producers and one consumer,
// which sleeps while the queue is empty.
//
// Threads: Push may be called from any thread and takes no lock: one atomic
// exchange puts the entry in line, in the order the exchanges happen. Only
// while the consumer sleeps does a producer take the consumer's lock, briefly,
// to wake it. Pop and the destructor belong to the one consumer thread; Close
// and CloseQuietly to any thread.
template <typename Entry>
class EntryQueue {
 public:
  EntryQueue() : head_(new Node()), tail_(head_.load()) {}
  ~EntryQueue() {
    for (Node* node = tail_; node;) {
      Node* next = node->next.load();
      delete node;
      node = next;
    }
  }
  EntryQueue(const EntryQueue&) = delete;
  EntryQueue& operator=(const EntryQueue&) = delete;

  // Appends the entry; once the queue is closed, drops it and gives false.
  bool Push(Entry entry) {
    Node* node = new Node(std::move(entry));
    // Counted before the closed test, so that the consumer waits for an
    // entry that got in just before the queue closed.
    pushing_.fetch_add(1);
    if (closed_.load()) {
      pushing_.fetch_sub(1);
      delete node;
      return false;
    }
    Node* previous = head_.exchange(node);
    previous->next.store(node, std::memory_order_release);
    pushing_.fetch_sub(1);
    if (sleeping_.load()) {
      // The consumer tests for entries and falls asleep under the lock: once
      // this thread has had the lock, the consumer is asleep or has seen the entry.
      { std::lock_guard<SlimLock> guard(lock_); }
      WakeConditionVariable(&wake_);
    }
    return true;
  }

  // Takes the oldest entry, sleeping while there is none. Gives false once
  // the queue is closed and every entry that got in has been taken.
  bool Pop(Entry& entry) {
    SpinWait wait;
    for (;;) {
      Node* next = tail_->next.load(std::memory_order_acquire);
      if (next) {
        entry = std::move(next->entry);
        delete tail_;
        tail_ = next;  // the taken entry's node is the new front placeholder
        return true;
      }
      if (head_.load() != tail_ || (closed_.load() && pushing_.load() > 0)) {
        wait.Pause();  // an entry is halfway in
        continue;
      }
      if (closed_.load()) return false;
      std::lock_guard<SlimLock> guard(lock_);
      sleeping_.store(true);
      while (head_.load() == tail_ && !closed_.load()) {
        SleepConditionVariableSRW(&wake_, lock_.native(), INFINITE, 0);
      }
      sleeping_.store(false);
    }
  }

  // Takes no more entries, and wakes the consumer to finish those already in.
  void Close() {
    closed_.store(true);
    { std::lock_guard<SlimLock> guard(lock_); }
    WakeAllConditionVariable(&wake_);
  }

  // Takes no more entries and wakes no one: at process exit, where the
  // consumer has been ended, perhaps holding its lock.
  void CloseQuietly() { closed_.store(true); }

 private:
  struct Node {
    Node() = default;
    explicit Node(Entry value) : entry(std::move(value)) {}
    std::atomic<Node*> next{nullptr};
    Entry entry;
  };

  // Every atomic access below is sequentially consistent: a producer's
  // exchange and its look at `sleeping_` against the consumer's store to
  // `sleeping_` and its look at `head_`, and `pushing_` against `closed_`,
  // must each be seen in one order by both sides.
  std::atomic<Node*> head_;  // the newest entry's node
  Node* tail_;               // the consumer's: the node before the oldest entry
  std::atomic<int> pushing_{0};
  std::atomic<bool> closed_{false};
  std::atomic<bool> sleeping_{false};
  SlimLock lock_;  // held by the consumer only to fall asleep
  CONDITION_VARIABLE wake_ = CONDITION_VARIABLE_INIT;
};
