#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace datacheck {

class Report;
enum class FieldKind;
using Json = nlohmann::ordered_json;

// The design document, the seven starting saves and, when given, the table sources, with lookups by key.
class ContentSet {
  public:
    struct Paths {
        std::filesystem::path dataDir;    // holds "rawdata" and the saves
        std::filesystem::path tablesDir;  // table sources; empty to skip them
        std::filesystem::path fontFile;   // empty to skip the glyph check
        std::filesystem::path artIndex;   // the baked atlas index; empty to skip the art check
    };

    // Reads every file; a missing or unreadable one is rejected in the report. False when rawdata is
    // unusable.
    bool Load(const Paths& paths, Report& report);

    const Paths& GetPaths() const { return paths_; }
    // A list of the design document; an empty array when it is absent.
    const Json& List(std::string_view name) const;
    bool HasList(std::string_view name) const;
    // A starting save; an empty object when it is absent.
    const Json& Save(std::string_view name) const;
    // A table source by asset name; none when absent or when tables are skipped.
    const Json* Table(std::string_view name) const;

    // The baked art, when an index was given and could be read.
    bool HasArt() const { return hasArt_; }
    bool HasSprite(std::string_view atlas, std::string_view sprite) const;

    // First row of a keyed list with that key (see kUniqueKeys).
    const Json* Row(std::string_view list, int key) const;
    bool HasRow(std::string_view list, int key) const { return Row(list, key) != nullptr; }

    // Objects and chains.
    const Json* Object(int objectId) const { return Row("listObjGeneral", objectId); }
    const Json* Chain(int chain) const { return Row("listObjChain", chain); }
    int ConsumeTypeOf(int objectId) const;
    bool IsMergeable(int objectId) const;

    static int ChainOf(int objectId);
    static int LevelOf(int id) { return id % 100; }
    static int CreatureChainOf(int creatureId);
    static int MakeObjectId(int chain, int level);
    static bool IsEggChain(int chain) { return chain >= 5000 && chain <= 5999; }
    static bool IsNestChain(int chain) { return chain >= 6000 && chain <= 6999; }

    // Field reads that never throw; a missing or mistyped field gives the fallback.
    static int Int(const Json& row, std::string_view key, int fallback = 0);
    static long long Int64(const Json& row, std::string_view key, long long fallback = 0);
    static double Number(const Json& row, std::string_view key, double fallback = 0);
    static bool Bool(const Json& row, std::string_view key, bool fallback = false);
    static std::string Text(const Json& row, std::string_view key);
    static const Json& Member(const Json& row, std::string_view key);
    static bool IsKind(const Json& value, FieldKind kind);
    static const char* KindName(FieldKind kind);

  private:
    bool ReadJson(const std::filesystem::path& file, Json& out, Report& report);
    void BuildIndexes();

    Paths paths_;
    Json raw_ = Json::object();
    std::map<std::string, Json, std::less<>> saves_;
    std::map<std::string, Json, std::less<>> tables_;
    Json art_ = Json::object();
    bool hasArt_ = false;
    std::map<std::string, std::unordered_map<int, const Json*>, std::less<>> index_;
};

}  // namespace datacheck
