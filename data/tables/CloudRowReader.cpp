/*
 * Turns one node of the cloud database into one typed row of the design data. Each Read overload
 * wraps the node and the error text in a temporary Fields, chains one call per column and ends
 * with Ok(), which tells whether the whole row was good. A bad column does not stop the chain: the
 * later columns are still read, but only the first complaint is kept. Column names must match the
 * child names in the database exactly, since a misspelt name looks just like an absent child.
 */
#include "data/tables/CloudRowReader.h"

#include <charconv>
#include <cmath>

#include "engine/services/CloudSnapshot.h"

namespace {

// Reads columns of one node and remembers whether any failed. Each reader returns the object
// itself so calls can be chained. It holds references to the node and the error text, so it must
// not outlive them; the Read overloads use it within a single expression.
class Fields {
  public:
    Fields(const engine::CloudSnapshot& node, std::string& error) : node_(node), error_(error) {}

    // Parses the whole text or fails: "12" gives 12, while "12a", "1.5", " 12" and "+12" are
    // refused, as is a number too big for int. After "12a" the field already holds 12, so a row
    // that failed must not be used.
    Fields& Int(const char* name, int& out) {
        std::string text;
        if (Take(name, text)) {
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
            // The end pointer must reach the end of the text, because from_chars reports success
            // after a valid prefix.
            if (ec != std::errc() || end != text.data() + text.size()) Fail(name, "an integer");
        }
        return *this;
    }
    Fields& Float(const char* name, float& out) {
        std::string text;
        if (Take(name, text)) {
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
            // from_chars also accepts "inf" and "nan", so finiteness needs its own test. A text
            // without a decimal point, such as "3", is a valid float here.
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out))
                Fail(name, "a number");
        }
        return *this;
    }
    // Accepts only the exact texts "1" and "0"; "true" or "01" fails the row. An absent or empty
    // child leaves the field as it was.
    Fields& Flag(const char* name, bool& out) {
        std::string text;
        if (Take(name, text)) {
            if (text == "1" || text == "0")
                out = text == "1";
            else
                Fail(name, "0 or 1");
        }
        return *this;
    }
    // A flag written as an integer: true when not 0.
    Fields& IntFlag(const char* name, bool& out) {
        int value = 0;
        Int(name, value);
        // Assigned even when the child is absent or empty, so the field then becomes false
        // whatever it held before, unlike in Flag. "2" and "-1" both give true.
        out = value != 0;
        return *this;
    }
    // Does not go through Take, which treats an empty text as absent: here a present but empty
    // leaf overwrites the field with an empty text.
    Fields& Text(const char* name, std::string& out) {
        engine::CloudSnapshot child;
        if (node_.TryGetChild(name, child) && child.Exists()) {
            // A node with children is a subtree, not a single value, so it cannot fill a text
            // column.
            if (child.HasChildren())
                Fail(name, "a text");
            else
                out = child.ValueText();
        }
        return *this;
    }
    bool Ok() const { return ok_; }

  private:
    // The text of a present leaf child; false when the child is absent (or empty).
    bool Take(const char* name, std::string& text) {
        engine::CloudSnapshot child;
        if (!node_.TryGetChild(name, child) || !child.Exists()) return false;
        if (child.HasChildren()) {
            Fail(name, "a value");
            return false;
        }
        text = child.ValueText();
        return !text.empty();
    }
    void Fail(const char* name, const char* expected) {
        // Keeps the first failure, so the message names the earliest bad column in chain order
        // rather than the last.
        if (!ok_) return;
        ok_ = false;
        // For a node with key 5 and a bad objID this gives: row 5: "objID" is not an integer.
        error_ = "row " + node_.Key() + ": \"" + name + "\" is not " + expected;
    }

    const engine::CloudSnapshot& node_;
    std::string& error_;
    // Starts true and only Fail clears it, so a node with none of the expected children still
    // reads as a good row. Rejecting a key of 0 is left to the caller.
    bool ok_ = true;
};

}  // namespace

