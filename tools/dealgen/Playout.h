// The simulated player behind a deal's estimated win rate. It sees what a player sees (face-up
// cards, the waste top, the foundations) and picks moves the way the game's hints rank them:
// aces and moves that turn up a hidden card first, then other tableau moves and foundation
// plays, then the waste card, then a stock turn, and a card back down from a foundation last;
// with some probability it picks any legal move instead. It gives up when it has gone twice
// through the stock without making a card move, or after a move limit.
#pragma once

#include <cstdint>

#include "solver/Position.h"
#include "solver/Rules.h"

namespace dealgen {

struct PlayoutResult {
    bool won = false;
    int moves = 0;      // moves made, stock turns and recycles included
    int decisions = 0;  // times the player chose among legal moves
    int choices = 0;    // legal moves summed over those decisions
};

class Playout {
public:
    static constexpr double kWanderChance = 0.12;  // chance of ignoring the hint order for one move
    static constexpr int kMoveLimit = 600;

    static PlayoutResult Play(const solver::Position& start, const solver::Rules& rules, uint64_t seed);
};

}  // namespace dealgen
