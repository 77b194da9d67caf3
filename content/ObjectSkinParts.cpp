/*
 * Gives an object's skin the extra child objects its spec calls for. Add tests a series of
 * separate conditions, so one spec can receive several kinds of part, and AddFor finds a spec by
 * skin name and level and passes it to Add. Pictures come from an atlas, with a plain coloured
 * block when no sprite is found. Tinted parts are also listed with the nearest ObjectSkin above
 * them, so that component must be in place before the parts are added.
 */
#include "content/ObjectSkinParts.h"

#include "content/HouseSkinParts.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>

#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/ObjectSkin.h"
#include "content/ChestIslandSkin.h"
#include "data/specs/BehaviourSpecs.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr const char* PART_ATLAS = "Board";
constexpr const char* EGG_ATLAS = "Camp";

// One picture part: the name is also its sprite name in the atlas, the position is local to the
// parent, and colour, width and height matter only for the block used when the sprite is missing.
struct Part {
    const char* name;
    uint32_t argb;
    int width, height;
    engine::Vector3 position;
    int order;
};
constexpr Part UPPER{"imgUpper", 0xFF6FCF97u, 40, 44, {0, 0.45f, -0.005f}, 2};
constexpr Part LOCK{"imgLock", 0xFF4F4F4Fu, 48, 56, {0, 0.05f, -0.02f}, 3};
constexpr Part EGG{"imgEgg", 0xFFFFF3C4u, 26, 32, {0, 0.1f, -0.01f}, 2};
constexpr Part IN_PROGRESS{"imgInProgress", 0xFFF2C94Cu, 30, 30, {0.35f, 0.6f, -0.02f}, 3};
constexpr Part EVENT_OCCURRED{"fxEventOccured", 0xFFFFFFFFu, 44, 44, {0, 0.9f, -0.03f}, 4};
constexpr float ITEM_SPACING = 0.3f;
constexpr float ITEM_HEIGHT = 0.55f;
constexpr float EGG_SPACING = 0.22f;

// Both tests must hold: the object is consumed as a chest, and its chain is 3051 to 3070
// inclusive, 3501 or 3502. Chain 3070 passes, 3071 doesn't.
bool IsLockableChest(const ObjectSpec& spec) {
    const int c = spec.chainID;
    return spec.consumeType == ConsumeType::CHEST && ((c >= 3051 && c <= 3070) || c == 3501 || c == 3502);
}

std::shared_ptr<engine::Sprite> SpriteOf(const Part& part) {
    std::shared_ptr<engine::Sprite> sprite;
    // A lookup that succeeds but yields a null sprite also goes on to the coloured block, so the
    // result is not taken from the return value alone.
    if (engine::SpriteLibrary::TryGetSprite(PART_ATLAS, part.name, sprite) && sprite) return sprite;
    return engine::Sprite::Whole(part.name,
                                 engine::Texture::Solid(part.width, part.height, part.argb, part.name));
}

// A tinted part turns grey with its skin.
engine::GameObject* AddPart(engine::Transform* parent, const Part& part, const std::string& name,
                            engine::Vector3 position, bool tinted,
                            std::shared_ptr<engine::Sprite> sprite = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* view = go->AddComponent<engine::SpriteRenderer>();
    // A sprite given by the caller wins; null means the part's own picture.
    view->SetSprite(sprite ? std::move(sprite) : SpriteOf(part));
    view->SetSortingOrder(part.order);
    if (tinted) {
        auto* bnw = go->AddComponent<BnWSpriteRenderer>();
        bnw->spriteRenderer = view;
        ObjectSkin* skin = nullptr;
        // The search starts at the parent itself and stops at the first ObjectSkin. Eggs hang
        // under "pivotEggs", so for them it climbs past the pivot to the root. With no ObjectSkin
        // on the way the part is still drawn, but isn't listed to turn grey.
        for (engine::Transform* t = parent; t && !skin; t = t->parent())
            skin = t->gameObject()->GetComponent<ObjectSkin>();
        if (skin) skin->listAdditionalRenderer.push_back(bnw);
    }
    return go;
}

}  // namespace

