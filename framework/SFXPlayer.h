/*
 * Declares a component that passes effect calls on to a separate player component, whose class is
 * only forward-declared here.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/SoundPlayerBase.h"

class SFXPlayerNative;

// The effects facade; its player lives on the same object.
class SFXPlayer : public engine::Component {
  public:
    bool mute() const;
    void set_mute(bool bMute_);
    void Play(E_SFX eSFX_);
    void PlayLoop(E_SFX eSFX_);
    void StopLoop(E_SFX eSFX_);
    void SetAudioClipList(AudioClipList arrAudioClip_);
    // Null until Awake has added the player, so callers must check it.
    SFXPlayerNative* soundPlayer() const;

  protected:
    void Awake() override;

  private:
    engine::Ref<SFXPlayerNative> _soundPlayer;
};
