#pragma once

#include "base/CPointerArray.h"
#include "base/CValueArray.h"
#include "base/CWideString.h"

namespace Zorvik {

// One text per list column (cell texts, image strings), owned. Columns
// beyond the stored ones read as empty; setting one beyond the end fills
// the gap with empty texts.
class CColumnTexts {
 public:
  CColumnTexts() = default;
  ~CColumnTexts();
  CColumnTexts(const CColumnTexts&) = delete;
  CColumnTexts& operator=(const CColumnTexts&) = delete;

  // Null when the column holds no text.
  const wchar_t* Get(int column) const;
  bool IsSet(int column) const;
  // False for a column outside 0..limit - 1.
  bool Set(int column, const wchar_t* text, int limit);

 private:
  CPointerArray m_texts;
};

// One flag per list column; columns beyond the stored ones read as false.
class CColumnFlags {
 public:
  CColumnFlags() : m_flags(sizeof(bool)) {}

  bool Get(int column) const;
  // False for a column outside 0..limit - 1.
  bool Set(int column, bool value, int limit);

 private:
  CValueArray m_flags;
};

}  // namespace Zorvik
