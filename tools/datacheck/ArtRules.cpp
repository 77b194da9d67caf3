/*
 * Checks that the sprites the game draws have an entry in the baked atlas index, and reports each
 * one that doesn't. Fixed names come from a table in the code; the others are built from the
 * design lists in the same form the atlas uses, with a level and, for creatures, a pose. All
 * lookups go through ContentSet::HasSprite, so the content must be loaded first. The checks don't
 * depend on one another, and a finding never ends the run, so one pass lists everything that is
 * absent.
 */
#include <fmt/format.h>

#include <map>
#include <string>

#include "content/ArtSkins.h"
#include "data/registries/AssetManager.h"
#include "tools/datacheck/ContentSet.h"
#include "tools/datacheck/Report.h"
#include "tools/datacheck/Rules.h"

namespace datacheck::rules {
namespace {

// Holds views, not copies, so the texts must live as long as the program, as literals do. The use
// text serves only to word the message; atlas and name are looked up exactly as written.
struct NamedSprite {
    std::string_view atlas;
    std::string_view name;
    std::string_view use;
};

// The sprites the game's content draws by name, beside the skins the design data names.
constexpr NamedSprite kContentSprites[] = {
    {ArtSkins::OBJECT_ATLAS, AssetManager::UNKNOWN_SKIN, "fallback object skin"},
    {ArtSkins::BOARD_ATLAS, "DefaultGrid0", "land tile"},
    {ArtSkins::BOARD_ATLAS, "DefaultGrid1", "land tile"},
    {ArtSkins::BOARD_ATLAS, "MissionGrid0", "mission island tile"},
    {ArtSkins::BOARD_ATLAS, "MissionGrid1", "mission island tile"},
    {ArtSkins::BOARD_ATLAS, "WinterGrid0", "winter tile"},
    {ArtSkins::BOARD_ATLAS, "WinterGrid1", "winter tile"},
    {ArtSkins::BOARD_ATLAS, "Cloud", "cloud over a locked area"},
    {ArtSkins::BOARD_ATLAS, "Cloud_1", "cloud over a locked cell"},
    {ArtSkins::BOARD_ATLAS, "CompleteDeadStatus", "complete-dead marker"},
    {ArtSkins::BOARD_ATLAS, "CompleteDeadStatus2", "complete-dead marker"},
    {ArtSkins::BOARD_ATLAS, "PotionGauge", "heal gauge"},
    {ArtSkins::BOARD_ATLAS, "PotionGaugeFill", "heal gauge"},
    {ArtSkins::BOARD_ATLAS, "AreaUnlockGauge", "area unlock gauge"},
    {ArtSkins::BOARD_ATLAS, "AreaUnlockGaugeFill", "area unlock gauge"},
    {ArtSkins::BOARD_ATLAS, "TabToUnlcokArea", "area unlock button"},
    {ArtSkins::BOARD_ATLAS, "MergeGuide", "merge guide"},
    {ArtSkins::BOARD_ATLAS, "Bubble", "bubble"},
    {ArtSkins::BOARD_ATLAS, "GridHighlight", "cell highlight"},
    {ArtSkins::BOARD_ATLAS, "CreatureHighlight", "creature selection marker"},
    {ArtSkins::BOARD_ATLAS, "EffectArrow", "effect"},
    {ArtSkins::BOARD_ATLAS, "EffectDoubleTab", "effect"},
    {ArtSkins::BOARD_ATLAS, "EffectDragToMerge", "effect"},
    {ArtSkins::BOARD_ATLAS, "EffectNextToMe", "effect"},
    {ArtSkins::BOARD_ATLAS, "EffectReward", "effect"},
    {ArtSkins::BOARD_ATLAS, "EffNewObject", "effect"},
    {ArtSkins::BOARD_ATLAS, "EffectObjectMerge", "effect"},
    {ArtSkins::BOARD_ATLAS, "EffectBubbleBurst", "effect"},
    {ArtSkins::BOARD_ATLAS, "Eff_purify_object", "effect"},
    {ArtSkins::UI_ATLAS, "TitleBackdrop", "title screen"},
    {ArtSkins::UI_ATLAS, "TitleLogo", "title screen"},
    {ArtSkins::UI_ATLAS, "TitleGauge", "title screen"},
    {ArtSkins::UI_ATLAS, "TitleGaugeFill", "title screen"},
};

}  // namespace

void ArtSprites(const ContentSet& content, Report& report) {
    if (!content.HasArt()) return;  // no index given
    const std::string index = content.GetPaths().artIndex.string();
    for (const NamedSprite& s : kContentSprites)
        if (!content.HasSprite(s.atlas, s.name))
            report.RejectFile(index,
                              fmt::format("{} \"{}\" has no sprite in atlas {}", s.use, s.name, s.atlas));

    const Json& chains = content.List("listObjChain");
    for (std::size_t i = 0; i < chains.size(); ++i) {
        std::string skin = ContentSet::Text(chains[i], "skinName");
        // An absent or mistyped count reads as 0, so such a chain gets no sprite check here.
        int levels = ContentSet::Int(chains[i], "totalChainCount");
        for (int level = 1; level <= levels; ++level) {
            // Object levels start at 1: a skin "Tree" with a count of 3 needs Tree_1, Tree_2 and
            // Tree_3.
            std::string name = fmt::format("{}_{}", skin, level);
            if (!content.HasSprite(ArtSkins::OBJECT_ATLAS, name))
                report.Reject("listObjChain", i, chains[i],
                              fmt::format("skin {} has no sprite in atlas {}", name, ArtSkins::OBJECT_ATLAS));
        }
    }

    // Creature levels come from the creature rows of each chain.
    std::map<int, int> topLevel;
    for (const Json& row : content.List("listCrtGeneral")) {
        int id = ContentSet::Int(row, "creatureID");
        // A chain seen for the first time starts at 0, so the first row's level replaces it. Rows
        // may come in any order: levels 2, 5 and 3 leave 5.
        int& top = topLevel[ContentSet::CreatureChainOf(id)];
        top = std::max(top, ContentSet::LevelOf(id));
    }
    const Json& creatures = content.List("listCrtChain");
    for (std::size_t i = 0; i < creatures.size(); ++i) {
        std::string skin = ContentSet::Text(creatures[i], "skinName");
        int chain = ContentSet::Int(creatures[i], "chainID");
        // A chain without creature rows isn't found, the loop condition fails at once and nothing
        // is reported for it. The end test must stay ahead of the comparison, which dereferences
        // the iterator.
        auto top = topLevel.find(chain);
        // Every level up to the top one is checked, even if the creature list has no row for a
        // level in between.
        for (int level = 1; top != topLevel.end() && level <= top->second; ++level) {
            // An empty pose asks for the name of the base picture, which is required in addition
            // to the posed ones.
            std::string base = ArtSkins::CreaturePoseName(skin, level, "");
            if (!content.HasSprite(ArtSkins::CREATURE_ATLAS, base))
                report.Reject("listCrtChain", i, creatures[i],
                              fmt::format("creature skin {} has no sprite in atlas {}", base,
                                          ArtSkins::CREATURE_ATLAS));
            // Each pose is reported separately, so one creature level can yield several findings.
            for (std::string_view pose : ArtSkins::CREATURE_POSES) {
                std::string name = ArtSkins::CreaturePoseName(skin, level, pose);
                if (!content.HasSprite(ArtSkins::CREATURE_ATLAS, name))
                    report.Reject("listCrtChain", i, creatures[i],
                                  fmt::format("creature pose {} has no sprite in atlas {}", name,
                                              ArtSkins::CREATURE_ATLAS));
            }
        }
    }

    const Json& quests = content.List("listQuest");
    for (std::size_t i = 0; i < quests.size(); ++i) {
        int image = ContentSet::Int(quests[i], "imageID");
        // Quest sprites are named by the bare number: imageID 12 needs a sprite "12". An absent
        // imageID reads as 0 and is looked up as "0".
        if (!content.HasSprite(ArtSkins::QUEST_ATLAS, std::to_string(image)))
            report.Reject(
                "listQuest", i, quests[i],
                fmt::format("quest picture {} has no sprite in atlas {}", image, ArtSkins::QUEST_ATLAS));
    }
}

}  // namespace datacheck::rules
