// Every score rule of a deal in one place, used by the move, the undo, the recycle, the clock and
// the deal start:
//   waste to tableau        +5   (Vegas 0)
//   waste to foundation     +15  (Vegas +5)
//   tableau to foundation   +10  (Vegas +5)
//   tableau to tableau      +5   (Vegas 0; a king moves for nothing)
//   foundation to tableau   -10  (Vegas -5)
//   recycling the waste     -20 in draw-one, -5 in draw-three (Vegas: no penalty), never below 0
//   an undo                 -2 (kept at 0 or more outside Vegas), and the move's own points back
//   time mode               -2 every 10 s of play in the random, winning and daily modes
//   a won deal in time mode +700000 / seconds played (not in Vegas)
//   a Vegas deal            starts at -52, or pays 52 from the running score when cumulative
// Outside Vegas the score stays within 0..99999 (the score rule in flow/Helper applies that).
#pragma once

#include <algorithm>

#include "core/CardMove.h"

class ScoreRules {
public:
    ScoreRules() = delete;

    static constexpr int kMoveToTableau = 5;
    static constexpr int kMoveToFoundation = 10;
    static constexpr int kVegasMoveToFoundation = 5;
    static constexpr int kWasteToFoundation = 15;
    static constexpr int kRecycleDrawOne = 20;
    static constexpr int kRecycleDrawThree = 5;
    static constexpr int kUndoCost = 2;
    static constexpr float kTimePenaltySeconds = 10;
    static constexpr int kTimePenaltyPoints = 2;
    static constexpr int kWinBonus = 700000;
    static constexpr int kVegasStake = 52;

    // Onto a tableau pile from the waste or another pile.
    static constexpr int MoveCard(bool vegas) { return vegas ? 0 : kMoveToTableau; }
    // Onto a foundation from a tableau pile (and the points a card taken off a foundation loses).
    static constexpr int Result(bool vegas) { return vegas ? kVegasMoveToFoundation : kMoveToFoundation; }

    // The points of one move; an undo takes exactly these back.
    static constexpr int Move(CardMove::Kind kind, bool vegas, bool king) {
        switch (kind) {
            case CardMove::Kind::WasteToTableau:
                return MoveCard(vegas);
            case CardMove::Kind::WasteToFoundation:
                return vegas ? kVegasMoveToFoundation : kWasteToFoundation;
            case CardMove::Kind::TableauToFoundation:
                return Result(vegas);
            case CardMove::Kind::TableauToTableau:
                return king ? 0 : MoveCard(vegas);
            case CardMove::Kind::FoundationToTableau:
                return -Result(vegas);
            case CardMove::Kind::Other:
                break;
        }
        return 0;
    }

    // What recycling the waste costs.
    static constexpr int RecyclePenalty(bool vegas, int drawCount) {
        if (vegas) return 0;
        return drawCount == 1 ? kRecycleDrawOne : kRecycleDrawThree;
    }

    // The score after an undo's cost.
    static constexpr int AfterUndo(int score, bool vegas) {
        score -= kUndoCost;
        return !vegas && score < 0 ? 0 : score;
    }

    // The score after the time mode's penalty.
    static constexpr int AfterTimePenalty(int score) { return std::max(0, score - kTimePenaltyPoints); }

    // The score a won deal shows: plus the time bonus in time mode outside Vegas.
    static constexpr int WinScore(int score, int totalSeconds, bool timeMode, bool vegas) {
        if (!timeMode || vegas) return score;
        return score + kWinBonus / std::max(totalSeconds, 1);
    }

    // The score a new deal starts from.
    static constexpr int DealStart(bool vegas, bool cumulative, int running) {
        if (!vegas) return 0;
        return cumulative ? running - kVegasStake : -kVegasStake;
    }
};
