/*
 * Holds one list entry that is filled either as an egg or as a creature, with both kinds sharing
 * the same widgets. PopupMyDragons creates the slot, calls one of the two setters with an id, a
 * count and a merge callback, and calls Destroy before the slot's game object goes. _bEgg decides
 * which of the two stored specs the level check reads.
 */
#pragma once

#include <functional>

#include "data/specs/CreatureSpec.h"
#include "data/specs/ObjectSpec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One egg or creature of the my-dragons collection: icon, name, and either the merge button (three or
// more of a kind below the top level) or the power box.
class MyDragonSlot : public engine::Component {
  public:
    using OnClickMerge = std::function<void(int targetid, bool isegg, int mergecount)>;
    static constexpr int MAX_EGG_LEVEL = 1;
    static constexpr int MAX_CREATURE_LEVEL = 3;
    static constexpr float ICON_SCALE = 150;
    static constexpr float CREATURE_ICON_SCALE = 110;

    int _mergecount = 0;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::GameObject> iconContainer;
    OnClickMerge _onClick;
    engine::Ref<engine::GameObject> btnContainer;
    engine::Ref<engine::Button> btnMerge;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::GameObject> powerContainer;
    engine::Ref<engine::Text> powerText;
    int targetID = 0;
    bool _bEgg = false;
    int _intPower = 0;
    CreatureSpec _creatureSpec;
    ObjectSpec _objectSpec;
    engine::Ref<engine::GameObject> displaySkin;
    engine::Ref<engine::GameObject> displayCreatureSkin;

    void SetEggSlot(int id_, int mergecount_, OnClickMerge onclick_);
    void SetCreatureSlot(int id_, int mergecount_, OnClickMerge onclick_);
    void Destroy();
    void OnMergeButton();

    bool IsMaxLevel() const { return _bEgg ? IsMaxLevelEgg() : IsMaxLevelCreature(); }
    // The comparison is strict, so the constant is the last level that can still merge: a level 1
    // egg is not at the top, a level 2 one is.
    bool IsMaxLevelEgg() const { return _objectSpec.level > MAX_EGG_LEVEL; }
    // Strict as for eggs: a creature of level 3 is still below the top, one of level 4 has reached
    // it.
    bool IsMaxLevelCreature() const { return _creatureSpec.level > MAX_CREATURE_LEVEL; }

  protected:
    void OnDestroy() override;

  private:
    void SetCommon(int mergecount_, OnClickMerge onclick_);
    void SetIcon();
    void SetButton();
    void ReleaseSkins();

    int _mergeToken = 0;
};
