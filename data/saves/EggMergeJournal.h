#pragma once

#include <string>
#include <vector>

// The record written before the collection's egg merge reaches the saves, and removed once both hold it.
// The dragons made live in "campcreature", the eggs used in "campobj"; the creatures are written first.
// A run killed between the two writes finds the record at the next start: when the creature save holds
// the dragons, the eggs still in the object save are removed; when it holds none of them, the merge never
// happened and the eggs stay.
class EggMergeJournal {
  public:
    static constexpr const char* FILE_NAME = "eggmerge";
    static constexpr size_t MAX_EGGS = 5;
    static constexpr size_t MAX_CREATURES = 2;

    struct Egg {
        int objectID = 0;
        int x = 0;
        int y = 0;
    };
    struct Entry {
        std::vector<int> creatureUIDs;  // the dragons made
        std::vector<Egg> eggs;          // the eggs used, as saved
    };

    static std::string Path();
    static bool Write(const Entry& entry);
    static bool Clear();
    static bool Exists();

    // Run once the saves are loaded; true when there was a record to settle. A record that cannot be read,
    // or whose dragons are only partly saved, is set aside with one log line and nothing changes.
    static bool Recover();
};
