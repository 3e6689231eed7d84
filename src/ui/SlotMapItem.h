// One level's stop on the level map: a round stop in one of three looks (locked behind a padlock,
// played, or the current level with its glow) and the level's number. The look is read from the
// highest unlocked level ("CurrentMap") each time the slot is set up. A played or current stop
// deals its level when tapped; a locked one explains that the levels before it come first.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class SlotMapItem : public engine::Component {
public:
    enum class Look { Locked = 0, Played = 1, Current = 2 };

    static constexpr const char* kLockedTitle = "Notice!";
    static constexpr const char* kLockedText = "Please unlock previous level";
    static constexpr const char* kLockedButton = "Close";

    int MapID = 0;
    engine::GameObject* imgLock = nullptr;
    engine::GameObject* imgUnlock = nullptr;
    engine::GameObject* imgCurrent = nullptr;
    engine::ui::Text* txtMapID = nullptr;
    engine::ui::Button* button = nullptr;

    // A slot with its three looks and its number, in a cell of the given size (canvas units).
    static SlotMapItem* Create(engine::Transform* parent, float size);

    // The slot of level id, its look by the highest unlocked level now.
    void InitItem(int id);
    Look look() const { return look_; }
    // The look level id has while the highest unlocked level is current.
    static Look LookFor(int id, int current);

    // A played or current level: it becomes the chosen level, the map closes and its deal starts.
    void OnClickUnlock();
    // A locked level: the notice, whose close lets the deal's clock run again.
    void OnClickLock();

private:
    void OnClick();
    Look look_ = Look::Locked;
};
