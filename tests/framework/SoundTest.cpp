/*
 * Plays real clips through SoundManager and checks music fades, muting, effect loading and the
 * saved switches. The manager hands out a music and an effects facade, each with a player behind
 * it; the tests drive the facades and read the result from the player and its audio source. Music
 * volume moves in tenths as frames run, so fades are checked as a list of volumes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "framework/BGMPlayer.h"
#include "framework/BGMPlayerEditor.h"
#include "framework/SFXPlayer.h"
#include "framework/SFXPlayerNative.h"
#include "framework/ShellFixture.h"
#include "framework/SoundManager.h"

namespace {

using framework_testing::ShellFixture;

// The path starts from a compile-time directory, so the clips are found whatever the working
// directory is.
std::shared_ptr<engine::AudioClip> Clip(const std::string& relative) {
    std::shared_ptr<engine::AudioClip> clip;
    engine::AudioClip::TryLoad(std::string(TESSALINE_SOURCE_DIR) + "/assets/sound/" + relative, clip);
    return clip;
}

class SoundTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        // Bound before its creation step runs, as the scene does.
        go->SetActive(false);
        manager = go->AddComponent<SoundManager>();
        // The array order matters: the enum value is the index, so bgm_1 must be second.
        manager->arrBGM = {Clip("bgm/bgm_0.wav"), Clip("bgm/bgm_1.wav")};
        manager->arrSFX = {Clip("sfx/button.wav"), Clip("sfx/effect_sample.wav")};
        go->SetActive(true);
        // Both pointers belong to the facade that exists now; a test that destroys it has to ask
        // the manager again.
        music = manager->bgm()->soundPlayer();
        source = music->audioSource();
    }

    // Distinct volumes the music goes through while the frames run.
    std::vector<float> VolumesOver(double seconds) {
        // Starts with the current volume and adds an entry only on a change. At 60 frames a
        // second, 1.2 s is 72 frames.
        std::vector<float> seen{source->volume()};
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            Step();
            if (source->volume() != seen.back()) seen.push_back(source->volume());
        }
        return seen;
    }

    SoundManager* manager = nullptr;
    BGMPlayerEditor* music = nullptr;
    engine::AudioSource* source = nullptr;
};

// Lists the tenths between two volumes, both ends included, in either direction: 0.9 to 0.0 gives
// ten values. Counting in whole tenths avoids the drift of repeated float addition, which would
// break the exact comparison.
std::vector<float> Steps(float from, float to) {
    std::vector<float> out;
    int a = static_cast<int>(from * 10 + 0.5f), b = static_cast<int>(to * 10 + 0.5f);
    for (int i = a; i != b + (b > a ? 1 : -1); i += (b > a ? 1 : -1))
        out.push_back(static_cast<float>(i) / 10.0f);
    return out;
}

TEST_F(SoundTest, MusicFadesInThenOutAndInAgainByTenths) {
    manager->bgm()->Play(E_BGM::bgm_0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(VolumesOver(1.2), Steps(0.1f, 1.0f));
    EXPECT_FALSE(music->isFading());
    manager->bgm()->Play(E_BGM::bgm_1);
    // Changing tracks fades the old one out to 0.0 before the new one rises from 0.1, twenty
    // values in all.
    std::vector<float> expected = Steps(0.9f, 0.0f);  // the first step comes with Play
    for (float v : Steps(0.1f, 1.0f))
        expected.push_back(v);
    std::vector<float> seen = VolumesOver(2.4);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(source->clip, manager->arrBGM[1]);
    EXPECT_EQ(music->nowPlaying(), E_BGM::bgm_1);
}

TEST_F(SoundTest, MuteStopsAtOnceAndUnmuteReplaysTheRememberedTrack) {
    manager->bgm()->Play(E_BGM::bgm_0);
    StepSeconds(1.2);
    manager->bgm()->set_mute(true);
    EXPECT_TRUE(manager->bgm()->mute());
    EXPECT_FALSE(source->isPlaying());
    // The ignored track is not remembered either: unmuting brings back bgm_0, with its fade
    // starting over at 0.1.
    manager->bgm()->Play(E_BGM::bgm_1);  // ignored while muted
    StepSeconds(0.5);
    EXPECT_FALSE(source->isPlaying());
    manager->bgm()->set_mute(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.1f);
    EXPECT_EQ(source->clip, manager->arrBGM[0]);
    manager->bgm()->Stop();
    StepSeconds(1.2);
    EXPECT_FALSE(source->isPlaying());
    // Stop forgets the track, so muting and unmuting afterwards starts nothing.
    manager->bgm()->set_mute(true);
    manager->bgm()->set_mute(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundTest, EffectsLoadEachClipOnceAndStayQuietWhileMuted) {
    SFXPlayerNative* effects = manager->sfx()->soundPlayer();
    manager->sfx()->set_mute(true);
    manager->sfx()->Play(E_SFX::button);
    // A muted Play returns before loading the clip.
    EXPECT_TRUE(effects->loadedClips().empty());
    manager->sfx()->set_mute(false);
    manager->sfx()->Play(E_SFX::button);
    manager->sfx()->Play(E_SFX::button);
    manager->sfx()->PlayLoop(E_SFX::effect_sample);
    // Three plays of two keys leave two loaded clips.
    EXPECT_EQ(effects->loadedClips().size(), 2u);
    engine::EffectPlayback loop;
    ASSERT_TRUE(effects->TryGetPlayback(static_cast<int>(E_SFX::effect_sample), loop));
    EXPECT_TRUE(engine::EffectPlayer::Instance().IsPlaying(loop));
    manager->sfx()->StopLoop(E_SFX::effect_sample);
    EXPECT_FALSE(engine::EffectPlayer::Instance().IsPlaying(loop));
    engine::LogCapture log;
    // A key without a clip is logged and adds nothing to the loaded clips.
    manager->sfx()->Play(static_cast<E_SFX>(40));
    EXPECT_TRUE(log.Contains("no clip for sound key 40"));
    EXPECT_EQ(effects->loadedClips().size(), 2u);
}

// The saved flags are switches: on means the sound plays.
TEST_F(SoundTest, SavedSwitchesMuteOnlyWhatIsOff) {
    struct Case {
        bool bgmOn, sfxOn;
    };
    // One manager goes through the four cases in a row, so the music must also come back from
    // muted to playing between the second and the third.
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        manager->ApplySavedSoundFlags(c.bgmOn, c.sfxOn);
        EXPECT_EQ(manager->bgm()->mute(), !c.bgmOn);
        EXPECT_EQ(manager->sfx()->mute(), !c.sfxOn);
    }
}

TEST_F(SoundTest, MissingFacadesAreMadeAgain) {
    engine::Object::Destroy(manager->bgm());
    Step();
    // The getter builds a new facade, and the checks go through it because the fixture's pointers
    // came from the old one.
    ASSERT_NE(manager->bgm(), nullptr);
    manager->bgm()->Play(E_BGM::bgm_0);
    EXPECT_TRUE(manager->bgm()->soundPlayer()->audioSource()->isPlaying());
}

}  // namespace
