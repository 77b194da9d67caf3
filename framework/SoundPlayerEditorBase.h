/*
 * Declares a player base that owns its audio source and applies mute and stop to it.
 */
#pragma once

#include <memory>

#include "framework/SoundPlayerBase.h"

namespace engine {
class AudioSource;
}

// A player on an audio source of its own.
class SoundPlayerEditorBase : public SoundPlayerBase {
  public:
    SoundPlayerEditorBase();
    ~SoundPlayerEditorBase() override;

    void set_mute(bool bMute_) override;
    void Stop() override;
    // Still owned by the player: null before SetAudioSource, and dangling once that is called
    // again.
    engine::AudioSource* audioSource() const { return _audioSource.get(); }

  protected:
    void SetAudioSource(bool bLoop_, float nVol_);

    std::unique_ptr<engine::AudioSource> _audioSource;
};
