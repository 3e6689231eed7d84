// One theme pack in the themes dialog: its thumbnail and, over it, the lock that says which level
// it needs or that it waits to be claimed. A tap on a locked pack explains the level, the first
// tap on a reached pack claims it, and later taps apply it through the dialog's handler.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "progress/ThemeData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ItemsTheme : public engine::Component {
public:
    ThemeData theme;
    engine::ui::Image* img = nullptr;
    engine::GameObject* requireLevel = nullptr;
    engine::ui::Text* txtLevel = nullptr;
    std::function<void(const ThemeData&)> OnClick;

    // A pack view under parent at its place in the row, not yet set up.
    static ItemsTheme* Build(engine::Transform* parent, engine::Vec2 position, engine::Vec2 size);

    void InitTheme(const ThemeData& data, std::function<void(const ThemeData&)> onClick);
    void OnSlotClick();
    // The lock's text as shown; empty when the pack is open.
    std::string LockShown() const;

private:
    void ShowLock();
};
