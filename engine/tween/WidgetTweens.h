#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class SpriteRenderer;
class RectTransform;

// Fades, colours and sizes of UI widgets and sprites, bound to their component: they die with it.
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOFade(SpriteRenderer* renderer, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, Color endValue, float duration);
Tween DOColor(SpriteRenderer* renderer, Color endValue, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration);

}  // namespace engine
