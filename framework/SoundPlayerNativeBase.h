#pragma once

#include <map>

#include "engine/audio/EffectPlayer.h"
#include "framework/SoundPlayerBase.h"

// A player on the low-latency effect tracks: each key's clip is loaded once, and the latest playback of
// each key is remembered.
class SoundPlayerNativeBase : public SoundPlayerBase {
  public:
    const std::map<int, int>& loadedClips() const { return _dicNativeAudioPointer; }
    [[nodiscard]] bool TryGetPlayback(int nKey_, engine::EffectPlayback& out) const;

  protected:
    void VornalisAwake() override;
    void PlayAudio(int nKey_, bool bLoop_);

    std::map<int, int> _dicNativeAudioPointer;
    std::map<int, engine::EffectPlayback> _dicNativeAudioController;
};
