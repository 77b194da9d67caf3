/*
 * Turns properties of widgets and sprites into tweens by handing the generic shortcuts a getter, a
 * setter and a target made from the component. The lambdas capture raw pointers, so they rely on
 * the target's liveness check to stop the tween once the component is destroyed. A null component
 * gives a default Tween and adds nothing to the manager.
 */
#include "engine/tween/WidgetTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The alpha of anything with a colour, as a float tween.
template <class T>
Tween FadeColour(T* owner, float endAlpha, float duration) {
    if (!owner) return {};
    return DOFade([owner] { return owner->color().a; },
                  [owner](float a) {
                      // Reads the colour again at each write and replaces only the alpha, so
                      // changes made to the other channels during the fade survive.
                      Color c = owner->color();
                      c.a = a;
                      owner->SetColor(c);
                  },
                  endAlpha, duration, TweenTarget::Of(owner));
}

template <class T>
Tween TweenColour(T* owner, Color endValue, float duration) {
    if (!owner) return {};
    // Writes the whole colour, alpha included; with a fade on the same owner, the tween stepped
    // later in the frame decides the alpha.
    return DOValue<Color>([owner] { return owner->color(); }, [owner](Color c) { owner->SetColor(c); },
                          endValue, duration, TweenTarget::Of(owner));
}

}  // namespace

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    // Passing two callables selects the getter and setter overload, so this does not call itself.
    return DOFade([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha,
                  duration, TweenTarget::Of(group));
}

Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    return FadeColour(graphic, endAlpha, duration);
}

Tween DOFade(SpriteRenderer* renderer, float endAlpha, float duration) {
    return FadeColour(renderer, endAlpha, duration);
}

Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    return TweenColour(graphic, endValue, duration);
}

Tween DOColor(SpriteRenderer* renderer, Color endValue, float duration) {
    return TweenColour(renderer, endValue, duration);
}

Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    if (!rect) return {};
    // The value type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    return DOValue<Vector2>([rect] { return rect->sizeDelta(); },
                            [rect](Vector2 v) { rect->SetSizeDelta(v); }, endValue, duration,
                            TweenTarget::Of(rect));
}

Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    if (!rect) return {};
    return DOValue<Vector2>([rect] { return rect->anchoredPosition(); },
                            [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, endValue, duration,
                            TweenTarget::Of(rect));
}

}  // namespace engine
