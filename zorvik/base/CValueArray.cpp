/*
 * Keeps values of one fixed size side by side in a single malloc block that Add grows with
 * realloc. Values are copied in with memcpy and read back through GetAt as pointers into that
 * block, which a later growth may move.
 */
#include "base/CValueArray.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Zorvik {

namespace {

const int kFirstCapacity = 11;

}  // namespace

// A non-positive size becomes 0, which makes every Add fail.
CValueArray::CValueArray(int elementSize)
    : m_items(nullptr), m_elementSize(elementSize > 0 ? elementSize : 0), m_count(0), m_capacity(0) {}

CValueArray::CValueArray(const CValueArray& other)
    : m_items(nullptr), m_elementSize(other.m_elementSize), m_count(0), m_capacity(0) {
  *this = other;
}

CValueArray& CValueArray::operator=(const CValueArray& other) {
  if (this == &other) return *this;
  free(m_items);
  m_items = nullptr;
  m_count = m_capacity = 0;
  m_elementSize = other.m_elementSize;
  // The copy's capacity is exactly the used count; if allocation fails it is left empty.
  if (other.m_count == 0) return *this;
  size_t bytes = static_cast<size_t>(other.m_count) * m_elementSize;
  m_items = static_cast<unsigned char*>(malloc(bytes));
  if (m_items == nullptr) return *this;
  memcpy(m_items, other.m_items, bytes);
  m_count = m_capacity = other.m_count;
  return *this;
}

CValueArray::~CValueArray() { free(m_items); }

bool CValueArray::Add(const void* element) {
  if (m_elementSize == 0 || element == nullptr) return false;
  // Same growth rule as CPointerArray: 11 slots first, then doubling.
  if (m_count + 1 >= m_capacity) {
    if (m_capacity > INT_MAX / 2) return false;
    int capacity = m_capacity == 0 ? kFirstCapacity : m_capacity * 2;
    if (static_cast<size_t>(capacity) > SIZE_MAX / m_elementSize) return false;
    void* items = realloc(m_items, static_cast<size_t>(capacity) * m_elementSize);
    // On failure realloc leaves the old block and its values untouched.
    if (items == nullptr) return false;
    m_items = static_cast<unsigned char*>(items);
    m_capacity = capacity;
  }
  memcpy(m_items + static_cast<size_t>(m_count) * m_elementSize, element, m_elementSize);
  ++m_count;
  return true;
}

void* CValueArray::GetAt(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  // The pointer stays valid only until an Add reallocates the block.
  return m_items + static_cast<size_t>(index) * m_elementSize;
}

}  // namespace Zorvik
