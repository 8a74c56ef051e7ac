#include "engine/util/ObjectList.h"
#include "engine/util/OwningList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An object that lives for a set number of updates and counts live objects.
struct Spark {
  Spark(int lifetime, int& live, std::vector<int>& drawn) : mLife(lifetime), mLive(live), mDrawn(drawn) { ++mLive; }
  virtual ~Spark() { --mLive; }
  bool Update() { return --mLife > 0; }
  void Draw(int tag) { mDrawn.push_back(tag * 10 + mLife); }
  int mLife;
  int& mLive;
  std::vector<int>& mDrawn;
};

struct Record {
  int value = 0;
};

}  // namespace

// Finished objects are deleted during the walk without disturbing it, and
// the destructor deletes what is left.
TEST(ObjectList, UpdateDeletesFinishedObjects) {
  int live = 0;
  std::vector<int> drawn;
  {
    ObjectList<Spark> list;
    list.Add(new Spark(1, live, drawn));
    list.Add(new Spark(3, live, drawn));
    list.Add(new Spark(1, live, drawn));
    list.Add(new Spark(2, live, drawn));
    EXPECT_EQ(live, 4);
    list.UpdateAll();
    EXPECT_EQ(live, 2);
    EXPECT_EQ(list.Count(), 2);
    list.DrawAll(7);
    EXPECT_EQ(drawn, (std::vector<int>{72, 71}));
    list.UpdateAll();
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(OwningList, CopiesWhenOwningAndBorrowsOtherwise) {
  Record original{5};
  OwningList<Record> owning;
  owning.Add(&original);
  original.value = 6;
  ASSERT_EQ(owning.Count(), 1);
  EXPECT_NE(owning.Get(0), &original);
  EXPECT_EQ(owning.Get(0)->value, 5);
  owning.Clear();
  EXPECT_EQ(owning.Count(), 0);

  OwningList<Record> borrowing;
  borrowing.SetNonOwning(true);
  borrowing.Add(&original);
  EXPECT_EQ(borrowing.Get(0), &original);
  borrowing.Clear();  // must not delete the caller's record
  EXPECT_EQ(original.value, 6);
}
