#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound decoded into memory. Loaded while silent, a clip keeps its name (and, for WAV files, its length)
// but holds no samples.
class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A missing or unreadable file logs an error and gives false.
    static bool TryLoad(const std::string& path, std::shared_ptr<AudioClip>& out);

    const std::string& name() const { return name_; }
    // Seconds; 0 when unknown.
    float length() const { return length_; }
    Mix_Chunk* Chunk() const { return chunk_; }

  private:
    AudioClip() = default;

    std::string name_;
    float length_ = 0.0f;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
