/*
 * Plays one music track at a time and fades between tracks. Play fades in directly when the source
 * is silent; otherwise it parks the new clip, and FadeOut starts it after the old track has died
 * away. Both fades work on the one source's volume, so a running fade has to be stopped before
 * another begins. Muting skips the fades.
 */
#include "framework/BGMPlayerEditor.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "framework/YieldInstructionCache.h"

namespace {
// Volumes move in tenths; rounding keeps ten steps from drifting into eleven.
float StepVolume(float volume, float delta) {
    return std::round((volume + delta) * 10.0f) / 10.0f;
}
}  // namespace

void BGMPlayerEditor::VornalisAwake() {
    SoundPlayerEditorBase::VornalisAwake();
    _eBGMNowPlay = E_BGM::NONE;
    SetAudioSource(true, 1.0f);
}

void BGMPlayerEditor::Play(E_BGM eBGM_) {
    // A call while muted changes nothing, so unmuting returns to the track remembered before it.
    if (eBGM_ == E_BGM::NONE || _bMute) return;
    std::shared_ptr<engine::AudioClip> clip = ClipAt(static_cast<int>(eBGM_));
    if (!clip) return;
    // The volume stays where the stopped fade left it, and a new FadeOut goes on from there
    // without a jump.
    if (_bAudioClipFading) StopAllCoroutines();
    _eBGMNowPlay = eBGM_;
    if (_audioSource->isPlaying()) {
        _clipNextBgm = clip;
        StartCoroutine(FadeOut());
    } else {
        _clipNextBgm = nullptr;
        _audioSource->clip = clip;
        StartCoroutine(FadeIn());
    }
}

void BGMPlayerEditor::Stop() {
    _eBGMNowPlay = E_BGM::NONE;
    // With no clip parked, FadeOut ends in silence instead of starting another track.
    _clipNextBgm = nullptr;
    StopAllCoroutines();
    StartCoroutine(FadeOut());
}

void BGMPlayerEditor::set_mute(bool bMute_) {
    SoundPlayerEditorBase::set_mute(bMute_);
    if (bMute_) {
        StopAllCoroutines();
        // A stopped routine cannot lower the flag itself.
        _bAudioClipFading = false;
        _clipNextBgm = nullptr;
        _audioSource->Stop();
    } else {
        // After Stop the remembered track is NONE, and Play then returns at once.
        Play(_eBGMNowPlay);
    }
}

// Rises from 0 to 1 in ten steps with a wait after each, about one second in all.
engine::Routine BGMPlayerEditor::FadeIn() {
    _bAudioClipFading = true;
    _audioSource->set_volume(0.0f);
    _audioSource->Play();
    while (true) {
        float volume = _audioSource->volume();
        if (volume < 1.0f) {
            _audioSource->set_volume(StepVolume(volume, 0.1f));
            co_await YieldInstructionCache::WaitForSeconds(_FADE_TICK_TIME);
        } else {
            _audioSource->set_volume(1.0f);
            _bAudioClipFading = false;
            co_return;
        }
    }
}

// Starts from the current volume, so a track caught at 0.4 needs only four steps.
engine::Routine BGMPlayerEditor::FadeOut() {
    _bAudioClipFading = true;
    while (true) {
        float volume = _audioSource->volume();
        if (volume > 0.0f) {
            _audioSource->set_volume(StepVolume(volume, -0.1f));
            co_await YieldInstructionCache::WaitForSeconds(_FADE_TICK_TIME);
        } else {
            _audioSource->set_volume(0.0f);
            _audioSource->Stop();
            _bAudioClipFading = false;
            if (_clipNextBgm) {
                _audioSource->clip = std::move(_clipNextBgm);
                _clipNextBgm = nullptr;
                // The source is stopped and the flag lowered by now; FadeIn raises it again for
                // its own run.
                StartCoroutine(FadeIn());
            }
            co_return;
        }
    }
}
