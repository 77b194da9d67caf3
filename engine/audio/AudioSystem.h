#pragma once

#include <vector>

namespace engine {

// The sound device and mixer. When no device or mixer can be opened the game stays silent: sources and
// effect tracks keep working, they only make no sound.
class AudioSystem {
  public:
    static AudioSystem& Instance();

    // Opens the device (SDL_AUDIODRIVER picks the driver) and the mixer. Logs and returns false on failure.
    bool Open(int frequency = 44100, int bufferSamples = 1024);
    void Close();
    bool IsOpen() const { return open_; }

    // Channels owned by one player (a source, an effect track) for as long as it lives; other channels
    // serve one-shot sounds. The channel numbers are handed out also while silent.
    int AcquireChannel();
    void ReleaseChannel(int channel);
    int OwnedChannelCount() const { return static_cast<int>(owned_.size()); }

  private:
    void ApplyChannels();

    bool open_ = false;
    bool subsystemStarted_ = false;
    std::vector<bool> owned_;
};

}  // namespace engine
