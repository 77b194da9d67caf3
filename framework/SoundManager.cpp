/*
 * Initializes the shared effect player if needed, then attaches the music and effects players to
 * its own object. Either accessor makes its player again if the reference has become empty.
 */
#include "framework/SoundManager.h"

#include "engine/audio/EffectPlayer.h"
#include "engine/core/GameObject.h"
#include "framework/BGMPlayer.h"
#include "framework/SFXPlayer.h"

void SoundManager::VornalisAwake() {
    if (!engine::EffectPlayer::Instance().IsInitialized()) engine::EffectPlayer::Instance().Initialize(3, -1);
    bgm();
    sfx();
}

BGMPlayer* SoundManager::bgm() {
    if (!_bgm) {
        _bgm = gameObject()->AddComponent<BGMPlayer>();
        _bgm->SetAudioClipList(arrBGM);
    }
    return _bgm.Get();
}

SFXPlayer* SoundManager::sfx() {
    if (!_sfx) {
        _sfx = gameObject()->AddComponent<SFXPlayer>();
        // The player gets its own copy of the list, so later changes to arrSFX do not reach it.
        _sfx->SetAudioClipList(arrSFX);
    }
    return _sfx.Get();
}

void SoundManager::ApplySavedSoundFlags(bool bgmOn, bool sfxOn) {
    bgm()->set_mute(!bgmOn);
    sfx()->set_mute(!sfxOn);
}
