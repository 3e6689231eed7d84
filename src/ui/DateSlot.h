// One day cell of the daily calendar's grid. Its five children, in order, are the normal
// background, the selection highlight, the greyed look of a future day, the solved-day star and
// the day number's text (child index 4, which the calendar reads back when the cell is tapped).
// Each look switches those five on or off; the cell remembers which look it shows.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class DateSlot : public engine::Component {
public:
    enum class Look {
        Empty = 0,
        Playable = 1,
        Future = 2,
        Solved = 3,
        SelectedUnsolved = 4,
        SelectedSolved = 5
    };

    engine::GameObject* iconBg = nullptr;
    engine::GameObject* selectItem = nullptr;
    engine::GameObject* disableItem = nullptr;
    engine::GameObject* start = nullptr;
    engine::ui::Text* txtDay = nullptr;

    void DisableSlot();
    // Today or earlier (true), or a future day.
    void SetNomalSlot(bool playable);
    void SetAchieveSlot();
    void MarkSelectionDay(bool solved);

    Look look() const { return look_; }
    // The day number the cell's text shows, 0 when it shows none.
    int DayShown() const;
    void SetDay(int day);

private:
    void Show(bool bg, bool select, bool disable, bool star, bool text, Look look);
    Look look_ = Look::Empty;
};
