#pragma once

namespace Zorvik {

// Tells whether an object was destroyed while it called out to code that
// may destroy it (a delegate list whose delegate deletes the control that
// owns the list, a window object that may delete itself on its window's
// final message). The object keeps a `bool*` slot, null while nothing
// watches, and its destructor (or final message) sets `*slot = true` when
// the slot is set.
// Watches nest: the destructor marks the innermost, which passes it on to
// the one outside it. Controls are followed by CControlWatch, which also
// sees them detached.
//
// Threads: the UI thread.
class CLifeWatch {
 public:
// The slot holds this watch's address only while the watch lives: its
// destructor puts the outer one back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
  explicit CLifeWatch(bool*& slot) : m_slot(slot), m_outer(slot) { m_slot = &m_gone; }
#pragma GCC diagnostic pop
  ~CLifeWatch() {
    if (!m_gone) {
      m_slot = m_outer;
    } else if (m_outer) {
      *m_outer = true;
    }
  }
  CLifeWatch(const CLifeWatch&) = delete;
  CLifeWatch& operator=(const CLifeWatch&) = delete;

  bool Gone() const { return m_gone; }

 private:
  bool*& m_slot;
  bool* m_outer;
  bool m_gone = false;
};

}  // namespace Zorvik
