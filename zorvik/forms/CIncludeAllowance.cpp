/*
 * Counts what one form's includes consume against fixed caps, and keeps files read during a build
 * so repeated includes reuse them. A refused document sets m_exhausted, after which both Take and
 * TakeDocument refuse everything. Nested CBuildPass objects count m_passes, and the kept reads are
 * dropped only when the outermost pass ends.
 */
#include "forms/CIncludeAllowance.h"

#include <wchar.h>

namespace Zorvik {

bool CIncludeAllowance::Take(int copies) {
  // Comparing against the room left keeps the sum from overflowing. With 9990 taken, 10 copies
  // pass and 11 fail.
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

CIncludeAllowance::CBuildPass::CBuildPass(CIncludeAllowance& allowance) : m_allowance(allowance) {
  ++allowance.m_passes;
}

CIncludeAllowance::CBuildPass::~CBuildPass() {
  if (--m_allowance.m_passes > 0) return;
  m_allowance.m_reads.clear();
  m_allowance.m_readCharacters = 0;
}

const CXmlDoc* CIncludeAllowance::FindRead(const wchar_t* fileName) const {
  for (const auto& read : m_reads) {
    if (read.first == fileName) return read.second.get();
  }
  return nullptr;
}

void CIncludeAllowance::KeepRead(const wchar_t* fileName, const CXmlDoc& document) {
  if (m_passes == 0 || FindRead(fileName)) return;
  DWORD characters = document.GetTextLength();
  // Unsigned subtraction cannot wrap here, because m_readCharacters only grows while it stays
  // within kMaxFileSize.
  if (characters > CXmlDoc::kMaxFileSize - m_readCharacters) return;
  auto copy = std::make_unique<CXmlDoc>();
  if (!copy->LoadCopyOf(document)) return;
  m_reads.emplace_back(fileName, std::move(copy));
  m_readCharacters += characters;
}

}  // namespace Zorvik
