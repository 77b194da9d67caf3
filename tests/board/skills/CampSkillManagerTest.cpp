#include <gtest/gtest.h>

#include <cmath>

#include "board/BehaviourTestSupport.h"
#include "board/BoardServices.h"
#include "board/CampCell.h"
#include "board/missions/CampMissionManager.h"
#include "board/objects/CampPoolGroup.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/skills/CampSkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

constexpr int kTree = 1001;

// The refusal shown when no dragon can take a harvest order: through the board's hook it runs as a skill
// for 3 s at the object's cell, or where the object stands when it has no cell.
class CampSkillManagerTest : public behaviourtest::BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        CampSkillManager::Instance().Clear();
        Object(kTree, 1);
        Build(4, 4);
    }
    void TearDown() override {
        CampSkillManager::Instance().Clear();
        CampMissionManager::Instance().Reset();
        BoardServices::Current().Reset();
        CampPoolManager::Release();
        BehaviourFixture::TearDown();
    }
    static engine::GameObject* FindActive(engine::Transform* under, const char* name) {
        for (int i = 0; i < under->childCount(); ++i) {
            engine::GameObject* go = under->GetChild(i)->gameObject();
            // The pool keeps its instances under a holder of the same name: the deepest one is the effect.
            if (engine::GameObject* deeper = FindActive(go->transform(), name)) return deeper;
            if (go->activeInHierarchy() && go->name() == name && go->transform()->childCount() == 0)
                return go;
        }
        return nullptr;
    }
    // The position of the one effect of that name in use; false when none is.
    static bool TryGetShown(const char* name, engine::Vector3& out) {
        CampPoolGroup* group = nullptr;
        if (!CampPoolManager::Instance()->TryGetGroup(name, group) ||
            group->TotalCount() == group->FreeCount())
            return false;
        engine::GameObject* found = FindActive(CampPoolManager::Instance()->transform(), name);
        if (found == nullptr) return false;
        out = found->transform()->localPosition();
        return true;
    }
};

TEST_F(CampSkillManagerTest, NoDragonForTheOrderShowsItsEffectForThreeSecondsAlsoWithoutACell) {
    struct Case {
        bool onCell;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        CampObjectBase* tree = c.onCell ? MakeAt(kTree, 1, 2, 1) : Make(kTree, 1);
        ASSERT_NE(tree, nullptr);
        if (!c.onCell) tree->transform()->SetPosition({5, 6, 0});
        const engine::Vector3 expected = c.onCell ? camp->GetCell(2, 1)->displayPos : tree->GetPosition();
        CampSkillManager::Instance().AddCampNoMoreDragonEffectSkill(*tree);
        EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 1) << c.onCell;
        engine::Vector3 at;
        ASSERT_TRUE(TryGetShown("NoMoreDragonEffect", at)) << c.onCell;
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << c.onCell;
        EXPECT_NEAR(at.y, expected.y, 1e-4f) << c.onCell;
        for (int i = 0; i < 179; ++i)
            CampSkillManager::Instance().UpdateMe(1.0f / 60.0f);
        EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 1) << c.onCell;
        CampSkillManager::Instance().UpdateMe(1.0f / 60.0f + 1e-4f);
        EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 0) << c.onCell;
        EXPECT_FALSE(TryGetShown("NoMoreDragonEffect", at)) << c.onCell;
        tree->Terminate();
    }
}

}  // namespace
