#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/services/EngineLifetime.h"

namespace engine {

namespace {

constexpr int kOneShotChannels = 8;

}  // namespace

AudioSystem& AudioSystem::Instance() {
    // Never destroyed, so channels released late still find it; EngineLifetime closes it.
    static AudioSystem* system = new AudioSystem();
    return *system;
}

bool AudioSystem::Open(int frequency, int bufferSamples) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device, the game stays silent: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, bufferSamples) != 0) {
        Log::Warning(std::string("Audio: the mixer did not open, the game stays silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    open_ = true;
    EngineLifetime::Register("audio", [this] { Close(); });
    ApplyChannels();
    return true;
}

void AudioSystem::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        open_ = false;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

int AudioSystem::AcquireChannel() {
    for (size_t i = 0; i < owned_.size(); ++i) {
        if (!owned_[i]) {
            owned_[i] = true;
            return static_cast<int>(i);
        }
    }
    owned_.push_back(true);
    ApplyChannels();
    return static_cast<int>(owned_.size() - 1);
}

void AudioSystem::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(owned_.size())) return;
    if (open_) Mix_HaltChannel(channel);
    owned_[static_cast<size_t>(channel)] = false;
    while (!owned_.empty() && !owned_.back())
        owned_.pop_back();
}

void AudioSystem::ApplyChannels() {
    if (!open_) return;
    int owned = static_cast<int>(owned_.size());
    if (Mix_AllocateChannels(-1) < owned + kOneShotChannels) Mix_AllocateChannels(owned + kOneShotChannels);
    Mix_ReserveChannels(owned);
}

}  // namespace engine
