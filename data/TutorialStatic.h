/*
 * Holds tutorial progress as static values shared by the whole program; being inline, they exist
 * once however many source files include the header. Flags start true and counters start at 0, so
 * a fresh run sees the flagged steps as already done.
 */
#pragma once

#include <array>

// Run-time tutorial flags; never saved.
class TutorialStatic {
  public:
    static inline bool bool_tutorial3finished = true;
    static inline int count_gatherpotion = 0;
    static inline int count_usepotion = 0;
    static inline bool bool_tutorialPouchFirstAppeared = true;
    static inline bool bool_tutorialSeedFirstAppeared = true;
    static inline bool bool_tutorialBonePileFirstAppered = true;
    static inline bool bool_tutorialChestFirstAppered = true;
    static inline bool bool_tutorialGrassChargedComplete = true;
    static inline bool bool_tutorialCointreeChargedComplete = true;
    // All eight values are spelled out because elements left out of the initialiser would become
    // false. The array and the finished flag below it are separate values: changing one does not
    // update the other.
    static inline std::array<bool, 8> tutorial10flowers{true, true, true, true, true, true, true, true};
    static inline bool bool_tutorial10flowerfinished = true;
    static inline bool bool_tutorial10ivyfinished = true;
    static inline bool bool_tutorial10bonetombfinished = true;
    static inline std::array<bool, 8> tutorial10grasss{true, true, true, true, true, true, true, true};
    static inline bool bool_tutorial10grassfinished = true;
    static inline std::array<bool, 8> tutorial10mushrooms{true, true, true, true, true, true, true, true};
    static inline bool bool_tutorial10mushroomfinished = true;
    static inline std::array<bool, 8> tutorial10snowtrees{true, true, true, true, true, true, true, true};
    static inline bool bool_tutorial10snowtreefinished = true;
    static inline int count_tutorial7_hideisland = 0;
    static inline bool bool_tutorial7finished = true;
    static inline bool bool_dragon2appeared = true;
};
