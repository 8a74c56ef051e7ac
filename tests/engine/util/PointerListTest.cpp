#include "engine/util/PointerList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Item {
  int id;
  int key;  // sort key, read by the list at offsetof(Item, key)
};

// Walks the list with the raw cursor protocol, calling visit for each item.
template <class Visit>
std::vector<int> Walk(PointerList& list, Visit visit) {
  std::vector<int> seen;
  const int k = list.NextCursor();
  for (void* p = list.First(k); p != nullptr; p = list.Next(k)) {
    Item* item = static_cast<Item*>(p);
    seen.push_back(item->id);
    visit(item);
  }
  return seen;
}

std::vector<int> Ids(const PointerList& list) {
  std::vector<int> ids;
  for (int i = 0; i < list.Count(); ++i) ids.push_back(static_cast<Item*>(list.At(i))->id);
  return ids;
}

}  // namespace

// Items removed or added from inside a visit: each row removes or appends
// one item while item `when` is visited and expects the visiting order.
TEST(PointerList, ChangesDuringAWalk) {
  struct Case {
    const char* name;
    int when;       // id visited when the change happens
    int removeId;   // id to remove, -1 for none
    bool append;    // append item 9 instead
    std::vector<int> expectSeen;
    std::vector<int> expectAfter;
  };
  const Case cases[] = {
      {"remove the visited item", 2, 2, false, {1, 2, 3, 4}, {1, 3, 4}},
      {"remove the next item", 2, 3, false, {1, 2, 4}, {1, 2, 4}},
      {"remove an item already visited", 3, 1, false, {1, 2, 3, 4}, {2, 3, 4}},
      {"remove the last item while on it", 4, 4, false, {1, 2, 3, 4}, {1, 2, 3}},
      {"append during the walk", 2, -1, true, {1, 2, 3, 4, 9}, {1, 2, 3, 4, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item items[4] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    Item extra{9, 0};
    PointerList list;
    for (Item& item : items) list.Add(&item);
    const std::vector<int> seen = Walk(list, [&](Item* item) {
      if (item->id != c.when) return;
      if (c.append) {
        list.Add(&extra);
      } else if (c.removeId > 0) {
        EXPECT_TRUE(list.Remove(&items[c.removeId - 1]));
      }
    });
    EXPECT_EQ(seen, c.expectSeen);
    EXPECT_EQ(Ids(list), c.expectAfter);
  }
}

// A nested walk that removes items moves the outer walk's cursor too.
TEST(PointerList, NestedWalksShareAdjustments) {
  Item items[4] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  PointerList list;
  for (Item& item : items) list.Add(&item);
  std::vector<int> inner;
  const std::vector<int> outer = Walk(list, [&](Item* item) {
    if (item->id != 2) return;
    inner = Walk(list, [&](Item* other) {
      if (other->id == 1 || other->id == 3) {
        EXPECT_TRUE(list.Remove(other));
      }
    });
  });
  EXPECT_EQ(outer, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(inner, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 4}));
}

// A walk that ended on an empty list must not skip the next first item.
TEST(PointerList, AddToEmptyListResetsCursors) {
  Item a{1, 0};
  Item b{2, 0};
  PointerList list;
  list.Add(&a);
  const int k = list.NextCursor();
  EXPECT_EQ(list.First(k), &a);
  EXPECT_EQ(list.Next(k), nullptr);
  EXPECT_TRUE(list.Remove(&a));
  list.Add(&b);
  EXPECT_EQ(list.Next(k), &b);
}

TEST(PointerList, RemoveEveryOccurrenceAndBounds) {
  Item a{1, 0};
  Item b{2, 0};
  PointerList list;
  list.Add(&a);
  list.Add(&b);
  list.Add(&a);
  EXPECT_TRUE(list.Remove(&a));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.IndexOf(&a), -1);
  EXPECT_FALSE(list.Remove(&a));
  EXPECT_EQ(list.At(-1), nullptr);
  EXPECT_EQ(list.At(list.Count()), nullptr);
  EXPECT_EQ(list.At(0), &b);
  list.Insert(-5, &a);
  list.Insert(99, &a);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 1}));
}

// Equal keys: the newest goes after the existing ones in both directions.
TEST(PointerList, SortedInsertion) {
  struct Case {
    const char* name;
    int sortMode;
    std::vector<int> keys;  // keys added first, ids 1.. in order
    int newKey;             // added last with id 9
    std::vector<int> expectIds;
  };
  const Case cases[] = {
      {"descending among equals", 2, {5, 3, 3}, 3, {1, 2, 3, 9}},
      {"ascending among equals", 1, {1, 2, 2}, 2, {1, 2, 3, 9}},
      {"ascending in the middle", 1, {1, 4}, 2, {1, 9, 2}},
      {"descending at the front", -1, {4, 1}, 7, {9, 1, 2}},
      {"ascending out of order adds", 1, {3, 1, 2}, 0, {9, 2, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Item> items;
    for (size_t i = 0; i < c.keys.size(); ++i) items.push_back({static_cast<int>(i) + 1, c.keys[i]});
    Item last{9, c.newKey};
    PointerList list(c.sortMode);
    list.SetKeyOffset(offsetof(Item, key));
    for (Item& item : items) list.Add(&item);
    list.Add(&last);
    EXPECT_EQ(Ids(list), c.expectIds);
  }
}

// A sorted insertion before the walk position keeps the walk on course.
TEST(PointerList, SortedInsertDuringWalk) {
  Item items[3] = {{1, 10}, {2, 20}, {3, 30}};
  Item early{9, 5};
  PointerList list(1);
  list.SetKeyOffset(offsetof(Item, key));
  for (Item& item : items) list.Add(&item);
  const std::vector<int> seen = Walk(list, [&](Item* item) {
    if (item->id == 2) list.Add(&early);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Ids(list), (std::vector<int>{9, 1, 2, 3}));
}

// Round-robin slots: a walk held open by ListWalk keeps its slot even when
// 300 further walks start inside it.
TEST(PointerList, HeldCursorIsNeverReused) {
  Item items[3] = {{1, 0}, {2, 0}, {3, 0}};
  PointerList list;
  for (Item& item : items) list.Add(&item);
  std::vector<int> seen;
  for (ListWalk<Item> walk(list); Item* item = walk.Item(); walk.Advance()) {
    seen.push_back(item->id);
    for (int n = 0; n < 300; ++n) {
      const int k = list.NextCursor();
      for (void* p = list.First(k); p != nullptr; p = list.Next(k)) {
      }
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}
