#pragma once

namespace Zorvik {

// Bounds the documents that one build pulls in through "Include" and
// "ChildLayout". A child layout builds its file when it is initialised, which
// happens while the tree around it is attached, so the nested builds of one
// form run inside each other on one thread rather than inside one builder.
// Each builder and each child layout's initialisation opens a scope; the
// outermost scope on the thread starts a fresh allowance of included copies,
// and the nested ones draw from it. Without a cap, an include of its own file
// with a count of two, or a count of 2147483647, would build for ever.
//
// Threads: the counts are per thread; a scope lives on the UI thread that
// builds.
class CFormBuildScope {
 public:
  static constexpr int kMaxIncludedCopies = 10000;

  CFormBuildScope();
  ~CFormBuildScope();
  CFormBuildScope(const CFormBuildScope&) = delete;
  CFormBuildScope& operator=(const CFormBuildScope&) = delete;

  // Takes `copies` from the allowance of the outermost scope. False, with
  // nothing taken, when that would pass the cap.
  static bool Reserve(int copies);

 private:
  static thread_local int s_openScopes;
  static thread_local int s_copiesTaken;
};

}  // namespace Zorvik
