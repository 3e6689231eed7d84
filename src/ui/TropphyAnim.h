// One trophy of the daily calendar's month progress: it leaves its mark on the progress bar,
// grows to five times its size on its way to the middle of the calendar, stays a second and
// goes. One per calendar layout; the images are indexed 0 for 10 days, 1 for 20, 2 for the month.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class TropphyAnim : public engine::Component {
public:
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kStaySeconds = 1.0f;
    static constexpr float kGrownScale = 5.0f;

    engine::ui::RectTransform* middle = nullptr;
    // The three trophies: 10 days, 20 days, the whole month.
    static constexpr std::array<const char*, 3> kCups{"UI/Badge/trophy_bronze", "UI/Badge/trophy_silver",
                                                      "UI/Badge/trophy_gold"};
    std::array<std::string, 3> troppyCup{kCups[0], kCups[1], kCups[2]};
    engine::GameObject* RootTrophy = nullptr;
    engine::ui::Image* imgTropphy = nullptr;
    std::function<void()> Onfinish;

    // The animator (hidden) under a calendar layout's panel.
    static TropphyAnim* Build(engine::Transform* panel);

    void PlayAnim(int idImage, engine::ui::RectTransform* postrophy, std::function<void()> onFinish);
    bool IsPlaying() const;
    // The image index of the trophy on show, -1 when none.
    int Shown() const { return IsPlaying() ? shown_ : -1; }

private:
    engine::Routine HideLater();
    int shown_ = -1;
};
