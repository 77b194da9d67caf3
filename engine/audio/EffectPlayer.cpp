#include "engine/audio/EffectPlayer.h"

#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

EffectPlayer& EffectPlayer::Instance() {
    // The audio system is made first so that it outlives the player, which gives its channels back.
    AudioSystem::Instance();
    static EffectPlayer player;
    return player;
}

EffectPlayer::~EffectPlayer() {
    Shutdown();
}

void EffectPlayer::Initialize(int tracks, int minimumBufferSize) {
    if (IsInitialized()) {
        Log::Warning("EffectPlayer: already initialised");
        return;
    }
    if (tracks <= 0) {
        Log::Warning("EffectPlayer: at least one track is needed; using 1");
        tracks = 1;
    }
    for (int i = 0; i < tracks; ++i)
        tracks_.push_back(Track{AudioSystem::Instance().AcquireChannel()});
}

void EffectPlayer::Shutdown() {
    for (const Track& track : tracks_)
        AudioSystem::Instance().ReleaseChannel(track.channel);
    tracks_.clear();
    clips_.clear();
}

int EffectPlayer::Load(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        Log::Warning("EffectPlayer: Load without a clip");
        return -1;
    }
    clips_.push_back(clip);
    return static_cast<int>(clips_.size() - 1);
}

bool EffectPlayer::TrackBusy(const Track& track) const {
    if (!track.playing) return false;
    if (AudioSystem::Instance().IsOpen()) return Mix_Playing(track.channel) != 0;
    return track.looping;
}

EffectPlayback EffectPlayer::Play(int clipId, bool loop) {
    if (!IsInitialized()) {
        Log::Warning("EffectPlayer: Play before Initialize");
        return {};
    }
    if (clipId < 0 || clipId >= static_cast<int>(clips_.size())) {
        Log::Warning("EffectPlayer: no loaded clip " + std::to_string(clipId));
        return {};
    }
    size_t chosen = 0;
    bool found = false;
    for (size_t i = 0; i < tracks_.size() && !found; ++i) {
        if (!TrackBusy(tracks_[i])) {
            chosen = i;
            found = true;
        }
    }
    if (!found) {
        for (size_t i = 1; i < tracks_.size(); ++i) {
            if (tracks_[i].startedAt < tracks_[chosen].startedAt) chosen = i;
        }
    }
    Track& track = tracks_[chosen];
    track.serial = nextSerial_++;
    track.startedAt = ++plays_;
    track.looping = loop;
    track.playing = true;
    const AudioClip& clip = *clips_[static_cast<size_t>(clipId)];
    if (AudioSystem::Instance().IsOpen() && clip.Chunk()) {
        Mix_Volume(track.channel, MIX_MAX_VOLUME);
        if (Mix_PlayChannel(track.channel, clip.Chunk(), loop ? -1 : 0) < 0) {
            Log::Warning("EffectPlayer: cannot play " + clip.name() + ": " + Mix_GetError());
        }
    } else if (AudioSystem::Instance().IsOpen()) {
        Mix_HaltChannel(track.channel);
    }
    return EffectPlayback{static_cast<int>(chosen), track.serial};
}

void EffectPlayer::Stop(const EffectPlayback& playback) {
    if (playback.track < 0 || playback.track >= static_cast<int>(tracks_.size())) return;
    Track& track = tracks_[static_cast<size_t>(playback.track)];
    if (track.serial != playback.serial || !track.playing) return;
    track.playing = false;
    track.looping = false;
    if (AudioSystem::Instance().IsOpen()) Mix_HaltChannel(track.channel);
}

bool EffectPlayer::IsPlaying(const EffectPlayback& playback) const {
    if (playback.track < 0 || playback.track >= static_cast<int>(tracks_.size())) return false;
    const Track& track = tracks_[static_cast<size_t>(playback.track)];
    return track.serial == playback.serial && TrackBusy(track);
}

}  // namespace engine
