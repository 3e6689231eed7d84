// The look shared by the logo and loading screens: a full-screen table background and the
// Klondike wordmark (a fan of four aces over the name). The generated art is used when it is in
// the resources tree (the table background, the card faces, a logo image); otherwise the same
// shapes are drawn from rounded rectangles and text, so the start-up never shows an empty screen.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

class StartupArt {
public:
    StartupArt() = delete;

    static constexpr engine::Color kFelt = engine::Color::Hex(0x0d4a2c);
    static constexpr engine::Color kGold = engine::Color::Hex(0xf2c14e);
    static constexpr engine::Color kCream = engine::Color::Hex(0xfdf8ec);

    // A root object with a screen-space canvas (and its rect) at the given sorting order.
    static engine::GameObject* CreateCanvas(const std::string& name, int sortingOrder);
    // A child UI element: an object with a RectTransform under parent.
    static engine::GameObject* CreateElement(const std::string& name, engine::Transform* parent);
    static engine::ui::Image* AddImage(engine::GameObject* object, engine::Color color,
                                       float cornerRadius = 0);
    static engine::ui::Text* AddText(engine::GameObject* object, const std::string& text, int fontSize,
                                     engine::Color color, bool bold);

    // The table background stretched over the parent.
    static engine::GameObject* CreateBackground(engine::Transform* parent);
    // The wordmark's rect in canvas units; its centre is the object's position.
    static constexpr engine::Vec2 kWordmarkSize{960, 820};
    // The wordmark: the generated logo, else a fan of four aces over the name.
    static engine::GameObject* CreateWordmark(engine::Transform* parent);
    // A loading bar: the track (a 9-sliced sprite or a rounded bar) with a left-to-right fill.
    // Returns the fill image; the bar object is its parent.
    static engine::ui::Image* CreateBar(engine::Transform* parent, engine::Vec2 size);
};
