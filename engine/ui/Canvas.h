#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. It scales a reference size (720x1280 portrait) to the screen, mixing the width and
// height ratios by matchWidthOrHeight (0: width, 1: height) on a log scale. Canvas units have their origin at
// the screen centre, y up. An overlay canvas draws over every camera; a camera canvas draws in its
// camera's pass (and not at all while that camera is off). Higher sorting orders draw later.
class Canvas : public Component {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* c);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
    // Drawn and hit at all: active, enabled, and its camera (if any) on.
    bool isVisible() const;

    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

    // Root canvases of the loaded scenes in draw order (first drawn first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

  protected:
    void Awake() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    bool hasCamera_ = false;
    int sortingOrder_ = 0;
    Vector2 reference_{720, 1280};
    float match_ = 0.5f;
};

}  // namespace engine
