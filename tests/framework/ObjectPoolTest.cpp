/*
 * Follows items between the pool's two lists: Get moves one into use, making it if none is
 * available, and Release moves it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ObjectPool.h"

namespace {

struct Record {
    std::vector<int> values;
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    ObjectPool<Record>& pool = ObjectPool<Record>::Instance();
    // The pool is one shared instance per type, so leftovers would upset the counts of the next
    // test.
    void SetUp() override { pool.Clear(); }
    void TearDown() override { pool.Clear(); }
};

}  // namespace

TEST_F(ObjectPoolTest, GetOnAnEmptyPoolMakesANewItem) {
    auto item = pool.Get();
    ASSERT_TRUE(item);
    EXPECT_EQ(pool.use().size(), 1u);
    EXPECT_TRUE(pool.available().empty());
    EXPECT_EQ(&ObjectPool<Record>::Instance(), &pool);
}

TEST_F(ObjectPoolTest, ReleasedItemIsReusedAndReleasingTwiceKeepsOneEntry) {
    auto item = pool.Get();
    pool.Release(item);
    // A second release must not add the item again, or two later Get calls could hand out the same
    // record.
    pool.Release(item);
    EXPECT_EQ(pool.available().size(), 1u);
    EXPECT_TRUE(pool.use().empty());
    EXPECT_EQ(pool.Get(), item);
    EXPECT_TRUE(pool.available().empty());
}

TEST_F(ObjectPoolTest, ReleaseAllOfThreeMovesThemToAvailable) {
    auto a = pool.Get(), b = pool.Get(), c = pool.Get();
    pool.ReleaseAll();
    EXPECT_TRUE(pool.use().empty());
    EXPECT_EQ(pool.available(), (std::vector<std::shared_ptr<Record>>{a, b, c}));
}

TEST_F(ObjectPoolTest, GetSkipsEmptyEntriesAndForeignItemsJoinTheAvailableList) {
    auto foreign = std::make_shared<Record>();
    pool.Release(nullptr);
    // The pool never handed this item out, yet Release accepts it; the null before it leaves no
    // entry, so the count is 1.
    pool.Release(foreign);
    EXPECT_EQ(pool.available().size(), 1u);
    EXPECT_EQ(pool.Get(), foreign);
    pool.Remove(foreign);
    EXPECT_TRUE(pool.use().empty());
}
