/*
 * Turns a merge of count objects into a list of results: level-ups first, then at most one object
 * of the same level, then bonus objects from two dice in the host's spec. StartResultList prepares
 * the list and the split, TryGetMergeResultList fills it, and AddBonusResults appends to it. The
 * split is a static function of the count alone, so it can be asked for without a host.
 */
#include "board/merge/MergeBehaviour.h"

#include <fmt/format.h>

#include "board/merge/EggMergeBehaviour.h"
#include "board/objects/CampObjectBase.h"
#include "data/specs/ObjectSpec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Counts with their own rule; the rest go by fives.
struct SmallCount {
    int count;
    int lvUp;
    int lvStay;
};
// Only the row for 4 departs from the formula by fives, which would give one level-up and no
// leftover; here one object also stays at its level. The row for 3 equals the formula.
constexpr SmallCount SMALL_COUNTS[] = {{3, 1, 0}, {4, 1, 1}};

}  // namespace

void MergeBehaviour::Register() {
    CampObjectBase::RegisterBehaviour("MergeBehaviour", [](engine::GameObject& go) -> ObjectBehaviour* {
        return go.AddComponent<MergeBehaviour>();
    });
    CampObjectBase::RegisterBehaviour("EggMergeBehaviour", [](engine::GameObject& go) -> ObjectBehaviour* {
        return go.AddComponent<EggMergeBehaviour>();
    });
}

void MergeBehaviour::CalcMergeResultObjectCount(int count, int& countLvUp, int& countLvStay) {
    for (const SmallCount& s : SMALL_COUNTS) {
        if (s.count == count) {
            countLvUp = s.lvUp;
            countLvStay = s.lvStay;
            return;
        }
    }
    // For 8, q is 1 and r is 3, so there are 3 level-ups and nothing stays; for 7, r is 2, so 2
    // level up and one stays.
    const int q = count / 5;
    const int r = count % 5;
    countLvUp = 2 * q + ((r == 3 || r == 4) ? 1 : 0);
    countLvStay = (r == 2) ? 1 : 0;
}

const ObjectSpec* MergeBehaviour::StartResultList(int count, const char* tag, int& lvUp, int& lvStay,
                                                  std::vector<MergeResult>& listResult) {
    listResult.clear();
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr) return nullptr;
    const ObjectSpec& spec = host->Spec();
    CalcMergeResultObjectCount(count, lvUp, lvStay);
    engine::Log::Info(
        fmt::format("{} {} {}개 => LvUp:{}  LvStay:{}", tag, spec.objectID, count, lvUp, lvStay));
    return &spec;
}

bool MergeBehaviour::TryGetMergeResultList(int count, std::vector<MergeResult>& listResult) {
    int lvUp = 0;
    int lvStay = 0;
    const ObjectSpec* spec = StartResultList(count, "[Merge]", lvUp, lvStay, listResult);
    if (spec == nullptr) return true;
    for (int i = 0; i < lvUp; ++i)
        listResult.push_back({MergeResult::TYPE_OBJECT, spec->mergeResultObjectID, 0});
    if (lvStay > 0) listResult.push_back({MergeResult::TYPE_OBJECT, spec->objectID, 0});
    AddBonusResults(*spec, count, listResult);
    return true;
}

void MergeBehaviour::AddBonusResults(const ObjectSpec& spec, int count,
                                     std::vector<MergeResult>& listResult) {
    int bonus = 0;
    // The first dice gives the number of bonuses, the second is rolled anew for the id of each. A
    // failed second roll loses just that bonus, not the rest.
    if (!spec.diceMergeBonus.TryRollDice(bonus)) return;
    engine::Log::Info(fmt::format("[Merge] {} {}개 => 보너스 : {}개 ", spec.objectID, count, bonus));
    for (int i = 0; i < bonus; ++i) {
        int bonusID = 0;
        if (!spec.diceMergeBonusResult.TryRollDice(bonusID)) continue;
        engine::Log::Info(fmt::format("[Merge] {} {}개 => 보너스 : {} ", spec.objectID, count, bonusID));
        listResult.push_back({MergeResult::TYPE_OBJECT, bonusID, 0});
    }
}
