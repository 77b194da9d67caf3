/*
 * Forwards sound calls to an SFXPlayerNative that Awake adds to the same object. While the
 * reference gives no player, the calls do nothing and mute reads false.
 */
#include "framework/SFXPlayer.h"

#include "engine/core/GameObject.h"
#include "framework/SFXPlayerNative.h"

void SFXPlayer::Awake() {
    _soundPlayer = gameObject()->AddComponent<SFXPlayerNative>();
}

bool SFXPlayer::mute() const {
    SFXPlayerNative* player = _soundPlayer.Get();
    return player && player->mute();
}

void SFXPlayer::set_mute(bool bMute_) {
    if (SFXPlayerNative* player = _soundPlayer.Get()) player->set_mute(bMute_);
}

void SFXPlayer::Play(E_SFX eSFX_) {
    if (SFXPlayerNative* player = _soundPlayer.Get()) player->Play(eSFX_);
}

void SFXPlayer::PlayLoop(E_SFX eSFX_) {
    if (SFXPlayerNative* player = _soundPlayer.Get()) player->PlayLoop(eSFX_);
}

void SFXPlayer::StopLoop(E_SFX eSFX_) {
    if (SFXPlayerNative* player = _soundPlayer.Get()) player->StopLoop(eSFX_);
}

// Without a player the list is dropped, not kept for later, so this must be called after Awake has
// run.
void SFXPlayer::SetAudioClipList(AudioClipList arrAudioClip_) {
    if (SFXPlayerNative* player = _soundPlayer.Get()) player->SetAudioClipList(std::move(arrAudioClip_));
}

SFXPlayerNative* SFXPlayer::soundPlayer() const {
    return _soundPlayer.Get();
}
