#pragma once

#include <string>

// The record written before an egg purchase touches the saves, and removed once every save holds it.
// The price, the coins and the egg live in three files; a run killed between their writes finds the
// record at the next start and completes the purchase in whichever file still lacks it.
class EggPurchaseJournal {
  public:
    static constexpr const char* FILE_NAME = "eggpurchase";

    struct Entry {
        std::string countKey;  // key of the chain's purchase count
        int countBefore = 0;
        int coinsBefore = 0;
        int cost = 0;
        int objectID = 0;    // the egg
        int eggsBefore = 0;  // saved objects of that id before the purchase
    };

    static std::string Path();
    [[nodiscard]] static bool Write(const Entry& entry);
    static bool Clear();
    static bool Exists();
    // False when there is no record or it cannot be read (a damaged one is set aside).
    static bool TryRead(Entry& out);
    // Saved objects of the id in the loaded "campobj".
    static int SavedCount(int objectID);

    // Run once the saves are loaded: completes a purchase the last run left half-written, saves the files
    // it changed and removes the record. True when there was a record to complete.
    static bool Recover();
};
