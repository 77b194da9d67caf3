#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

// Moves an orthographic camera with the pointer: a one-finger drag pans, the wheel and a two-finger pinch
// zoom. The view stays inside the pan bounds (a world rectangle; on an axis where the view is larger than
// the bounds it is centred on them) and the orthographic size inside the zoom limits.
//
// A press becomes a pan only once the pointer has moved more than panThreshold pixels from where it went
// down, so a pure tap moves nothing; from then on the world point under the press follows the finger. A
// press that began on a UI raycast target (screen space or world space) never pans, nor does a press that
// began while the component was disabled. SetDragHold(true) drops the pan in progress for the rest of that
// press (something on the board is being dragged instead).
//
// It works in the input stage of the frame, right after the event system, so components read this frame's
// camera and this press's state in their Update.
class TouchCamera : public Component {
  public:
    static constexpr float kDefaultPanThreshold = 10;  // screen pixels

    // The camera on this object unless one is set.
    Camera* camera() const;
    void SetCamera(Camera* camera);

    // The world rectangle the view stays in; applied to the camera at once.
    void SetPanBounds(const Rect& worldBounds);
    void ClearPanBounds();
    bool hasPanBounds() const { return hasBounds_; }
    Rect panBounds() const { return bounds_; }

    // Orthographic size limits: minSize is the closest zoom, maxSize the farthest (swapped when given the
    // other way round; sizes are at least 0.0001). Applied to the camera at once.
    void SetZoomLimits(float minSize, float maxSize);
    float minOrthographicSize() const { return minSize_; }
    float maxOrthographicSize() const { return maxSize_; }

    float panThreshold() const { return panThreshold_; }
    void SetPanThreshold(float pixels) { panThreshold_ = pixels > 0 ? pixels : 0; }
    // One wheel step divides the size by this factor (towards the user multiplies it).
    float wheelZoomFactor() const { return wheelFactor_; }
    void SetWheelZoomFactor(float factor) { wheelFactor_ = factor > 1 ? factor : 1.0f; }
    // Fingers moving apart by this many pixels halve the size.
    float pinchPixelsPerHalving() const { return pinchPixels_; }
    void SetPinchPixelsPerHalving(float pixels) { pinchPixels_ = pixels > 1 ? pixels : 1.0f; }

    // Held while something on the board is dragged: the press in progress stops panning and stays stopped
    // until it ends. The hold ends with that press or with SetDragHold(false).
    void SetDragHold(bool hold);
    bool dragHold() const { return dragHold_; }

    // The press in progress became a pan (true from the frame it passed the threshold through the frame it
    // was released; false for taps, dropped pans and presses that began on UI).
    bool isPanning() const { return panning_; }
    // The press in progress (or released this frame) began on a UI raycast target.
    bool pressBeganOnUi() const { return pressOnUi_; }
    // Raised in the frame a press becomes a pan.
    Event<>& onPanBegin() { return onPanBegin_; }

    // Moves the camera's x and y to the world position (kept inside the bounds) in tweens of `seconds` each,
    // or at once for 0. A pan that begins takes the camera over and stops them.
    void FocusOnPosition(Vector2 worldPosition, float seconds = 0.5f);
    bool isFocusing() const;

    // Brings the camera back inside the bounds and limits (after something else moved or zoomed it).
    void ClampCamera();
    // Where the camera's x and y would be kept for a wanted centre at the camera's current size.
    Vector2 ClampedCentre(Vector2 centre) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Process();
    void BeginPress(Vector2 pointer);
    void Pan(Camera& cam, Vector2 fromScreen, Vector2 toScreen);
    void ZoomAbout(Camera& cam, Vector2 screenPoint, float factor);
    void StopFocus();

    Ref<Camera> camera_;
    bool hasBounds_ = false;
    Rect bounds_;
    float minSize_ = 0.0001f;
    float maxSize_ = std::numeric_limits<float>::max();
    float panThreshold_ = kDefaultPanThreshold;
    float wheelFactor_ = 1.1f;
    float pinchPixels_ = 300;

    int stageToken_ = 0;
    bool tracking_ = false;  // the press in progress may pan
    bool panning_ = false;
    bool pressOnUi_ = false;
    bool dragHold_ = false;
    Vector2 pressScreen_, lastScreen_;
    Event<> onPanBegin_;
    Tween focusX_, focusY_;
};

}  // namespace engine
