/*
 * Turns design rows into records and explains why a spawn, harvest or charge record cannot run.
 * The schema's field lists expand here into one Parse per record, which keeps reading in step with
 * the declared members. Refusal returns the first reason found, as text that completes the
 * caller's log line.
 */
#include "data/specs/BehaviourSpecs.h"

#include <fmt/format.h>

#include <string_view>

#include "data/tables/RawRows.h"
#include "engine/core/Log.h"

namespace {

// The error text has {0} for the id and {1} for the dice text.
void ParseDice(const std::string& text, Dice& dice, int id, std::string_view error) {
    if (!Dice::TryParse(text, dice)) engine::Log::Error(fmt::format(fmt::runtime(error), id, text));
}

std::string DiceRefusal(const Dice& dice) {
    if (dice.listRates.empty()) return "its result is empty";
    if (!dice.CanYield([](int id) { return id > 0; })) return "its result can roll no object id";
    return {};
}

// Both ends must be positive, so 0 to 5 is refused as "its wait 0 to 5 is not above 0".
std::string TimeRefusal(std::string_view what, int minTime, int maxTime) {
    if (minTime > 0 && maxTime > 0) return {};
    return fmt::format("{} {} to {} is not above 0", what, minTime, maxTime);
}

}  // namespace

std::string SpawnBehaviourSpec::Refusal() const {
    std::string why = TimeRefusal("its wait", minTime, maxTime);
    return why.empty() ? DiceRefusal(diceResult) : why;
}

std::string HarvestBehaviourSpec::Refusal() const {
    // Written as a negated comparison so that a NaN time is refused too.
    if (!(harvestTime > 0.0f)) return fmt::format("its harvest time {} is not above 0", harvestTime);
    return DiceRefusal(diceResult);
}

std::string ChargeBehaviourSpec::Refusal() const {
    std::string why = TimeRefusal("its interval", minTime, maxTime);
    return why.empty() ? DiceRefusal(diceResult) : why;
}

#define TESS_COPY_FIELD(type, field, column) spec.field = static_cast<type>(rawData.column);
// The error names spec.objectID, so objectID has to stand before any dice in a field list.
#define TESS_READ_DICE(field, column, error) ParseDice(rawData.column, spec.field, spec.objectID, error);
#define TESS_SPEC_PARSE(record, row, fields)     \
    record record::Parse(const row& rawData) {   \
        record spec;                             \
        fields(TESS_COPY_FIELD, TESS_READ_DICE); \
        return spec;                             \
    }
TESS_BEHAVIOUR_SPECS(TESS_SPEC_PARSE)
#undef TESS_SPEC_PARSE
#undef TESS_READ_DICE
#undef TESS_COPY_FIELD
