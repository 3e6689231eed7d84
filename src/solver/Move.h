// One move in the game's own terms, as a player makes it: a stock tap, a recycle of the waste,
// or a card (with the cards lying on it) moved between waste, tableau piles and foundations.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

enum class MoveKind : uint8_t {
    Turn = 0,     // stock tap: turns min(draw, stock size) cards onto the waste
    Recycle = 1,  // the empty stock's tap: the waste goes back into the stock
    WasteToTableau = 2,
    WasteToFoundation = 3,
    TableauToTableau = 4,
    TableauToFoundation = 5,
    FoundationToTableau = 6,
    FoundationToFoundation = 7,  // only an ace can make it, onto an empty foundation
};

struct Move {
    MoveKind kind = MoveKind::Turn;
    int8_t from = -1;   // tableau pile 0..6 or foundation slot 0..3; -1 for the stock and waste
    int8_t to = -1;     // tableau pile 0..6 or foundation slot 0..3; -1 for the stock and waste
    uint8_t card = 0;   // the moved card (the run's lowest card); for Turn the card now on top of the waste
    uint8_t count = 1;  // cards moved together (run length), or cards turned by a Turn

    bool operator==(const Move&) const = default;
};

// "7♥ from pile 3 to pile 5", "turn the stock (Q♣)", "recycle the waste". Piles and
// foundations are numbered from 1 as a player counts them.
std::string DescribeMove(const Move& move);

}  // namespace solver
