#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/storage/JsonGuard.h"
#include "engine/storage/JsonWriter.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Records written as JSON objects with their fields by exact member name, in the order listed:
//
//   struct CampCellData { int areaid = 0; int x = 0; bool isdisabled = false; };
//   TESS_JSON_RECORD(CampCellData, areaid, x, isdisabled)
//
// Place the macro after the type, in the type's namespace. Give every member a default initializer.
// A type derived from a record reads and writes as that record unless it has a record of its own.
//
// Reading starts from the record's default state: a missing key keeps the default, an unknown key is
// ignored, a null or wrong-typed value (or an integer out of the member's range) keeps the default with one
// log line naming the field. Nothing throws.
//
// Supported members: bool, integers (64-bit exact), float and double (a float reads back the same float;
// NaN and infinity have no JSON form and are written as null), std::string, enums (as integers), records,
// std::vector or std::list of any of these, std::map<std::string, any of these>.
//
// The compact text is written straight from the record into one buffer (AppendJsonText), never through a
// JSON document; the bytes are those of the document's compact dump. A record written by hand instead of
// with the macro gives both TessJsonRecordWrite and TessJsonRecordWriteText.
//
// A bad element of a list or map reads as the element's default, so positions are kept.

// What reading one record found wrong.
struct JsonReadReport {
    bool parsed = false;       // the text was JSON of the record's kind (an object for a record)
    int badValues = 0;         // fields or elements that kept their default (each logged)
    int knownFields = 0;       // top-level fields of the record present in the text
    std::string firstProblem;  // the first thing found wrong, for a log line; "" when nothing was
    // Parsed, every field read, and at least one field of the record present.
    bool Clean() const { return parsed && badValues == 0 && knownFields > 0; }
};

template <class T>
std::string ToJsonText(const T& value, bool pretty = false);
// Appends the compact text of value to out (ToJsonText without the string of its own).
template <class T>
void AppendJsonText(const T& value, JsonWriter& out);
// An empty, unparsable or wrongly shaped text gives no record: false with a log line, out untouched.
template <class T>
bool FromJsonText(std::string_view text, T& out);
// Like FromJsonText, but missing keys keep the values `inout` already has.
template <class T>
bool OverwriteFromJsonText(std::string_view text, T& inout);
// Like OverwriteFromJsonText, and tells what was wrong with the text. Nothing is logged: the problems
// are counted in the report, the first one described, for the caller's own log line.
template <class T>
bool OverwriteFromJsonText(std::string_view text, T& inout, JsonReadReport& report);

template <class T>
Json ToJson(const T& value);
template <class T>
bool FromJson(const Json& json, T& out);
template <class T>
bool OverwriteFromJson(const Json& json, T& inout);

// Parses a whole text; `what` names it in the log line on failure. Text nested deeper than kMaxJsonDepth
// is refused.
bool ParseJsonText(std::string_view text, Json& out, std::string_view what);

// Never throws: text that is not valid UTF-8 is logged and written with replacement characters.
std::string DumpJsonText(const Json& json, bool pretty = false);

namespace json {

// The JSON number that reads back as exactly `value`, in the shortest form ("0.1", not 0.10000000149...).
Json FloatNumber(float value);
void ReportBadValue(const std::string& path, std::string_view expected, const Json& got);
void ReportUnparsable(std::string_view what, std::string_view reason);
// Bad values reported so far on this thread.
int BadValueCount();
// While one is set, reports go into it instead of the log (this thread only).
void CollectReports(JsonReadReport* report);

template <class T>
concept Record = requires(Json& j, const T& v) {
    TessJsonRecordWrite(j, v);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::list<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
constexpr std::string_view Label() {
    if constexpr (Record<T>)
        return "object";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_enum_v<T>)
        return "enum integer";
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        if constexpr (sizeof(T) <= 4)
            return "int32";
        else
            return "int64";
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (sizeof(T) <= 4)
            return "uint32";
        else
            return "uint64";
    } else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (IsVector<T>::value || IsList<T>::value)
        return "array";
    else if constexpr (IsStringMap<T>::value)
        return "object";
    else
        return "?";
}

