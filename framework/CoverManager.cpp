/*
 * Keeps one full-screen cover object active for as long as a list of caller keys is not empty.
 * Both show calls go through Take, which records the key and activates the object; Hide removes
 * one key and deactivates the object along with the last. The scene-loading fades work on a
 * separate canvas group, leave the key list alone and report their end through the two public
 * events.
 */
#include "framework/CoverManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"

void CoverManager::VornalisAwake() {
    gameObject()->SetActive(false);
}

// A key is stored once, so showing twice under the same key still needs just one Hide. The icon is
// switched off even if another holder had it on; the show calls decide afterwards when it returns.
void CoverManager::Take(const CoverKey& key) {
    if (!IsHeld(key)) _listCallee.push_back(key);
    gameObject()->SetActive(true);
    if (engine::GameObject* bg = goBlackBg.Get()) bg->SetActive(true);
    SetIcon(false);
}

void CoverManager::SetIcon(bool on) {
    if (engine::GameObject* icon = goIcon.Get()) icon->SetActive(on);
}

void CoverManager::ShowImmediately(const CoverKey& key, bool bImageOn_) {
    Take(key);
    SetIcon(bImageOn_);
}

void CoverManager::ShowDelay(const CoverKey& key, bool bImageOn_, float nDelaySeconds_) {
    Take(key);
    StartCoroutine(DelayRoutine(key, bImageOn_, nDelaySeconds_));
}

// The key is taken by value because the routine outlives the caller's reference. A key released
// during the wait leaves the icon as it is.
engine::Routine CoverManager::DelayRoutine(CoverKey key, bool bImageOn_, float nDelaySeconds_) {
    co_await engine::WaitForSeconds{nDelaySeconds_};
    if (IsHeld(key)) SetIcon(bImageOn_);
}

// With A and B held, hiding A leaves one key and the cover stays; hiding B then deactivates it. A
// key that is not held changes nothing.
void CoverManager::Hide(const CoverKey& key) {
    auto it = std::find(_listCallee.begin(), _listCallee.end(), key);
    if (it == _listCallee.end()) return;
    _listCallee.erase(it);
    if (_listCallee.empty()) gameObject()->SetActive(false);
}

void CoverManager::HideAll() {
    _listCallee.clear();
    gameObject()->SetActive(false);
}

bool CoverManager::IsHeld(const CoverKey& key) const {
    return std::find(_listCallee.begin(), _listCallee.end(), key) != _listCallee.end();
}

bool CoverManager::IsShowInHierarchy() const {
    return gameObject() && !gameObject()->IsDestroying() && gameObject()->activeInHierarchy();
}

bool CoverManager::isIconShown() const {
    engine::GameObject* icon = goIcon.Get();
    return icon && icon->activeInHierarchy();
}

void CoverManager::OpenSceneLoadingScreen() {
    engine::CanvasGroup* group = sceneloadingscreen.Get();
    // Without a canvas group there is nothing to fade, so the event is raised at once and
    // listeners still get their completion.
    if (!group) {
        if (!OPEN_SCENELOADINGSCREEN_COMPLETE.empty()) OPEN_SCENELOADINGSCREEN_COMPLETE();
        return;
    }
    group->gameObject()->SetActive(true);
    group->SetAlpha(0);
    // The fade lasts half a second and its callbacks test these references before each use, since
    // either object may be gone by then.
    engine::Ref<CoverManager> self(this);
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::DOFade([ref] { return ref ? ref->alpha() : 1.0f; },
                   [ref](float a) {
                       if (ref) ref->SetAlpha(a);
                   },
                   1.0f, 0.5f, engine::TweenTarget::Of(group))
        .OnComplete([self] {
            if (self && !self->OPEN_SCENELOADINGSCREEN_COMPLETE.empty())
                self->OPEN_SCENELOADINGSCREEN_COMPLETE();
        });
}

void CoverManager::CloseSceneLoadingScreen() {
    engine::CanvasGroup* group = sceneloadingscreen.Get();
    if (!group) {
        if (!CLOSE_SCENELOADINGSCREEN_COMPLETE.empty()) CLOSE_SCENELOADINGSCREEN_COMPLETE();
        return;
    }
    group->gameObject()->SetActive(true);
    group->SetAlpha(1);
    engine::Ref<CoverManager> self(this);
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::DOFade([ref] { return ref ? ref->alpha() : 0.0f; },
                   [ref](float a) {
                       if (ref) ref->SetAlpha(a);
                   },
                   0.0f, 0.5f, engine::TweenTarget::Of(group))
        .OnComplete([self, ref] {
            // The screen object is deactivated before the event is raised, so listeners find it
            // already off.
            if (ref) ref->gameObject()->SetActive(false);
            if (self && !self->CLOSE_SCENELOADINGSCREEN_COMPLETE.empty())
                self->CLOSE_SCENELOADINGSCREEN_COMPLETE();
        });
}
