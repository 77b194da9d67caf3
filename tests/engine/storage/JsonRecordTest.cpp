/*
 * Turns records into JSON text and back, checking the exact text, the values read and the warnings
 * logged. TESS_JSON_RECORD lists the fields of each sample record; ToJsonText writes them, and
 * FromJsonText or OverwriteFromJsonText fills a record from text. A bad value inside a good
 * document costs only that value and one warning, while text that is not JSON or has the wrong
 * kind at the top fails the whole read and leaves the target alone. Log captures are opened just
 * before the calls they judge, as their line counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace save {

// Stored as its integer, so HEALOBJECT is written as 2. Renumbering a value would change the
// meaning of text already saved.
enum class E_Mission { NONE = 0, MAKEOBJECT = 1, HEALOBJECT = 2 };

// Sits two levels below Sample, inside a list element, so the tests can check long field paths
// such as Sample.listObjects[1].chargeData.chargedItems[1].
struct ChargeData {
    std::vector<int> chargedItems;
    int remainChargeableCount = 0;
    std::int64_t chargeStarTime = 0;
};
// The list follows the order of the members, and the keys come out in the text in that same order.
TESS_JSON_RECORD(ChargeData, chargedItems, remainChargeableCount, chargeStarTime)

struct CampObjectData {
    int uid = 0;
    int objectID = 0;
    bool locked = false;
    ChargeData chargeData;
};
TESS_JSON_RECORD(CampObjectData, uid, objectID, locked, chargeData)

struct ChestIslandData {
    bool activated = false;
    int currentManaReqSequence = 1;
    // The smallest int64 rather than 0, so a default that was kept can be told from a value that
    // was zeroed.
    std::int64_t dtLastEarnedTime = std::numeric_limits<std::int64_t>::min();
};
TESS_JSON_RECORD(ChestIslandData, activated, currentManaReqSequence, dtLastEarnedTime)

// Fields deliberately not in alphabetical order, so key order shows.
struct Sample {
    // Several defaults differ from zero (true, 70, 0.25, MAKEOBJECT), which lets the read tests
    // tell a kept default from a cleared field.
    bool isNewUser = true;
    int _coin = 70;
    std::int64_t newmembertime = 0;
    std::uint64_t serial = 0;
    float ratio = 0.25f;
    double precise = 0.5;
    std::string awakeTimeInTicks;
    E_Mission type = E_Mission::MAKEOBJECT;
    ChestIslandData chestIsland;
    std::vector<CampObjectData> listObjects;
    std::vector<std::string> tags;
    std::map<std::string, int> counts;
};
TESS_JSON_RECORD(Sample, isNewUser, _coin, newmembertime, serial, ratio, precise, awakeTimeInTicks, type,
                 chestIsland, listObjects, tags, counts)

// The saved record and the container built on it: the container is what is read and written.
struct BaseDataContainer {
    // fileName is not in the field list below, so it is neither written nor read, even when the
    // text has a key of that name.
    virtual ~BaseDataContainer() = default;
    std::string fileName;
};
// With no fields listed, this record writes as an empty object.
TESS_JSON_RECORD(BaseDataContainer)
struct BasicUserDataToSave : BaseDataContainer {
    int level = 1;
    int _coin = 70;
};
TESS_JSON_RECORD(BasicUserDataToSave, level, _coin)
struct BasicUserDataContainer : BasicUserDataToSave {
    // The container has no field list of its own and is handled through that of its base. The name
    // set here must therefore survive a read.
    BasicUserDataContainer() { fileName = "userdata"; }
    int Total() const { return level + _coin; }
};

}  // namespace save

namespace {

using engine::FromJsonText;
using engine::LogLevel;
using engine::ToJsonText;
using save::Sample;

constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

TEST(JsonRecordTest, WritesFieldsByNameInDeclaredOrder) {
    Sample s;
    s.listObjects.push_back({});
    s.listObjects[0].chargeData.chargedItems = {-1};
    // Inserted as b, then a, but expected as a, then b: std::map iterates in key order, so
    // insertion order does not reach the text.
    s.counts = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(
        ToJsonText(s),
        "{\"isNewUser\":true,\"_coin\":70,\"newmembertime\":0,\"serial\":0,\"ratio\":0.25,\"precise\":0.5,"
        "\"awakeTimeInTicks\":\"\",\"type\":1,"
        "\"chestIsland\":{\"activated\":false,\"currentManaReqSequence\":1,"
        "\"dtLastEarnedTime\":-9223372036854775808},"
        "\"listObjects\":[{\"uid\":0,\"objectID\":0,\"locked\":false,\"chargeData\":{\"chargedItems\":[-1],"
        "\"remainChargeableCount\":0,\"chargeStarTime\":0}}],"
        "\"tags\":[],\"counts\":{\"a\":1,\"b\":2}}");
}

TEST(JsonRecordTest, PrettyTextReadsBackTheSame) {
    Sample s;
    s.tags = {"x", "y"};
    // The second argument asks for the indented form, recognised below by its line breaks.
    std::string pretty = ToJsonText(s, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    Sample back;
    // Moved away from the default of 70, so the equal texts below show that this 0 was replaced.
    back._coin = 0;
    ASSERT_TRUE(FromJsonText(pretty, back));
    EXPECT_EQ(ToJsonText(back), ToJsonText(s));
}

TEST(JsonRecordTest, ExtremeValuesRoundTripExactly) {
    Sample s;
    s.isNewUser = false;
    s._coin = std::numeric_limits<int>::min();
    s.newmembertime = kInt64Min;
    s.serial = std::numeric_limits<std::uint64_t>::max();
    // Far above 2^53, the point from which a double cannot hold every integer. Near this size
    // doubles lie 128 apart, so a detour through one would lose the final digits.
    s.chestIsland.dtLastEarnedTime = 638400000000000123;  // ticks of a date in 2024
    s.awakeTimeInTicks = "638400000000000123";
    s.type = save::E_Mission::HEALOBJECT;
    s.precise = 0.1;
    s.listObjects.resize(2);
    s.listObjects[1].chargeData.chargeStarTime = std::numeric_limits<std::int64_t>::max();
    // The smallest int, spelled as a subtraction because 2147483648 does not itself fit in an int.
    s.counts["eggboughtcount"] = -2147483647 - 1;

    Sample back;
    ASSERT_TRUE(FromJsonText(ToJsonText(s), back));
    EXPECT_EQ(ToJsonText(back), ToJsonText(s));
    EXPECT_EQ(back.newmembertime, kInt64Min);
    EXPECT_EQ(back.serial, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(back.chestIsland.dtLastEarnedTime, 638400000000000123);
    EXPECT_EQ(back.listObjects[1].chargeData.chargeStarTime, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(back.type, save::E_Mission::HEALOBJECT);
}

// A float must be written with the fewest digits that restore it as a float. Widened to double
// first, 0.1f would come out as 0.10000000149011612. Whole values keep a ".0", so they still look
// like floating-point numbers in the text.
TEST(JsonRecordTest, FloatsReadBackBitForBitInShortForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : cases) {
        Sample s;
        s.ratio = c.value;
        const std::string text = ToJsonText(s);
        // The trailing comma pins the end of the number. Without it, "0.1" would also match a
        // longer text such as 0.10000000149011612.
        EXPECT_NE(text.find(std::string("\"ratio\":") + c.text + ","), std::string::npos) << text;
        Sample back;
        ASSERT_TRUE(FromJsonText(text, back));
        // Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ratio), std::bit_cast<std::uint32_t>(c.value)) << c.text;
    }
}

TEST(JsonRecordTest, NonFiniteFloatIsWrittenAsNullAndReadAsTheDefault) {
    engine::LogCapture capture;
    Sample s;
    s.ratio = std::numeric_limits<float>::quiet_NaN();
    const std::string text = ToJsonText(s);
    EXPECT_NE(text.find("\"ratio\":null"), std::string::npos);
    Sample back;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back.ratio, 0.25f);
    // One warning comes from writing NaN as null, the other from meeting null where a float is
    // expected.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

using Check = void (*)(const Sample&);

// The checks are plain function pointers, so the lambdas in the table cannot capture anything and
// see only the record they are given.
struct ReadCase {
    const char* name;
    const char* text;
    Check check;
    const char* badField;  // the field the one warning names; null: no warning
};

// Every text here is a valid object, so each read must succeed even when a value in it is
// unusable. A number is refused rather than rounded or wrapped: 1.5 and 5000000000 both leave
// _coin at 70, and 9223372036854775808, one past the largest int64, leaves newmembertime at 0. An
// integer is accepted for a float, but 0 is not accepted for a flag.
TEST(JsonRecordTest, ReadingKeepsDefaultsForWhatIsMissingOrBad) {
    const ReadCase cases[] = {
        {"empty object keeps every default", "{}",
         [](const Sample& s) { EXPECT_EQ(ToJsonText(s), ToJsonText(Sample{})); }, nullptr},
        {"missing keys keep defaults", R"({"_coin":5})",
         [](const Sample& s) {
             EXPECT_EQ(s._coin, 5);
             EXPECT_TRUE(s.isNewUser);
             EXPECT_EQ(s.chestIsland.dtLastEarnedTime, kInt64Min);
         },
         nullptr},
        {"unknown keys are ignored", R"({"zzz":[1,{"q":null}],"_coin":6,"fileName":"x"})",
         [](const Sample& s) { EXPECT_EQ(s._coin, 6); }, nullptr},
        {"smallest int64", R"({"newmembertime":-9223372036854775808})",
         [](const Sample& s) { EXPECT_EQ(s.newmembertime, kInt64Min); }, nullptr},
        {"ticks near 6.4e17", R"({"newmembertime":639999999999999999})",
         [](const Sample& s) { EXPECT_EQ(s.newmembertime, 639999999999999999); }, nullptr},
        {"largest uint64", R"({"serial":18446744073709551615})",
         [](const Sample& s) { EXPECT_EQ(s.serial, std::numeric_limits<std::uint64_t>::max()); }, nullptr},
        {"enum as integer", R"({"type":2})",
         [](const Sample& s) { EXPECT_EQ(s.type, save::E_Mission::HEALOBJECT); }, nullptr},
        {"float from an integer", R"({"ratio":3})", [](const Sample& s) { EXPECT_EQ(s.ratio, 3.0f); },
         nullptr},
        {"string for an int", R"({"_coin":"70x"})", [](const Sample& s) { EXPECT_EQ(s._coin, 70); },
         "Sample._coin"},
        {"null for an int", R"({"_coin":null})", [](const Sample& s) { EXPECT_EQ(s._coin, 70); },
         "Sample._coin"},
        {"fraction for an int", R"({"_coin":1.5})", [](const Sample& s) { EXPECT_EQ(s._coin, 70); },
         "Sample._coin"},
        {"int beyond 32 bits", R"({"_coin":5000000000})", [](const Sample& s) { EXPECT_EQ(s._coin, 70); },
         "Sample._coin"},
        {"int64 beyond 64 bits", R"({"newmembertime":9223372036854775808})",
         [](const Sample& s) { EXPECT_EQ(s.newmembertime, 0); }, "Sample.newmembertime"},
        {"negative for uint64", R"({"serial":-1})", [](const Sample& s) { EXPECT_EQ(s.serial, 0u); },
         "Sample.serial"},
        {"number for a flag", R"({"isNewUser":0})", [](const Sample& s) { EXPECT_TRUE(s.isNewUser); },
         "Sample.isNewUser"},
        {"float beyond float range", R"({"ratio":1e300})", [](const Sample& s) { EXPECT_EQ(s.ratio, 0.25f); },
         "Sample.ratio"},
        {"number for a string", R"({"awakeTimeInTicks":0})",
         [](const Sample& s) { EXPECT_EQ(s.awakeTimeInTicks, ""); }, "Sample.awakeTimeInTicks"},
        {"nested null", R"({"chestIsland":null,"_coin":3})",
         [](const Sample& s) {
             EXPECT_EQ(s.chestIsland.dtLastEarnedTime, kInt64Min);
             EXPECT_EQ(s.chestIsland.currentManaReqSequence, 1);
             // The key after the bad one is still read, so one bad value does not end the read of
             // its record.
             EXPECT_EQ(s._coin, 3);
         },
         "Sample.chestIsland"},
        {"bad field inside a nested record",
         R"({"chestIsland":{"activated":"yes","currentManaReqSequence":4}})",
         [](const Sample& s) {
             EXPECT_FALSE(s.chestIsland.activated);
             // The damage stays at the smallest level: the bad flag keeps its default while its
             // neighbour in the same nested record takes the value 4.
             EXPECT_EQ(s.chestIsland.currentManaReqSequence, 4);
         },
         "Sample.chestIsland.activated"},
        {"array for a record", R"({"chestIsland":[]})",
         [](const Sample& s) { EXPECT_EQ(s.chestIsland.currentManaReqSequence, 1); }, "Sample.chestIsland"},
        {"object for a list", R"({"tags":{}})", [](const Sample& s) { EXPECT_TRUE(s.tags.empty()); },
         "Sample.tags"},
        {"list with a bad element keeps its positions", R"({"tags":["a",5,"c"]})",
         [](const Sample& s) {
             // The bad element becomes an empty string instead of being dropped. Otherwise "c"
             // would slide from index 2 to 1, and data that refers to list positions would go
             // wrong.
             EXPECT_EQ(s.tags, (std::vector<std::string>{"a", "", "c"}));
         },
         "Sample.tags[1]"},
        {"list of records with a null element", R"({"listObjects":[{"uid":1},null,{"uid":3}]})",
         [](const Sample& s) {
             ASSERT_EQ(s.listObjects.size(), 3u);
             EXPECT_EQ(s.listObjects[0].uid, 1);
             // A null element yields a default record in its place, so the third one stays at
             // index 2.
             EXPECT_EQ(s.listObjects[1].uid, 0);
             EXPECT_EQ(s.listObjects[2].uid, 3);
         },
         "Sample.listObjects[1]"},
        {"deep bad element",
         R"({"listObjects":[{},{"chargeData":{"chargedItems":[1,"x"],"remainChargeableCount":2}}]})",
         [](const Sample& s) {
             ASSERT_EQ(s.listObjects.size(), 2u);
             // The same rule two records down: "x" becomes 0 at index 1, and the field after the
             // list is still read.
             EXPECT_EQ(s.listObjects[1].chargeData.chargedItems, (std::vector<int>{1, 0}));
             EXPECT_EQ(s.listObjects[1].chargeData.remainChargeableCount, 2);
         },
         "Sample.listObjects[1].chargeData.chargedItems[1]"},
        {"map with a bad value", R"({"counts":{"b":2,"a":"many"}})",
         [](const Sample& s) {
             // A bad value in a map keeps its key and takes the value type's zero, since a map
             // entry has no declared default to fall back on.
             EXPECT_EQ(s.counts, (std::map<std::string, int>{{"a", 0}, {"b", 2}}));
         },
         "Sample.counts.a"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        Sample s;
        ASSERT_TRUE(FromJsonText(c.text, s));
        c.check(s);
        if (c.badField) {
            // Exactly one line for one bad value: the records and lists around it must not report
            // it again on the way out.
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
            // The added colon makes the path match to its end. A warning about
            // Sample.chestIsland.activated would not satisfy a case that expects
            // Sample.chestIsland.
            EXPECT_NE(capture.Lines()[0].text.find(std::string(c.badField) + ":"), std::string::npos)
                << capture.Lines()[0].text;
        } else {
            EXPECT_TRUE(capture.Lines().empty());
        }
    }
}

TEST(JsonRecordTest, TextThatHoldsNoRecordGivesNone) {
    // Empty or blank text, broken JSON, text after the object, and valid JSON whose top is not an
    // object all count as no record.
    const char* texts[] = {"",     "  \n", "{",       "{\"_coin\":1} trailing", "nope", "[1,2]",
                           "null", "7",    "\"text\""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::LogCapture capture;
        Sample s;
        // Neither the default of 70 nor zero, so a failed read that had already reset or cleared
        // the record would show.
        s._coin = 11;
        EXPECT_FALSE(FromJsonText(text, s));
        EXPECT_FALSE(engine::OverwriteFromJsonText(text, s));
        EXPECT_EQ(s._coin, 11);
        // One line from each of the two failing reads.
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
}

TEST(JsonRecordTest, NestingIsLimitedWhileParsingOutsideStrings) {
    struct Case {
        const char* what;
        std::string text;
        bool within;
    };
    // Exactly kMaxJsonDepth arrays inside one another. The message checked below spells the limit
    // out as 64, so a change of the constant needs a change there too.
    const std::string deepest =
        std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    // Only brackets outside strings count towards the depth. In the escaped quote case the quote
    // after the backslash does not close the string, so the 1000 braces after it are still text.
    // Surplus closers at the start must not upset the count for the 64 levels that follow.
    const Case cases[] = {
        {"at the limit", deepest, true},
        {"one past", "[" + deepest + "]", false},
        {"very deep", std::string(200000, '['), false},
        {"brackets in a string", "{\"a\":\"" + std::string(1000, '[') + "\"}", true},
        {"escaped quote in a string", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
        {"unbalanced closers", std::string(1000, ']') + deepest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::JsonDepthWithin(c.text), c.within);
        engine::LogCapture capture;
        engine::Json json;
        const bool parsed = engine::ParseJsonText(c.text, json, "sample");
        // For texts within the limit the parse result is not checked, because depth alone does not
        // make them valid: the unbalanced closers pass the depth test but are not JSON.
        if (!c.within) {
            EXPECT_FALSE(parsed);
            EXPECT_TRUE(capture.Contains("nested deeper than 64 levels"));
        }
    }
}

TEST(JsonRecordTest, ReportTellsWhatWasWrongWithoutLogging) {
    // knownFields counts the keys that name a field, whether or not their values were usable.
    // problem is only the expected start of the first problem's text.
    struct Case {
        const char* text;
        bool parsed;
        int badValues;
        int knownFields;
        const char* problem;
    };
    // With {"_coin":5.5,"tags":7} both keys are known and both values are bad, but only the first
    // is described. "[1]" is valid JSON of the wrong kind and counts as one bad value, while "{"
    // never gets as far as having values and counts none.
    const Case cases[] = {
        {R"({"_coin":5})", true, 0, 1, ""},
        {"{}", true, 0, 0, ""},
        {R"({"other":1})", true, 0, 0, ""},
        {R"({"_coin":"5"})", true, 1, 1, "Sample._coin: expected int32, got \"5\""},
        {R"({"_coin":5.5,"tags":7})", true, 2, 2, "Sample._coin: expected int32, got 5.5"},
        {"[1]", false, 1, 0, "Sample: expected object"},
        {"{", false, 0, 0, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture capture;
        Sample s;
        engine::JsonReadReport report;
        EXPECT_EQ(engine::OverwriteFromJsonText(c.text, s, report), c.parsed);
        EXPECT_EQ(report.parsed, c.parsed);
        EXPECT_EQ(report.badValues, c.badValues);
        EXPECT_EQ(report.knownFields, c.knownFields);
        // rfind with position 0 tests for a prefix. An empty problem matches any text, so those
        // rows do not check the message.
        EXPECT_EQ(report.firstProblem.rfind(c.problem, 0), 0u) << report.firstProblem;
        // Passing a report moves the findings into it, so the log must stay empty even for broken
        // text.
        EXPECT_TRUE(capture.Lines().empty());
        // Having no bad values is not enough: "{}" parses, yet is not Clean, because no known
        // field was found in it.
        EXPECT_EQ(report.Clean(), c.parsed && c.badValues == 0 && c.knownFields > 0);
    }
}

TEST(JsonRecordTest, FromStartsAtDefaultsWhileOverwriteKeepsWhatIsThere) {
    Sample s;
    s._coin = 5;
    s.tags = {"kept"};
    // The text names a single field, so overwriting must leave the 5 and the tag as they are.
    ASSERT_TRUE(engine::OverwriteFromJsonText(R"({"isNewUser":false})", s));
    EXPECT_EQ(s._coin, 5);
    EXPECT_EQ(s.tags, std::vector<std::string>{"kept"});
    EXPECT_FALSE(s.isNewUser);

    // The same text read with FromJsonText first puts every field back to its default, so _coin
    // returns to 70 and the tag is gone.
    ASSERT_TRUE(FromJsonText(R"({"isNewUser":false})", s));
    EXPECT_EQ(s._coin, 70);
    EXPECT_TRUE(s.tags.empty());
}

TEST(JsonRecordTest, ContainerReadsAndWritesAsItsSavedRecord) {
    save::BasicUserDataContainer c;
    c._coin = 12;
    // The field list is chosen by the static type, not the type of the object. Seen through the
    // base reference, the container has no fields to write.
    EXPECT_EQ(ToJsonText(static_cast<const save::BaseDataContainer&>(c)), "{}");
    EXPECT_EQ(ToJsonText(c), R"({"level":1,"_coin":12})");

    save::BasicUserDataContainer back;
    ASSERT_TRUE(FromJsonText(R"({"_coin":30,"fileName":"other"})", back));
    EXPECT_EQ(back.fileName, "userdata");
    // The missing level keeps its default of 1, which with the 30 read makes 31.
    EXPECT_EQ(back.Total(), 31);
}

TEST(JsonRecordTest, ListsAndMapsWorkAtTheTop) {
    std::vector<int> discovered;
    ASSERT_TRUE(FromJsonText("[101,102,-1]", discovered));
    EXPECT_EQ(discovered, (std::vector<int>{101, 102, -1}));
    EXPECT_EQ(ToJsonText(discovered), "[101,102,-1]");

    // std::vector<bool> hands out proxy objects instead of references to bool, so its elements
    // cannot be read in place like those of other vectors. The empty list checks that a key
    // without elements survives.
    std::map<std::string, std::vector<bool>> flags{{"z", {true, false}}, {"a", {}}};
    std::map<std::string, std::vector<bool>> back;
    ASSERT_TRUE(FromJsonText(ToJsonText(flags), back));
    EXPECT_EQ(back, flags);

    engine::LogCapture capture;
    // The wrong kind at the top is a failure and keeps the three old elements, unlike in a field,
    // where it costs a warning and the read still succeeds.
    EXPECT_FALSE(FromJsonText("{}", discovered));
    EXPECT_EQ(discovered.size(), 3u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    engine::LogCapture capture;
    Sample s;
    s.awakeTimeInTicks = "bad \xff byte";
    const std::string text = ToJsonText(s);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which takes the place of
    // the one bad byte.
    EXPECT_NE(text.find("\"awakeTimeInTicks\":\"bad \xEF\xBF\xBD byte\""), std::string::npos);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

// The text is written straight from the record, never through a document; it must still be, byte for
// byte and log line for log line, what the document's compact dump writes.
TEST(JsonRecordTest, TextIsTheDocumentsCompactDumpByteForByte) {
    struct Case {
        const char* what;
        void (*change)(Sample&);
    };
    const Case cases[] = {
        {"defaults", [](Sample&) {}},
        {"every ASCII byte",
         [](Sample& s) {
             // Appended one by one from 0x00 to 0x7f, so the zero byte, the control characters,
             // the quote and the backslash all pass through the escaping.
             for (int c = 0; c < 0x80; ++c)
                 s.awakeTimeInTicks += static_cast<char>(c);
         }},
        {"UTF-8 of two to four bytes",
         [](Sample& s) { s.awakeTimeInTicks = "\xc3\xbc \xe2\x82\xac \xf0\x9f\x90\x89"; }},
        {"a byte that starts nothing",
         [](Sample& s) {
             // The literal is split because a hex escape takes every hex digit that follows:
             // "\xffb" would be read as one escape, not as 0xff and a b.
             s.awakeTimeInTicks =
                 "a\xff"
                 "b";
         }},
        {"a sequence cut short inside", [](Sample& s) { s.awakeTimeInTicks = "\xe2\x28\xa1 \xc3"; }},
        {"a sequence cut short at the end",
         [](Sample& s) {
             // The first two bytes of a three-byte sequence, with the string ending before the
             // third.
             s.tags = {"ok", "\xe2\x82"};
         }},
        {"a surrogate, an overlong form, past U+10FFFF",
         [](Sample& s) {
             // In order: U+D800 encoded directly, a slash stretched to two bytes, and U+110000,
             // one past the last code point. All have the bit pattern of UTF-8 sequences but are
             // not valid UTF-8.
             s.tags = {"\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"};
         }},
        {"keys that need escaping",
         [](Sample& s) {
             // Keys go through escaping just as values do, and an empty key is legal.
             s.counts = {{"\"\\\n\x01", 1}, {"\xc3\xbc", 2}, {"", 3}};
         }},
        {"a key that is not UTF-8",
         [](Sample& s) {
             s.counts = {{"k\xfe", 1}};
         }},
        {"floats", [](Sample& s) { s.ratio = 0.1f; }},
        {"the smallest float", [](Sample& s) { s.ratio = std::numeric_limits<float>::denorm_min(); }},
        {"the largest float", [](Sample& s) { s.ratio = std::numeric_limits<float>::max(); }},
        {"minus zero",
         [](Sample& s) {
             s.ratio = -0.0f;
             s.precise = -0.0;
         }},
        {"a float that is not finite", [](Sample& s) { s.ratio = std::numeric_limits<float>::quiet_NaN(); }},
        {"doubles", [](Sample& s) { s.precise = 1e300; }},
        {"a double past exact integers", [](Sample& s) { s.precise = 123456789012345678.0; }},
        {"the smallest double", [](Sample& s) { s.precise = std::numeric_limits<double>::denorm_min(); }},
        {"a double that is not finite",
         [](Sample& s) { s.precise = -std::numeric_limits<double>::infinity(); }},
        {"integer extremes",
         [](Sample& s) {
             s._coin = std::numeric_limits<int>::min();
             s.newmembertime = kInt64Min;
             s.serial = std::numeric_limits<std::uint64_t>::max();
         }},
        {"nested lists and records",
         [](Sample& s) {
             // Only the middle record is changed, so records with empty lists stand on both sides
             // of a filled one.
             s.listObjects.resize(3);
             s.listObjects[1].chargeData.chargedItems = {-1, 0, 1100101};
             s.tags = {"", "x"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s;
        c.change(s);
        engine::LogCapture fromDocument;
        const std::string expected = engine::DumpJsonText(engine::ToJson(s));
        // Copied before the second capture starts, so lines logged by the direct write cannot mix
        // with those of the document.
        const auto documentLines = fromDocument.Lines();
        engine::LogCapture streamed;
        EXPECT_EQ(ToJsonText(s), expected);
        const auto streamedLines = streamed.Lines();
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(streamedLines.size(), documentLines.size());
        for (size_t i = 0; i < streamedLines.size(); ++i)
            EXPECT_EQ(streamedLines[i].text, documentLines[i].text);
    }

    // Lists of records (the board's records sit in std::list) write and read as arrays.
    std::list<save::ChestIslandData> islands(2);
    // Only the last island differs from the defaults, so a read that changed the order would be
    // noticed.
    islands.back().activated = true;
    EXPECT_EQ(ToJsonText(islands), engine::DumpJsonText(engine::ToJson(islands)));
    std::list<save::ChestIslandData> back;
    ASSERT_TRUE(FromJsonText(ToJsonText(islands), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back.back().activated);
}

TEST(JsonRecordTest, LeadingByteOrderMarkIsSkipped) {
    Sample s;
    // EF BB BF is the UTF-8 byte order mark, which a JSON parser need not accept, so it has to be
    // skipped before the object.
    ASSERT_TRUE(FromJsonText("\xEF\xBB\xBF{\"_coin\":9}", s));
    EXPECT_EQ(s._coin, 9);
}

}  // namespace
