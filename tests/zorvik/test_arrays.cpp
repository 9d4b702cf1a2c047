/*
 * Unit tests for two growable arrays: CPointerArray holds raw pointers, and CValueArray copies
 * fixed-size elements into its own storage. They fix the growth rule, the index ranges each method
 * accepts, what out-of-range calls return, and how Empty treats storage differently in the two
 * classes.
 */
#include "base/CPointerArray.h"
#include "base/CValueArray.h"

#include <gtest/gtest.h>

#include <cstdint>

using Zorvik::CPointerArray;
using Zorvik::CValueArray;

namespace {

void* Item(intptr_t n) { return reinterpret_cast<void*>(n); }

}  // namespace

TEST(PointerArray, GrowsFromElevenSlotsByDoubling) {
  CPointerArray list;
  EXPECT_EQ(list.GetCapacity(), 0);
  ASSERT_TRUE(list.Add(Item(1)));
  EXPECT_EQ(list.GetCapacity(), 11);
  for (int i = 2; i <= 10; ++i) ASSERT_TRUE(list.Add(Item(i)));
  EXPECT_EQ(list.GetCapacity(), 11);
  // Growth happens when an Add would fill the last slot. The eleventh item would land at index 10
  // of 11, so capacity doubles to 22, and the 22nd item likewise doubles it to 44.
  ASSERT_TRUE(list.Add(Item(11)));
  EXPECT_EQ(list.GetCapacity(), 22);
  for (int i = 12; i <= 21; ++i) ASSERT_TRUE(list.Add(Item(i)));
  EXPECT_EQ(list.GetCapacity(), 22);
  ASSERT_TRUE(list.Add(Item(22)));
  EXPECT_EQ(list.GetCapacity(), 44);
  ASSERT_EQ(list.GetSize(), 22);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(list[i], Item(i + 1));
}

TEST(PointerArray, PresetCapacityAndResize) {
  CPointerArray preset(6);
  EXPECT_EQ(preset.GetCapacity(), 6);
  EXPECT_TRUE(preset.IsEmpty());

  CPointerArray list;
  list.Add(Item(7));
  // Resize sets size and capacity to exactly 3. Every slot then reads null, index 0 included,
  // though it held Item(7).
  list.Resize(3);
  EXPECT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.GetCapacity(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetAt(i), nullptr);
  list.Resize(-2);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(PointerArray, InsertRemoveAndFind) {
  CPointerArray list;
  // InsertAt accepts 0 through the current size, so index 1 fails on an empty list. The inserts
  // below leave 1, 2, 3, 4 in order.
  EXPECT_FALSE(list.InsertAt(1, Item(9)));
  EXPECT_TRUE(list.InsertAt(0, Item(2)));
  EXPECT_TRUE(list.InsertAt(0, Item(1)));
  EXPECT_TRUE(list.InsertAt(2, Item(4)));
  EXPECT_TRUE(list.InsertAt(2, Item(3)));
  EXPECT_FALSE(list.InsertAt(-1, Item(9)));
  ASSERT_EQ(list.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.GetAt(i), Item(i + 1));
  EXPECT_EQ(list.Find(Item(3)), 2);
  EXPECT_EQ(list.Find(Item(9)), -1);

  EXPECT_FALSE(list.Remove(4));
  EXPECT_FALSE(list.Remove(-1));
  EXPECT_TRUE(list.Remove(1));
  EXPECT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.GetAt(1), Item(3));
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);

  CPointerArray copy(list);
  // Empty frees the storage here, dropping capacity to 0. The copy keeps its own items.
  list.Empty();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetCapacity(), 0);
  ASSERT_EQ(copy.GetSize(), 3);
  EXPECT_EQ(copy.GetAt(2), Item(4));
}

TEST(ValueArray, CopiesElementsAndKeepsStorageOnEmpty) {
  struct Pair {
    int a;
    double b;
  };
  // Add copies sizeof(Pair) bytes from the pointer given, so each local p may go away.
  CValueArray values(sizeof(Pair));
  for (int i = 0; i < 11; ++i) {
    Pair p{i, i * 0.5};
    ASSERT_TRUE(values.Add(&p));
  }
  EXPECT_EQ(values.GetCapacity(), 22);
  ASSERT_EQ(values.GetSize(), 11);
  const Pair* seventh = static_cast<const Pair*>(values.GetAt(7));
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(seventh->a, 7);
  EXPECT_EQ(seventh->b, 3.5);
  EXPECT_EQ(values.GetAt(11), nullptr);
  EXPECT_EQ(values.GetAt(-1), nullptr);

  // Unlike the pointer array, Empty keeps the 22 slots and clears only the size.
  values.Empty();
  EXPECT_TRUE(values.IsEmpty());
  EXPECT_EQ(values.GetCapacity(), 22);
  Pair p{42, 1.0};
  ASSERT_TRUE(values.Add(&p));
  EXPECT_EQ(static_cast<const Pair*>(values.GetAt(0))->a, 42);
}
