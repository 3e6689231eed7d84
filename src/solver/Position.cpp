// Building a position from a deal and checking a position handed in from outside.
#include "solver/Position.h"

namespace solver {

// Lays out a dealt card list as a starting position and checks positions and raw card lists.
// Dealing does no checks itself. Both checkers stop at the first problem and return its message,
// or nullopt when they find none.
Position Position::FromDeal(const DeskCode& deskCode) {
    Position position;
    int next = 0;
    for (int pile = 0; pile < kPileCount; ++pile) {
        for (int i = 0; i <= pile; ++i) position.tableau[pile].push_back(deskCode[next++]);
        position.faceDown[pile] = static_cast<uint8_t>(pile);
    }
    // The piles took 1 + 2 + ... + 7 = 28 cards, so the stock gets the rest in deal order, its
    // front card being turned first.
    position.stock.assign(deskCode.begin() + next, deskCode.end());
    return position;
}

std::optional<std::string> Position::Validate() const {
    std::array<int, kCardCount> seen{};
    // Tests the range before counting, since the card number indexes the array; the counts run
    // across all piles, foundations, stock and waste.
    auto count = [&seen](uint8_t card) -> bool {
        if (card >= kCardCount) return false;
        ++seen[card];
        return true;
    };
    for (int pile = 0; pile < kPileCount; ++pile) {
        const auto& cards = tableau[pile];
        // An empty pile passes only with no face-down cards; 3 cards with 3 face down fail, for
        // lack of a face-up top.
        if (faceDown[pile] > cards.size() || (!cards.empty() && faceDown[pile] == cards.size()))
            return "pile " + std::to_string(pile + 1) + " has no face-up top card";
        for (size_t i = 0; i < cards.size(); ++i) {
            if (!count(cards[i]))
                return "pile " + std::to_string(pile + 1) + " holds a card number out of range";
            // The first face-up card may lie on any face-down card, so with 2 face down the fit is
            // tested from index 3 on.
            if (i > faceDown[pile] && !FitsOnTableau(cards[i], cards[i - 1]))
                return "pile " + std::to_string(pile + 1) + ": " + CardName(cards[i]) + " does not fit on " +
                       CardName(cards[i - 1]);
        }
    }
    for (int slot = 0; slot < kFoundationCount; ++slot) {
        const auto& cards = foundations[slot];
        for (size_t i = 0; i < cards.size(); ++i) {
            if (!count(cards[i])) return "foundation holds a card number out of range";
            // A slot has no fixed suit: its first card sets it, and index i must hold rank i + 1.
            if (CardRank(cards[i]) != static_cast<int>(i) + 1 || CardSuit(cards[i]) != CardSuit(cards[0]))
                return "foundation " + std::to_string(slot + 1) + " is not one suit ascending from the ace";
        }
    }
    for (uint8_t card : stock)
        if (!count(card)) return "the stock holds a card number out of range";
    for (uint8_t card : waste)
        if (!count(card)) return "the waste holds a card number out of range";
    // Waits until all places are counted, as a card absent from one may lie in another.
    for (int card = 0; card < kCardCount; ++card) {
        if (seen[card] == 0) return "card " + std::to_string(card) + " (" + CardName(card) + ") is missing";
        if (seen[card] > 1) return "card " + std::to_string(card) + " (" + CardName(card) + ") appears twice";
    }
    if (recyclesUsed < 0) return "negative recycle count";
    return std::nullopt;
}

bool Position::IsWon() const {
    // Looks at sizes alone, so it relies on the foundations being well formed.
    for (const auto& foundation : foundations)
        if (foundation.size() != 13) return false;
    return true;
}

std::optional<std::string> CheckDeskCode(const std::vector<int>& numbers) {
    if (numbers.size() != kCardCount)
        return "a deal needs 52 card numbers, got " + std::to_string(numbers.size());
    std::array<bool, kCardCount> seen{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        int number = numbers[i];
        if (number < 0 || number >= kCardCount)
            return "card number " + std::to_string(number) + " at position " + std::to_string(i) +
                   " is outside 0..51";
        // With exactly 52 numbers, all in range, the absence of repeats also means that no card is
        // missing.
        if (seen[number])
            return "card number " + std::to_string(number) + " appears twice (again at position " +
                   std::to_string(i) + ")";
        seen[number] = true;
    }
    return std::nullopt;
}

}  // namespace solver