using N = const engine::CloudSnapshot;

bool CloudRowReader::Read(N& n, Raw_ChainSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("chainID", r.chainID)
        .Int("totalChainCount", r.totalChainCount)
        .Flag("showChainList", r.showChainList)
        .Int("strIdChainName", r.strIdChainName)
        .Text("skinName", r.skinName)
        .Int("consumeType", r.consumeType)
        .Ok();
}

// sellConfirm goes through IntFlag and takes any integer, while the four other flags accept only
// "0" or "1". bonusRate, bonusResult and chestId are stored as raw text, so their content is not
// checked here.
bool CloudRowReader::Read(N& n, Raw_ObjectGeneralSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("objID", r.objID)
        .Int("strIdObjName", r.strIdObjName)
        .Int("strIdObjectLvName", r.strIdObjectLvName)
        .Int("strIdDesc", r.strIdDesc)
        .Int("rarity", r.rarity)
        .Int("sizeType", r.sizeType)
        .Int("mergeResult", r.mergeResult)
        .Text("bonusRate", r.bonusRate)
        .Text("bonusResult", r.bonusResult)
        .Int("extraReward", r.extraReward)
        .Int("sellPrice", r.sellPrice)
        .IntFlag("sellConfirm", r.sellConfirm)
        .Int("dimensionPrice", r.dimensionPrice)
        .Flag("dimensionable", r.dimensionable)
        .Flag("harvestable", r.harvestable)
        .Flag("farmable", r.farmable)
        .Flag("spawnable", r.spawnable)
        .Text("chestId", r.chestId)
        .Ok();
}

// cooltime must be a whole number, while harvestTime may have a fraction: "2.5" is good for the
// second and fails the row for the first.
bool CloudRowReader::Read(N& n, Raw_ObjectHarvestSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("objID", r.objID)
        .Int("concurrentHarvestCnt", r.concurrentHarvestCnt)
        .Int("cooltime", r.cooltime)
        .Float("harvestTime", r.harvestTime)
        .Text("result", r.result)
        .Int("harvestLimit", r.harvestLimit)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_ObjectTapSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("objID", r.objID)
        .Int("maxChargeCount", r.maxChargeCount)
        .Int("minTime", r.minTime)
        .Int("maxTime", r.maxTime)
        .Text("result", r.result)
        .Int("tapLimit", r.tapLimit)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_ObjectSpawnSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("objID", r.objID)
        .Int("minTime", r.minTime)
        .Int("maxTime", r.maxTime)
        .Text("result", r.result)
        .Int("spawnLimit", r.spawnLimit)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_ObjectConsumeSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("objID", r.objID)
        .Int("amount", r.amount)
        .Int("orbSplitCount", r.orbSplitCount)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_HouseSpec& r, std::string& e) {
    return Fields(n, e).Int("objID", r.objID).Float("bonusStat", r.bonusStat).Ok();
}

bool CloudRowReader::Read(N& n, Raw_NestSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("objID", r.objID)
        .Text("eggCountRate", r.eggCountRate)
        .Text("result", r.result)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_EggMergeSpec& r, std::string& e) {
    return Fields(n, e).Int("objID", r.objID).Text("result", r.result).Ok();
}

