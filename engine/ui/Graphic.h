#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Painter;
class Canvas;
class RectTransform;

// Something drawn in a UI rectangle; a raycast target catches pointer presses.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }

    RectTransform* rectTransform() const;
    // Draws into the window; alpha is the canvas groups' product.
    virtual void Draw(Painter& painter, const Canvas& canvas, float alpha) = 0;

  protected:
    void Awake() override;

  private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
};

}  // namespace engine
