#pragma once

#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TransparencySortMode { Default, Orthographic, CustomAxis };

// An orthographic camera looking down +z. Screen points are pixels with the origin bottom-left (as
// Input::mousePosition gives them); z of a screen point is the distance from the camera.
class Camera : public Component {
  public:
    // The first enabled camera tagged "MainCamera", else the first enabled camera; none without one.
    static Camera* main();
    // Enabled cameras on active objects, by depth (then load order).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 0 ? s : 0.0001f; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ & (1 << layer)) != 0; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // The first camera drawn clears the frame with its background; later ones only when clearsBackground.
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    bool clearsBackground() const { return clears_; }
    void SetClearsBackground(bool c) { clears_ = c; }
    TransparencySortMode transparencySortMode() const { return sortMode_; }
    void SetTransparencySortMode(TransparencySortMode m) { sortMode_ = m; }
    Vector3 transparencySortAxis() const { return sortAxis_; }
    void SetTransparencySortAxis(Vector3 a) { sortAxis_ = a; }
    // World sprites of a sorting order below this one, drawn first, rarely change (land): the first camera
    // of a software renderer draws them from a kept picture while they stay as they are. INT_MIN: none.
    int stillBelowOrder() const { return stillBelow_; }
    void SetStillBelowOrder(int order) { stillBelow_ = order; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  private:
    float orthographicSize_ = 5;
    int cullingMask_ = ~0;
    float depth_ = 0;
    Color background_{0.19f, 0.3f, 0.47f, 1};
    bool clears_ = false;
    TransparencySortMode sortMode_ = TransparencySortMode::Default;
    Vector3 sortAxis_{0, 1, 0};
    int stillBelow_ = INT_MIN;
};

}  // namespace engine
