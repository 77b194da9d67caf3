/*
 * Builds the results of an egg merge: a rolled creature for each level-up, the same egg again for
 * each one that stays, then the bonus results. False tells the caller to give up the merge, which
 * happens when the egg's spec is missing or a roll fails.
 */
#include "board/merge/EggMergeBehaviour.h"

#include <fmt/format.h>

#include "data/specs/BehaviourSpecs.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"

bool EggMergeBehaviour::TryGetMergeResultList(int count, std::vector<MergeResult>& listResult) {
    int lvUp = 0;
    int lvStay = 0;
    const ObjectSpec* found = StartResultList(count, "[EGG Merge]", lvUp, lvStay, listResult);
    // Without a start spec there is nothing to add, and this does not count as a failure.
    if (found == nullptr) return true;
    const ObjectSpec& spec = *found;
    if (lvUp > 0) {
        // The eggs are not eaten for nothing: without a creature for every level-up there is no merge.
        EggMergeSpec* eggSpec = nullptr;
        SpecManager* specs = SpecManager::Instance();
        if (specs == nullptr || !specs->TryGetEggMergeSpec(spec.objectID, eggSpec) || eggSpec == nullptr) {
            engine::Log::Error(fmt::format("[EGG Merge] {} 알 합성 정보가 없습니다.", spec.objectID));
            return false;
        }
        for (int i = 0; i < lvUp; ++i) {
            int creatureID = 0;
            if (!eggSpec->diceResult.TryRollDice(creatureID) || creatureID == 0) {
                engine::Log::Error(
                    fmt::format("[EGG Merge] {} 크리쳐 결과를 뽑지 못했습니다.", spec.objectID));
                // Creatures already rolled are dropped too: if the second of two rolls fails, the
                // first is not handed out.
                listResult.clear();
                return false;
            }
            listResult.push_back({MergeResult::TYPE_CREATURE, creatureID, 0});
        }
    }
    for (int i = 0; i < lvStay; ++i)
        listResult.push_back({MergeResult::TYPE_OBJECT, spec.objectID, 0});
    AddBonusResults(spec, count, listResult);
    return true;
}
