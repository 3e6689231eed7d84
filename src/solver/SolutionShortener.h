// Makes a winning move list shorter. The search keeps the first win it finds, detours included;
// here the card moves are taken one at a time and left out whenever the rest still wins and is
// no longer, each later move starting from wherever its card then lies, with the stock turns and
// recycles worked out again for what remains (they follow from which waste card is wanted next);
// then each waste card move is tried at every other place. The result is replayed and kept only
// if it wins.
#pragma once

#include <optional>
#include <vector>

#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/Rules.h"

namespace solver {

class SolutionShortener {
public:
    static std::vector<Move> Shorten(const Position& start, const Rules& rules,
                                     const std::vector<Move>& moves);

    // The full move list for the given card moves (no turns or recycles among them), turning the
    // stock whenever the next card move wants a waste card; nothing if they do not win.
    static std::optional<std::vector<Move>> Rebuild(const Position& start, const Rules& rules,
                                                    const std::vector<Move>& cardMoves);
};

}  // namespace solver
