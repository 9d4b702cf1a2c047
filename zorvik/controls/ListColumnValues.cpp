/*
 * Keeps per-column values for list items: texts as owned heap strings in a pointer array, and
 * flags in a value array of bools. Both grow on Set and read unset columns as null or false.
 */
#include "controls/ListColumnValues.h"

namespace Zorvik {

CColumnTexts::~CColumnTexts() {
  // Each slot holds a string that Set created, so the destructor frees them all.
  for (int i = 0; i < m_texts.GetSize(); ++i) delete static_cast<CWideString*>(m_texts[i]);
}

const wchar_t* CColumnTexts::Get(int column) const {
  const CWideString* text = static_cast<const CWideString*>(m_texts.GetAt(column));
  return text ? text->GetData() : nullptr;
}

bool CColumnTexts::IsSet(int column) const {
  const wchar_t* text = Get(column);
  return text != nullptr && text[0] != 0;
}

bool CColumnTexts::Set(int column, const wchar_t* text, int limit) {
  if (column < 0 || column >= limit) return false;
  while (m_texts.GetSize() <= column) m_texts.Add(new CWideString);
  static_cast<CWideString*>(m_texts[column])->Assign(text ? text : L"");
  return true;
}

bool CColumnFlags::Get(int column) const {
  const bool* flag = static_cast<const bool*>(m_flags.GetAt(column));
  return flag != nullptr && *flag;
}

bool CColumnFlags::Set(int column, bool value, int limit) {
  if (column < 0 || column >= limit) return false;
  const bool off = false;
  while (m_flags.GetSize() <= column) m_flags.Add(&off);
  *static_cast<bool*>(m_flags.GetAt(column)) = value;
  return true;
}

}  // namespace Zorvik
