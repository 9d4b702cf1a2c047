/*
 * Counts included copies against a fixed cap and refuses any request that would pass it.
 */
#include "core/CIncludeAllowance.h"

namespace Zorvik {

bool CIncludeAllowance::Take(int copies) {
  // Subtracting from the cap keeps a huge count from overflowing m_taken.
  if (m_exhausted || copies < 0 || copies > kMaxCopies - m_taken) return false;
  m_taken += copies;
  return true;
}

bool CIncludeAllowance::TakeDocument(int elements, DWORD characters) {
  if (m_exhausted || elements < 0 || elements > kMaxElements - m_elements ||
      characters > kMaxCharacters - m_characters) {
    m_exhausted = true;
    return false;
  }
  m_elements += elements;
  m_characters += characters;
  return true;
}

}  // namespace Zorvik
