// The developer's viewer of a deal file's stored solution ("WinMove"): when its object starts it
// takes the solution of the deal record read last, then steps through it, one move every 2 s of
// game time, logging each step and lifting the card the step moves into the moving-card layer.
// It never puts a card down and never plays the move: it shows where each step starts, and the
// table is left as it was dealt. No game path starts it; the developer panel does. A new deal
// ends it, and so does starting it again: its lifted cards are then set down.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "flow/DesRandom.h"

class CardBehaviour;
namespace engine {
class Transform;
}

class AutoPlay : public engine::Component {
public:
    static constexpr float kStepSeconds = 2;

    // The solution being shown.
    WinMoveRecord WinMove;
    // The viewer object's parent and sibling index when the last step began.
    engine::Transform* parentHolder = nullptr;
    int LastSlidingIndex = 0;

    // Makes a viewer object (ending one that runs) over the current table.
    static AutoPlay* Show();
    // The viewer running now, if any.
    static AutoPlay* Current();

    void Start() override;
    void OnDestroy() override;

    // The step routine: each move in order, its log line, its card lifted, then 2 s.
    engine::Routine StartAutoPlay();
    // Lifts the source card of one step (the top card of its tableau pile or foundation).
    void ProcessFrom(const WinStep& move);
    // Logs the two location codes.
    void ProcessTo(const WinStep& move);

    // The log line of step `step`.
    static std::string StepLine(int step, const WinStep& move);
    // Steps begun so far, and the cards lifted (in order).
    int steps() const { return steps_; }
    const std::vector<CardBehaviour*>& lifted() const { return lifted_; }
    bool finished() const { return finished_; }

private:
    void SetDown();

    int steps_ = 0;
    bool finished_ = false;
    std::vector<CardBehaviour*> lifted_;
    engine::Connections connections_;
};
