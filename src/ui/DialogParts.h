// The pieces every dialog of the table is built from, in the game's generated art: the full-screen
// dialog object with its dimming background, the sliding panel, titles and texts, pill buttons
// with a caption and the round close cross. Keeping them in one place gives every dialog the same
// look and the same rule for text: it wraps and shrinks to its rect, so no text leaves its panel.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class DialogParts {
public:
    static constexpr engine::Color kPanelColour = engine::Color::Hex(0xfdf8ee);
    static constexpr engine::Color kInk = engine::Color::Hex(0x2b2b2b);

    // A scene object with a rect under parent.
    static engine::GameObject* Element(const std::string& name, engine::Transform* parent);
    // The dialog object stretched over the canvas, with its dimming background (off).
    static engine::GameObject* Dialog(const std::string& name, engine::Transform* canvas,
                                      engine::GameObject** background);
    // The panel that slides (off until the dialog opens), centred, of the given size.
    static engine::GameObject* Panel(engine::GameObject* dialog, engine::Vec2 size);
    // A text that wraps and shrinks to fit its rect.
    static engine::ui::Text* AddText(engine::GameObject* object, int size, bool bold, engine::Color colour);
    // A text element placed in parent.
    static engine::ui::Text* Label(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                                   engine::Vec2 position, engine::Vec2 size, int fontSize, bool bold);
    // A pill button in a tone of the art ("green", "blue", "orange", "red", "grey") with its caption.
    static engine::ui::Button* PillButton(engine::Transform* parent, const std::string& name,
                                          const std::string& tone, const std::string& caption,
                                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
    // The round red close cross in the panel's top right corner. Its caption ("Close") is held by
    // a hidden text, so the driver can press it by name while the player sees only the cross.
    static engine::ui::Button* CloseCross(engine::Transform* panel);
    // An icon image of the art ("UI/Icon/...") on a round coloured badge.
    static engine::ui::Image* Badge(engine::Transform* parent, const std::string& icon, engine::Color colour,
                                    engine::Vec2 anchor, engine::Vec2 position, float size);
};
