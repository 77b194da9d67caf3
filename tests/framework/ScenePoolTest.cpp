/*
 * Checks two pools: one that hands out scene components and tracks them in a used and an available
 * list, and one that looks items up by key. The scene pool is a single shared instance, so the
 * fixture empties it before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/FrameworkFixture.h"
#include "framework/ObjectPoolSceneObject.h"
#include "framework/SimplePool.h"

namespace {

class Coin : public engine::Component {};

class ScenePoolTest : public framework_testing::FrameworkFixture {
  protected:
    ObjectPoolSceneObject<Coin>& pool = ObjectPoolSceneObject<Coin>::Instance();
    void SetUp() override {
        FrameworkFixture::SetUp();
        pool.Clear();
    }
    void TearDown() override {
        // The pool is emptied before the base fixture takes down the world its items live in.
        pool.Clear();
        engine::Templates::Clear();
        FrameworkFixture::TearDown();
    }
};

}  // namespace

TEST_F(ScenePoolTest, GetMakesReleaseOnceAndReuses) {
    Coin* coin = pool.Get();
    ASSERT_NE(coin, nullptr);
    pool.Release(coin);
    // A repeated Release must not list the coin twice, or two later Gets would share it.
    pool.Release(coin);
    EXPECT_EQ(pool.available().size(), 1u);
    EXPECT_TRUE(pool.use().empty());
    EXPECT_EQ(pool.Get(), coin);
}

TEST_F(ScenePoolTest, DestroyedItemsAreSkippedAndDestroyAllKeepsTheLists) {
    Coin* gone = pool.Get();
    Coin* kept = pool.Get();
    pool.ReleaseAll();
    EXPECT_EQ(pool.available().size(), 2u);
    // The destroyed coin is still listed as available; Get has to pass over it.
    engine::Object::Destroy(gone->gameObject());
    EXPECT_EQ(pool.Get(), kept);
    engine::Ref<engine::GameObject> keptObject(kept->gameObject());
    pool.DestroyAll();
    EXPECT_FALSE(keptObject);
    // DestroyAll destroys the objects but leaves the list entries.
    EXPECT_EQ(pool.use().size(), 1u);
    Step();
}

TEST_F(ScenePoolTest, TemplateBuildsNewItems) {
    engine::Templates::Register("CoinTemplate", [](engine::GameObject& root) { root.AddComponent<Coin>(); });
    Coin* coin = pool.Get("CoinTemplate");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->gameObject()->name(), "CoinTemplate");
}

TEST(SimplePoolTest, TakesFirstItemOfAKey) {
    SimplePool<int> pool;
    int item = 5;
    EXPECT_FALSE(pool.IsInPool(1));
    EXPECT_FALSE(pool.TryGetItem(1, item));
    // A failed lookup overwrites the 5 with a default value.
    EXPECT_EQ(item, 0);
    pool.dicPool[1] = {7, 8};
    EXPECT_TRUE(pool.TryGetItem(1, item));
    EXPECT_EQ(item, 7);
    EXPECT_TRUE(pool.IsInPool(1));
}
