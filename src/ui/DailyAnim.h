// The reward of a first win of a daily deal: a star appears in the middle of the screen, the
// calendar opens (not closable), the day is recorded as solved and the star flies into its cell,
// then on to the month's progress, where the bar grows and, at 10, 20 or all days solved, a
// trophy plays. Then the calendar closes and the given action (the win dialog) follows.
//
// Play is the popup manager's ShowDailyAnim: it makes the sequence's object under the daily
// layer, runs it and takes it down 0.1 s after its end. IsRunning blocks the calendar's Play and
// month arrows (and the back key) for the whole time.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

class DailyAnim : public engine::Component {
public:
    static constexpr float kAppearSeconds = 1.0f;
    static constexpr float kOpenWait = 0.5f;
    static constexpr float kToCellSeconds = 0.5f;
    static constexpr float kInCellSeconds = 1.0f;
    static constexpr float kToTotalSeconds = 0.5f;
    static constexpr float kEndDelay = 0.1f;

    engine::GameObject* start = nullptr;
    engine::GameObject* Xoayvang = nullptr;
    std::function<void()> Onclose;
    engine::DateTime oDate;

    // Runs the sequence, then processFinish; nothing when one is already running.
    static void Play(std::function<void()> processFinish);
    static bool IsRunning();
    // The live sequence, nullptr when none.
    static DailyAnim* Current();

    void OnShowStart(std::function<void()> onClose);
    void OnDestroy() override;
    // The step the sequence is in: 1 star shown ... 5 trophy step, 0 before it starts.
    int Step() const { return step_; }

private:
    engine::Routine Sequence();
    void FlyTo(engine::GameObject* object, engine::Vec2 screenPoint, float seconds);
    int step_ = 0;
};
