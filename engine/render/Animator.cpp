/*
 * Connects an AnimatorRuntime, which does the playing, to a game object. Update feeds the runtime
 * the frame time; the runtime hands back events and track values through the two sinks set in the
 * constructor, which become messages to the object or writes to a transform. Disabling only sets a
 * flag, and the reset happens on the next enable.
 */
#include "engine/render/Animator.h"

#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatorController.h"

namespace engine {

Animator::Animator() {
    runtime_.SetEventSink([this](const AnimationEvent& event) {
        SendMessage(gameObject(), event.functionName, std::any(event.stringParameter));
    });
    runtime_.SetTrackSink([this](const AnimationTrack& track, float value) { WriteTrack(track, value); });
}

Animator::~Animator() = default;

bool Animator::SetController(std::string_view controllerName) {
    std::shared_ptr<const AnimatorController> controller;
    if (!AnimatorController::TryGet(controllerName, controller)) {
        Log::Warning("Animator: no controller \"" + std::string(controllerName) + "\"");
        // Returns before the runtime is touched, so a controller set earlier stays in place.
        return false;
    }
    SetController(std::move(controller));
    return true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    runtime_.SetController(std::move(controller));
}

void Animator::OnEnable() {
    // The first enable resets nothing, so a state or parameter set before it is not undone here.
    if (!wasDisabled_) return;
    wasDisabled_ = false;
    if (runtime_.controller()) runtime_.Reset();
}

void Animator::OnDisable() {
    wasDisabled_ = true;
}

void Animator::Update() {
    runtime_.Update(Time::deltaTime());
}

void Animator::WriteTrack(const AnimationTrack& track, float value) {
    // Alpha is handled before the child lookup, so the writer gets the value even when the path
    // matches no child and must resolve the path itself.
    if (track.property == AnimatedProperty::Alpha) {
        if (alphaWriter) alphaWriter(track, value);
        return;
    }
    Transform* target = transform();
    if (!target) return;
    if (!track.path.empty()) target = target->Find(track.path);
    // A path that matches no child drops the value silently.
    if (!target) return;
    // Reads the current vectors so that a track for one axis leaves the others as they are.
    Vector3 position = target->localPosition();
    Vector3 scale = target->localScale();
    switch (track.property) {
        case AnimatedProperty::PositionX:
            position.x = value;
            target->SetLocalPosition(position);
            break;
        case AnimatedProperty::PositionY:
            position.y = value;
            target->SetLocalPosition(position);
            break;
        case AnimatedProperty::ScaleX:
            scale.x = value;
            target->SetLocalScale(scale);
            break;
        case AnimatedProperty::ScaleY:
            scale.y = value;
            target->SetLocalScale(scale);
            break;
        case AnimatedProperty::Scale:
            // A uniform scale replaces all three axes, z included.
            target->SetLocalScale(Vector3{value, value, value});
            break;
        case AnimatedProperty::RotationZ:
            target->SetLocalRotation(value);
            break;
        case AnimatedProperty::Alpha:
            break;
    }
}

}  // namespace engine
