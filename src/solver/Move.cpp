// Player-readable move texts.
#include "solver/Move.h"

#include "solver/Card.h"

namespace solver {

namespace {

// Turns one move into an English phrase: the switch picks the wording by move kind, and small
// helpers spell out places and runs. Moves count places from 0 and the text from 1, so an index of
// 4 reads "pile 5".
std::string Pile(int index) {
    return "pile " + std::to_string(index + 1);
}
std::string Foundation(int index) {
    return "foundation " + std::to_string(index + 1);
}

// The count includes the named card itself, so a run of 3 adds "(with 2 on it)" and a lone card
// adds nothing.
std::string Run(const Move& move) {
    std::string text = CardName(move.card);
    if (move.count > 1) text += " (with " + std::to_string(move.count - 1) + " on it)";
    return text;
}

}  // namespace

// Reads only the fields its kind uses; a needed index left at -1 would print as "pile 0".
std::string DescribeMove(const Move& move) {
    switch (move.kind) {
        case MoveKind::Turn:
            return "turn the stock (" + CardName(move.card) + ")";
        case MoveKind::Recycle:
            return "recycle the waste";
        case MoveKind::WasteToTableau:
            return CardName(move.card) + " from the waste to " + Pile(move.to);
        case MoveKind::WasteToFoundation:
            return CardName(move.card) + " from the waste to " + Foundation(move.to);
        case MoveKind::TableauToTableau:
            return Run(move) + " from " + Pile(move.from) + " to " + Pile(move.to);
        case MoveKind::TableauToFoundation:
            return CardName(move.card) + " from " + Pile(move.from) + " to " + Foundation(move.to);
        case MoveKind::FoundationToTableau:
            return CardName(move.card) + " from " + Foundation(move.from) + " to " + Pile(move.to);
        case MoveKind::FoundationToFoundation:
            return CardName(move.card) + " from " + Foundation(move.from) + " to " + Foundation(move.to);
    }
    // Reached only if the kind holds a value outside the enumerators.
    return "?";
}

}  // namespace solver
