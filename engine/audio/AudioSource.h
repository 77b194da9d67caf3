#pragma once

#include <memory>

namespace engine {

class AudioClip;

// Plays one clip at a time on a channel of its own.
class AudioSource {
  public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void set_volume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void set_mute(bool mute);

    // Starts the clip from its beginning (a source without a clip logs and stays quiet).
    void Play();
    void Stop();
    // Plays a clip once alongside the source's own clip, at the source's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // While silent (no device) a looping clip plays until stopped and a one-shot clip ends at once.
    bool isPlaying() const;

  private:
    void ApplyVolume() const;

    int channel_ = -1;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    bool playingLoop_ = false;
};

}  // namespace engine
