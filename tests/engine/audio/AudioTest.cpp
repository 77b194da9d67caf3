/*
 * Runs the audio classes against a real wave file, once with SDL's dummy driver and once with a
 * driver name that cannot open. The fixture writes the file, opens the shared AudioSystem under
 * the chosen driver and closes it after the test, so no open device leaks into the next one. Most
 * expectations are the same in both modes: sources and effect tracks keep their state without a
 * device. The last test stands outside the fixture and needs the system closed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::EffectPlayback;
using engine::EffectPlayer;

// Half a second of a quiet 16-bit mono tone at 22050 Hz.
void WriteWave(const std::filesystem::path& path) {
    // 22050 / 2 = 11025 samples of two bytes make 22050 data bytes. The tone swaps sign every 25
    // samples, a period of 50, so it sounds at 441 Hz.
    const uint32_t rate = 22050;
    const uint32_t samples = rate / 2;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory; the format wants the low byte first, so this needs a
    // little-endian host.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the data
    // header make 36, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i % 50) < 25 ? 200 : -200));
}

struct Mode {
    const char* name;
    const char* driver;  // SDL_AUDIODRIVER while opening
    bool opens;
};

class AudioTest : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tessaline-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        wave_ = folder_ / "button.wav";
        WriteWave(wave_);

        const char* previous = std::getenv("SDL_AUDIODRIVER");
        // Copied, because setenv may invalidate the pointer getenv returned.
        std::string saved = previous ? previous : "";
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        opened_ = AudioSystem::Instance().Open();
        if (previous) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            // A variable that was not set is removed again, since an empty value is not the same
            // as none.
            unsetenv("SDL_AUDIODRIVER");
        }
        // Noted right after opening, so lines logged later by a test cannot count as the opening's
        // message.
        openLog_ = log_.Contains("stays silent");
    }
    void TearDown() override {
        AudioSystem::Instance().Close();
        std::filesystem::remove_all(folder_);
    }

    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function with
    // a result cannot do. Callers may get null after a failure.
    std::shared_ptr<AudioClip> LoadClip() {
        std::shared_ptr<AudioClip> clip;
        EXPECT_TRUE(AudioClip::TryLoad(wave_.string(), clip));
        return clip;
    }

    engine::LogCapture log_;
    std::filesystem::path folder_;
    std::filesystem::path wave_;
    bool opened_ = false;
    bool openLog_ = false;
};

TEST_P(AudioTest, OpensOrStaysSilentWithALogLine) {
    EXPECT_EQ(opened_, GetParam().opens);
    EXPECT_EQ(AudioSystem::Instance().IsOpen(), GetParam().opens);
    EXPECT_EQ(openLog_, !GetParam().opens);
}

// Name and length come with the clip in both modes; 11025 samples at 22050 Hz give 0.5 s. The
// chunk exists only with an open device.
TEST_P(AudioTest, ClipsKeepNameAndLengthAndMissingFilesFail) {
    std::shared_ptr<AudioClip> clip = LoadClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "button");
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_EQ(clip->Chunk() != nullptr, GetParam().opens);

    std::shared_ptr<AudioClip> missing;
    EXPECT_FALSE(AudioClip::TryLoad((folder_ / "none.wav").string(), missing));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(log_.Contains("clip not found"));
}

// The source loops, so it reports playing until Stop even without a device; a clip that does not
// loop ends at once there. The volume of 1.5 is clamped to 1.
TEST_P(AudioTest, MusicSourcePlaysLoopsAndStops) {
    AudioSource source;
    source.clip = LoadClip();
    source.loop = true;
    source.set_volume(1.5f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.set_mute(true);  // muted sources keep playing, silently
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    AudioSource empty;
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(log_.Contains("Play without a clip"));
}

TEST_P(AudioTest, EachSourceHasItsOwnChannel) {
    // Compared with the count before, so channels owned elsewhere do not matter.
    int before = AudioSystem::Instance().OwnedChannelCount();
    {
        AudioSource a;
        AudioSource b;
        EXPECT_EQ(AudioSystem::Instance().OwnedChannelCount(), before + 2);
        a.clip = b.clip = LoadClip();
        a.loop = b.loop = true;
        a.Play();
        b.Play();
        a.Stop();
        EXPECT_FALSE(a.isPlaying());
        EXPECT_TRUE(b.isPlaying());
    }
    EXPECT_EQ(AudioSystem::Instance().OwnedChannelCount(), before);
}

// The sounds loop, so the three tracks stay busy until stopped or taken. The first and fourth
// handles share a track number, yet only the fourth is live: a handle must tell more than its
// track.
TEST_P(AudioTest, EffectTracksTakeTheOldestWhenFullAndStaleHandlesAreIgnored) {
    EffectPlayer player;
    player.Initialize(3, -1);
    ASSERT_EQ(player.TrackCount(), 3);
    int id = player.Load(LoadClip());
    ASSERT_GE(id, 0);

    EffectPlayback first = player.Play(id, true);
    EffectPlayback second = player.Play(id, true);
    EffectPlayback third = player.Play(id, true);
    for (const EffectPlayback& p : {first, second, third})
        EXPECT_TRUE(player.IsPlaying(p));
    EXPECT_NE(first.track, second.track);
    EXPECT_NE(second.track, third.track);

    EffectPlayback fourth = player.Play(id, true);  // all busy: takes the first one's track
    EXPECT_EQ(fourth.track, first.track);
    EXPECT_FALSE(player.IsPlaying(first));
    player.Stop(first);  // stale: the new sound goes on
    EXPECT_TRUE(player.IsPlaying(fourth));

    player.Stop(second);
    EXPECT_FALSE(player.IsPlaying(second));
    EffectPlayback fifth = player.Play(id, false);  // the freed track
    EXPECT_EQ(fifth.track, second.track);
    player.Stop(fifth);
    EXPECT_FALSE(player.IsPlaying(fifth));
}

TEST_P(AudioTest, EffectPlayerRefusesBadCalls) {
    EffectPlayer player;
    EXPECT_FALSE(player.Play(0, false).IsValid());  // not initialised
    player.Initialize();
    EXPECT_EQ(player.TrackCount(), 3);
    EXPECT_EQ(player.Load(nullptr), -1);
    EXPECT_FALSE(player.Play(7, false).IsValid());
    player.Stop(EffectPlayback{});
    EXPECT_TRUE(log_.Contains("no loaded clip 7"));
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioTest,
                         ::testing::Values(Mode{"DummyDevice", "dummy", true},
                                           Mode{"NoDevice", "no-such-driver", false}),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             // GoogleTest takes only letters, digits and underscores here, so the
                             // names in Mode must keep to them.
                             return std::string(info.param.name);
                         });

// Has no fixture to open a device, and relies on the tests before it having closed theirs.
TEST(AudioSilentTest, OneShotClipsEndAtOnceWithoutADevice) {
    ASSERT_FALSE(AudioSystem::Instance().IsOpen());
    char pattern[] = "/tmp/tessaline-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path folder = pattern;
    WriteWave(folder / "pop.wav");
    AudioSource source;
    ASSERT_TRUE(AudioClip::TryLoad((folder / "pop.wav").string(), source.clip));
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    std::filesystem::remove_all(folder);
}

}  // namespace
