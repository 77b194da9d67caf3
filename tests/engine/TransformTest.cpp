/*
 * Checks the transform hierarchy: how local values combine into world values, how changes are
 * stamped for caches, and what reparenting, sibling order and path lookup do. Every test builds
 * small trees with GameObject::Create and works on their Transforms directly. Where several cases
 * share one body, a table holds the inputs and expected results and a trace names the failing
 * case. Most checks need no frame, because transform changes show at once.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Compares with a tolerance, since rotating by 90 degrees in floating point leaves tiny remainders
// where the exact result is 0.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public engine::testing::WorldFixture {};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns to (0,
    // 2) and moves by (10, 0) to (10, 2).
    ExpectNear(child->position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->rotation(), 90);
    ExpectNear(child->lossyScale(), {2, 2, 1});
    child->SetPosition({10, 4, 0});
    // The same steps undone in reverse: (10, 4) less (10, 0) is (0, 4), turned back it is (4, 0),
    // and halved it is (2, 0).
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -1, 0})), {3, -1, 0});
}

// A cached world value taken at a stamp stays right until a change of the transform or any ancestor.
TEST_F(TransformTest, WorldChangeStampFollowsChangesAbove) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and can only act on the four
        // transforms passed in.
        void (*change)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
        bool leafStale;
    };
    const Case cases[] = {
        {"root moved",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalPosition({1, 2, 0});
         },
         true},
        {"middle scaled",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalScale({2, 2, 1});
         },
         true},
        {"leaf turned", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalRotation(30); },
         true},
        {"middle moved under another root",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o); }, true},
        {"another root moved",
         [](Transform&, Transform&, Transform&, Transform& o) {
             o.SetLocalPosition({5, 0, 0});
         },
         false},
        {"set to what it was",
         [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition(r.localPosition()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* root = GameObject::Create("root")->transform();
        Transform* middle = GameObject::Create("middle", root)->transform();
        Transform* leaf = GameObject::Create("leaf", middle)->transform();
        Transform* other = GameObject::Create("other")->transform();
        leaf->SetLocalPosition({1, 0, 0});
        other->SetLocalPosition({0, 1, 0});
        // Taken after the setup moves, so that only the change under test can produce a later
        // stamp.
        const uint64_t cached = Transform::LastChangeStamp();
        c.change(*root, *middle, *leaf, *other);
        // Later changes get larger stamps, so a cache is stale exactly when the leaf's stamp is
        // above the saved one. A move in an unrelated tree must not raise it, and neither must
        // setting a value to what it already was.
        EXPECT_EQ(leaf->WorldChangeStamp() > cached, c.leafStale);
        engine::Object::Destroy(root->gameObject());
        // other is destroyed too because one case moves middle and leaf under it; the next case
        // then starts with fresh trees.
        engine::Object::Destroy(other->gameObject());
        Step();
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
    };
    // The target sits at (-4, -4) with scale 2. Keeping the world position gives local (5 + 4) / 2
    // = 4.5; keeping the local position gives world -4 + 2 * 5 = 6.
    const Case cases[] = {
        {true, {5, 5, 0}, {4.5f, 4.5f, 0}},
        {false, {6, 6, 0}, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        Transform* target = GameObject::Create("target")->transform();
        target->SetLocalScale({2, 2, 1});
        target->SetLocalPosition({-4, -4, 0});
        Transform* moving = GameObject::Create("moving")->transform();
        moving->SetLocalPosition({5, 5, 0});
        moving->SetParent(target, c.worldPositionStays);
        EXPECT_EQ(moving->parent(), target);
        ExpectNear(moving->position(), c.expectedWorld);
        ExpectNear(moving->localPosition(), c.expectedLocal);
        // The flag covers scale as well: the world scale either stays 1 or takes on the target's
        // 2.
        ExpectNear(moving->lossyScale(), c.worldPositionStays ? Vector3(1, 1, 1) : Vector3(2, 2, 1));
    }
}

TEST_F(TransformTest, ReparentingUpdatesActivationAndRefusesCycles) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* go = GameObject::Create("go");
    GameObject* child = GameObject::Create("child", go->transform());
    go->transform()->SetParent(off->transform());
    // child's own flag was never changed; it is inactive because an ancestor two levels up is.
    EXPECT_FALSE(child->activeInHierarchy());
    // A null parent makes go a root again, which also ends the inactivity it took from off.
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());

    engine::LogCapture log;
    // child is below go, so this would close a loop. The request is logged and refused, and go
    // stays a root.
    go->transform()->SetParent(child->transform());
    EXPECT_TRUE(log.Contains("inside its own tree"));
    EXPECT_EQ(go->transform()->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    Transform* root = GameObject::Create("root")->transform();
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, root);
    GameObject::Create("leaf", root->Find("b"));
    root->Find("c")->SetAsFirstSibling();
    // An index past the end means last place. The order goes from abc to cab with the line above,
    // and then to cba.
    root->Find("a")->SetSiblingIndex(99);
    std::string order;
    for (int i = 0; i < root->childCount(); ++i)
        order += root->GetChild(i)->name();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(root->Find("b/leaf")->name(), "leaf");
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/leaf"), root->Find("b/leaf")->gameObject());
    // A bare name is found at any depth, while a path with slashes is followed from a root.
    EXPECT_EQ(GameObject::Find("leaf"), root->Find("b/leaf")->gameObject());
    root->Find("b")->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);  // only active objects
    EXPECT_NE(root->Find("b/leaf"), nullptr);      // children by path include inactive ones
    EXPECT_EQ(root->GetChild(1)->GetSiblingIndex(), 1);

    engine::LogCapture log;
    // With three children the valid indices are 0 to 2; anything else logs and gives null.
    EXPECT_EQ(root->GetChild(7), nullptr);
    EXPECT_TRUE(log.Contains("out of bounds"));
}

}  // namespace
