// Readable card names for the command-line tool and test messages.
#include "solver/Card.h"

namespace solver {

std::string CardName(int card) {
    if (card < 0 || card >= kCardCount) return "?";
    static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const kSuits[] = {"\xE2\x99\xA3", "\xE2\x99\xA5", "\xE2\x99\xA6", "\xE2\x99\xA0"};
    return std::string(kRanks[CardRank(card) - 1]) + kSuits[CardSuit(card)];
}

}  // namespace solver
