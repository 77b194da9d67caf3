/*
 * Tests short on-screen messages and question dialogs without a screen or a user. The toast
 * service gets its time from a variable the test moves, and the scripted dialog takes its answers
 * from a queue filled beforehand. Dialog callbacks run only when the main-thread queue is drained,
 * so the tests can look at the state before and after that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/OverlayToastService.h"
#include "engine/services/ScriptedDialogService.h"
#include "engine/services/SdlDialogService.h"

namespace {

using engine::DialogAnswer;
using engine::DialogKind;

TEST(ToastTest, ShowsForAboutTwoSecondsAndIsLogged) {
    double now = 10.0;
    // The clock reads the variable by reference, so assigning to now moves time on with no
    // sleeping.
    engine::OverlayToastService toast([&now] { return now; });
    std::string text;
    EXPECT_FALSE(toast.TryGetCurrent(text));
    engine::LogCapture log;
    toast.Show("Not enough mana");
    EXPECT_TRUE(log.Contains("Not enough mana"));
    // 1.9 seconds after the first toast, so it is still up.
    now = 11.9;
    ASSERT_TRUE(toast.TryGetCurrent(text));
    EXPECT_EQ(text, "Not enough mana");
    toast.Show("Saved");  // replaces the first and starts its own two seconds
    // 3.5 seconds after the first toast but only 1.6 after the second: the text would be gone if
    // the old start time had been kept.
    now = 13.5;
    ASSERT_TRUE(toast.TryGetCurrent(text));
    EXPECT_EQ(text, "Saved");
    // 2.1 seconds after the second toast, just past its time.
    now = 14.0;
    EXPECT_FALSE(toast.TryGetCurrent(text));
}

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    // Both callbacks write to one list, so a dialog that answered twice or both ways would show up
    // as an extra entry.
    void Show(DialogKind kind) {
        dialogs_.Show(
            "Sell it?", kind, [this] { answers_.push_back("positive"); },
            [this] { answers_.push_back("negative"); });
    }
    engine::ScriptedDialogService dialogs_;
    std::vector<std::string> answers_;
};

TEST_F(DialogTest, QueuedAnswersPickExactlyOneCallbackInALaterFrame) {
    struct Case {
        const char* name;
        DialogKind kind;
        std::vector<DialogAnswer> queued;
        std::string expected;
    };
    // With nothing queued the answer is Ok. A dialog with one button has no negative side, so even
    // a queued Cancel ends in the positive callback.
    const Case cases[] = {
        {"default is ok", DialogKind::OkCancel, {}, "positive"},
        {"cancel", DialogKind::OkCancel, {DialogAnswer::Cancel}, "negative"},
        {"ok", DialogKind::OkCancel, {DialogAnswer::Ok}, "positive"},
        {"one button ignores cancel", DialogKind::SubmitOnly, {DialogAnswer::Cancel}, "positive"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers_.clear();
        for (auto a : c.queued)
            dialogs_.QueueAnswer(a);
        Show(c.kind);
        EXPECT_TRUE(answers_.empty());
        engine::MainThreadQueue::Drain();
        // The second drain would bring out a callback queued twice.
        engine::MainThreadQueue::Drain();
        EXPECT_EQ(answers_, std::vector<std::string>{c.expected});
    }
}

TEST_F(DialogTest, AnswersAreUsedInOrderOnePerDialog) {
    dialogs_.QueueAnswer(DialogAnswer::Cancel);
    dialogs_.QueueAnswer(DialogAnswer::Ok);
    Show(DialogKind::OkCancel);
    Show(DialogKind::OkCancel);
    // Three dialogs share two answers: Cancel, then Ok, and the third falls back on the default.
    // One drain delivers all three in the order shown.
    Show(DialogKind::OkCancel);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(answers_, (std::vector<std::string>{"negative", "positive", "positive"}));
}

TEST_F(DialogTest, LabelsAndTitleReachTheDialog) {
    dialogs_.SetButtonLabels("Buy", std::string("Later"));
    dialogs_.ShowWithTitle("Shop", "Buy the egg?", DialogKind::OkCancel, {}, {});
    // Labels are changed before the first dialog's callbacks are due, yet that dialog must still
    // report Buy and Later: it takes the labels set when it was shown. Passing no negative label
    // also clears the earlier one.
    dialogs_.SetButtonLabels("Close", std::nullopt);
    dialogs_.Show("Done", DialogKind::SubmitOnly, {});
    engine::MainThreadQueue::Drain();  // empty callbacks are fine
    auto& shown = dialogs_.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Shop");
    EXPECT_EQ(shown[0].positiveLabel, "Buy");
    EXPECT_EQ(shown[0].negativeLabel, "Later");
    EXPECT_EQ(shown[1].title, "");
    EXPECT_EQ(shown[1].positiveLabel, "Close");
    EXPECT_EQ(shown[1].negativeLabel, "");
}

TEST_F(DialogTest, DesktopDialogWithoutAWindowAnswersOk) {
    // With no window to show it on, the dialog must not wait for a click. It takes the positive
    // answer and still delivers it through the queue.
    engine::SdlDialogService desktop;
    bool positive = false, negative = false;
    desktop.Show(
        "No window here", DialogKind::OkCancel, [&] { positive = true; }, [&] { negative = true; });
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(positive);
    EXPECT_FALSE(negative);
}

}  // namespace