// fixedResult and result are copied unparsed. Counts are not compared either, so a minCount above
// maxCount passes this reader.
bool CloudRowReader::Read(N& n, Raw_ChestSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("chestID", r.chestID)
        .Int("category", r.category)
        .Int("unlockCurrencyType", r.unlockCurrencyType)
        .Int("unlockPrice", r.unlockPrice)
        .Int("fixedCount", r.fixedCount)
        .Text("fixedResult", r.fixedResult)
        .Flag("isRandom", r.isRandom)
        .Int("minCount", r.minCount)
        .Int("maxCount", r.maxCount)
        .Text("result", r.result)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_CreatureChainSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("chainID", r.chainID)
        .Int("strIdChainName", r.strIdChainName)
        .Text("skinName", r.skinName)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_CreatureGeneralSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("creatureID", r.creatureID)
        .Int("strIdName", r.strIdName)
        .Int("strIdDesc", r.strIdDesc)
        .Int("rarity", r.rarity)
        .Int("maxStamina", r.maxStamina)
        .Int("initStamina", r.initStamina)
        .Int("power", r.power)
        .Float("moveSpeed", r.moveSpeed)
        .Float("harvestSpeed", r.harvestSpeed)
        .Float("recoverySpeed", r.recoverySpeed)
        .Flag("dimensionable", r.dimensionable)
        .Int("dimensionPrice", r.dimensionPrice)
        .Ok();
}

// Integers may carry a minus sign, so "-3" is a valid x or y. IDs are only parsed, not looked up
// in other tables.
bool CloudRowReader::Read(N& n, Raw_MissionData& r, std::string& e) {
    return Fields(n, e)
        .Int("id", r.id)
        .Int("missionKeyMissionNumber", r.missionKeyMissionNumber)
        .Int("x", r.x)
        .Int("y", r.y)
        .Int("energy", r.energy)
        .Int("objectID", r.objectID)
        .Int("isCoveredBy", r.isCoveredBy)
        .Int("fixedQuestID", r.fixedQuestID)
        .Int("fixedChestContentsID", r.fixedChestContentsID)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_LandData& r, std::string& e) {
    return Fields(n, e)
        .Int("id", r.id)
        .Int("coordX", r.coordX)
        .Int("coordY", r.coordY)
        .Int("areaSeq", r.areaSeq)
        .Int("unlockEnergy", r.unlockEnergy)
        .Int("objectID", r.objectID)
        .Int("isCoveredBy", r.isCoveredBy)
        .Int("fixedQuestID", r.fixedQuestID)
        .Int("fixedChestContentsID", r.fixedChestContentsID)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_LandUnlockData& r, std::string& e) {
    return Fields(n, e).Int("id", r.id).Int("areaSeq", r.areaSeq).Int("requiredPower", r.requiredPower).Ok();
}

// groupIDs is read as text because it can hold more than one number: "1,2" would fail in Int,
// which stops at the comma.
bool CloudRowReader::Read(N& n, Raw_QuestSpec& r, std::string& e) {
    return Fields(n, e)
        .Int("qid", r.qid)
        .Flag("activated", r.activated)
        .Int("qType", r.qType)
        .Int("targetID", r.targetID)
        .Int("targetType", r.targetType)
        .Int("qLv", r.qLv)
        .Int("goalCount", r.goalCount)
        .Int("imageID", r.imageID)
        .Int("rewardLv", r.rewardLv)
        .Int("rate", r.rate)
        .Text("groupIDs", r.groupIDs)
        .Int("strIdName", r.strIdName)
        .Int("strIdDesc", r.strIdDesc)
        .Int("reqUnlock", r.reqUnlock)
        .Ok();
}

bool CloudRowReader::Read(N& n, Raw_QuestGroupCycleSpec& r, std::string& e) {
    return Fields(n, e).Int("id", r.id).Int("groupID", r.groupID).Ok();
}

bool CloudRowReader::Read(N& n, Raw_ManaStoneChestCycleSpec& r, std::string& e) {
    return Fields(n, e).Int("id", r.id).Int("chestType", r.chestType).Ok();
}

bool CloudRowReader::Read(N& n, Raw_ManaStoneSequenceSpec& r, std::string& e) {
    return Fields(n, e).Int("id", r.id).Int("reqMana", r.reqMana).Ok();
}

// Either language may be missing without failing the row; that text then stays as the row had it.
bool CloudRowReader::Read(N& n, Raw_StringTable& r, std::string& e) {
    return Fields(n, e).Int("id", r.id).Text("English", r.English).Text("Korean", r.Korean).Ok();
}
