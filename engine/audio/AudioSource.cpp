#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioSource::AudioSource() : channel_(AudioSystem::Instance().AcquireChannel()) {}

AudioSource::~AudioSource() {
    AudioSystem::Instance().ReleaseChannel(channel_);
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() const {
    if (AudioSystem::Instance().IsOpen()) Mix_Volume(channel_, mute_ ? 0 : MixVolume(volume_));
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource: Play without a clip");
        Stop();
        return;
    }
    playing_ = true;
    playingLoop_ = loop;
    if (!AudioSystem::Instance().IsOpen() || !clip->Chunk()) return;
    ApplyVolume();
    if (Mix_PlayChannel(channel_, clip->Chunk(), loop ? -1 : 0) < 0) {
        Log::Warning(std::string("AudioSource: cannot play ") + clip->name() + ": " + Mix_GetError());
    }
}

void AudioSource::Stop() {
    playing_ = false;
    playingLoop_ = false;
    if (AudioSystem::Instance().IsOpen()) Mix_HaltChannel(channel_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !oneShot->Chunk() || mute_ || !AudioSystem::Instance().IsOpen()) return;
    int channel = Mix_PlayChannel(-1, oneShot->Chunk(), 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume_ * volumeScale));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (AudioSystem::Instance().IsOpen() && clip && clip->Chunk()) return Mix_Playing(channel_) != 0;
    return playingLoop_;
}

}  // namespace engine
