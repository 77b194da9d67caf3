#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/SoundPlayerBase.h"

class BGMPlayerEditor;

// The music facade; its player lives on the same object.
class BGMPlayer : public engine::Component {
  public:
    bool mute() const;
    void set_mute(bool bMute_);
    void Play(E_BGM eBGM_);
    void Stop();
    void SetAudioClipList(AudioClipList arrAudioClip_);
    BGMPlayerEditor* soundPlayer() const;

  protected:
    void Awake() override;

  private:
    engine::Ref<BGMPlayerEditor> _soundPlayer;
};
