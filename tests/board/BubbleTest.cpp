/*
 * Checks how BubbleManager and Bubble take objects off the board, hold them and give them up
 * again. The tests create objects through the object fixture, wrap them, and compare cells, saved
 * coordinates, parents and pool contents with what is expected. Several of them step the simulated
 * time, because a despawned bubble stays out of the pool until its burst has ended. The manager is
 * a singleton, so it is initialized before each test and released after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/ObjectTestSupport.h"
#include "board/bubbles/Bubble.h"
#include "board/bubbles/BubbleManager.h"
#include "board/objects/CampPoolGroup.h"
#include "board/objects/ObjectSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using objecttest::ObjectFixture;

namespace {

constexpr int kTree = 1001;
constexpr int kHouse = 1000;

class BubbleTest : public ObjectFixture {
  protected:
    // The catalogue is filled before any object is made. The house has size 4, which covers 2x2
    // cells; the trees take one cell.
    void SetUp() override {
        ObjectFixture::SetUp();
        Catalogue({{kTree, 1}, {kTree, 2}, {kHouse, 1, 4}});
        MakeBoard(6, 6);
        manager = BubbleManager::Instance();
        manager->Initialize();
    }
    void TearDown() override {
        // Released before the base fixture takes down the world in which the bubbles live.
        BubbleManager::Release();
        ObjectFixture::TearDown();
    }
    std::vector<CampObjectBase*> MakeMany(int n) {
        std::vector<CampObjectBase*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Make(kTree, 1));
        return out;
    }
    // Looks for the pointer in the object manager's own list, so it tells whether the object is
    // still in play, not whether it is on a cell.
    static bool IsLive(CampObjectBase* obj) {
        const auto& list = CampObjectManager::Instance()->_listCampObject;
        return std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.Get() == obj; });
    }

    BubbleManager* manager = nullptr;
};

TEST_F(BubbleTest, AListIsDealtInTurnToAsFewBubblesAsHoldIt) {
    struct Case {
        int objects;
        std::vector<int> sizes;
    };
    // A bubble holds six at most and the remainder goes to the first bubbles: 13 objects need
    // three bubbles, which get 5, 4 and 4.
    const Case cases[] = {{0, {}}, {1, {1}}, {6, {6}}, {7, {4, 3}}, {12, {6, 6}}, {13, {5, 4, 4}}};
    for (const Case& c : cases) {
        std::vector<CampObjectBase*> objects = MakeMany(c.objects);
        std::vector<Bubble*> bubbles = manager->WrapAndSpawn(objects, {1, 1, 0}, 0.5f);
        std::vector<int> sizes;
        for (Bubble* b : bubbles)
            sizes.push_back(b->GetContainItemCount());
        EXPECT_EQ(sizes, c.sizes) << c.objects;
        // Object k goes to bubble k mod count.
        for (size_t k = 0; k < objects.size(); ++k) {
            std::vector<CampObjectBase*> held;
            // Within its bubble, an object's place is k divided by the count. With 7 objects in 2
            // bubbles, object 5 is in bubble 1 at index 2. For an empty list the loop does not
            // run, so nothing is divided by zero.
            ASSERT_TRUE(bubbles[k % bubbles.size()]->TryGetContainItems(held));
            EXPECT_EQ(held[k / bubbles.size()], objects[k]) << c.objects << " object " << k;
        }
        for (Bubble* b : bubbles) {
            const engine::Vector3 p = b->transform()->position();
            // Bubbles land within the spread radius of 0.5 around (1, 1); the squares are
            // compared, with a small allowance for rounding.
            EXPECT_LE((p.x - 1) * (p.x - 1) + (p.y - 1) * (p.y - 1), 0.25f + 1e-4f);
        }
    }
}

TEST_F(BubbleTest, WrappingTakesTheObjectOffEveryCellButKeepsItInPlay) {
    CampObjectBase* house = MakeAt(kHouse, 1, 2, 2);
    std::vector<EVT_OBJECT> events;
    std::vector<int> xyWhenBubbled;
    // The handler reads the coordinates during the event, since they are already cleared when
    // WrapAndSpawn returns. It captures local variables by reference and must be removed before
    // they go out of scope.
    auto token = house->NotificationObjectEvt.Add([&](EVT_OBJECT e) {
        events.push_back(e);
        if (e == EVT_OBJECT::BUBBLED) xyWhenBubbled = {house->data->x, house->data->y};
    });
    Bubble* bubble = manager->WrapAndSpawn(house, {0, 0, 0}, 0.5f);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(events, std::vector<EVT_OBJECT>{EVT_OBJECT::BUBBLED});
    // BUBBLED is raised while the object still stands on the board.
    EXPECT_EQ(xyWhenBubbled, (std::vector<int>{2, 2}));
    // A coordinate of -1 marks an object that is on no cell.
    EXPECT_EQ(house->data->x, -1);
    EXPECT_EQ(house->data->y, -1);
    for (int x = 2; x < 4; ++x)
        for (int y = 2; y < 4; ++y)
            EXPECT_TRUE(camp->GetCell(x, y)->IsEmpty()) << x << "," << y;
    EXPECT_FALSE(house->IsAssignedToCell());
    EXPECT_TRUE(IsLive(house));
    // The object itself stays active under the bubble; only its skin is switched off, so it is in
    // play but not drawn.
    EXPECT_TRUE(house->gameObject()->activeSelf());
    EXPECT_EQ(house->transform()->parent(), bubble->transform());
    EXPECT_FALSE(house->newSkin->gameObject()->activeSelf());
    house->NotificationObjectEvt.Remove(token);
}

TEST_F(BubbleTest, TheFirstObjectDecidesTheIcon) {
    CampObjectBase* first = Make(kTree, 1);
    CampObjectBase* second = Make(kTree, 2);
    Bubble* bubble = manager->Spawn();
    bubble->AddCampObject(first);
    const auto iconSprite = bubble->spriteIcon->sprite();
    ASSERT_NE(iconSprite, nullptr);
    EXPECT_EQ(iconSprite, first->newSkin->GetSprite());
    // The longer side is scaled to the icon width, so the sprite keeps its proportions: a sprite
    // of 2 by 1 gets half of BUBBLE_ICON_WIDTH as its scale.
    const float expected =
        CampEngineConfig::BUBBLE_ICON_WIDTH / std::max(iconSprite->width(), iconSprite->height());
    EXPECT_FLOAT_EQ(bubble->spriteIcon->transform()->localScale().x, expected);
    // The second tree has another level, so a replaced icon would show here.
    bubble->AddCampObject(second);
    EXPECT_EQ(bubble->spriteIcon->sprite(), iconSprite);

    engine::LogCapture capture;
    Bubble* empty = manager->Spawn();
    // A bubble without objects has nothing to take an icon from; it reports an error and carries
    // on.
    empty->UpdateIcon();
    EXPECT_TRUE(capture.Contains("[Error] 빈 버블!! "));
}

TEST_F(BubbleTest, ABurstingBubbleIsReusedOnlyAfterItsBurstAndReturnsItsEffect) {
    Bubble* first = manager->WrapAndSpawn(Make(kTree, 1), {0, 0, 0}, 0);
    manager->Despawn(first);
    EXPECT_TRUE(first->IsBursting());
    // Less than a second later another bubble is needed: a new one, since the first still bursts.
    StepSeconds(0.5);
    Bubble* second = manager->WrapAndSpawn(Make(kTree, 1), {0, 0, 0}, 0);
    EXPECT_NE(second, first);
    // The bursting bubble is still on screen, so its number must not be given out yet.
    EXPECT_NE(second->seqID, first->seqID);
    // Together with the first wait this makes 1.1 seconds, enough for the burst to end and the
    // bubble to reach the pool.
    StepSeconds(0.6);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ASSERT_EQ(manager->listPool.size(), 1u);
    EXPECT_EQ(manager->listPool.front().Get(), first);
    CampPoolGroup* burst = nullptr;
    ASSERT_TRUE(CampPoolManager::Instance()->TryGetGroup(Bubble::BURST_EFFECT, burst));
    // Equal counts mean that no burst effect is still in use.
    EXPECT_EQ(burst->FreeCount(), burst->TotalCount());

    Bubble* third = manager->Spawn();
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->gameObject()->activeSelf());
    // A reused bubble must come back empty, without the tree it held before.
    EXPECT_EQ(third->GetContainItemCount(), 0);
}

TEST_F(BubbleTest, LiveBubblesNeverShareADepth) {
    // Bubbles come and go in an order that reuses freed numbers.
    std::vector<Bubble*> live;
    for (int i = 0; i < 4; ++i)
        live.push_back(manager->Spawn());
    manager->Despawn(live[3]);
    manager->Despawn(live[1]);
    // The higher index is erased first, so that index 1 still means the same bubble afterwards.
    live.erase(live.begin() + 3);
    live.erase(live.begin() + 1);
    // Lets both bursts end, so the next four spawns can mix two pooled bubbles with new ones.
    StepSeconds(1.2);
    for (int i = 0; i < 4; ++i)
        live.push_back(manager->Spawn());
    std::set<int> seqs;
    for (Bubble* b : live)
        seqs.insert(b->seqID);
    // A set drops duplicates, so equal sizes prove that the numbers differ.
    EXPECT_EQ(seqs.size(), live.size());

    Bubble* bubble = live.front();
    bubble->seqID = 3;
    bubble->SetPosition({1.5f, -2, 7});
    // Depth comes from the sequence number, a tenth of a unit for each step, and the z passed in
    // is ignored: number 3 gives 0.3, not 7.
    EXPECT_FLOAT_EQ(bubble->transform()->position().z, 0.3f);
    EXPECT_FLOAT_EQ(bubble->transform()->position().x, 1.5f);
}

TEST_F(BubbleTest, AnObjectThatLeftPlayIsNoLongerHeld) {
    CampObjectBase* kept = Make(kTree, 1);
    CampObjectBase* gone = Make(kTree, 1);
    Bubble* bubble = manager->WrapAndSpawn(std::vector<CampObjectBase*>{kept, gone}, {0, 0, 0}, 0).front();
    gone->Despawn();
    EXPECT_EQ(bubble->GetContainItemCount(), 1);
    // Handed out again from the pool, it is a new object that the bubble does not hold.
    CampObjectBase* reused = Make(kTree, 1);
    // The pool hands out the same address again, so a bubble comparing bare pointers would wrongly
    // count the new object as its own.
    EXPECT_EQ(reused, gone);
    std::vector<CampObjectBase*> held;
    ASSERT_TRUE(bubble->TryGetContainItems(held));
    EXPECT_EQ(held, std::vector<CampObjectBase*>{kept});
}

}  // namespace