template <class T>
std::string RootName() {
    if constexpr (Record<T>)
        return TessJsonRecordName(static_cast<const T*>(nullptr));
    else
        return std::string(Label<T>());
}

template <class T>
void WriteValue(Json& j, const T& v) {
    if constexpr (Record<T>) {
        TessJsonRecordWrite(j, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        j = v;
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(j, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        j = static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<T>) {
        j = static_cast<std::uint64_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        j = FloatNumber(v);
    } else if constexpr (std::is_same_v<T, double>) {
        j = v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        j = v;
    } else if constexpr (IsVector<T>::value || IsList<T>::value) {
        j = Json::array();
        for (const auto& element : v) {
            j.push_back(Json());
            WriteValue(j.back(), static_cast<const typename T::value_type&>(element));
        }
    } else if constexpr (IsStringMap<T>::value) {
        j = Json::object();
        for (const auto& [key, element] : v)
            WriteValue(j[key], element);
    } else {
        static_assert(sizeof(T) == 0, "this member type has no JSON form");
    }
}

// The compact text of v, as WriteValue and a compact dump would give it.
template <class T>
void WriteText(JsonWriter& out, const T& v) {
    if constexpr (Record<T>) {
        static_assert(
            requires { TessJsonRecordWriteText(out, v); },
            "a record written by hand also needs TessJsonRecordWriteText");
        TessJsonRecordWriteText(out, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        out.Bool(v);
    } else if constexpr (std::is_enum_v<T>) {
        WriteText(out, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out.Int(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        out.UInt(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(v);
    } else if constexpr (std::is_same_v<T, double>) {
        out.Double(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(v);
    } else if constexpr (IsVector<T>::value || IsList<T>::value) {
        out.Char('[');
        for (const auto& element : v) {
            WriteText(out, static_cast<const typename T::value_type&>(element));
            out.Char(',');
        }
        out.Close(']');
    } else if constexpr (IsStringMap<T>::value) {
        out.Char('{');
        for (const auto& [key, element] : v) {
            out.String(key);
            out.Char(':');
            WriteText(out, element);
            out.Char(',');
        }
        out.Close('}');
    } else {
        static_assert(sizeof(T) == 0, "this member type has no JSON form");
    }
}

// After a text was appended: the log line for strings that were not UTF-8, once a text.
void ReportReplacedUtf8(const JsonWriter& out);

template <class T>
bool ReadValue(const Json& j, T& v, std::string& path);

// A list or map element: a bad one reads as the default and is logged.
template <class T>
T ReadElement(const Json& j, std::string& path) {
    T element{};
    if (!ReadValue(j, element, path)) ReportBadValue(path, Label<T>(), j);
    return element;
}

// Reads `v` from j, or returns false and leaves `v` untouched when j has the wrong type or range.
// Problems inside a record, list or map are logged where they are found.
template <class T>
bool ReadValue(const Json& j, T& v, std::string& path) {
    if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        TessJsonRecordRead(j, v, path);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(j, raw, path)) return false;
        v = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            v = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            auto s = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max()) return false;
            } else {
                if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) return false;
            }
            v = static_cast<T>(s);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Past the largest float, a text still reads as it when it rounds down to it (3.4028235e+38).
            constexpr double kMax = std::numeric_limits<float>::max();
            constexpr double kRoundsToInfinity = kMax + 0x1p103;
            if (std::fabs(d) >= kRoundsToInfinity) return false;
            if (d > kMax)
                v = std::numeric_limits<float>::max();
            else if (d < -kMax)
                v = -std::numeric_limits<float>::max();
            else
                v = static_cast<float>(d);
        } else {
            if (!std::isfinite(d)) return false;
            v = static_cast<T>(d);
        }
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        v = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value || IsList<T>::value) {
        if (!j.is_array()) return false;
        T list;
        if constexpr (IsVector<T>::value) list.reserve(j.size());
        const size_t length = path.size();
        for (size_t i = 0; i < j.size(); ++i) {
            path += '[' + std::to_string(i) + ']';
            list.push_back(ReadElement<typename T::value_type>(j[i], path));
            path.resize(length);
        }
        v = std::move(list);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return false;
        T map;
        const size_t length = path.size();
        for (const auto& [key, element] : j.items()) {
            path += '.' + key;
            map.insert_or_assign(key, ReadElement<typename T::mapped_type>(element, path));
            path.resize(length);
        }
        v = std::move(map);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this member type has no JSON form");
    }
}

// A record type may look at what it read as a whole: a function TessJsonRecordAfterRead(const Json&, T&)
// beside the type runs once its fields are read.
template <class T>
void AfterRead(const Json& j, T& v) {
    if constexpr (requires { TessJsonRecordAfterRead(j, v); }) TessJsonRecordAfterRead(j, v);
}

template <class T>
void ReadField(const Json& j, const char* name, T& member, std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    const size_t length = path.size();
    path += '.';
    path += name;
    if (!ReadValue(*it, member, path)) ReportBadValue(path, Label<T>(), *it);
    path.resize(length);
}

}  // namespace json

