/*
 * Loads the JSON files into memory and answers lookups on them without throwing on absent or
 * mistyped data. Load must run first: it reads the design document, the saves and the optional
 * sources, then indexes the keyed lists by integer key. The index holds pointers into the design
 * document, so that must not change afterwards. Lookups return references or pointers into the
 * stored JSON, or a shared empty value, and the static field readers turn a JSON value into a
 * plain one or the fallback.
 */
#include "tools/datacheck/ContentSet.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "tools/datacheck/GameTables.h"
#include "tools/datacheck/Report.h"

namespace datacheck {
namespace {

// The fallbacks are function statics because callers receive references, which must stay valid
// after the call.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

const Json& Null() {
    static const Json none;
    return none;
}

// Each name is both the file name in the data folder, without extension, and the key for Save.
constexpr std::string_view kSaveFiles[] = {"userdata", "campdata",      "campobj",     "campcreature",
                                           "discover", "userbehaviour", "keyvaluepair"};

}  // namespace

bool ContentSet::ReadJson(const std::filesystem::path& file, Json& out, Report& report) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.RejectFile(file.string(), "file is missing or unreadable");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // The JSON parser skips a byte-order mark silently, so it has to be caught here. A JSON object
    // can't begin with 0xEF, so the first byte is enough to tell.
    if (content.size() >= 3 && static_cast<unsigned char>(content[0]) == 0xEF) {
        report.RejectFile(file.string(), "file starts with a byte-order mark");
        return false;
    }
    // The false argument turns exceptions off; bad text gives a discarded value instead, which the
    // next line tests.
    out = Json::parse(content, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        report.RejectFile(file.string(), "file is not a JSON object");
        // Replaces the discarded or wrongly typed value, so later lookups still find an object.
        out = Json::object();
        return false;
    }
    return true;
}

bool ContentSet::Load(const Paths& paths, Report& report) {
    paths_ = paths;
    report.BeginRule("files");
    // Only this result decides the return value; failures in the other files are reported and
    // loading goes on.
    bool rawOk = ReadJson(paths.dataDir / "rawdata", raw_, report);
    for (std::string_view name : kSaveFiles) {
        Json save;
        ReadJson(paths.dataDir / std::string(name), save, report);
        saves_[std::string(name)] = std::move(save);
    }
    if (!paths.tablesDir.empty()) {
        for (std::string_view name : kDesignTables) {
            std::filesystem::path file = paths.tablesDir / fmt::format("{}.json", name);
            Json table;
            // A table that can't be read isn't stored, so Table gives null for it rather than an
            // empty document.
            if (ReadJson(file, table, report)) tables_[std::string(name)] = std::move(table);
        }
    }
    if (!paths.artIndex.empty()) {
        Json art;
        if (ReadJson(paths.artIndex, art, report)) {
            if (art.is_object() && art.contains("atlases") && art["atlases"].is_object()) {
                art_ = std::move(art);
                hasArt_ = true;
            } else {
                report.RejectFile(paths.artIndex.string(), "is not an atlas index (no \"atlases\" object)");
            }
        }
    }
    // Comes after raw_ has its final content, since the index points at its rows.
    BuildIndexes();
    return rawOk;
}

bool ContentSet::HasSprite(std::string_view atlas, std::string_view sprite) const {
    if (!hasArt_) return false;
    // The const operator[] requires the key to exist; Load sets hasArt_ only after finding
    // "atlases", so the test above must come first.
    const Json& atlases = art_["atlases"];
    auto a = atlases.find(std::string(atlas));
    if (a == atlases.end() || !a->is_object()) return false;
    auto sprites = a->find("sprites");
    return sprites != a->end() && sprites->is_object() && sprites->contains(std::string(sprite));
}

void ContentSet::BuildIndexes() {
    for (const KeyDef& def : kUniqueKeys) {
        auto& map = index_[std::string(def.list)];
        for (const Json& row : List(def.list)) {
            if (!row.is_object()) continue;
            // A row without a usable key reads as 0 and is indexed under 0.
            int key = Int(row, def.key);
            map.emplace(key, &row);  // the first row with a key wins
        }
    }
}

const Json& ContentSet::List(std::string_view name) const {
    auto it = raw_.find(std::string(name));
    // A value that isn't an array counts as empty too, whereas HasList is true for any value under
    // that name.
    if (it == raw_.end() || !it->is_array()) return EmptyArray();
    return *it;
}

