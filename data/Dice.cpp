/*
 * Builds weighted dice face by face or from text, and rolls them by walking the faces in list
 * order. AddDiceRate keeps totalRate equal to the sum of the listed rates; the walk relies on
 * this, since a draw below that sum must land on a face. TryParse adds through AddDiceRate, so the
 * same refusals apply to text.
 */
#include "data/Dice.h"

#include <fmt/format.h>

#include <limits>

#include "data/tables/TextParse.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

int DrawBelow(int total) {
    return engine::Random::Range(0, total);
}

}  // namespace

bool Dice::AddDiceRate(DiceFaceInfo face) {
    if (face.rate < 0) {
        engine::Log::Error(
            fmt::format("[Error] Dice: negative rate {} refused (value {})", face.rate, face.value));
        return false;
    }
    // Compared by subtraction because totalRate + rate could itself overflow, which is undefined
    // for int.
    if (face.rate > std::numeric_limits<int>::max() - totalRate) {
        engine::Log::Error(fmt::format("[Error] Dice: rate {} overflows the total {} (value {})", face.rate,
                                       totalRate, face.value));
        return false;
    }
    listRates.push_back(face);
    totalRate += face.rate;
    return true;
}

bool Dice::TryRollDice(int& result) const {
    result = 0;
    if (listRates.empty() || totalRate <= 0) return false;
    return TryRollDiceWithDraw(DrawBelow(totalRate), result);
}

bool Dice::TryRollDiceWithDraw(int draw, int& result) const {
    result = 0;
    if (listRates.empty()) return false;
    // A draw out of range counts as 0 and gives the first face whose rate is above 0.
    if (draw < 0 || draw >= totalRate) draw = 0;
    // With rates 30, 50 and 20, a draw of 45 passes the first face and leaves 15, which is below
    // 50, so the second is taken. A face of rate 0 is never taken.
    for (const DiceFaceInfo& face : listRates) {
        if (draw < face.rate) {
            result = face.value;
            return true;
        }
        draw -= face.rate;
    }
    return false;
}

void Dice::GetAllValues(std::vector<int>& listValues) const {
    listValues.clear();
    listValues.reserve(listRates.size());
    for (const DiceFaceInfo& face : listRates)
        listValues.push_back(face.value);
}

bool Dice::TryParse(std::string_view diceData, Dice& dice) {
    dice = Dice();
    if (diceData.empty()) return true;
    for (std::string_view piece : SplitKeepEmpty(diceData, '/')) {
        std::vector<std::string_view> parts = SplitKeepEmpty(piece, ',');
        // Empty pieces are kept by the split, so a trailing '/' fails here.
        if (parts.size() != 2) {
            engine::Log::Error("[Error] Dice의 확률과 결과값 짝이 맞지 않습니다.");
            return false;
        }
        int rate = 0;
        int value = 0;
        if (!TryParseInt32(parts[0], rate) || !TryParseInt32(parts[1], value)) {
            engine::Log::Error(fmt::format("[Error] Dice: \"{}\" is not a pair of integers", piece));
            return false;
        }
        if (!dice.AddDiceRate(DiceFaceInfo(rate, value))) return false;
    }
    return true;
}
