// Conversion between game moves and stored-solution steps, both ways through a Board so every
// index is the one the table had at that moment.
#include "solver/WinMove.h"

#include <algorithm>

#include "solver/Board.h"

namespace solver {

namespace {

// Where the moved card sits now and where it lands, as location code and index.
WinStep StepFor(const Position& p, const Move& move) {
    // A fresh step already names location 11 and index 0 at both ends. Turns and waste moves rely
    // on that default for the stock and waste, and a recycle leaves both places that way.
    WinStep step;
    const int status = move.kind == MoveKind::Turn      ? static_cast<int>(WinStatus::StockTurn)
                       : move.kind == MoveKind::Recycle ? static_cast<int>(WinStatus::Recycle)
                                                        : static_cast<int>(WinStatus::CardMove);
    step.from.status = step.to.status = status;
    step.from.ID = step.to.ID = move.kind == MoveKind::Recycle ? -1 : move.card;
    switch (move.kind) {
        case MoveKind::Turn:
            // Both indexes are counted before the turn. With 24 cards in the stock and an empty
            // waste, turning three records 23 as the start and 2 as the landing index.
            step.from.index = static_cast<int>(p.stock.size()) - 1;
            step.to.index = static_cast<int>(p.waste.size() + move.count) - 1;
            return step;
        case MoveKind::Recycle:
            return step;
        case MoveKind::WasteToTableau:
        case MoveKind::WasteToFoundation:
            step.from.index = static_cast<int>(p.waste.size()) - 1;
            break;
        case MoveKind::TableauToTableau:
        case MoveKind::TableauToFoundation:
            step.from.LocationCode = move.from;
            // A run is recorded by its lowest card. Moving 3 cards off a pile of 7 gives index 4,
            // and the cards above it travel along.
            step.from.index = static_cast<int>(p.tableau[move.from].size()) - move.count;
            break;
        case MoveKind::FoundationToTableau:
        case MoveKind::FoundationToFoundation:
            step.from.LocationCode = kFoundationLocation + move.from;
            step.from.index = static_cast<int>(p.foundations[move.from].size()) - 1;
            break;
    }
    const bool toFoundation = move.kind == MoveKind::WasteToFoundation ||
                              move.kind == MoveKind::TableauToFoundation ||
                              move.kind == MoveKind::FoundationToFoundation;
    step.to.LocationCode = toFoundation ? kFoundationLocation + move.to : move.to;
    // The target's size before the move is the index its first arriving card will take, so a pile
    // of 5 gives 5. This holds only while the position has not yet had the move applied.
    step.to.index =
        static_cast<int>(toFoundation ? p.foundations[move.to].size() : p.tableau[move.to].size());
    return step;
}

}  // namespace

std::optional<WinMove> WinMove::FromMoves(const Position& start, const Rules& rules,
                                          const std::vector<Move>& moves) {
    WinMove result;
    Board board(start, rules);
    for (const Move& move : moves) {
        // The step must be built before Apply, because its indexes describe the table the move
        // starts from. An illegal move discards the steps gathered so far.
        WinStep step = StepFor(board.GetPosition(), move);
        if (board.Apply(move)) return std::nullopt;
        result.list.push_back(step);
    }
    return result;
}

std::optional<std::string> WinMove::ToMoves(const Position& start, const Rules& rules,
                                            std::vector<Move>& moves) const {
    // Old contents are dropped at once. On failure the vector holds the moves of the steps before
    // the failing one, so callers must check the returned error before using it.
    moves.clear();
    Board board(start, rules);
    auto fail = [](size_t i, const std::string& why) { return "step " + std::to_string(i + 1) + ": " + why; };
    for (size_t i = 0; i < list.size(); ++i) {
        const WinStep& step = list[i];
        const Position& p = board.GetPosition();
        Move move;
        // Only the status of `from` selects the kind of step. The stored indexes and the status of
        // `to` are not consulted.
        if (step.from.status == static_cast<int>(WinStatus::Recycle)) {
            move = Move{MoveKind::Recycle, -1, -1, 0, 0};
        } else if (step.from.status == static_cast<int>(WinStatus::StockTurn)) {
            if (p.stock.empty()) return fail(i, "a stock turn with an empty stock");
            // The last turn may be short: drawing three with two cards left gives n = 2 and names
            // stock[1], the last card turned. The empty check above keeps n - 1 from wrapping
            // around.
            size_t n = std::min<size_t>(static_cast<size_t>(rules.draw), p.stock.size());
            move = Move{MoveKind::Turn, -1, -1, p.stock[n - 1], static_cast<uint8_t>(n)};
        } else if (step.from.status == static_cast<int>(WinStatus::CardMove)) {
            const int from = step.from.LocationCode, to = step.to.LocationCode;
            // The range is checked before narrowing to eight bits, where -1 would become 255 and
            // pass for a card number.
            if (step.from.ID < 0 || step.from.ID >= kCardCount) return fail(i, "no card number");
            move.card = static_cast<uint8_t>(step.from.ID);
            const bool fromPile = from >= 0 && from < kPileCount;
            const bool fromFoundation =
                from >= kFoundationLocation && from < kFoundationLocation + kFoundationCount;
            const bool toPile = to >= 0 && to < kPileCount;
            const bool toFoundation =
                to >= kFoundationLocation && to < kFoundationLocation + kFoundationCount;
            if (!toPile && !toFoundation) return fail(i, "a card cannot go to the stock");
            move.to = static_cast<int8_t>(toPile ? to : to - kFoundationLocation);
            if (fromPile) {
                const auto& cards = p.tableau[from];
                // The card is looked up by number, and everything from it to the end of the pile
                // moves with it. Found at position 4 of 7, it gives a count of 3.
                auto it = std::find(cards.begin(), cards.end(), move.card);
                if (it == cards.end()) return fail(i, "the card is not in pile " + std::to_string(from + 1));
                move.from = static_cast<int8_t>(from);
                move.count = static_cast<uint8_t>(cards.end() - it);
                move.kind = toPile ? MoveKind::TableauToTableau : MoveKind::TableauToFoundation;
            } else if (fromFoundation) {
                move.from = static_cast<int8_t>(from - kFoundationLocation);
                move.kind = toPile ? MoveKind::FoundationToTableau : MoveKind::FoundationToFoundation;
            } else {
                // A source code that is neither a pile nor a foundation is read as the waste.
                move.kind = toPile ? MoveKind::WasteToTableau : MoveKind::WasteToFoundation;
            }
        } else {
            return fail(i, "unknown status " + std::to_string(step.from.status));
        }
        // Apply both checks the move and advances the board, so the next step is read against the
        // table this one leaves.
        if (auto problem = board.Apply(move)) return fail(i, *problem);
        moves.push_back(move);
    }
    return std::nullopt;
}

}  // namespace solver
