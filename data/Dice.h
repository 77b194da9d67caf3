#pragma once

#include <string_view>
#include <vector>

// One face of a dice: its weight and the result it gives.
struct DiceFaceInfo {
    int rate = 0;
    int value = 0;

    DiceFaceInfo() = default;
    DiceFaceInfo(int _rate, int _value) : rate(_rate), value(_value) {}
    friend bool operator==(const DiceFaceInfo&, const DiceFaceInfo&) = default;
};

// Weighted dice: faces in list order; a roll draws r in [0, totalRate) and takes the first face whose
// rate covers it. Faces with a negative rate, or one that would overflow the total, are refused.
class Dice {
  public:
    int totalRate = 0;
    std::vector<DiceFaceInfo> listRates;

    // False (with a log line) when the face is refused; the dice is then unchanged.
    bool AddDiceRate(DiceFaceInfo face);

    // Draws from the engine's random source. False with result 0 when nothing can be drawn.
    bool TryRollDice(int& result) const;
    // The walk of a roll for a given draw in [0, totalRate).
    bool TryRollDiceWithDraw(int draw, int& result) const;

    void GetAllValues(std::vector<int>& listValues) const;
    // True when some face that can come up (a rate above 0) gives a value `accept` takes.
    template <typename Accept>
    bool CanYield(Accept accept) const {
        if (totalRate <= 0) return false;
        for (const DiceFaceInfo& face : listRates)
            if (face.rate > 0 && accept(face.value)) return true;
        return false;
    }

    // Text form "rate,value/rate,value". An empty text is a dice without faces. On failure the faces
    // read before the bad piece stay in dice.
    static bool TryParse(std::string_view diceData, Dice& dice);
};
