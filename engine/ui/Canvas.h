#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree.
// Screen space: it scales a reference size (720x1280 portrait) to the screen, mixing the width and height
// ratios by matchWidthOrHeight (0: width, 1: height) on a log scale. Canvas units have their origin at the
// screen centre, y up. An overlay canvas draws over every camera; a camera canvas draws in its camera's pass
// (and not at all while that camera is off). Higher sorting orders draw later.
// World space: the canvas stands in the world at its transform. Canvas units are the local units of its
// object (scale the object to size the UI in the world), its rectangle is its rect transform's size, and it
// is drawn and hit through its world camera (the enabled camera tagged "MainCamera" when none is set): in
// that camera's pass, sorted among the sprites by its sorting order and depth like a sprite at its position.
// Pointer presses try screen-space canvases before world-space ones.
class Canvas : public Component {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    // The camera a camera or world-space canvas is drawn and hit through; none for an overlay.
    Camera* worldCamera() const;
    // Makes an overlay canvas a camera canvas; a world-space canvas stays one.
    void SetWorldCamera(Camera* c);
    bool isWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    // Scales by the smaller of the width and height ratios instead, so that the whole reference size stays
    // on screen whatever the screen's shape.
    bool fitsReference() const { return fitReference_; }
    void SetFitReference(bool fit) { fitReference_ = fit; }

    // Screen pixels per canvas unit (in world space: at the canvas's scale through its camera).
    float scaleFactor() const;
    // The canvas size in canvas units: the screen divided by the scale factor, or in world space the size of
    // its rect transform.
    Vector2 size() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
    // Drawn and hit at all: active, enabled, and its camera (if any) on.
    bool isVisible() const;

    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

    // Root canvases of the loaded scenes in draw order (first drawn first): world-space canvases (by camera
    // depth, sorting order, then farther first), camera canvases (by camera depth, then sorting order), then
    // overlays (by sorting order).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same canvases in the order a pointer press tries them: screen space first (topmost first), then
    // world space (topmost first).
    static std::vector<Canvas*> RootCanvasesInHitOrder();

  protected:
    void Awake() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Camera* MainCameraForWorld() const;

    Ref<Camera> worldCamera_;
    mutable Ref<Camera> mainCamera_;  // cached fallback of a world-space canvas
    bool hasCamera_ = false;
    int sortingOrder_ = 0;
    Vector2 reference_{720, 1280};
    float match_ = 0.5f;
    bool fitReference_ = false;
};

}  // namespace engine
