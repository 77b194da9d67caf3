#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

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
    ExpectNear(child->position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->rotation(), 90);
    ExpectNear(child->lossyScale(), {2, 2, 1});
    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -1, 0})), {3, -1, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
    };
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
        ExpectNear(moving->lossyScale(), c.worldPositionStays ? Vector3(1, 1, 1) : Vector3(2, 2, 1));
    }
}

TEST_F(TransformTest, ReparentingUpdatesActivationAndRefusesCycles) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* go = GameObject::Create("go");
    GameObject* child = GameObject::Create("child", go->transform());
    go->transform()->SetParent(off->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());

    engine::LogCapture log;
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
    root->Find("a")->SetSiblingIndex(99);
    std::string order;
    for (int i = 0; i < root->childCount(); ++i)
        order += root->GetChild(i)->name();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(root->Find("b/leaf")->name(), "leaf");
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/leaf"), root->Find("b/leaf")->gameObject());
    EXPECT_EQ(GameObject::Find("leaf"), root->Find("b/leaf")->gameObject());
    root->Find("b")->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);  // only active objects
    EXPECT_NE(root->Find("b/leaf"), nullptr);      // children by path include inactive ones
    EXPECT_EQ(root->GetChild(1)->GetSiblingIndex(), 1);

    engine::LogCapture log;
    EXPECT_EQ(root->GetChild(7), nullptr);
    EXPECT_TRUE(log.Contains("out of bounds"));
}

}  // namespace
