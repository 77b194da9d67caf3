/*
 * The purchase runs checks first and changes last. The stored count of the egg's chain gives the
 * price, and the price, coin and board checks all pass before the saves are touched. Once the
 * saves and the journal entry are written, the egg is dropped, then the count is raised and the
 * coins are spent.
 */
#include "board/EggShopPurchase.h"

#include <fmt/format.h>

#include <climits>
#include <string>

#include "analytics/AppEventManager.h"
#include "board/engine/CampEngine.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/EggPurchaseJournal.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "engine/core/Log.h"

EggShopPurchase::Result EggShopPurchase::Buy(CampEngine* board, const ObjectSpec& egg, int cost) {
    BasicUserDataContainer* user = DataManager::UserData();
    KeyValuePairDataContainer* pairs = DataManager::KeyValuePairData();
    DataManager* data = DataManager::Instance();
    if (!user || !data || !pairs || !EggPurchaseJournal::IsSoldEgg(egg.objectID)) {
        engine::Log::Error(fmt::format("[EggShopPurchase] egg {} cannot be sold here", egg.objectID));
        return Result::Refused;
    }
    // The count is kept per chain type, so this chain's earlier purchases set the price checked
    // below.
    const std::string key = EggPurchaseJournal::CountKeyOf(egg.chainType);
    const int countBefore = EggPurchaseJournal::StoredCount(key);
    if (cost != EggPurchaseJournal::PriceFor(countBefore)) {
        engine::Log::Error(fmt::format("[EggShopPurchase] egg {} costs {}, not {}; nothing bought",
                                       egg.objectID, EggPurchaseJournal::PriceFor(countBefore), cost));
        return Result::Refused;
    }
    if (!user->IsEnoughToSpendCoin(cost)) return Result::Refused;
    if (!board || !board->camp()) {
        engine::Log::Error("[EggShopPurchase] no board to drop the egg on; nothing bought");
        return Result::Failed;
    }
    if (!data->SaveAll()) {
        engine::Log::Error("[EggShopPurchase] the saves cannot be written; nothing bought");
        return Result::Failed;
    }
    // The entry holds the count, coins and eggs as they stand before the purchase, so it must be
    // filled before the egg drops.
    EggPurchaseJournal::Entry entry;
    entry.countKey = key;
    entry.countBefore = countBefore;
    entry.coinsBefore = user->coin();
    entry.cost = cost;
    entry.objectID = egg.objectID;
    entry.eggsBefore = EggPurchaseJournal::SavedCount(egg.objectID);
    if (!EggPurchaseJournal::Write(entry)) return Result::Failed;

    // The egg comes first because it can fail: the count and coins are still untouched here, so
    // clearing the entry is enough to back out.
    if (board->MakeAndDropDragonEgg(egg.chainType, 1) < 1) {
        engine::Log::Error(
            fmt::format("[EggShopPurchase] egg {} could not be made; nothing bought", egg.objectID));
        EggPurchaseJournal::Clear();
        return Result::Failed;
    }
    // A stored count of 3 becomes "4"; at INT_MAX it stays put, since adding one would overflow.
    pairs->SetValue(key, std::to_string(countBefore == INT_MAX ? countBefore : countBefore + 1));
    user->SpendCoin(cost);
    if (AppEventManager::HasInstance()) AppEventManager::Instance()->EggPurchased(egg.objectID, cost);
    // Should this save fail, the record stays and the next start completes the purchase.
    if (data->SaveAll()) EggPurchaseJournal::Clear();
    return Result::Bought;
}
