/*
 * Maps text keys to untyped pointers through chained buckets, each bucket heading a doubly linked
 * list of nodes that hold their own copy of the key. Every lookup goes through FindNode; Insert
 * links new nodes at a bucket's head, and Find may move a hit there. Only Resize replaces the
 * bucket array, and it empties the map first.
 */
#include "base/CStringPointerMap.h"

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <new>

namespace Zorvik {

namespace {

const int kDefaultBuckets = 83;

}  // namespace

// The requested size is ignored; a failed allocation leaves zero buckets, so every lookup and
// insert then fails.
CStringPointerMap::CStringPointerMap(int) : m_buckets(nullptr), m_bucketCount(0), m_count(0) {
  Resize(kDefaultBuckets);
}

CStringPointerMap::~CStringPointerMap() {
  FreeNodes();
  free(m_buckets);
}

void CStringPointerMap::FreeNodes() {
  for (int i = 0; i < m_bucketCount; ++i) {
    Node* node = m_buckets[i];
    while (node) {
      Node* next = node->next;
      delete node;
      node = next;
    }
    m_buckets[i] = nullptr;
  }
  m_count = 0;
}

void CStringPointerMap::Resize(int buckets) {
  FreeNodes();
  free(m_buckets);
  m_buckets = nullptr;
  m_bucketCount = 0;
  // A non-positive or oversized count leaves zero buckets, which FindNode and Insert check before
  // BucketOf divides by it.
  if (buckets <= 0 || static_cast<size_t>(buckets) > SIZE_MAX / sizeof(Node*)) return;
  m_buckets = static_cast<Node**>(calloc(buckets, sizeof(Node*)));
  if (m_buckets) m_bucketCount = buckets;
}

void CStringPointerMap::RemoveAll() { FreeNodes(); }

unsigned CStringPointerMap::BucketOf(const wchar_t* key) const {
  unsigned hash = 0;
  // Hashes from the last character back to the first with unsigned wraparound: L"ab" gives 98,
  // then 98*33+97 = 3331, and 3331 % 83 is bucket 11.
  for (size_t i = wcslen(key); i > 0; --i) hash = hash * 33 + key[i - 1];
  return hash % static_cast<unsigned>(m_bucketCount);
}

CStringPointerMap::Node* CStringPointerMap::FindNode(const wchar_t* key) const {
  if (key == nullptr || m_bucketCount == 0 || m_count == 0) return nullptr;
  for (Node* node = m_buckets[BucketOf(key)]; node; node = node->next) {
    // Compares the text with wcscmp, not the pointers.
    if (node->key == key) return node;
  }
  return nullptr;
}

void* CStringPointerMap::Find(const wchar_t* key, bool optimize) const {
  Node* node = FindNode(key);
  if (node == nullptr) return nullptr;
  // A node with a predecessor is not the head, so the head exists to link back to it.
  if (optimize && node->previous) {
    unsigned bucket = BucketOf(key);
    node->previous->next = node->next;
    if (node->next) node->next->previous = node->previous;
    node->previous = nullptr;
    node->next = m_buckets[bucket];
    m_buckets[bucket]->previous = node;
    m_buckets[bucket] = node;
  }
  return node->value;
}

bool CStringPointerMap::Insert(const wchar_t* key, void* value) {
  if (key == nullptr || m_bucketCount == 0 || FindNode(key)) return false;
  Node* node = new (std::nothrow) Node;
  if (node == nullptr) return false;
  node->key = key;
  node->value = value;
  unsigned bucket = BucketOf(key);
  node->previous = nullptr;
  node->next = m_buckets[bucket];
  if (node->next) node->next->previous = node;
  m_buckets[bucket] = node;
  ++m_count;
  return true;
}

void* CStringPointerMap::Set(const wchar_t* key, void* value) {
  Node* node = FindNode(key);
  if (node) {
    void* old = node->value;
    node->value = value;
    return old;
  }
  Insert(key, value);
  return nullptr;
}

bool CStringPointerMap::Remove(const wchar_t* key) {
  Node* node = FindNode(key);
  if (node == nullptr) return false;
  // Only the head lacks a predecessor; the value itself is never freed.
  if (node->previous) {
    node->previous->next = node->next;
  } else {
    m_buckets[BucketOf(key)] = node->next;
  }
  if (node->next) node->next->previous = node->previous;
  delete node;
  --m_count;
  return true;
}

const wchar_t* CStringPointerMap::GetKeyAt(int index) const {
  if (index < 0) return nullptr;
  // Walks buckets from last to first counting down, so each call may scan the whole map.
  for (int bucket = m_bucketCount - 1; bucket >= 0; --bucket) {
    for (Node* node = m_buckets[bucket]; node; node = node->next) {
      if (index-- == 0) return node->key.GetData();
    }
  }
  return nullptr;
}

}  // namespace Zorvik
