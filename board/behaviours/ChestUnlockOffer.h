#pragma once

#include <memory>

class CampObjectBase;
class ChestUnlockListener;
struct ChestSpec;

// Asks the player to pay a locked chest's price. The unlock popup registers itself as the offer; until it
// does, a plain confirmation dialog asks, and a yes spends the price when the player can cover it.
// The listener, while it lives, hears exactly one answer.
class ChestUnlockOffer {
  public:
    static void Show(CampObjectBase& chest, const ChestSpec& spec,
                     std::weak_ptr<ChestUnlockListener> listener);
    // Spends the price; false (nothing spent) when the player cannot cover it or it has no currency.
    static bool TryPay(const ChestSpec& spec);
};
