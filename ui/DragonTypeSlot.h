#pragma once

#include <functional>

#include "data/specs/ObjectSpec.h"
#include "data/tables/RawRows.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One chain tab of the my-dragons collection: the chain's egg as its icon and its name; a click asks for
// the chain's list.
class DragonTypeSlot : public engine::Component {
  public:
    using OnClickTab = std::function<void(int chainID)>;

    int _intChainID = 0;
    Raw_CreatureChainSpec _spec;
    ObjectSpec _obSpec;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::GameObject> iconContainer;
    OnClickTab _onClick;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::GameObject> mergeicon;
    engine::Ref<engine::GameObject> displaySkin;

    void SetSlot(const Raw_CreatureChainSpec& spec_, OnClickTab onclick_);
    void Destroy();
    void OnClick();

  protected:
    void OnDestroy() override;

  private:
    int _clickToken = 0;
};
