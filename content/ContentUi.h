#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class Image;
class Text;
class Button;
class Canvas;
}  // namespace engine

class LocalizationText;

// Small builders of the UI objects that the scenes and templates are made of.
class ContentUi {
  public:
    // A root canvas on the "UI" layer over the whole screen.
    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder);
    // Canvas units per world unit of a canvas in the world: a 90-unit gauge is 0.9 world units wide.
    static constexpr float kWorldCanvasUnitsPerWorldUnit = 100;
    // A canvas standing in the world under parent (at its origin), size in canvas units, drawn by the board
    // camera among the board's sprites by sorting order. Its own object is on the parent's layer (the
    // default layer without a parent), which the board camera sees.
    static engine::Canvas* MakeWorldCanvas(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 size, int sortingOrder);
    // A UI object under parent with a rectangle.
    static engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 size, engine::Vector2 position);
    // A rectangle stretched over its parent.
    static engine::GameObject* MakeStretched(const std::string& name, engine::Transform* parent);
    static engine::Image* MakePanel(const std::string& name, engine::Transform* parent, engine::Color color,
                                    engine::Vector2 size, engine::Vector2 position);
    // Makes root a popup over the whole canvas (inactive, so its popup wakes on first show with its fields
    // set) with a backdrop that catches presses meant for what lies below; answers the popup's window,
    // dressed with the sprite.
    static engine::Image* MakePopupWindow(engine::GameObject& root, engine::Color color, engine::Vector2 size,
                                          engine::Vector2 position, const std::string& sprite);
    static engine::Text* MakeLabel(const std::string& name, engine::Transform* parent,
                                   const std::string& text, int fontSize, engine::Vector2 size,
                                   engine::Vector2 position, engine::Color color);
    static LocalizationText* MakeLocalizedLabel(const std::string& name, engine::Transform* parent,
                                                int fontSize, engine::Vector2 size, engine::Vector2 position,
                                                engine::Color color);
    // A coloured button with a centred caption (the caption object is named "Label").
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                                      const std::string& caption, engine::Vector2 size,
                                      engine::Vector2 position, engine::Color color);
    static engine::Text* CaptionOf(engine::Button* button);
    // Dresses an image with a sprite of the UI atlas, drawn in its own colours; without the art the image
    // keeps its plain colour and this returns false.
    static bool Dress(engine::Image* image, const std::string& sprite);
    static bool Dress(engine::Button* button, const std::string& sprite);
};
