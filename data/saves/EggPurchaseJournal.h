#pragma once

#include <string>

#include "data/DataEnums.h"

// The record written before an egg purchase touches the saves, and removed once every save holds it.
// The price, the coins and the egg live in three files; a run killed between their writes finds the
// record at the next start and completes the purchase in whichever file still lacks it.
class EggPurchaseJournal {
  public:
    static constexpr const char* FILE_NAME = "eggpurchase";

    // What the shop sells and asks: the level-1 egg of each creature chain up to LAST_REGULAR_CHAIN, for
    // BASE_PRICE coins plus INCREASE_PRICE_PER_PURCHASE for each egg of the chain bought before.
    static constexpr int BASE_PRICE = 30;
    static constexpr int INCREASE_PRICE_PER_PURCHASE = 5;
    static constexpr int LAST_REGULAR_CHAIN = 5020;
    static constexpr const char* KEY_PREFIX = "eggboughtcount";
    static int PriceFor(int boughtCount);
    static std::string CountKeyOf(ObjectChainType chain);
    // The stored purchase count of the key; missing or unreadable reads as 0 (and is not repaired here).
    static int StoredCount(const std::string& key);
    // A level-1 egg of a chain the shop sells, present in the design data.
    static bool IsSoldEgg(int objectID);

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
    // it changed and removes the record. True when there was a record to complete. A record is completed
    // only when it agrees with the saves and the design data (the egg is one the shop sells, the key is its
    // purchase count, the cost is the price asked at that count and within the coins, and each of the
    // three saves holds either the state before the purchase or after it); otherwise it is set aside as
    // damaged with one log line and nothing changes.
    static bool Recover();
};
