/*
 * Checks the logger in two halves. The first feeds fixed signatures, ticks and values to its text
 * functions and compares the exact strings. The second logs for real into a temporary folder and
 * compares the lines kept in memory with the run's file. The logger's state is static, so the
 * fixture starts a new run before and after each of those tests, and a line left by one test can't
 * count in the next.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "framework/Debug.h"
#include "framework/LogContext.h"

using Vornalis::Debug;
using Vornalis::LogField;
using Vornalis::LogValue;

namespace {

// 2024-03-05 07:08:09.123 as local ticks.
constexpr std::int64_t kTicks = 638452192891230000;

// Gives the logger a static and a member function to be called from. Log lines are expected to
// name them as Foo.Bar() and Foo.Baz(), without the enclosing namespace, so renaming either one
// breaks the tests below.
struct Foo {
    static void Bar(const std::string& message) { Debug::LogError(message); }
    void Baz() { Debug::LogWarning("w"); }
};

}  // namespace

TEST(DebugCallerName, TakesTypeAndMethodFromSignature) {
    struct Case {
        const char* signature;
        const char* expected;
    };
    // The return type, namespaces, template arguments and parameters all drop out. In the
    // std::function case the first parenthesis belongs to the return type, so cutting at the first
    // "(" would give a wrong name. A lambda is reported as the method around it, and a free
    // function has an empty type, which leaves the leading dot in ".main()".
    const Case cases[] = {
        {"void Foo::Bar()", "Foo.Bar()"},
        {"static void Foo::Bar(const std::string&)", "Foo.Bar()"},
        {"void Vornalis::PlayerPrefsManager::SetInt(std::string_view, int)", "PlayerPrefsManager.SetInt()"},
        {"std::string Vornalis::Utility::Join(std::vector<int>)", "Utility.Join()"},
        {"void Pool<T>::Release(T*) [with T = int]", "Pool.Release()"},
        {"std::function<void(int)> Foo::Make()", "Foo.Make()"},
        {"const char* Foo::Name() const", "Foo.Name()"},
        {"Foo::Bar()::<lambda()>", "Foo.Bar()"},
        {"int main()", ".main()"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Debug::CallerName(c.signature), c.expected) << c.signature;
}

TEST(DebugLine, StampAndFileNameFromLocalTicks) {
    // A tick is 100 nanoseconds, so the last seven digits, 1230000, are the .123 of the stamp.
    EXPECT_EQ(Debug::FormatStamp(kTicks), "2024/03/05,07:08:09.123,");
    // The file name stops at whole seconds, so two runs begun within the same second ask for the
    // same name.
    EXPECT_EQ(Debug::FileName(kTicks), "20240305_070809_Vornalis.txt");
    // Tick zero is the first instant of year 1, and the year is still padded to four digits.
    EXPECT_EQ(Debug::FormatStamp(0), "0001/01/01,00:00:00.000,");
}

TEST(DebugLine, ComposesStampCallerMessageAndLineEnd) {
    EXPECT_EQ(Debug::ComposeLine(kTicks, "Foo.Bar()", "x", {}), "2024/03/05,07:08:09.123,Foo.Bar(),x\r\n");
    // An empty message keeps its comma, so the columns stay in place.
    EXPECT_EQ(Debug::ComposeLine(kTicks, "Foo.Bar()", "", {}), "2024/03/05,07:08:09.123,Foo.Bar(),\r\n");
    // The context dump becomes one more column. It is put in quotes because it contains line
    // breaks of its own.
    EXPECT_EQ(Debug::ComposeLine(kTicks, "Foo.Bar()", "", {LogValue::Plain("Int32", "7")}),
              "2024/03/05,07:08:09.123,Foo.Bar(),,\"Int32=7\n\"\r\n");
}

TEST(DebugContextDump, WritesEachKindOfItem) {
    // The same value is dumped at the top level, as a list element and as a field, which shows
    // that each level of nesting adds four spaces.
    LogValue point = LogValue::Structured("Point", {{"Int32", "x", LogValue::Plain("Int32", "1")},
                                                    {"Int32", "y", LogValue::Plain("Int32", "2")}});
    struct Case {
        const char* name;
        std::vector<LogValue> items;
        std::string expected;
    };
    // A null item gets a line with its zero-based position, here 1 for the second item. Lists and
    // dictionaries print their count but arrays don't, and a dictionary puts its key in the
    // brackets where a list has the index. A field whose container is missing leaves no line at
    // all, as with "gone" and "none".
    const std::vector<Case> cases = {
        {"null second item",
         {LogValue::Plain("Int32", "3"), LogValue::Null()},
         "Int32=3\nparameter[1]이 null입니다\n"},
        {"plain and enumeration", {LogValue::Plain("E_Type", "COIN")}, "E_Type=COIN\n"},
        {"structured", {point}, "Point\n{\n    (Int32)x=1\n    (Int32)y=2\n}\n"},
        {"list of plain and structured",
         {LogValue::List("List`1", {LogValue::Plain("Int32", "5"), point})},
         "List`1 (Count:2)\n{\n    (Int32)[0]=5\n    (Point)[1]\n    {\n        (Int32)x=1\n        "
         "(Int32)y=2\n"
         "    }\n}\n"},
        {"array",
         {LogValue::Array("Int32[]", {LogValue::Plain("Int32", "9")})},
         "Int32[]\n{\n    (Int32)[0]=9\n}\n"},
        {"dictionary keyed by text",
         {LogValue::Dictionary("Dictionary`2", {{"String", "a", LogValue::Plain("String", "b")}})},
         "Dictionary`2 (Count:1)\n{\n    (String)[a]=b\n}\n"},
        {"nested fields and missing containers",
         {LogValue::Structured(
             "Outer", {{"Point", "p", point},
                       {"List`1", "items", LogValue::List("List`1", {LogValue::Plain("Int32", "4")})},
                       {"Int32[]", "gone", LogValue::Missing(LogValue::Kind::Array)},
                       {"List`1", "none", LogValue::Missing(LogValue::Kind::List)}})},
         "Outer\n{\n    (Point)p\n    {\n        (Int32)x=1\n        (Int32)y=2\n    }\n"
         "    (List`1)items (Count:1)\n    {\n        (Int32)[0]=4\n    }\n}\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Debug::DumpContext(c.items), c.expected) << c.name;
}

namespace {

// A persistent folder of its own for each test.
class DebugRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tessaline-debug-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        engine::Paths::SetPersistentFolder(folder);
        Debug::ResetRun();
    }
    void TearDown() override {
        // The switch is static and one test turns it off. Restoring it here works even when that
        // test stops at a failed check.
        Debug::bWrite = true;
        Debug::ResetRun();
        engine::Paths::SetPersistentFolder({});
        std::filesystem::remove_all(folder);
    }
    // Binary mode keeps each \r\n as written, so the text compares byte for byte with the lines in
    // memory. A file that can't be opened reads as empty.
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string folder;
};

}  // namespace

using DebugFileTest = DebugRunTest;

TEST_F(DebugRunTest, LineNamesTheCallingTypeAndMethod) {
    engine::LogCapture capture;
    Foo::Bar("x");
    Foo{}.Baz();
    ASSERT_EQ(Debug::logList().size(), 2u);
    const std::string& line = Debug::logList().front();
    // The commas on both sides and the line end pin the whole column, so a longer name ending in
    // Foo.Bar() would not match.
    EXPECT_NE(line.find(",Foo.Bar(),x\r\n"), std::string::npos) << line;
    EXPECT_NE(Debug::logList().back().find(",Foo.Baz(),w\r\n"), std::string::npos);
    EXPECT_TRUE(capture.Contains("x"));
}

TEST_F(DebugRunTest, KeepsTheLastHundredLines) {
    for (int i = 1; i <= 101; ++i)
        Debug::LogError("line " + std::to_string(i));
    ASSERT_EQ(Debug::logList().size(), 100u);
    EXPECT_NE(Debug::logList().front().find(",line 2\r\n"), std::string::npos);
    EXPECT_NE(Debug::logList().back().find(",line 101\r\n"), std::string::npos);
}

TEST_F(DebugRunTest, InfoAndWarningFollowTheSwitchErrorsDoNot) {
    // With the switch off, info and warning lines don't even reach the list in memory, while an
    // error still does.
    Debug::bWrite = false;
    Debug::Log("info");
    Debug::LogWarning("warning");
    EXPECT_TRUE(Debug::logList().empty());
    Debug::LogError("error");
    EXPECT_EQ(Debug::logList().size(), 1u);
}

TEST_F(DebugFileTest, FirstLineMakesTheRunFileAndLaterLinesAppend) {
    Foo::Bar("first");
    Foo::Bar("second");
    const std::string path = Debug::localFilePath();
    ASSERT_FALSE(path.empty());
    std::filesystem::path file(path);
    EXPECT_EQ(file.parent_path(), std::filesystem::path(folder) / "Log");
    // This run uses the current time, so only the shape of the name can be checked.
    EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex(R"(\d{8}_\d{6}_Vornalis\.txt)")))
        << file.filename();
    // The file must hold exactly the lines in memory, in order, with nothing added between them.
    EXPECT_EQ(ReadAll(path), Debug::logList()[0] + Debug::logList()[1]);
    // The dot in this pattern doesn't match a line break, so the text must be exactly two lines.
    EXPECT_TRUE(std::regex_match(ReadAll(path),
                                 std::regex(R"(\d{4}/\d\d/\d\d,\d\d:\d\d:\d\d\.\d{3},Foo\.Bar\(\),first)"
                                            R"(\r\n.*,Foo\.Bar\(\),second\r\n)")));
}

TEST_F(DebugFileTest, RunGoesOnWithoutAFileWhenTheFolderCannotBeMade) {
    // A plain file named Log stands where the folder should go, so the folder can't be created.
    // The temporary stream closes at the end of the statement, before anything is logged.
    std::ofstream(folder + "/Log") << "not a folder";
    Debug::LogError("kept");
    EXPECT_TRUE(Debug::localFilePath().empty());
    ASSERT_EQ(Debug::logList().size(), 1u);
    EXPECT_NE(Debug::logList().front().find(",kept\r\n"), std::string::npos);
}

TEST_F(DebugFileTest, RunGoesOnWithoutAFileWhenTheNameIsTaken) {
    // Holding the clock at the value of kTicks makes the run's file name predictable, so the test
    // can occupy it first.
    engine::FakeClock clock(638452192891230000);
    std::filesystem::create_directories(std::filesystem::path(folder) / "Log");
    const auto taken = std::filesystem::path(folder) / "Log" / "20240305_070809_Vornalis.txt";
    std::ofstream(taken) << "earlier run";
    Debug::LogError("kept");
    EXPECT_TRUE(Debug::localFilePath().empty());
    // The earlier file must be neither appended to nor emptied.
    EXPECT_EQ(ReadAll(taken.string()), "earlier run");
    ASSERT_EQ(Debug::logList().size(), 1u);
    // The stamp with its closing comma is 24 characters long: 10 for the date, 12 for the time and
    // two commas.
    EXPECT_EQ(Debug::logList().front().substr(0, 24), "2024/03/05,07:08:09.123,");
}
