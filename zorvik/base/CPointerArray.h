#pragma once

namespace Zorvik {

// Growable array of untyped pointers (child lists, notifiers, filters). It
// never owns what the pointers designate.
class CPointerArray {
 public:
  explicit CPointerArray(int presetCapacity = 0);
  CPointerArray(const CPointerArray& other);
  CPointerArray& operator=(const CPointerArray& other);
  ~CPointerArray();

  void Empty();
  // Drops the contents and leaves `count` null slots.
  void Resize(int count);
  bool IsEmpty() const { return m_count == 0; }
  bool Add(void* item);
  bool InsertAt(int index, void* item);
  bool Remove(int index);
  int Find(void* item) const;
  int GetSize() const { return m_count; }
  int GetCapacity() const { return m_capacity; }
  void* GetAt(int index) const;
  void* operator[](int index) const { return m_items[index]; }

 private:
  bool Grow();

  void** m_items;
  int m_count;
  int m_capacity;
};

}  // namespace Zorvik
