#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonForSceneObject.h"
#include "framework/SoundPlayerBase.h"

class BGMPlayer;
class SFXPlayer;

// Owner of the music and effects players and of their clip lists.
class SoundManager : public SingletonForSceneObject<SoundManager> {
  public:
    static constexpr const char* BGM_PATH = "sound/bgm";
    static constexpr const char* SFX_PATH = "sound/sfx";

    AudioClipList arrBGM;
    AudioClipList arrSFX;

    // Made again when missing.
    BGMPlayer* bgm();
    SFXPlayer* sfx();

    // The saved switches: true means the sound plays, so each player is muted when its switch is off.
    void ApplySavedSoundFlags(bool bgmOn, bool sfxOn);

  protected:
    void VornalisAwake() override;

  private:
    engine::Ref<BGMPlayer> _bgm;
    engine::Ref<SFXPlayer> _sfx;
};
