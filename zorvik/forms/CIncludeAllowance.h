#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/CXmlDoc.h"

namespace Zorvik {

// The copies of other documents that one form may still pull in through
// "Include" and "ChildLayout", and what those documents may hold. The form's
// builder makes it; the builders of its includes and the child layouts it
// makes share it, and so do the builders those layouts run when the window
// attaches the tree, later and one by one. Without a cap, a file that
// includes itself with a count of two, two child layouts naming their own
// file, or a count of 2147483647 would build for ever; and copies few
// enough to pass could still hold more controls or text than a 32-bit
// program has room for (ten thousand copies of a hundred controls, or of a
// text of a million characters, end it in an allocation failure).
//
// Threads: the UI thread that builds the form.
class CIncludeAllowance {
 public:
  static constexpr int kMaxCopies = 10000;
  // Elements below the roots of all the included documents of one form.
  static constexpr int kMaxElements = 200000;
  // Characters of all the included documents of one form.
  static constexpr DWORD kMaxCharacters = 32u * 1024 * 1024;

  // Takes `copies` from what is left; false, with nothing taken, when that
  // would pass the cap or when the form has stopped including.
  bool Take(int copies);
  // Takes what one loaded document holds. A document that would pass either
  // cap is refused, and the form stops including altogether: every further
  // document would have to be read before it could be refused.
  bool TakeDocument(int elements, DWORD characters);
  bool IsExhausted() const { return m_exhausted; }
  int GetTaken() const { return m_taken; }

  // Marks a build of the form on the stack. The files its builders read
  // are kept, by name, until the outermost build ends: a form that pulls in
  // one file ten thousand times, or a child layout that builds its own
  // file, reads it once (each read costs a visit to the file system).
  // Later builds read the files as they are then.
  class CBuildPass {
   public:
    explicit CBuildPass(CIncludeAllowance& allowance);
    ~CBuildPass();
    CBuildPass(const CBuildPass&) = delete;
    CBuildPass& operator=(const CBuildPass&) = delete;

   private:
    CIncludeAllowance& m_allowance;
  };
  // A file read during the running build, or null.
  const CXmlDoc* FindRead(const wchar_t* fileName) const;
  // Keeps a copy of a document just read from that file while a build runs
  // and what is kept stays within one file's size.
  void KeepRead(const wchar_t* fileName, const CXmlDoc& document);

 private:
  int m_taken = 0;
  int m_elements = 0;
  DWORD m_characters = 0;
  bool m_exhausted = false;
  int m_passes = 0;
  std::vector<std::pair<std::wstring, std::unique_ptr<CXmlDoc>>> m_reads;
  DWORD m_readCharacters = 0;
};

}  // namespace Zorvik
