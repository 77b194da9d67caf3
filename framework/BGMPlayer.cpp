/*
 * Passes music calls on to a BGMPlayerEditor that it adds to its own object in Awake. Before that,
 * or once the player is gone, commands do nothing and mute reads as false.
 */
#include "framework/BGMPlayer.h"

#include "engine/core/GameObject.h"
#include "framework/BGMPlayerEditor.h"

void BGMPlayer::Awake() {
    _soundPlayer = gameObject()->AddComponent<BGMPlayerEditor>();
}

bool BGMPlayer::mute() const {
    BGMPlayerEditor* player = _soundPlayer.Get();
    return player && player->mute();
}

void BGMPlayer::set_mute(bool bMute_) {
    if (BGMPlayerEditor* player = _soundPlayer.Get()) player->set_mute(bMute_);
}

void BGMPlayer::Play(E_BGM eBGM_) {
    if (BGMPlayerEditor* player = _soundPlayer.Get()) player->Play(eBGM_);
}

void BGMPlayer::Stop() {
    if (BGMPlayerEditor* player = _soundPlayer.Get()) player->Stop();
}

void BGMPlayer::SetAudioClipList(AudioClipList arrAudioClip_) {
    // The list is moved on, so without a player it is simply dropped.
    if (BGMPlayerEditor* player = _soundPlayer.Get()) player->SetAudioClipList(std::move(arrAudioClip_));
}

BGMPlayerEditor* BGMPlayer::soundPlayer() const {
    return _soundPlayer.Get();
}
