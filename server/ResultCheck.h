// The check that a submitted result was won: the deal the board names, replayed move by move with
// the submitted winning moves under the game's rules, must end with every card on the foundations;
// the record's move count may not be below the number of moves, nor its score above the most those
// moves can score at the submitted time. It cannot prove the time: a player may report a slower
// time than it took, or a faster one than any hand could make (the score bound then grows with
// the win bonus).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/BoardName.h"
#include "server/DealLibrary.h"
#include "server/Store.h"
#include "solver/Move.h"
#include "solver/WinMove.h"

namespace klondike_server {

// What the client sends beside its record: which deal file and draw count it played, and its
// winning moves in the deal files' stored-solution form.
struct WinProof {
    std::string deal;
    int draw = 1;
    solver::WinMove winMove;
};

// The deal file a board is played from (a daily board: the day-of-year file, or the fixed deal the
// game falls back on when that file is missing).
std::string DealForBoard(DealLibrary& library, const Board& board);

// The highest score the moves can give in time mode (not Vegas), won in `seconds`: every move's
// points and recycle penalties under the game's score rules, the score kept within 0..99999, then
// the win bonus. Undone moves are not in the list; an undo can at best lift a score below 8 to 8
// (a card taken off a foundation at a score under 10, then put back), so the bound allows for it.
long long HighestScore(const std::vector<solver::Move>& moves, int draw, double seconds);

// Nothing when the record is a proven win of that board; otherwise why not.
std::optional<std::string> CheckResult(DealLibrary& library, const Board& board, const WinProof& proof,
                                       const UserRecord& record);

}  // namespace klondike_server