bool ContentSet::HasList(std::string_view name) const {
    return raw_.contains(std::string(name));
}

const Json& ContentSet::Save(std::string_view name) const {
    auto it = saves_.find(name);
    return it == saves_.end() ? EmptyObject() : it->second;
}

const Json* ContentSet::Table(std::string_view name) const {
    // The maps compare with std::less<>, so a string_view can be looked up without building a
    // string.
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

const Json* ContentSet::Row(std::string_view list, int key) const {
    auto table = index_.find(list);
    if (table == index_.end()) return nullptr;
    auto it = table->second.find(key);
    return it == table->second.end() ? nullptr : it->second;
}

int ContentSet::ConsumeTypeOf(int objectId) const {
    const Json* chain = Chain(ChainOf(objectId));
    // An unknown chain gives NONE, while a known chain without the field gives 0.
    return chain ? Int(*chain, "consumeType") : Consume(ConsumeType::NONE);
}

bool ContentSet::IsMergeable(int objectId) const {
    const Json* object = Object(objectId);
    if (!object) return false;
    // Only an explicit -1 rules merging out: an absent mergeResult reads as 0 and counts as
    // mergeable. Egg chains, 5000 to 5999, are mergeable even with -1.
    return Int(*object, "mergeResult") != -1 || IsEggChain(ChainOf(objectId));
}

int ContentSet::ChainOf(int objectId) {
    // Reverses MakeObjectId: the prefix plus 500103 gives chain 5001, and the last two digits, 03,
    // are dropped.
    return (objectId - kObjectIdPrefix) / 100;
}
int ContentSet::CreatureChainOf(int creatureId) {
    return (creatureId - kCreatureIdPrefix) / 100;
}
int ContentSet::MakeObjectId(int chain, int level) {
    // The level must stay within 0..99, or it spills into the chain: chain 5001 with level 100
    // gives the same id as chain 5002 with level 0.
    return kObjectIdPrefix + chain * 100 + level;
}

const Json& ContentSet::Member(const Json& row, std::string_view key) {
    if (!row.is_object()) return Null();
    auto it = row.find(std::string(key));
    // An absent field and an explicit null look the same to callers.
    return it == row.end() ? Null() : *it;
}

bool ContentSet::IsKind(const Json& value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            // A number written as 5.0 is stored as floating point and is not an integer here,
            // while the Number kind accepts both.
            return value.is_number_integer();
        case FieldKind::Bool:
            return value.is_boolean();
        case FieldKind::Number:
            return value.is_number();
        case FieldKind::Text:
            return value.is_string();
        case FieldKind::List:
            return value.is_array();
        case FieldKind::Record:
            return value.is_object();
    }
    return false;
}

// The article is part of the text, so it can be put straight into a sentence.
const char* ContentSet::KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Number:
            return "a number";
        case FieldKind::Text:
            return "a string";
        case FieldKind::List:
            return "an array";
        case FieldKind::Record:
            return "an object";
    }
    return "";
}

int ContentSet::Int(const Json& row, std::string_view key, int fallback) {
    const Json& value = Member(row, key);
    if (!value.is_number_integer()) return fallback;
    long long v = value.get<long long>();
    // Out-of-range values give the fallback rather than a cut-off number: 3000000000 is above
    // INT32_MAX, so it isn't narrowed.
    if (v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

long long ContentSet::Int64(const Json& row, std::string_view key, long long fallback) {
    const Json& value = Member(row, key);
    if (value.is_number_unsigned()) return fallback;
    return value.is_number_integer() ? value.get<long long>() : fallback;
}

double ContentSet::Number(const Json& row, std::string_view key, double fallback) {
    const Json& value = Member(row, key);
    // Integers are accepted and converted, so 3 reads as 3.0.
    return value.is_number() ? value.get<double>() : fallback;
}

bool ContentSet::Bool(const Json& row, std::string_view key, bool fallback) {
    const Json& value = Member(row, key);
    // Numbers aren't taken as truth values: 1 gives the fallback.
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::string ContentSet::Text(const Json& row, std::string_view key) {
    const Json& value = Member(row, key);
    // Has no fallback parameter, so an absent field can't be told from an empty string.
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace datacheck
