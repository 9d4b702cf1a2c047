#pragma once

namespace Zorvik {

// Growable array of fixed-size values, copied in and out byte for byte.
class CValueArray {
 public:
  explicit CValueArray(int elementSize);
  CValueArray(const CValueArray& other);
  CValueArray& operator=(const CValueArray& other);
  ~CValueArray();

  // Forgets the values but keeps the storage for reuse.
  void Empty() { m_count = 0; }
  bool IsEmpty() const { return m_count == 0; }
  bool Add(const void* element);
  int GetSize() const { return m_count; }
  int GetCapacity() const { return m_capacity; }
  int GetElementSize() const { return m_elementSize; }
  void* GetAt(int index) const;

 private:
  unsigned char* m_items;
  int m_elementSize;
  int m_count;
  int m_capacity;
};

}  // namespace Zorvik
