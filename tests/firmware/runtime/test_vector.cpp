#include "runtime/fwstring.h"
#include "runtime/vector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A record that owns text, as the firmware's lists do.
struct Named {
  String name;
  int id = 0;
  Named() = default;
  Named(const char* n, int i) : name(n), id(i) {}
  bool operator<(const Named& o) const { return id < o.id; }
  bool operator==(int key) const { return id == key; }
  bool operator<(int key) const { return id < key; }
};

// Records every comparison made by the sort as (id of the held copy, id of the element).
struct Probe {
  int key = 0;
  int id = 0;
  static std::vector<std::pair<int, int>> log;
  bool operator<(const Probe& o) const {
    log.emplace_back(id, o.id);
    return key < o.key;
  }
};
std::vector<std::pair<int, int>> Probe::log;

// The gaps of the passes run over an already sorted array of n elements: each pass with
// gap g compares element i with element i - g once, for i from g to n - 1.
std::vector<int> gapsUsed(int n) {
  Vector<Probe> v;
  for (int i = 0; i < n; ++i) v.append(Probe{i, i});
  Probe::log.clear();
  v.sort();
  std::vector<int> gaps;
  size_t k = 0;
  while (k < Probe::log.size()) {
    const int g = Probe::log[k].first - Probe::log[k].second;
    gaps.push_back(g);
    EXPECT_EQ(Probe::log[k].first, g);  // each pass starts at element g
    k += size_t(n - g);
  }
  EXPECT_EQ(k, Probe::log.size());
  return gaps;
}

std::vector<int> values(const Vector<int>& v) { return std::vector<int>(v.data, v.data + v.count); }

}  // namespace

