/*
 * Stores untyped pointers in a malloc'd block that starts at 11 slots and doubles. Copies allocate
 * exactly the source's count. Every size is checked against int and size_t overflow before
 * allocating. InsertAt and Remove shift the tail with memmove, so order is kept.
 */
#include "base/CPointerArray.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Zorvik {

namespace {

const int kFirstCapacity = 11;

}  // namespace

CPointerArray::CPointerArray(int presetCapacity) : m_items(nullptr), m_count(0), m_capacity(0) {
  // A capacity that is not positive or too large, or a failed malloc, leaves an empty array with
  // capacity 0.
  if (presetCapacity > 0 && static_cast<size_t>(presetCapacity) <= SIZE_MAX / sizeof(void*)) {
    m_items = static_cast<void**>(malloc(presetCapacity * sizeof(void*)));
    if (m_items) m_capacity = presetCapacity;
  }
}

CPointerArray::CPointerArray(const CPointerArray& other) : m_items(nullptr), m_count(0), m_capacity(0) {
  *this = other;
}

CPointerArray& CPointerArray::operator=(const CPointerArray& other) {
  if (this == &other) return *this;
  Empty();
  if (other.m_count == 0) return *this;
  // The copy's capacity equals the source's count, not its capacity. A failed allocation leaves
  // this array empty.
  m_items = static_cast<void**>(malloc(other.m_count * sizeof(void*)));
  if (m_items == nullptr) return *this;
  memcpy(m_items, other.m_items, other.m_count * sizeof(void*));
  m_count = m_capacity = other.m_count;
  return *this;
}

CPointerArray::~CPointerArray() { free(m_items); }

void CPointerArray::Empty() {
  free(m_items);
  m_items = nullptr;
  m_count = m_capacity = 0;
}

void CPointerArray::Resize(int count) {
  Empty();
  if (count <= 0 || static_cast<size_t>(count) > SIZE_MAX / sizeof(void*)) return;
  m_items = static_cast<void**>(calloc(count, sizeof(void*)));
  if (m_items) m_count = m_capacity = count;
}

// Grows before the slot after the new item would be the last free one, so
// the first item allocates 11 slots and the 11th doubles them.
bool CPointerArray::Grow() {
  if (m_count + 1 < m_capacity) return true;
  // Doubling past INT_MAX would overflow the int capacity, so growth fails instead.
  if (m_capacity > INT_MAX / 2) return false;
  int capacity = m_capacity == 0 ? kFirstCapacity : m_capacity * 2;
  if (static_cast<size_t>(capacity) > SIZE_MAX / sizeof(void*)) return false;
  void** items = static_cast<void**>(realloc(m_items, capacity * sizeof(void*)));
  if (items == nullptr) return false;
  m_items = items;
  m_capacity = capacity;
  return true;
}

bool CPointerArray::Add(void* item) {
  if (!Grow()) return false;
  m_items[m_count++] = item;
  return true;
}

bool CPointerArray::InsertAt(int index, void* item) {
  // Only an append may use an index equal to the count; every other index must name a listed item.
  if (index == m_count) return Add(item);
  if (index < 0 || index > m_count) return false;
  if (!Grow()) return false;
  memmove(&m_items[index + 1], &m_items[index], (m_count - index) * sizeof(void*));
  m_items[index] = item;
  ++m_count;
  return true;
}

bool CPointerArray::Remove(int index) {
  if (index < 0 || index >= m_count) return false;
  // With 5 items and index 2, the two items at 3 and 4 move down one. The old last slot keeps its
  // stale pointer.
  memmove(&m_items[index], &m_items[index + 1], (m_count - index - 1) * sizeof(void*));
  --m_count;
  return true;
}

int CPointerArray::Find(void* item) const {
  for (int i = 0; i < m_count; ++i) {
    if (m_items[i] == item) return i;
  }
  return -1;
}

void* CPointerArray::GetAt(int index) const {
  // An out-of-range index reads null, so a null result may also be a stored null.
  if (index < 0 || index >= m_count) return nullptr;
  return m_items[index];
}

}  // namespace Zorvik
