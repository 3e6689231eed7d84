// The stored-solution record of a deal file ("WinMove"): a list of steps, each naming the place a
// card leaves and the place it reaches. Places use location codes 0..6 for the tableau piles,
// 7..10 for the foundations and 11 for the stock and waste. `ID` is the card number moved (-1
// for a recycle), `index` the card's position within the place (from the bottom, 0 first), and
// `status` the kind of step: 0 a card move, 1 a stock turn, 2 a recycle of the waste.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/Rules.h"

namespace solver {

constexpr int kFoundationLocation = 7;
constexpr int kStockLocation = 11;

enum class WinStatus : int { CardMove = 0, StockTurn = 1, Recycle = 2 };

struct WinPlace {
    int ID = -1;
    int status = 0;
    int LocationCode = kStockLocation;
    int index = 0;
    bool operator==(const WinPlace&) const = default;
};

struct WinStep {
    WinPlace from;
    WinPlace to;
    bool operator==(const WinStep&) const = default;
};

struct WinMove {
    std::vector<WinStep> list;
    int SplitChoice = 0;
    bool operator==(const WinMove&) const = default;

    // Writes a legal move list as steps; the positions come from playing the moves. Nothing when
    // a move is not legal.
    static std::optional<WinMove> FromMoves(const Position& start, const Rules& rules,
                                            const std::vector<Move>& moves);

    // Reads the steps back into moves, checking each against the table; the error names the
    // first step that does not fit.
    std::optional<std::string> ToMoves(const Position& start, const Rules& rules,
                                       std::vector<Move>& moves) const;
};

}  // namespace solver