void ObjectSkinParts::Add(engine::GameObject& root, const ObjectSpec& spec) {
    if (spec.objectID == CampObjectFactory::CHEST_ISLAND_OBJECT_ID) ChestIslandSkin::Add(root);
    engine::Transform* at = root.transform();
    SpecManager* specs = SpecManager::HasInstance() ? SpecManager::Instance() : nullptr;
    if (spec.isChargable) {
        AddPart(at, UPPER, UPPER.name, UPPER.position, true);
        ChargeBehaviourSpec* charge = nullptr;
        // One place is the default, kept when there is no spec manager, no charge spec or a
        // maxChargeCount of zero or less.
        int places = 1;
        if (specs && specs->TryGetChargeBehaviourSpec(spec.objectID, charge) && charge &&
            charge->maxChargeCount > 0)
            places = charge->maxChargeCount;
        engine::GameObject* pivot = engine::GameObject::Create("pivotCharge", at);
        // Centres the row on the object: three places give a left of -0.3 and x values of -0.3, 0
        // and 0.3, while a single place sits at 0.
        const float left = -ITEM_SPACING * static_cast<float>(places - 1) / 2;
        for (int i = 0; i < places; ++i) {
            // The places are empty objects that only mark a position; their names count from "item
            // (0)".
            engine::GameObject* place =
                engine::GameObject::Create(fmt::format("item ({})", i), pivot->transform());
            place->transform()->SetLocalPosition(
                {left + ITEM_SPACING * static_cast<float>(i), ITEM_HEIGHT, 0});
        }
    }
    if (spec.chainType == ObjectChainType::CreatureHouse) HouseSkinParts::Add(root, 0.9f);
    if (IsLockableChest(spec)) AddPart(at, LOCK, LOCK.name, LOCK.position, false);
    if (spec.consumeType == ConsumeType::NEST) {
        // "EggNest3" holds eggs drawn as "Egg3_1", "EggNestRandom2" as "EggRandom2_1".
        std::string egg = spec.skinName;
        // The prefix is 7 characters long, so "EggNestRandom2" becomes "Egg" + "Random2". A name
        // without the prefix is used as it is.
        if (egg.rfind("EggNest", 0) == 0) egg = "Egg" + egg.substr(7);
        std::shared_ptr<engine::Sprite> eggSprite;
        // The return value isn't needed: if eggSprite stays null, AddPart falls back to the
        // picture of EGG.
        engine::SpriteLibrary::TryGetSprite(EGG_ATLAS, egg + "_1", eggSprite);
        engine::GameObject* eggs = engine::GameObject::Create("pivotEggs", at);
        for (int i = 0; i < 3; ++i)
            AddPart(eggs->transform(), EGG, fmt::format("imgEgg ({})", i),
                    {EGG_SPACING * static_cast<float>(i - 1), EGG.position.y, EGG.position.z}, true,
                    eggSprite);
    }
    if (spec.chainType == ObjectChainType::ForgottenStatue && spec.level == 3) {
        // The two marks are hidden in different ways: the first is inactive, the second stays
        // active at zero scale, so each needs its own way of being shown.
        AddPart(at, IN_PROGRESS, IN_PROGRESS.name, IN_PROGRESS.position, false)->SetActive(false);
        AddPart(at, EVENT_OCCURRED, EVENT_OCCURRED.name, EVENT_OCCURRED.position, false)
            ->transform()
            ->SetLocalScale(engine::Vector3::zero);
    }
}

// Walks the specs in their stored order and stops at the first match on both name and level.
// Without a spec manager or a match, the root is left as it was.
void ObjectSkinParts::AddFor(engine::GameObject& root, std::string_view skinName, int level) {
    if (!SpecManager::HasInstance()) return;
    for (const auto& [id, spec] : SpecManager::Instance()->ObjectSpecs()) {
        if (spec.skinName == skinName && spec.level == level) {
            Add(root, spec);
            return;
        }
    }
}