template <class T>
Json ToJson(const T& value) {
    Json j;
    json::WriteValue(j, value);
    return j;
}

template <class T>
bool OverwriteFromJson(const Json& j, T& inout) {
    std::string path = json::RootName<T>();
    try {
        if (json::ReadValue(j, inout, path)) return true;
        json::ReportBadValue(path, json::Label<T>(), j);
    } catch (const std::exception& e) {
        json::ReportUnparsable(path, e.what());
    }
    return false;
}

template <class T>
bool FromJson(const Json& j, T& out) {
    T fresh{};
    if (!OverwriteFromJson(j, fresh)) return false;
    out = std::move(fresh);
    return true;
}

template <class T>
void AppendJsonText(const T& value, JsonWriter& out) {
    const bool replacedBefore = out.ReplacedUtf8();
    json::WriteText(out, value);
    if (!replacedBefore && out.ReplacedUtf8()) json::ReportReplacedUtf8(out);
}

template <class T>
std::string ToJsonText(const T& value, bool pretty) {
    if (pretty) return DumpJsonText(ToJson(value), true);
    JsonWriter out;
    AppendJsonText(value, out);
    return out.Take();
}

template <class T>
bool OverwriteFromJsonText(std::string_view text, T& inout) {
    Json j;
    if (!ParseJsonText(text, j, json::RootName<T>())) return false;
    return OverwriteFromJson(j, inout);
}

template <class T>
bool OverwriteFromJsonText(std::string_view text, T& inout, JsonReadReport& report) {
    report = JsonReadReport{};
    struct Collecting {
        explicit Collecting(JsonReadReport& r) { json::CollectReports(&r); }
        ~Collecting() { json::CollectReports(nullptr); }
    } collecting(report);
    Json j;
    if (!ParseJsonText(text, j, json::RootName<T>())) return false;
    if constexpr (json::Record<T>) {
        if (j.is_object()) {
            const Json fields = ToJson(static_cast<const T&>(inout));
            for (const auto& [key, value] : fields.items())
                if (j.contains(key)) ++report.knownFields;
        }
    }
    const bool read = OverwriteFromJson(j, inout);
    report.parsed = read;
    return read;
}

template <class T>
bool FromJsonText(std::string_view text, T& out) {
    Json j;
    if (!ParseJsonText(text, j, json::RootName<T>())) return false;
    return FromJson(j, out);
}

}  // namespace engine

