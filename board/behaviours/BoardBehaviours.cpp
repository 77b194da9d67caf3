/*
 * A constant table pairs each behaviour's kind name with a function that adds that component to a
 * game object. Register passes the pairs to CampObjectBase, which can then create a behaviour from
 * its name alone. Registration has to happen before a behaviour is requested by kind.
 */
#include "board/behaviours/BoardBehaviours.h"

#include "board/behaviours/ChargeBehaviour.h"
#include "board/behaviours/ChestConsume.h"
#include "board/behaviours/CoinConsume.h"
#include "board/behaviours/DiamondConsume.h"
#include "board/behaviours/HarvestBehaviour.h"
#include "board/behaviours/ManaStoneConsume.h"
#include "board/behaviours/NestConsume.h"
#include "board/behaviours/OrbConsume.h"
#include "board/behaviours/PearlConsume.h"
#include "board/behaviours/SpawnBehaviour.h"
#include "board/objects/CampObjectBase.h"
#include "board/quests/QuestBehaviour.h"
#include "engine/core/GameObject.h"

namespace {

// One instantiation per behaviour gives every maker the same signature, so they fit in one table.
// T must convert to ObjectBehaviour.
template <class T>
ObjectBehaviour* Add(engine::GameObject& go) {
    return go.AddComponent<T>();
}

struct BehaviourKind {
    const char* kind;
    CampObjectBase::BehaviourMaker::result_type (*maker)(engine::GameObject&);
};
// A new behaviour needs its header and a row here. The string is the lookup key, so renaming a
// class does not require changing it.
constexpr BehaviourKind KINDS[] = {
    {"HarvestBehaviour", &Add<HarvestBehaviour>}, {"ChargeBehaviour", &Add<ChargeBehaviour>},
    {"SpawnBehaviour", &Add<SpawnBehaviour>},     {"OrbConsume", &Add<OrbConsume>},
    {"ManaStoneConsume", &Add<ManaStoneConsume>}, {"CoinConsume", &Add<CoinConsume>},
    {"PearlConsume", &Add<PearlConsume>},         {"DiamondConsume", &Add<DiamondConsume>},
    {"NestConsume", &Add<NestConsume>},           {"ChestConsume", &Add<ChestConsume>},
    {"QuestBehaviour", &Add<QuestBehaviour>},
};

}  // namespace

void BoardBehaviours::Register() {
    for (const BehaviourKind& k : KINDS)
        CampObjectBase::RegisterBehaviour(k.kind, k.maker);
}
