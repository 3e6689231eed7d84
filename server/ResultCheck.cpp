// The replay check and the score bound.
#include "server/ResultCheck.h"

#include <algorithm>
#include <cmath>

#include "core/ScoreRules.h"
#include "solver/Card.h"
#include "solver/Replay.h"

namespace klondike_server {

namespace {

// The ceiling HighestScore applies after each move. The win bonus is added later and is not held
// to it.
constexpr int kMaxScore = 99999;
constexpr const char* kFallbackDeal = "JsonData/Desk/desk1_13_100";

// Gives the change one move makes to the score, negative for a recycle. HighestScore adds these up
// and does the clamping, so a result here may take the sum below 0. The draw count matters only to
// the recycle penalty.
int MovePoints(const solver::Move& move, int draw) {
    using solver::MoveKind;
    switch (move.kind) {
        case MoveKind::Turn:
            return 0;
        case MoveKind::Recycle:
            return -ScoreRules::RecyclePenalty(false, draw);
        case MoveKind::WasteToTableau:
            return ScoreRules::Move(CardMove::Kind::WasteToTableau, false, false);
        case MoveKind::WasteToFoundation:
            return ScoreRules::Move(CardMove::Kind::WasteToFoundation, false, false);
        case MoveKind::TableauToTableau:
            // Only this kind passes on anything about the moved card: whether its rank is 13,
            // which the score rule takes as a flag.
            return ScoreRules::Move(CardMove::Kind::TableauToTableau, false,
                                    solver::CardRank(move.card) == 13);
        case MoveKind::TableauToFoundation:
            return ScoreRules::Move(CardMove::Kind::TableauToFoundation, false, false);
        case MoveKind::FoundationToTableau:
            return ScoreRules::Move(CardMove::Kind::FoundationToTableau, false, false);
        case MoveKind::FoundationToFoundation:
            return ScoreRules::Move(CardMove::Kind::Other, false, false);
    }
    return 0;
}

}  // namespace

// A winning board's name is built from its two numbers without a lookup, so CheckResult finds out
// whether that deal exists. A daily board's name is looked up here, because a missing file selects
// the fallback.
std::string DealForBoard(DealLibrary& library, const Board& board) {
    if (const auto* winning = std::get_if<WinningBoard>(&board))
        return "TextData/winning/" + std::to_string(winning->folder) + "/" + std::to_string(winning->file);
    // Day 45 of the year gives JsonData/Daily/desk1_10045.
    const std::string daily =
        "JsonData/Daily/desk1_" + std::to_string(10000 + std::get<DailyBoard>(board).DayOfYear());
    return library.Deal(daily) ? daily : kFallbackDeal;
}

long long HighestScore(const std::vector<solver::Move>& moves, int draw, double seconds) {
    // A card back from a foundation and its undo: the move's -10 clamped at 0, then +10 - 2.
    const int undoFloor = ScoreRules::Result(false) - ScoreRules::kUndoCost;
    int score = 0;
    for (const solver::Move& move : moves) {
        // An undo can come before any move, so the floor is applied on every round. With a score
        // of 3 and a penalty of 20, the score is lifted to 8, falls to -12, is clamped to 0, and
        // is lifted to 8 again next round.
        score = std::max(score, undoFloor);
        score = std::clamp(score + MovePoints(move, draw), 0, kMaxScore);
    }
    // The loop lifts the score only before a move, so what the last move leaves needs lifting too.
    score = std::max(score, undoFloor);
    // The cap comes before the cast because converting a double beyond int's range is undefined.
    // Part seconds are dropped, so 59.9 counts as 59, which keeps the bound on the generous side.
    const int wholeSeconds = static_cast<int>(std::min(std::floor(seconds), 1e9));
    return ScoreRules::WinScore(score, wholeSeconds, true, false);
}

std::optional<std::string> CheckResult(DealLibrary& library, const Board& board, const WinProof& proof,
                                       const UserRecord& record) {
    if (proof.draw != 1 && proof.draw != 3) return "the draw count must be 1 or 3";
    // Only a winning board fixes the draw count; a daily board accepts 1 or 3.
    if (const auto* winning = std::get_if<WinningBoard>(&board); winning && winning->draw != proof.draw)
        return "the board's deal is played with draw " + std::to_string(winning->draw);
    const std::string expected = DealForBoard(library, board);
    // The client's deal name is only compared. The deal is loaded by the name derived from the
    // board.
    if (proof.deal != expected) return "this board is played on the deal " + expected;
    const auto deal = library.Deal(expected);
    if (!deal) return "the deal " + expected + " is not in the deal library";
    const solver::Position start = solver::Position::FromDeal(*deal);
    const solver::Rules rules{proof.draw, -1};
    std::vector<solver::Move> moves;
    // ToMoves fills the move list that Verify, the count check and HighestScore all use, so it has
    // to succeed first.
    if (auto error = proof.winMove.ToMoves(start, rules, moves)) return "the moves do not replay: " + *error;
    if (auto error = solver::Verify(start, rules, moves)) return "the moves do not win the deal: " + *error;
    // For 120 replayed moves, 119 is refused while 120 and 150 pass. The size is cast to a signed
    // type so that a negative record count compares as low, not as a huge unsigned number.
    if (record.moves < static_cast<long long>(moves.size()))
        return "the move count " + std::to_string(record.moves) + " is below the " +
               std::to_string(moves.size()) + " moves played";
    const long long highest = HighestScore(moves, proof.draw, record.time);
    if (record.score > highest)
        return "the score " + std::to_string(record.score) + " is above the " + std::to_string(highest) +
               " these moves can give in that time";
    return std::nullopt;
}

}  // namespace klondike_server
