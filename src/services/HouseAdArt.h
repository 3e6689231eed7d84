// The drawing pieces the house ads share: a rect element, a fitted text and a pill button, in the
// engine's widgets (the ads draw themselves, apart from the table's dialog art).
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class HouseAdArt {
public:
    HouseAdArt() = delete;

    static engine::GameObject* Element(const std::string& name, engine::Transform* parent);
    // A text centred in a rect at anchor, wrapped and shrunk to fit.
    static engine::ui::Text* Label(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                                   engine::Vec2 position, engine::Vec2 size, int fontSize, bool bold,
                                   engine::Color colour, const std::string& text);
    // A rounded button with a caption.
    static engine::ui::Button* Button(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                                      engine::Vec2 position, engine::Vec2 size, engine::Color colour,
                                      const std::string& caption, int fontSize);
};
