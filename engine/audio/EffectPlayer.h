#pragma once

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// A playback started on an effect track; it goes stale once the track plays something else.
struct EffectPlayback {
    int track = -1;
    unsigned serial = 0;

    bool IsValid() const { return track >= 0; }
};

// Low-latency effects on a small set of tracks. A play takes a free track, or else the track whose sound
// started first.
class EffectPlayer {
  public:
    static EffectPlayer& Instance();

    EffectPlayer() = default;
    ~EffectPlayer();
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    // The minimum buffer size is the device's affair here; -1 asks for the default.
    void Initialize(int tracks = 3, int minimumBufferSize = -1);
    void Shutdown();
    bool IsInitialized() const { return !tracks_.empty(); }
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Returns the id of the loaded clip, -1 for no clip.
    int Load(const std::shared_ptr<AudioClip>& clip);
    // An invalid playback when the id is unknown or the player is not initialised.
    EffectPlayback Play(int clipId, bool loop);
    // A stale or invalid playback is ignored.
    void Stop(const EffectPlayback& playback);
    bool IsPlaying(const EffectPlayback& playback) const;

  private:
    struct Track {
        int channel = -1;
        unsigned serial = 0;
        unsigned long long startedAt = 0;
        bool looping = false;
        bool playing = false;
    };

    bool TrackBusy(const Track& track) const;

    std::vector<Track> tracks_;
    std::vector<std::shared_ptr<AudioClip>> clips_;
    unsigned nextSerial_ = 1;
    unsigned long long plays_ = 0;
};

}  // namespace engine
