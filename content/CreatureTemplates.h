#pragma once

#include <string>

namespace engine {
class GameObject;
}

// The creature template "CreatureBase", the dragons' skins per chain and level and their body animator,
// and the selection marker.
class CreatureTemplates {
  public:
    static constexpr const char* BODY_CONTROLLER = "CreatureBody";
    // The atlas of the drawn dragons: "{skinName}_{level}" and its poses ("_idle1", "_walk0", ...).
    static constexpr const char* CREATURE_ATLAS = "Creature";
    static constexpr const char* HIGHLIGHT_TEMPLATE = "CreatureHighlight";
    static constexpr int MAX_LEVEL = 5;

    static void Register();
    // What a dragon skin needs beside its sprite and collider: the drawing order, the body animator, the
    // skin component and its poses. Also for skins built elsewhere from the art.
    static void AddSkinParts(engine::GameObject& skin, const std::string& skinName);
};