TEST(FwVector, DefaultTakesEightAppendsThenGrowsByEight) {
  Vector<int> v;
  EXPECT_EQ(v.capacity, 8);
  EXPECT_EQ(v.flags, 0);
  const int* first = v.data;
  for (int i = 0; i < 8; ++i) v.append(i);
  EXPECT_EQ(v.data, first);
  EXPECT_EQ(v.capacity, 8);
  v.append(8);
  EXPECT_EQ(v.capacity, 16);
  EXPECT_EQ(v.count, 9);
  EXPECT_EQ(values(v), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(v.flags, 0);
}

TEST(FwVector, SizedConstructorIsFixed) {
  Vector<int> v(3);
  EXPECT_EQ(v.capacity, 3);
  EXPECT_EQ(v.maximum, 3);
  EXPECT_EQ(v.flags, VF_FIXED);
  for (int i = 0; i < 5; ++i) v.append(i);
  EXPECT_EQ(values(v), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(v.setSize(2), 1);
  EXPECT_EQ(v.count, 3);
}

TEST(FwVector, MaximumCapsGrowthAndInsertKeepsNewest) {
  Vector<int> v;
  v.maximum = 10;
  for (int i = 0; i < 10; ++i) v.append(i);
  EXPECT_EQ(v.capacity, 10);  // the growth step stops at the maximum
  v.append(99);
  EXPECT_EQ(v.count, 10);
  v.insertAt(42, 3);
  EXPECT_EQ(values(v), (std::vector<int>{0, 1, 2, 42, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(v.flags & VF_ALLOC_FAILED, 0);
}

TEST(FwVector, InsertAtPositions) {
  Vector<int> v;
  v.insertAt(1, 0);
  v.insertAt(3, 1);
  v.insertAt(2, 1);
  v.insertAt(0, 0);
  v.insertAt(9, 9);
  v.insertAt(9, -1);
  EXPECT_EQ(values(v), (std::vector<int>{0, 1, 2, 3}));
  for (int i = 4; i < 8; ++i) v.append(i);
  v.insertAt(v.data[7], 0);  // an element of the array that is about to grow
  EXPECT_EQ(values(v), (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(v.capacity, 16);
}

TEST(FwVector, FixedFullArrayInsertDropsLast) {
  Vector<int> v(4);
  for (int i = 0; i < 4; ++i) v.append(i);
  v.insertAt(v.data[3], 1);
  EXPECT_EQ(values(v), (std::vector<int>{0, 3, 1, 2}));
  v.insertAt(7, 4);
  EXPECT_EQ(v.count, 4);
}

TEST(FwVector, IndexPastTheEndAddsDefaultElements) {
  Vector<int> v;
  v.append(1);
  v.append(2);
  v.sort();
  int& e = v[5];
  EXPECT_EQ(v.count, 6);
  EXPECT_EQ(&e, &v.data[5]);
  EXPECT_EQ(values(v), (std::vector<int>{1, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(v.flags & VF_OUT_OF_RANGE);
  EXPECT_FALSE(v.flags & VF_SORTED);
  EXPECT_EQ(v.capacity, 8);

  v[20] = 7;  // beyond the capacity: grown to exactly 21
  EXPECT_EQ(v.capacity, 21);
  EXPECT_EQ(v.count, 21);
  EXPECT_EQ(v.data[20], 7);
}

TEST(FwVector, FixedOrCappedIndexPastTheEndGivesElementZero) {
  Vector<int> f(4);
  f.append(11);
  EXPECT_EQ(&f[2], &f.data[0]);
  EXPECT_EQ(f.count, 1);
  EXPECT_TRUE(f.flags & VF_OUT_OF_RANGE);

  Vector<int> m;
  m.maximum = 3;
  m.append(5);
  EXPECT_EQ(&m[3], &m.data[0]);
  EXPECT_EQ(&m[2], &m.data[2]);
  EXPECT_EQ(m.count, 3);
}

TEST(FwVector, IndexIntoAnArrayWithoutElementsNeverTouchesRawMemory) {
  Vector<Named> f(2);
  Named& n = f[1];
  n.name.assign("scratch");  // writes into a live element, not into raw storage
  EXPECT_EQ(f.count, 0);
  EXPECT_TRUE(f.flags & VF_OUT_OF_RANGE);
  Vector<Named> none(0);
  EXPECT_EQ(none[0].id, 0);
  EXPECT_EQ(none[0].name.length, 0);  // the scratch element starts afresh each time
  const Vector<int> empty;
  EXPECT_EQ(empty[3], 0);
}

TEST(FwVector, SetSize) {
  Vector<Named> v;
  v.append(Named("a", 1));
  v.append(Named("b", 2));
  v.append(Named("c", 3));
  EXPECT_EQ(v.setSize(1), 0);
  EXPECT_EQ(v.count, 1);
  EXPECT_EQ(v.setSize(12), 0);
  EXPECT_EQ(v.capacity, 12);
  EXPECT_EQ(v.count, 12);
  EXPECT_EQ(std::string(v.data[0].name.data), "a");
  EXPECT_EQ(v.data[11].name.length, 0);
  v.maximum = 12;
  EXPECT_EQ(v.setSize(13), 1);
  EXPECT_EQ(v.setSize(70000), 1);
  EXPECT_EQ(v.count, 12);
}

TEST(FwVector, ElementsWithTextAreCopiedNotShared) {
  Vector<Named> v;
  Named n("first", 1);
  v.append(n);
  n.name.assign("changed");
  EXPECT_STREQ(v.data[0].name.data, "first");
  for (int i = 2; i <= 20; ++i) v.append(Named("item", i));  // regrowth copies records
  v.insertAt(Named("inserted", 0), 0);
  EXPECT_STREQ(v.data[0].name.data, "inserted");
  EXPECT_STREQ(v.data[1].name.data, "first");
  EXPECT_EQ(v.count, 21);
  EXPECT_NE(v.data[1].name.data, v.data[2].name.data);
}

TEST(FwVector, SortStartsAtGap23BelowFiftyEightElements) {
  EXPECT_EQ(gapsUsed(57), (std::vector<int>{23, 10, 4, 1}));
  EXPECT_EQ(gapsUsed(58), (std::vector<int>{57, 23, 10, 4, 1}));
  EXPECT_EQ(gapsUsed(800), (std::vector<int>{701, 301, 132, 57, 23, 10, 4, 1}));
  EXPECT_EQ(gapsUsed(5), (std::vector<int>{4, 1}));
  EXPECT_TRUE(gapsUsed(1).empty());
}

TEST(FwVector, SortOrdersAndKeepsEqualElementsInAGapOnePass) {
  Vector<int> v;
  const int input[] = {5, -3, 9, 0, 5, 12, -7, 3, 3, 100, -1};
  for (int x : input) v.append(x);
  v.sort();
  EXPECT_EQ(values(v), (std::vector<int>{-7, -3, -1, 0, 3, 3, 5, 5, 9, 12, 100}));
  EXPECT_EQ(v.flags, VF_SORTED);

  Vector<Probe> s;  // below five elements only the gap-1 pass runs: a stable insertion sort
  s.append(Probe{2, 0});
  s.append(Probe{1, 1});
  s.append(Probe{2, 2});
  s.append(Probe{1, 3});
  s.sort();
  EXPECT_EQ(s.data[0].id, 1);
  EXPECT_EQ(s.data[1].id, 3);
  EXPECT_EQ(s.data[2].id, 0);
  EXPECT_EQ(s.data[3].id, 2);
}

TEST(FwVector, SortLargeArray) {
  Vector<int> v;
  unsigned x = 12345;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    v.append(int(x >> 8) % 1000);
  }
  v.sort();
  for (int i = 1; i < v.count; ++i) ASSERT_LE(v.data[i - 1], v.data[i]) << i;
}

TEST(FwVector, AppendClearsSorted) {
  Vector<int> v;
  v.append(2);
  v.sort();
  EXPECT_TRUE(v.flags & VF_SORTED);
  v.append(1);
  EXPECT_FALSE(v.flags & VF_SORTED);
}

TEST(FwVector, FindSortsFirstAndSearches) {
  Vector<int> empty;
  EXPECT_EQ(empty.find(3), -1);
  EXPECT_FALSE(empty.flags & VF_SORTED);

  Vector<Named> v;
  const int ids[] = {40, 10, 30, 20, 50};
  for (int id : ids) v.append(Named("x", id));
  EXPECT_EQ(v.find(30), 2);
  EXPECT_TRUE(v.flags & VF_SORTED);
  EXPECT_EQ(v.data[0].id, 10);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v.find((i + 1) * 10), i);
  EXPECT_EQ(v.find(35), -1);
  EXPECT_EQ(v.find(5), -1);
  EXPECT_EQ(v.find(55), -1);
}

// Counts the copies and moves of its kind made by the array.
struct Counted {
  static long copies, moves;
  String name;
  Counted() = default;
  explicit Counted(const char* n) : name(n) {}
  Counted(const Counted& o) : name(o.name) { ++copies; }
  Counted(Counted&& o) noexcept : name(static_cast<String&&>(o.name)) { ++moves; }
  Counted& operator=(const Counted& o) {
    name = o.name;
    ++copies;
    return *this;
  }
};
long Counted::copies = 0;
long Counted::moves = 0;

// A long run of appends shows a capacity that grows 8 entries at a time, yet moves each element
// a bounded number of times and copies none but the appended ones.
TEST(FwVector, LongRunOfAppendsMovesEachElementFewTimes) {
  constexpr int kCount = 20000;
  Vector<Counted> v;
  const Counted item("an element with text");
  Counted::copies = Counted::moves = 0;
  for (int i = 0; i < kCount; ++i) {
    v.append(item);
    ASSERT_EQ(v.capacity, (i / 8 + 1) * 8) << i;
  }
  EXPECT_EQ(v.count, kCount);
  EXPECT_EQ(Counted::copies, kCount);
  EXPECT_LE(Counted::moves, 3L * kCount);
  for (int i = 0; i < kCount; i += 997) EXPECT_STREQ(v.data[i].name.data, "an element with text");
  EXPECT_EQ(v.flags, 0);

  // The room beyond the capacity is used by index growth and by a resize as well.
  Vector<int> w;
  for (int i = 0; i < 100; ++i) w.append(i);
  EXPECT_EQ(w.capacity, 104);
  w[110] = 7;
  EXPECT_EQ(w.capacity, 111);
  EXPECT_EQ(w.setSize(130), 0);
  EXPECT_EQ(w.capacity, 130);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(w.data[i], i);
  EXPECT_EQ(w.data[110], 7);
  EXPECT_EQ(w.data[129], 0);
}

TEST(FwVector, GrowthStopsAt65535Elements) {
  Vector<uint8_t> v;
  EXPECT_EQ(v.setSize(65530), 0);
  for (unsigned i = 0; i < 10; ++i) v.append(uint8_t(i + 1));
  EXPECT_EQ(v.count, 65535);
  EXPECT_EQ(v.capacity, 65535);
  EXPECT_EQ(v.data[65534], 5);
  v[65535] = 1;
  EXPECT_EQ(v.count, 65535);
  EXPECT_TRUE(v.flags & VF_OUT_OF_RANGE);
}