// Calls m(x) for each argument (up to 256 of them).
#define TESS_JSON_PARENS ()
#define TESS_JSON_EXPAND(...) \
    TESS_JSON_EXPAND4(TESS_JSON_EXPAND4(TESS_JSON_EXPAND4(TESS_JSON_EXPAND4(__VA_ARGS__))))
#define TESS_JSON_EXPAND4(...) \
    TESS_JSON_EXPAND3(TESS_JSON_EXPAND3(TESS_JSON_EXPAND3(TESS_JSON_EXPAND3(__VA_ARGS__))))
#define TESS_JSON_EXPAND3(...) \
    TESS_JSON_EXPAND2(TESS_JSON_EXPAND2(TESS_JSON_EXPAND2(TESS_JSON_EXPAND2(__VA_ARGS__))))
#define TESS_JSON_EXPAND2(...) \
    TESS_JSON_EXPAND1(TESS_JSON_EXPAND1(TESS_JSON_EXPAND1(TESS_JSON_EXPAND1(__VA_ARGS__))))
#define TESS_JSON_EXPAND1(...) __VA_ARGS__
#define TESS_JSON_FOR_EACH(m, ...) __VA_OPT__(TESS_JSON_EXPAND(TESS_JSON_FOR_EACH_STEP(m, __VA_ARGS__)))
#define TESS_JSON_FOR_EACH_STEP(m, a, ...) \
    m(a) __VA_OPT__(TESS_JSON_FOR_EACH_AGAIN TESS_JSON_PARENS(m, __VA_ARGS__))
#define TESS_JSON_FOR_EACH_AGAIN() TESS_JSON_FOR_EACH_STEP

#define TESS_JSON_WRITE_FIELD(m) ::engine::json::WriteValue(tessJson[#m], tessValue.m);
#define TESS_JSON_READ_FIELD(m) ::engine::json::ReadField(tessJson, #m, tessValue.m, tessPath);
// The first field opens the object, the others follow their comma.
#define TESS_JSON_WRITE_TEXT_FIELDS(first, ...)                 \
    tessOut.Literal("{\"" #first "\":");                        \
    ::engine::json::WriteText(tessOut, tessValue.first);        \
    TESS_JSON_FOR_EACH(TESS_JSON_WRITE_TEXT_FIELD, __VA_ARGS__) \
    tessOut.Char('}');
#define TESS_JSON_WRITE_TEXT_FIELD(m) \
    tessOut.Literal(",\"" #m "\":");  \
    ::engine::json::WriteText(tessOut, tessValue.m);

#define TESS_JSON_RECORD(Type, ...)                                                                  \
    [[maybe_unused]] inline void TessJsonRecordWrite(::engine::Json& tessJson,                       \
                                                     [[maybe_unused]] const Type& tessValue) {       \
        tessJson = ::engine::Json::object();                                                         \
        TESS_JSON_FOR_EACH(TESS_JSON_WRITE_FIELD, __VA_ARGS__)                                       \
    }                                                                                                \
    [[maybe_unused]] inline void TessJsonRecordRead([[maybe_unused]] const ::engine::Json& tessJson, \
                                                    [[maybe_unused]] Type& tessValue,                \
                                                    [[maybe_unused]] std::string& tessPath) {        \
        TESS_JSON_FOR_EACH(TESS_JSON_READ_FIELD, __VA_ARGS__)                                        \
        ::engine::json::AfterRead(tessJson, tessValue);                                              \
    }                                                                                                \
    [[maybe_unused]] inline void TessJsonRecordWriteText(::engine::JsonWriter& tessOut,              \
                                                         [[maybe_unused]] const Type& tessValue) {   \
        if (sizeof(#__VA_ARGS__) == 1) tessOut.Literal("{}");                                        \
        __VA_OPT__(TESS_JSON_WRITE_TEXT_FIELDS(__VA_ARGS__))                                         \
    }                                                                                                \
    [[maybe_unused]] inline const char* TessJsonRecordName(const Type*) {                            \
        return #Type;                                                                                \
    }
