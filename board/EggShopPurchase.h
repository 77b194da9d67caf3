#pragma once

#include "data/specs/ObjectSpec.h"

class CampEngine;

// Buying an egg of the shop as one transaction over three saves (the purchase count, the coins and the
// egg on the board) and the purchase event. The saves are first written as they are, then a record of
// the purchase, then the purchase is made and everything is written again and the record removed; a run
// killed in between completes the purchase from the record at the next start.
class EggShopPurchase {
  public:
    enum class Result { Bought, Refused, Failed };

    // Buys the level-1 egg of the spec's chain for cost coins, dropped on the board. Refused (nothing
    // changes, nothing logged beyond a reason) when the egg is not sold, the cost is not the shop's price
    // or the coins are short; Failed when the saves, the record or the board cannot take it.
    static Result Buy(CampEngine* board, const ObjectSpec& egg, int cost);
};
