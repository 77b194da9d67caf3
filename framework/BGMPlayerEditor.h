#pragma once

#include <memory>

#include "framework/SoundPlayerEditorBase.h"

namespace engine {
class Routine;
}

// The music player: one looping track at a time, faded out and in by steps of 0.1 every 0.1 s.
class BGMPlayerEditor : public SoundPlayerEditorBase {
  public:
    static constexpr float _FADE_TICK_TIME = 0.1f;

    void Play(E_BGM eBGM_) override;
    void Stop() override;
    // Muting stops the track at once (and any fade); unmuting plays the remembered track again.
    void set_mute(bool bMute_) override;

    E_BGM nowPlaying() const { return _eBGMNowPlay; }
    bool isFading() const { return _bAudioClipFading; }

  protected:
    void VornalisAwake() override;

  private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();

    E_BGM _eBGMNowPlay = E_BGM::NONE;
    bool _bAudioClipFading = false;
    std::shared_ptr<engine::AudioClip> _clipNextBgm;
};
