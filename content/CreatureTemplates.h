#pragma once

// The creature template "CreatureBase", the dragons' skins per chain and level and their body animator,
// and the selection marker.
class CreatureTemplates {
  public:
    static constexpr const char* BODY_CONTROLLER = "CreatureBody";
    static constexpr const char* HIGHLIGHT_TEMPLATE = "CreatureHighlight";
    static constexpr int MAX_LEVEL = 5;

    static void Register();
};
