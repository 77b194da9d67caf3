/*
 * Lets a pointer, wheel or pinch pan and zoom an orthographic camera, and glides it to a point on
 * request. While enabled, Process runs in the world's input stage: it reads the press, turns
 * movement past a threshold into a pan, then applies the zooms. tracking_ says the current press
 * may pan, panning_ that it already does. Moves made here pass through ClampedCentre, whose result
 * depends on the current zoom, so the size has to be set before the position is clamped.
 */
#include "engine/render/TouchCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Keeps the size above zero: zoom multiplies it, and from zero no factor could bring it back.
constexpr float kMinSize = 0.0001f;

Vector2 Pointer() {
    Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}

bool Finite(float v) {
    return std::isfinite(v);
}

// Keeps [c - half, c + half] inside [lo, hi]; centred when it cannot fit.
float ClampAxis(float c, float half, float lo, float hi) {
    // With half 3 in 0 to 10, a centre of 9 becomes 7; in 0 to 4 the view cannot fit and sits at
    // 2. Testing this first also keeps std::clamp from getting a low end above its high end.
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
    return std::clamp(c, lo + half, hi - half);
}
}  // namespace

// Falls back to the camera on the same object when none is set or the one set no longer resolves.
// Can be null, so callers check.
Camera* TouchCamera::camera() const {
    if (Camera* c = camera_.Get()) return c;
    return GetComponent<Camera>();
}

void TouchCamera::SetCamera(Camera* camera) {
    camera_ = camera;
}

void TouchCamera::SetPanBounds(const Rect& worldBounds) {
    Rect b = worldBounds;
    if (!Finite(b.x) || !Finite(b.y) || !Finite(b.width) || !Finite(b.height)) {
        Log::Warning(fmt::format("TouchCamera: pan bounds ({}, {}, {}, {}) are not finite; kept the old ones",
                                 b.x, b.y, b.width, b.height));
        return;
    }
    // A negative size means the rectangle was given from its far edge: x 5 with width -3 becomes x
    // 2 with width 3.
    if (b.width < 0) {
        b.x += b.width;
        b.width = -b.width;
    }
    if (b.height < 0) {
        b.y += b.height;
        b.height = -b.height;
    }
    bounds_ = b;
    hasBounds_ = true;
    ClampCamera();
}

void TouchCamera::ClearPanBounds() {
    hasBounds_ = false;
}

void TouchCamera::SetZoomLimits(float minSize, float maxSize) {
    if (minSize > maxSize) std::swap(minSize, maxSize);
    // NaN slips through the swap above, since comparing with it is false. An infinite maximum is
    // accepted and means no upper limit; an infinite minimum would leave no usable size.
    if (std::isnan(minSize) || std::isnan(maxSize) || minSize == std::numeric_limits<float>::infinity()) {
        Log::Warning(fmt::format("TouchCamera: zoom limits {} to {} are not usable; kept the old ones",
                                 minSize, maxSize));
        return;
    }
    minSize_ = std::max(kMinSize, minSize);
    maxSize_ = std::max(minSize_, maxSize);
    ClampCamera();
}

// A hold drops the current press for good: only BeginPress sets tracking_ again, so releasing the
// hold does not resume the pan under the same finger.
void TouchCamera::SetDragHold(bool hold) {
    dragHold_ = hold;
    if (hold) {
        tracking_ = false;
        panning_ = false;
    }
}

Vector2 TouchCamera::ClampedCentre(Vector2 centre) const {
    Camera* cam = camera();
    if (!hasBounds_ || !cam) return centre;
    // Half of the visible height and width in world units: size 5 at aspect 1.5 shows 7.5 to each
    // side.
    float halfH = cam->orthographicSize();
    float halfW = halfH * cam->aspect();
    return {ClampAxis(centre.x, halfW, bounds_.xMin(), bounds_.xMax()),
            ClampAxis(centre.y, halfH, bounds_.yMin(), bounds_.yMax())};
}

void TouchCamera::ClampCamera() {
    Camera* cam = camera();
    if (!cam) return;
    // Size first, as the room left for the centre depends on it. Position and size are written
    // only when they change.
    float size = std::clamp(cam->orthographicSize(), minSize_, maxSize_);
    if (size != cam->orthographicSize()) cam->SetOrthographicSize(size);
    Transform* t = cam->transform();
    Vector3 p = t->position();
    Vector2 c = ClampedCentre({p.x, p.y});
    if (c.x != p.x || c.y != p.y) t->SetPosition({c.x, c.y, p.z});
}

void TouchCamera::FocusOnPosition(Vector2 worldPosition, float seconds) {
    Camera* cam = camera();
    if (!cam) return;
    if (!Finite(worldPosition.x) || !Finite(worldPosition.y)) {
        Log::Warning(fmt::format("TouchCamera: cannot focus on ({}, {})", worldPosition.x, worldPosition.y));
        return;
    }
    StopFocus();
    // Clamped for the zoom at this moment, so the glide ends at a place the bounds allow.
    Vector2 target = ClampedCentre(worldPosition);
    Transform* t = cam->transform();
    if (seconds <= 0) {
        Vector3 p = t->position();
        t->SetPosition({target.x, target.y, p.z});
        return;
    }
    // One tween per axis, so z is left alone.
    focusX_ = DOMoveX(t, target.x, seconds);
    focusY_ = DOMoveY(t, target.y, seconds);
}

