// The JSON record reader: parse, read into records of every member kind, write back (straight and through a
// document, the same bytes) and read again.
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/storage/JsonRecord.h"

namespace {

struct Inner {
    int a = 0;
    float f = 0;
    std::string s;
    std::vector<int> list;
};
TESS_JSON_RECORD(Inner, a, f, s, list)

enum class Kind : int { Zero, One };

struct Outer {
    bool flag = false;
    int64_t big = 0;
    uint32_t small = 0;
    double d = 0;
    Kind kind = Kind::Zero;
    Inner inner;
    std::vector<Inner> inners;
    std::map<std::string, Inner> byName;
    std::vector<std::vector<float>> grid;
};
TESS_JSON_RECORD(Outer, flag, big, small, d, kind, inner, inners, byName, grid)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    Outer record;
    engine::JsonReadReport report;
    engine::OverwriteFromJsonText(text, record, report);
    const std::string written = engine::ToJsonText(record);
    if (written != engine::DumpJsonText(engine::ToJson(record)))
        __builtin_trap();  // streamed as the document
    Outer again;
    if (!engine::FromJsonText(written, again)) __builtin_trap();  // what we write must read back
    engine::Json json;
    if (engine::ParseJsonText(text, json, "fuzz input")) engine::DumpJsonText(json, true);
    return 0;
}
