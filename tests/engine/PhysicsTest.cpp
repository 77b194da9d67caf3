/*
 * Checks which collider a point query returns and when collider shapes follow their transforms.
 * Precedence cases pile equal boxes on one spot and ask for the winner, which depends on sorting
 * order, tag and place in the hierarchy. The other tests move, scale and rotate objects and query
 * points close to the edges, with simulation run by hand or by the frame loop. Most queries go
 * through HitAt, which turns the result into an object name.
 */
#include <gtest/gtest.h>

#include <string>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;

// Known to these tests alone: the physics code sees its value through the sorting key provider.
struct SortingOrder : engine::Component {
    explicit SortingOrder(int o) : order(o) {}
    int order;
};

class PhysicsTest : public engine::testing::WorldFixture {
  public:
    // Builds a 2 by 2 box at the origin, so boxes from separate calls overlap completely. Order 0
    // adds no SortingOrder, which the provider also reads as 0.
    GameObject* Box(const std::string& name, const std::string& tag, int order = 0,
                    engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetTag(tag);
        go->AddComponent<engine::BoxCollider2D>(Vector2(2, 2));
        if (order) go->AddComponent<SortingOrder>(order);
        return go;
    }
    // A ray with zero direction acts as a point test at p.
    std::string HitAt(Vector2 p) {
        engine::RaycastHit2D hit = Physics2D::Raycast(p, Vector2::zero);
        return hit ? hit.collider->name() : "none";
    }
};

TEST_F(PhysicsTest, OverlappingCollidersResolveByThePrecedenceRule) {
    // Set once before the loop; the cases clear the scene but keep the world, so it serves all of
    // them.
    Physics2D::SetSortingKeyProvider([](const GameObject& go) -> int64_t {
        auto* s = go.GetComponent<SortingOrder>();
        return s ? s->order : 0;
    });
    struct Case {
        const char* name;
        void (*build)(PhysicsTest&);
        const char* winner;
    };
    const Case cases[] = {
        {"higher sorting order wins over tag order",
         [](PhysicsTest& t) {
             t.Box("creature", "Creature", 1);
             t.Box("object", "CampObject", 5);
         },
         "object"},
        {"same order: Creature before Bubble",
         [](PhysicsTest& t) {
             t.Box("bubble", "Bubble");
             t.Box("creature", "Creature");
         },
         "creature"},
        {"same order: Bubble before ChestIsland before CampObject",
         [](PhysicsTest& t) {
             t.Box("object", "CampObject");
             t.Box("island", "ChestIsland");
             t.Box("bubble", "Bubble");
         },
         "bubble"},
        {"a known tag wins over an unknown one",
         [](PhysicsTest& t) {
             t.Box("other", "Untagged");
             t.Box("object", "CampObject");
         },
         "object"},
        {"same order and tag: the later sibling is drawn on top",
         [](PhysicsTest& t) {
             t.Box("first", "CampObject");
             t.Box("second", "CampObject");
         },
         "second"},
        {"a child is drawn over its parent",
         [](PhysicsTest& t) {
             GameObject* parent = t.Box("parent", "CampObject");
             t.Box("child", "CampObject", 0, parent->transform());
             parent->transform()->SetAsLastSibling();
         },
         "child"},
        {"moving a sibling to the front changes the winner",
         [](PhysicsTest& t) {
             GameObject* first = t.Box("first", "CampObject");
             t.Box("second", "CampObject");
             first->transform()->SetAsLastSibling();
         },
         "first"},
        {"disabled colliders and inactive objects are not hit",
         [](PhysicsTest& t) {
             t.Box("behind", "CampObject");
             // Both hidden boxes carry the Creature tag, which would beat "behind" if they were
             // still considered.
             t.Box("disabled", "Creature")->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
             t.Box("inactive", "Creature")->SetActive(false);
         },
         "behind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case built. The Step lets the destruction finish before the
        // next boxes are created.
        for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            engine::Destroy(root);
        Step();
        c.build(*this);
        EXPECT_EQ(HitAt({0.5f, 0.5f}), c.winner);
    }
}

TEST_F(PhysicsTest, ShapesFollowTheTransformAfterASimulationStep) {
    // Leaves Simulate as the one step that refreshes shapes, so the moment of the refresh can be
    // checked.
    Physics2D::SetAutoSimulation(false);
    GameObject* box = GameObject::Create("box");
    // Size 2 by 1 around (10, 0) covers x from 9 to 11 and y from -0.5 to 0.5. So (10.9, 0.4) hits
    // and (10, 0.6) does not.
    box->AddComponent<engine::BoxCollider2D>(Vector2(2, 1))->SetOffset({10, 0});
    GameObject* circle = GameObject::Create("circle");
    circle->AddComponent<engine::CircleCollider2D>(1.0f);
    // Scaling a radius of 1 by 3 gives 3, so y 2.9 is inside. The change comes after the collider
    // was added but before the first query, and counts without a Simulate.
    circle->transform()->SetLocalScale({3, 3, 1});
    GameObject* tri = GameObject::Create("tri");
    tri->AddComponent<engine::PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {4, 0}, {0, 4}});
    // The slanted edge is where local x + y = 4. World (-19, 1) is local (1, 1), sum 2, inside;
    // world (-17, 3) is local (3, 3), sum 6, outside.
    tri->transform()->SetPosition({-20, 0, 0});

    EXPECT_EQ(HitAt({10.9f, 0.4f}), "box");
    EXPECT_EQ(HitAt({10, 0.6f}), "none");
    EXPECT_EQ(HitAt({0, 2.9f}), "circle");
    EXPECT_EQ(HitAt({-19, 1}), "tri");
    EXPECT_EQ(HitAt({-17, 3}), "none");

    // Rotated a quarter turn, the box's offset points up; the cached shape moves only with a step.
    box->transform()->SetRotation(90);
    EXPECT_EQ(HitAt({10.9f, 0.4f}), "box");
    Physics2D::Simulate(0.02f);
    EXPECT_EQ(HitAt({10.9f, 0.4f}), "none");
    // A quarter turn takes the offset (10, 0) to (0, 10) and swaps the sides, so the box now
    // covers x from -0.5 to 0.5 and y from 9 to 11.
    EXPECT_EQ(HitAt({0.4f, 10.9f}), "box");
}

TEST_F(PhysicsTest, AutomaticSimulationRefreshesInFixedSteps) {
    GameObject* box = GameObject::Create("box");
    box->AddComponent<engine::BoxCollider2D>(Vector2(1, 1));
    // Querying before the move fixes the shape at the origin, so the later miss there proves a
    // refresh.
    EXPECT_EQ(HitAt({0, 0}), "box");
    box->transform()->SetPosition({5, 5, 0});
    // No Simulate call here: the elapsed time alone must trigger the fixed steps that move the
    // shape.
    StepSeconds(0.05);
    EXPECT_EQ(HitAt({0, 0}), "none");
    EXPECT_EQ(HitAt({5, 5}), "box");
    // A mask of ~0 has every layer bit set, while 0 has none and so finds nothing at the same
    // point.
    EXPECT_EQ(Physics2D::OverlapPointAll({5, 5}, ~0).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, 0), nullptr);  // layer mask without the default layer
}

}  // namespace
