#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

float ChunkLength(const Mix_Chunk* chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return 0;
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (bytesPerFrame <= 0) return 0;
    return static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame) /
           static_cast<float>(frequency);
}

float WaveLength(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) return 0;
    SDL_FreeWAV(buffer);
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (bytesPerFrame <= 0 || spec.freq <= 0) return 0;
    return static_cast<float>(bytes) / static_cast<float>(bytesPerFrame) / static_cast<float>(spec.freq);
}

}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

bool AudioClip::TryLoad(const std::string& path, std::shared_ptr<AudioClip>& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error("Audio: clip not found: " + path);
        return false;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::filesystem::path(path).stem().string();
    if (AudioSystem::Instance().IsOpen()) {
        clip->chunk_ = Mix_LoadWAV(path.c_str());
        if (!clip->chunk_) {
            Log::Error("Audio: clip cannot be decoded: " + path + ": " + Mix_GetError());
            return false;
        }
        clip->length_ = ChunkLength(clip->chunk_);
    } else {
        clip->length_ = WaveLength(path);
    }
    out = std::move(clip);
    return true;
}

}  // namespace engine
