// Card numbers as the deal files use them: number n is rank n / 4 + 1 (1 ace .. 13 king) and suit
// n % 4 in the table order Clubs, Hearts, Diamonds, Spade. Hearts and diamonds are red.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

constexpr int kCardCount = 52;
constexpr int kPileCount = 7;
constexpr int kFoundationCount = 4;

constexpr int CardRank(int card) {
    return card / 4 + 1;
}
constexpr int CardSuit(int card) {
    return card % 4;
}
constexpr bool IsRedSuit(int suit) {
    return suit == 1 || suit == 2;
}
constexpr bool IsRedCard(int card) {
    return IsRedSuit(CardSuit(card));
}
constexpr int MakeCard(int rank, int suit) {
    return (rank - 1) * 4 + suit;
}

// True when `card` may be laid on `target` in the tableau: one rank lower and the other colour.
constexpr bool FitsOnTableau(int card, int target) {
    return CardRank(card) + 1 == CardRank(target) && IsRedCard(card) != IsRedCard(target);
}

// "7♥", "K♠", "10♦".
std::string CardName(int card);

}  // namespace solver
