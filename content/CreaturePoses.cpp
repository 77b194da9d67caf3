/*
 * Looks up a skin's pose sprites once in Bind, then in each LateUpdate picks the one for the body
 * animator's current state and puts it on the renderer. Until Bind has supplied a renderer with a
 * sprite and an animator, LateUpdate does nothing.
 */
#include "content/CreaturePoses.h"

#include <string_view>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

std::shared_ptr<engine::Sprite> Pose(const std::string& atlas, const std::string& name,
                                     const std::shared_ptr<engine::Sprite>& fallback) {
    std::shared_ptr<engine::Sprite> found;
    if (engine::SpriteLibrary::TryGetSprite(atlas, name, found) && found) return found;
    return fallback;
}

}  // namespace

void CreaturePoses::Bind(engine::SpriteRenderer* view, engine::Animator* body, const std::string& atlas,
                         const std::string& skinName) {
    view_ = view;
    body_ = body;
    // The sprite must be on the renderer before Bind, as it becomes the fallback.
    base_ = view ? view->sprite() : nullptr;
    idle1_ = Pose(atlas, skinName + "_idle1", base_);
    walk0_ = Pose(atlas, skinName + "_walk0", base_);
    // Falls back to the first walk frame, so a skin with one walk drawing holds it instead of
    // flickering to the base.
    walk1_ = Pose(atlas, skinName + "_walk1", walk0_);
    sleep_ = Pose(atlas, skinName + "_sleep", base_);
    wake_ = Pose(atlas, skinName + "_wake", base_);
}

void CreaturePoses::LateUpdate() {
    if (!view_ || !body_ || !base_) return;
    clock_ += engine::Time::deltaTime();
    // The frames alternate every 0.25 seconds: a clock of 0.3 gives 1, the second frame, and 0.6
    // gives 2, the first again.
    const bool second = static_cast<int>(clock_ / FRAME_SECONDS) % 2 == 1;
    const std::string_view state = body_->CurrentStateName(0);
    // States not named below, such as "hatch" and "selecting", keep the base sprite.
    const std::shared_ptr<engine::Sprite>* pose = &base_;
    if (state == "walk" || state == "harvesting")
        pose = second ? &walk1_ : &walk0_;
    else if (state == "sleep" || state == "off")
        pose = &sleep_;
    else if (state == "wakeup")
        pose = &wake_;
    else if (state == "idle")
        pose = second ? &idle1_ : &base_;
    if (view_->sprite() != *pose) view_->SetSprite(*pose);
}
