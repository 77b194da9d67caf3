#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/CreatureSkinParts.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// The packaged art in play: loads the baked atlases and registers a skin template for every object and
// creature skin sprite, and the quest pictures. Skin sprites are named "{skinName}_{level}"; a creature's
// further poses add a suffix ("DragonEmber_2_walk0").
class ArtSkins {
  public:
    static constexpr std::string_view OBJECT_ATLAS = "Camp";
    static constexpr std::string_view CREATURE_ATLAS = "Creature";
    static constexpr std::string_view BOARD_ATLAS = "Board";
    static constexpr std::string_view UI_ATLAS = "UI";
    static constexpr std::string_view QUEST_ATLAS = "Quest";
    static constexpr std::string_view INDEX_PATH = "art/atlas.json";  // under the packaged folder
    // The creature poses after the base (first idle) frame.
    static constexpr std::array<std::string_view, 5> CREATURE_POSES{"_idle1", "_walk0", "_walk1", "_sleep",
                                                                    "_wake"};

    // Loads the packaged folder's index and registers the skins. False (logged) when there is no index;
    // the solid placeholders stay then.
    static bool LoadPackagedArt();
    // Skin templates and the authored lists from the atlases now in the sprite library.
    static void RegisterSkins();

    // What every new creature skin gets after its sprite and collider; none sets the null parts back.
    static void SetCreatureSkinParts(std::unique_ptr<CreatureSkinParts> parts);

    // "TreeOfLife_3" -> ("TreeOfLife", 3); false for names without a level suffix.
    static bool TryParseSkinName(std::string_view name, std::string& skin, int& level);
    static std::string CreaturePoseName(std::string_view skin, int level, std::string_view pose);
    // The atlas sprite, or a solid square of that colour and size when the art has none.
    static std::shared_ptr<engine::Sprite> SpriteOrSquare(std::string_view atlas, const std::string& name,
                                                          uint32_t argb, int size);
};
