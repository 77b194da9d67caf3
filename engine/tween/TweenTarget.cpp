/*
 * Binds tweens to an object through a captured Ref that tells whether it still lives; null gives
 * an unbound target.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/Ref.h"

namespace engine {

TweenTarget TweenTarget::Of(const Object* object) {
    if (!object) return {};
    Ref<Object> ref(const_cast<Object*>(object));
    return TweenTarget{object, [ref] { return static_cast<bool>(ref); }};
}

}  // namespace engine
