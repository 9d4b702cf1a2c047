#pragma once

namespace Zorvik {

// The copies of other documents that one form may still pull in through
// "Include" and "ChildLayout". The form's builder makes it; the builders of
// its includes and the child layouts it makes share it, and so do the
// builders those layouts run when the window attaches the tree, later and
// one by one. Without a cap, a file that includes itself with a count of
// two, two child layouts naming their own file, or a count of 2147483647
// would build for ever.
//
// Threads: the UI thread that builds the form.
class CIncludeAllowance {
 public:
  static constexpr int kMaxCopies = 10000;

  // Takes `copies` from what is left; false, with nothing taken, when that
  // would pass the cap.
  bool Take(int copies);
  int GetTaken() const { return m_taken; }

 private:
  int m_taken = 0;
};

}  // namespace Zorvik
