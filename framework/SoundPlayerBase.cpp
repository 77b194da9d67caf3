/*
 * Supplies a default Stop that only logs an error, and the checked lookup from sound key to clip.
 */
#include "framework/SoundPlayerBase.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "framework/Debug.h"

void SoundPlayerBase::Stop() {
    Vornalis::Debug::LogError("Stop()을 _dummy에서 호출했습니다.");
}

std::shared_ptr<engine::AudioClip> SoundPlayerBase::ClipAt(int nKey_) const {
    // This also catches the NONE keys, whose value is -1.
    if (nKey_ < 0 || nKey_ >= static_cast<int>(_arrAudioClip.size()) || !_arrAudioClip[nKey_]) {
        Vornalis::Debug::LogError("no clip for sound key " + std::to_string(nKey_));
        return nullptr;
    }
    return _arrAudioClip[nKey_];
}
