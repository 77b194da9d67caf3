/*
 * Checks how a sequence places its tweens, intervals and callbacks on one timeline and in which
 * order they fire. The fixture steps the shared TweenManager with Frames and writes each
 * completion, with its frame number, to an event list that the tests compare as a whole. Other
 * tests cover killing a sequence and the items that it refuses to take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::DOTween;
using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override { TweenManager::Instance().Clear(); }
    void TearDown() override { TweenManager::Instance().Clear(); }

    // A float tween that records its completion as "<frame>:<name>".
    Tween Item(float& value, float end, float duration, std::string name) {
        // The lambdas keep a reference to value and the fixture pointer, so both must outlive the
        // tween.
        return DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { Record(name); });
    }
    void Record(const std::string& what) { events.push_back(std::to_string(frame) + ":" + what); }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so callbacks run by the first update record frame 1;
            // events recorded before any update carry 0.
            ++frame;
            TweenManager::Instance().Update(dt, dt);
        }
    }

    int frame = 0;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, CallbacksFireInOrderAndInTheRightFrames) {
    struct Case {
        float dt;
        int frames;
        std::vector<std::string> expected;
    };
    // Each item lasts 0.125 s. With steps of 0.15, the first frame ends past a and the second, at
    // 0.30, past b; with 0.0625 the ends fall exactly on frames 2 and 4. One step of 0.5 passes
    // everything, and the order must still hold within that single frame.
    const Case cases[] = {
        {0.15f, 2, {"1:a", "1:after a", "2:b", "2:after b", "2:sequence"}},
        {0.0625f, 4, {"2:a", "2:after a", "4:b", "4:after b", "4:sequence"}},
        {0.5f, 1, {"1:a", "1:after a", "1:b", "1:after b", "1:sequence"}},
    };
    for (const Case& c : cases) {
        // Each case starts without tweens from the one before, whose variables a and b are gone.
        TweenManager::Instance().Clear();
        frame = 0;
        events.clear();
        float a = 0;
        float b = 0;
        Sequence s = DOTween::Sequence();
        s.Append(Item(a, 1, 0.125f, "a"))
            .AppendCallback([this] { Record("after a"); })
            .Append(Item(b, 1, 0.125f, "b"))
            .AppendCallback([this] { Record("after b"); });
        s.OnComplete([this] { Record("sequence"); });
        // Callbacks take no time, so only the two items of 0.125 s count.
        EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
        Frames(c.frames, c.dt);
        EXPECT_EQ(events, c.expected) << "dt " << c.dt;
        EXPECT_FLOAT_EQ(a, 1);
        EXPECT_FLOAT_EQ(b, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, LaterItemsStartFromTheValueLeftByEarlierOnes) {
    float scale = 5;
    Sequence s = DOTween::Sequence();
    // Pop in to 1, hold, then drop to 0 at once: the shape of the board's event pop-up.
    s.Append(Item(scale, 1, 0.25f, "in")).AppendInterval(1).AppendCallback([&] { scale = 0; });
    // The tween lasts 0.25 s, so this step is halfway from 5 to 1, which gives 3.
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(scale, 3);  // read 5 when it first ran
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(scale, 1);
    // The interval runs from 0.25 to 1.25 s. These seven frames end at 1.125 s, so the callback is
    // still waiting, and the next frame reaches it.
    Frames(7, 0.125f);
    EXPECT_FLOAT_EQ(scale, 1);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(scale, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"2:in"}));
}

TEST_F(SequenceTest, JoinInsertAndDelaysPlaceItems) {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
    // On the timeline a takes 0 to 0.5, b 0 to 0.25 and c 0.25 to 0.5, while d waits from 0.5 and
    // runs from 0.75 to 1.
    Sequence s = DOTween::Sequence();
    s.Append(Item(a, 1, 0.5f, "a"))
        .Join(Item(b, 1, 0.25f, "b"))                     // starts with a
        .Insert(0.25f, Item(c, 1, 0.25f, "c"))            // alongside a's second half
        .Append(Item(d, 1, 0.25f, "d").SetDelay(0.25f));  // a gap of 0.25 after a
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    // The time is exactly c's start, so c has made no progress yet.
    EXPECT_FLOAT_EQ(c, 0);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FLOAT_EQ(d, 0);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(d, 1);
    // a and c end at the same moment; a, which was added first and starts first, completes first.
    EXPECT_EQ(events, (std::vector<std::string>{"1:b", "2:a", "2:c", "4:d"}));
}

TEST_F(SequenceTest, KilledSequenceFiresNothingMoreAndKillsItsItems) {
    float a = 0;
    bool called = false;
    Tween inner = Item(a, 1, 0.5f, "a");
    Sequence s = DOTween::Sequence();
    s.Append(inner).AppendCallback([&] { called = true; });
    Frames(1, 0.25f);
    s.Kill();
    Frames(4, 0.25f);
    // The kill came at 0.25 of 0.5 s, so a stays at its halfway value and is not moved to the end.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillWithCompleteRunsEverythingToTheEndInOrder) {
    float a = 0;
    Sequence s = DOTween::Sequence();
    s.Append(Item(a, 1, 0.5f, "a")).AppendCallback([this] { Record("callback"); });
    s.OnComplete([this] { Record("sequence"); });
    // No frame has run, so the kill itself must start and finish every item, and the events below
    // carry frame 0.
    s.Kill(true);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"0:a", "0:callback", "0:sequence"}));
}

TEST_F(SequenceTest, RefusesItemsThatCannotJoin) {
    engine::LogCapture log;
    float a = 0;
    float b = 0;
    // A tween that has already run by itself can't be placed on a timeline, so Append must refuse
    // it with a warning.
    Tween running = Item(a, 1, 1, "running");
    Frames(1, 0.25f);  // running has started
    Sequence s = DOTween::Sequence();
    s.Append(running);
    EXPECT_TRUE(log.Contains("cannot be added"));
    Tween inSequence = Item(b, 1, 0.5f, "b");
    s.Append(inSequence);
    DOTween::Sequence().Append(inSequence);  // already in s
    // One warning is for the running tween and one for the tween that already belongs to s.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    Frames(1, 0.25f);
    s.AppendInterval(1);  // s has started
    EXPECT_TRUE(log.Contains("after the sequence started"));
    // The refused interval adds no time: s keeps the 0.5 s of b, which is now halfway.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

}  // namespace