bool TouchCamera::isFocusing() const {
    return focusX_.IsActive() || focusY_.IsActive();
}

void TouchCamera::StopFocus() {
    focusX_.Kill();
    focusY_.Kill();
    focusX_ = Tween();
    focusY_ = Tween();
}

void TouchCamera::OnEnable() {
    // A press already held began without us: it is not ours to pan.
    tracking_ = false;
    panning_ = false;
    if (World* w = World::Current())
        stageToken_ = w->AddStageCallback(FrameStage::Input, [this] { Process(); });
}

void TouchCamera::OnDisable() {
    // The callback captures this, so it must be removed before the object goes. Token 0 means none
    // was registered.
    if (stageToken_ != 0)
        if (World* w = World::Current()) w->RemoveStageCallback(stageToken_);
    stageToken_ = 0;
    tracking_ = false;
    panning_ = false;
}

// Where the press starts decides its fate: one begun on the UI does not pan, even if the finger
// slides off it.
void TouchCamera::BeginPress(Vector2 pointer) {
    pressScreen_ = lastScreen_ = pointer;
    panning_ = false;
    dragHold_ = false;
    pressOnUi_ = EventSystem::RaycastTop(pointer) != nullptr;
    tracking_ = !pressOnUi_;
}

void TouchCamera::Pan(Camera& cam, Vector2 fromScreen, Vector2 toScreen) {
    // At 0.02 units per pixel, a drag of 10 pixels to the right moves the camera 0.2 units to the
    // left.
    float u = cam.unitsPerPixel();
    Transform* t = cam.transform();
    Vector3 p = t->position();
    // The world under the finger moves with it: the camera moves the other way.
    Vector2 c = ClampedCentre({p.x - (toScreen.x - fromScreen.x) * u, p.y - (toScreen.y - fromScreen.y) * u});
    if (c.x != p.x || c.y != p.y) t->SetPosition({c.x, c.y, p.z});
}

void TouchCamera::ZoomAbout(Camera& cam, Vector2 screenPoint, float factor) {
    float before = cam.orthographicSize();
    float after = std::clamp(before * factor, minSize_, maxSize_);
    if (after == before) return;
    // Must be read before the size changes, as it is the world point to hold on to.
    Vector3 anchor = cam.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    cam.SetOrthographicSize(after);
    // Keep the world point under screenPoint where it was.
    Transform* t = cam.transform();
    Vector3 p = t->position();
    // Read again after the new size is set. For a point 100 pixels right of the centre, going from
    // 0.02 to 0.01 units per pixel puts the centre 1 unit left of the anchor instead of 2. At the
    // bounds the clamp wins and the anchor may shift.
    float u = cam.unitsPerPixel();
    Vector2 c{anchor.x - (screenPoint.x - cam.pixelWidth() * 0.5f) * u,
              anchor.y - (screenPoint.y - cam.pixelHeight() * 0.5f) * u};
    c = ClampedCentre(c);
    t->SetPosition({c.x, c.y, p.z});
}

void TouchCamera::Process() {
    Camera* cam = camera();
    if (!cam || !cam->isActiveAndEnabled()) {
        tracking_ = panning_ = false;
        return;
    }
    Vector2 pointer = Pointer();
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    if (down) {
        BeginPress(pointer);
    } else if (!held && !up) {
        tracking_ = panning_ = pressOnUi_ = false;
    }

    bool pinching = Input::touchCount() == 2;
    if (tracking_ && !down && (held || up)) {
        if (pinching) {
            // Two fingers zoom; the pan picks up from here without a jump.
            lastScreen_ = pointer;
            // Before a pan has begun, the threshold is measured afresh from here, so the pinch's
            // own movement does not count towards it.
            if (!panning_) pressScreen_ = pointer;
        } else {
            if (!panning_ && Vector2::Distance(pointer, pressScreen_) > panThreshold_) {
                // From the press on: the world point under it stays under the finger.
                panning_ = true;
                lastScreen_ = pressScreen_;
                StopFocus();
                onPanBegin_();
            }
            if (panning_ && pointer != lastScreen_) Pan(*cam, lastScreen_, pointer);
            lastScreen_ = pointer;
        }
    }
    // Only tracking_ ends here; panning_ stays set until a frame with the button neither held nor
    // released.
    if (up) tracking_ = false;

    Vector2 wheel = Input::mouseScrollDelta();
    // With a wheel factor of 1.1, one notch up multiplies the size by about 0.91 and so zooms in.
    if (wheel.y != 0 && Finite(wheel.y)) ZoomAbout(*cam, pointer, std::pow(wheelFactor_, -wheel.y));
    float pinch = Input::pinchDelta();
    // Spreading the fingers by pinchPixels_ gives 2^-1 and halves the size. Being exponential,
    // many small steps add up to the same zoom as one large one.
    if (pinch != 0 && Finite(pinch)) ZoomAbout(*cam, Input::pinchCentre(), std::exp2(-pinch / pinchPixels_));
}

}  // namespace engine
