/*
 * Tests a hash map from wide-string keys to untyped pointers: lookup, insert and overwrite,
 * removal, indexed walks over the keys, and bucket resizing. Hash mirrors the map's hash so that
 * one test can pick colliding keys. Value turns small integers into distinct pointers to store.
 */
#include "base/CStringPointerMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

using Zorvik::CStringPointerMap;

namespace {

void* Value(intptr_t n) { return reinterpret_cast<void*>(n); }

// The map's hash, so that tests can pick keys that share a bucket.
unsigned Hash(const std::wstring& key) {
  unsigned h = 0;
  // Walks the key from its last character to its first. For "ab", h starts as 'b' = 98 and then
  // becomes 98 * 33 + 97 = 3331.
  for (auto it = key.rbegin(); it != key.rend(); ++it) h = h * 33 + *it;
  return h;
}

}  // namespace

TEST(StringPointerMap, EmptyMapFindsNothingAndSetInsertsNewKeys) {
  CStringPointerMap map(5);
  EXPECT_EQ(map.GetBucketCount(), 83);
  EXPECT_EQ(map.Find(L"x"), nullptr);
  EXPECT_EQ(map.Set(L"x", Value(1)), nullptr);
  EXPECT_EQ(map.GetSize(), 1);
  EXPECT_EQ(map.Find(L"x"), Value(1));
  // Set overwrites the value and returns the old one; for a new key it returns nullptr.
  EXPECT_EQ(map.Set(L"x", Value(2)), Value(1));
  EXPECT_EQ(map.Find(L"x"), Value(2));
  EXPECT_EQ(map.GetSize(), 1);
}

TEST(StringPointerMap, KeysAreCaseSensitiveAndInsertRefusesDuplicates) {
  CStringPointerMap map;
  EXPECT_TRUE(map.Insert(L"Button", Value(1)));
  EXPECT_FALSE(map.Insert(L"Button", Value(2)));
  EXPECT_TRUE(map.Insert(L"button", Value(3)));
  EXPECT_EQ(map.Find(L"Button"), Value(1));
  EXPECT_EQ(map.Find(L"button"), Value(3));
  EXPECT_EQ(map.Find(L"BUTTON"), nullptr);
  EXPECT_TRUE(map.Remove(L"Button"));
  EXPECT_FALSE(map.Remove(L"Button"));
  EXPECT_EQ(map.Find(L"Button"), nullptr);
  EXPECT_EQ(map.GetSize(), 1);
}

TEST(StringPointerMap, KeysSharingABucketAreAllFoundAndAHitMovesToTheFront) {
  // Three keys in one bucket of 83.
  std::wstring keys[3];
  int found = 0;
  unsigned bucket = Hash(L"k0") % 83;
  // Tries k0, k1 and so on until three keys fall into k0's bucket. k0 itself is always the first
  // of them.
  for (int i = 0; found < 3; ++i) {
    std::wstring key = L"k" + std::to_wstring(i);
    if (Hash(key) % 83 == bucket) keys[found++] = key;
  }
  CStringPointerMap map;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(map.Insert(keys[i].c_str(), Value(i + 1)));
  // Each insert goes to the front, so the bucket reads keys[2], keys[1], keys[0].
  EXPECT_EQ(std::wstring(map.GetKeyAt(0)), keys[2]);

  // Passing false looks the key up without reordering. The default call moves the hit to the front
  // of its bucket, and with only one bucket in use GetKeyAt reads that bucket from front to back.
  EXPECT_EQ(map.Find(keys[0].c_str(), false), Value(1));
  EXPECT_EQ(std::wstring(map.GetKeyAt(0)), keys[2]);
  EXPECT_EQ(map.Find(keys[0].c_str()), Value(1));
  EXPECT_EQ(std::wstring(map.GetKeyAt(0)), keys[0]);
  EXPECT_EQ(std::wstring(map.GetKeyAt(1)), keys[2]);
  EXPECT_EQ(std::wstring(map.GetKeyAt(2)), keys[1]);

  // Removing from the middle and the front of the bucket keeps the rest.
  EXPECT_TRUE(map.Remove(keys[2].c_str()));
  EXPECT_TRUE(map.Remove(keys[0].c_str()));
  EXPECT_EQ(map.Find(keys[1].c_str()), Value(2));
  EXPECT_EQ(map.GetSize(), 1);
}

TEST(StringPointerMap, GetKeyAtVisitsEveryKeyOnce) {
  CStringPointerMap map;
  std::set<std::wstring> inserted;
  for (int i = 0; i < 300; ++i) {
    std::wstring key = L"name" + std::to_wstring(i * 7);
    inserted.insert(key);
    ASSERT_TRUE(map.Insert(key.c_str(), Value(i)));
  }
  std::set<std::wstring> seen;
  for (int i = 0; i < map.GetSize(); ++i) {
    const wchar_t* key = map.GetKeyAt(i);
    ASSERT_NE(key, nullptr);
    seen.insert(key);
  }
  EXPECT_EQ(seen, inserted);
  // An index equal to the size, or a negative one, yields nullptr instead of a key.
  EXPECT_EQ(map.GetKeyAt(map.GetSize()), nullptr);
  EXPECT_EQ(map.GetKeyAt(-1), nullptr);
}

TEST(StringPointerMap, ResizeAndRemoveAllDropEveryItem) {
  CStringPointerMap map;
  map.Insert(L"a", Value(1));
  map.RemoveAll();
  EXPECT_EQ(map.GetSize(), 0);
  EXPECT_EQ(map.Find(L"a"), nullptr);
  EXPECT_TRUE(map.Insert(L"a", Value(1)));

  // Resize drops every item rather than rehashing them, so the size is 0 afterwards.
  map.Resize(7);
  EXPECT_EQ(map.GetBucketCount(), 7);
  EXPECT_EQ(map.GetSize(), 0);
  EXPECT_TRUE(map.Insert(L"b", Value(2)));
  EXPECT_EQ(map.Find(L"b"), Value(2));

  // A negative count leaves no buckets. Insert then fails, and Find and Set return nullptr without
  // storing anything.
  map.Resize(-1);
  EXPECT_EQ(map.GetBucketCount(), 0);
  EXPECT_FALSE(map.Insert(L"c", Value(3)));
  EXPECT_EQ(map.Find(L"c"), nullptr);
  EXPECT_EQ(map.Set(L"c", Value(3)), nullptr);
  EXPECT_EQ(map.GetSize(), 0);
}
