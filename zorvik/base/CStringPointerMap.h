#pragma once

#include "base/CWideString.h"

namespace Zorvik {

// Hash map from text (compared exactly) to an untyped pointer. It never owns
// the values.
class CStringPointerMap {
 public:
  // Always starts with 83 buckets, whatever size is asked for.
  explicit CStringPointerMap(int size = 83);
  ~CStringPointerMap();
  CStringPointerMap(const CStringPointerMap&) = delete;
  CStringPointerMap& operator=(const CStringPointerMap&) = delete;

  // Drops every item and starts over with `buckets` empty buckets.
  void Resize(int buckets);
  void RemoveAll();
  // With `optimize`, a hit moves to the front of its bucket so that keys
  // asked for often are found first.
  void* Find(const wchar_t* key, bool optimize = true) const;
  bool Insert(const wchar_t* key, void* value);
  // Returns the value replaced, or null when the key was new.
  void* Set(const wchar_t* key, void* value);
  bool Remove(const wchar_t* key);
  int GetSize() const { return m_count; }
  int GetBucketCount() const { return m_bucketCount; }
  // Keys by position: 0..GetSize()-1 visits each key once while the map is
  // unchanged.
  const wchar_t* GetKeyAt(int index) const;

 private:
  struct Node {
    CWideString key;
    void* value;
    Node* previous;
    Node* next;
  };

  unsigned BucketOf(const wchar_t* key) const;
  Node* FindNode(const wchar_t* key) const;
  void FreeNodes();

  Node** m_buckets;
  int m_bucketCount;
  int m_count;
};

}  // namespace Zorvik
