/*
 * Checks the input script in two halves: InputScript turns text into a list of commands or an
 * error with a line number, and InputScriptRunner plays such a list against a ScriptHost, one Tick
 * per frame. The runner tests use a host that writes each call down with its frame number, so
 * timing and order are compared as plain text. RunScript joins the halves: it parses, ticks until
 * the frames run out or the runner fails, and returns the host's log.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/app/InputScript.h"
#include "engine/app/InputScriptRunner.h"
#include "engine/app/ScriptHost.h"

namespace {

using engine::InputScript;
using engine::InputScriptRunner;
using engine::ScriptCommand;
using engine::ScriptCommandKind;

TEST(InputScript, ParsesTheDocumentedCommands) {
    const std::string text =
        "# a comment line\n"
        "0 down 270 480\n"
        "1 move 300.5 500\n"
        "\n"
        "1 up 300 500\n"
        "30 tap 270 480 # trailing comment\n"
        "0 tap-ui Play\n"
        "0 tap-cell 12 7\n"
        "0 drag-cell 3 4 5 4 20\n"
        "0 key escape\n"
        "60 pause\n"
        "0 resume\r\n"
        "0 answer cancel\n"
        "0 screenshot s.png\n"
        "0 wheel 270 480 -2.5\n";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, cmds, error)) << error;
    // Fifteen lines give thirteen commands, because the comment line and the blank line produce
    // none.
    ASSERT_EQ(cmds.size(), 13u);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[0].kind, ScriptCommandKind::Down);
    EXPECT_EQ(cmds[0].x, 270);
    EXPECT_EQ(cmds[1].x, 300.5f);
    // The tap line also has a trailing comment, which must be dropped before arguments are counted
    // or the line would be refused.
    EXPECT_EQ(cmds[3].delay, 30);
    EXPECT_EQ(cmds[4].kind, ScriptCommandKind::TapUi);
    EXPECT_EQ(cmds[4].text, "Play");
    EXPECT_EQ(cmds[6].kind, ScriptCommandKind::DragCell);
    EXPECT_EQ(cmds[6].cellX, 3);
    // The arguments are start cell, end cell and frame count: from (3, 4) to (5, 4) in 20 frames.
    EXPECT_EQ(cmds[6].cellY2, 4);
    EXPECT_EQ(cmds[6].frames, 20);
    EXPECT_EQ(cmds[8].delay, 60);
    // This line ends in a carriage return and a line feed; the carriage return must not become
    // part of the word.
    EXPECT_EQ(cmds[9].kind, ScriptCommandKind::Resume);
    EXPECT_FALSE(cmds[10].ok);
    EXPECT_EQ(cmds[11].text, "s.png");
    EXPECT_EQ(cmds[12].kind, ScriptCommandKind::Wheel);
    EXPECT_EQ(cmds[12].y, 480);
    EXPECT_EQ(cmds[12].steps, -2.5f);
}

TEST(InputScript, MalformedLineStopsWithItsNumber) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // The first word is always read as the delay, so a line that starts with "down" is reported as
    // a bad frame count and not as a bad command.
    const Case cases[] = {
        {"0 jump 1 2", "unknown command \"jump\""},
        {"down 1 2", "frame count"},
        {"-1 down 1 2", "frame count"},
        {"5", "command is missing"},
        {"0 down 1", "takes 2 argument(s), not 1"},
        {"0 tap 1 2 3", "takes 2 argument(s), not 3"},
        {"0 down x 2", "\"x\" is not a pixel position"},
        {"0 tap-cell 1.5 2", "\"1.5\" is not a cell index"},
        {"0 drag-cell 1 2 3 4 -5", "\"-5\" is not a frame count"},
        {"0 key space", "unknown key \"space\""},
        {"0 answer maybe", "ok or cancel"},
        {"0 wheel 1 2 up", "\"up\" is not a number of wheel steps"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        // The bad line comes third, after a comment and before a good line, which proves that
        // comments count towards the number and that a good line afterwards does not rescue the
        // script.
        std::string text = fmt::format("0 down 1 2\n# fine\n{}\n0 up 1 2\n", c.line);
        EXPECT_FALSE(InputScript::Parse(text, cmds, error)) << c.line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

TEST(InputScript, HostileLinesAreRefusedAndEchoedCutAndEscaped) {
    struct Case {
        const char* what;
        std::string line;
        const char* fragment;
    };
    // The number texts are ones that common float parsers accept as not finite, or that exceed the
    // float maximum of about 3.4e38. The 5000 digits break the line limit, while the 2000 letters
    // stay under it and so reach the argument count check.
    const Case cases[] = {
        {"nan", "0 tap nan 5", "\"nan\" is not a pixel position"},
        {"infinity", "0 down 5 -inf", "\"-inf\" is not a pixel position"},
        {"past float", "0 move 1e39 5", "\"1e39\" is not a pixel position"},
        {"long line", "0 tap 1 " + std::string(5000, '7'), "longer than 4096 characters"},
        {"binary bytes", std::string("0 key \x01\x1b[31m\xff", 13), "unknown key \"\\x01\\x1b[31m\\xff\""},
        {"long word", "0 tap-ui " + std::string(2000, 'a') + " b", "takes 1 argument(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(InputScript::Parse("0 down 1 2\n" + c.line + "\n", cmds, error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // The offending lines run to thousands of characters, so a message this short proves that
        // the echo was cut.
        EXPECT_LT(error.size(), 400u) << error;
        // Only printable ASCII may remain, so that printing the message cannot send control
        // sequences to a terminal.
        for (char ch : error)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << error;
    }
}

TEST(InputScript, EndlessSourcesAndFoldersAreRefusedAtOnce) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    // /dev/zero never ends, so the limit has to stop the reading itself; waiting for the end of
    // the file would hang.
    const Case cases[] = {{"/dev/zero", "larger than 1048576 bytes"}, {"/tmp", "is a folder"}};
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, cmds, error)) << c.path;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(InputScript, MissingFileIsAnError) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", cmds, error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

// Records what the script did, with the frame it happened in.
class RecordingHost : public engine::ScriptHost {
  public:
    // Set by RunScript's loop before each Tick, so every log entry carries the frame in which the
    // call came.
    int frame = 0;
    std::vector<std::string> log;
    bool boardPresent = false;
    // The first frame in which "Play" can be tapped; negative means it never can.
    int uiAppearsAt = -1;
    std::string refusal;  // why "Play" cannot be tapped before it appears

    void Add(const std::string& s) { log.push_back(fmt::format("{}:{}", frame, s)); }
    void PointerDown(float x, float y) override { Add(fmt::format("down {} {}", x, y)); }
    void PointerMove(float x, float y) override { Add(fmt::format("move {} {}", x, y)); }
    void PointerUp(float x, float y) override { Add(fmt::format("up {} {}", x, y)); }
    void Wheel(float x, float y, float steps) override { Add(fmt::format("wheel {} {} {}", x, y, steps)); }
    void BackKey() override { Add("back"); }
    void Pause() override { Add("pause"); }
    void Resume() override { Add("resume"); }
    void QueueAnswer(bool ok) override { Add(ok ? "answer ok" : "answer cancel"); }
    void Screenshot(const std::string& path) override { Add("shot " + path); }
    // why is written on every call, and it is empty for names other than "Play", which leads the
    // runner to its general "no active UI object" message. x and y are only written on success.
    bool TryGetUiCentre(const std::string& name, float& x, float& y, std::string& why) override {
        why = name == "Play" ? refusal : "";
        if (uiAppearsAt < 0 || frame < uiAppearsAt || name != "Play") return false;
        x = 10;
        y = 20;
        return true;
    }
    bool TryGetCellCentre(int cx, int cy, float& x, float& y) override {
        if (!boardPresent) return false;
        // A centre is the index times ten, so the cell can be read back from the logged position.
        x = cx * 10.0f;
        y = cy * 10.0f;
        return true;
    }
};

std::vector<std::string> RunScript(const std::string& text, RecordingHost& host, int frames,
                                   std::string* failure = nullptr) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, cmds, error)) << error;
    InputScriptRunner runner(cmds, host);
    // The frame is advanced once more after the Tick that fails, so host.frame ends one past the
    // failing frame.
    for (host.frame = 0; host.frame < frames && !runner.Failed(); ++host.frame)
        runner.Tick();
    if (failure) *failure = runner.Failure();
    return host.log;
}

TEST(InputScriptRunner, CommandsRunTheirDelayAfterThePreviousFinished) {
    RecordingHost host;
    auto log = RunScript(
        "0 down 1 2\n0 move 3 4\n1 up 3 4\n2 tap 5 6\n0 key escape\n1 pause\n0 resume\n0 answer ok\n"
        "0 screenshot a.png\n1 wheel 7 8 -1\n",
        host, 20);
    // A delay counts from the end of the previous command. The up is in frame 1, so the tap with
    // delay 2 presses in frame 3 and releases in frame 5. The key with delay 0 follows in that
    // same frame, and the pause with delay 1 comes in frame 6.
    std::vector<std::string> expected = {"0:down 1 2",  "0:move 3 4",   "1:up 3 4",      "3:down 5 6",
                                         "5:up 5 6",    "5:back",       "6:pause",       "6:resume",
                                         "6:answer ok", "6:shot a.png", "7:wheel 7 8 -1"};
    EXPECT_EQ(log, expected);
}

TEST(InputScriptRunner, TapUiWaitsForTheObjectThenTapsItsCentre) {
    RecordingHost host;
    host.uiAppearsAt = 5;
    auto log = RunScript("0 tap-ui Play\n0 up 0 0\n", host, 20);
    // The tap starts in the first frame the object is there and lasts two frames. The next command
    // waits for the release and then runs in the same frame.
    std::vector<std::string> expected = {"5:down 10 20", "7:up 10 20", "7:up 0 0"};
    EXPECT_EQ(log, expected);
}

TEST(InputScriptRunner, TapUiGivesUpAfterItsWait) {
    RecordingHost host;
    std::string failure;
    auto log = RunScript("0 down 0 0\n0 tap-ui Nowhere\n", host, 700, &failure);
    // Only the first down was logged: a tap whose target is never found presses nothing.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NE(failure.find("line 2"), std::string::npos) << failure;
    EXPECT_NE(failure.find("\"Nowhere\""), std::string::npos) << failure;
    // The wait starts in frame 0 and the runner fails in frame kTapUiWaitFrames; the loop's last
    // increment adds the one.
    EXPECT_EQ(host.frame, InputScriptRunner::kTapUiWaitFrames + 1);
    EXPECT_NE(failure.find("no active UI object"), std::string::npos) << failure;
}

TEST(InputScriptRunner, TapUiWaitsOutARefusalAndNamesItWhenItStays) {
    // A refusal is not an error while the wait lasts. In the first case it clears in frame 30 and
    // the tap goes through with an empty failure; in the second it stays, and the message quotes
    // the host's reason.
    struct Case {
        int appearsAt;
        std::vector<std::string> log;
        const char* failure;
    } cases[] = {
        {30, {"30:down 10 20", "32:up 10 20"}, ""},
        {-1,
         {},
         "input script line 1: tap-ui: \"Play\" cannot be tapped within 600 frames: it is covered by "
         "\"Cover\""},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.uiAppearsAt = c.appearsAt;
        host.refusal = "it is covered by \"Cover\"";
        std::string failure;
        EXPECT_EQ(RunScript("0 tap-ui Play\n", host, 700, &failure), c.log);
        EXPECT_EQ(failure, c.failure);
    }
}

TEST(InputScriptRunner, CellCommandsStopWhenNoBoardIsPresent) {
    for (const char* line : {"0 tap-cell 1 2", "0 drag-cell 1 2 3 4 5"}) {
        RecordingHost host;
        std::string failure;
        auto log = RunScript(fmt::format("0 down 0 0\n{}\n0 up 0 0\n", line), host, 10, &failure);
        EXPECT_EQ(log.size(), 1u) << line;
        EXPECT_NE(failure.find("line 2"), std::string::npos) << failure;
        EXPECT_NE(failure.find("no board is present"), std::string::npos) << failure;
    }
}

TEST(InputScriptRunner, DragCellMovesOverItsFramesThenReleases) {
    RecordingHost host;
    host.boardPresent = true;
    auto log = RunScript("0 drag-cell 0 0 4 2 4\n", host, 10);
    // The centres run from (0, 0) to (40, 20), so four frames give steps of (10, 5). The press
    // takes frame 0, the moves take frames 1 to 4, and the release comes one frame after the last
    // move, at the same position.
    std::vector<std::string> expected = {"0:down 0 0",   "1:move 10 5",  "2:move 20 10",
                                         "3:move 30 15", "4:move 40 20", "5:up 40 20"};
    EXPECT_EQ(log, expected);
}

}  // namespace
