#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/CoverKey.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class GameObject;
class CanvasGroup;
class Routine;
}  // namespace engine

// A full-screen cover that swallows input while any caller holds it, each caller under a key of its own,
// with a loading icon that may show after a delay, and a scene-loading screen faded in and out.
class CoverManager : public SingletonForSceneObject<CoverManager> {
  public:
    enum class E_Type { POPUP_ANIMATION = 0 };

    engine::Ref<engine::GameObject> goBlackBg;
    engine::Ref<engine::GameObject> goIcon;
    engine::Ref<engine::CanvasGroup> sceneloadingscreen;
    engine::Event<> OPEN_SCENELOADINGSCREEN_COMPLETE;
    engine::Event<> CLOSE_SCENELOADINGSCREEN_COMPLETE;

    template <class E>
    void ShowImmediately(E e, bool bImageOn_) {
        ShowImmediately(CoverKey::Of(e), bImageOn_);
    }
    template <class E>
    void ShowDelay(E e, bool bImageOn_, float nDelaySeconds_) {
        ShowDelay(CoverKey::Of(e), bImageOn_, nDelaySeconds_);
    }
    template <class E>
    void Hide(E e) {
        Hide(CoverKey::Of(e));
    }

    void ShowImmediately(const CoverKey& key, bool bImageOn_);
    void ShowDelay(const CoverKey& key, bool bImageOn_, float nDelaySeconds_);
    void Hide(const CoverKey& key);
    void HideAll();
    bool IsHeld(const CoverKey& key) const;
    int heldCount() const { return static_cast<int>(_listCallee.size()); }
    bool IsShowInHierarchy() const;
    bool isIconShown() const;

    void OpenSceneLoadingScreen();
    void CloseSceneLoadingScreen();

  protected:
    void VornalisAwake() override;

  private:
    void Take(const CoverKey& key);
    void SetIcon(bool on);
    engine::Routine DelayRoutine(CoverKey key, bool bImageOn_, float nDelaySeconds_);

    std::vector<CoverKey> _listCallee;
};
