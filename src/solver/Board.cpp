// Move-by-move game rules used for replaying solutions.
#include "solver/Board.h"

#include <algorithm>

namespace solver {

// Checks one move at a time against the rules and carries it out on position_. Apply makes all its
// tests before its first change, so a refused move returns its reason with the table untouched,
// and nullopt means it was done. The Fits methods judge a single card and expect an index already
// in range, which Apply checks first. In piles, foundations and waste the top card is at the back,
// while the stock is turned from the front. A pile whose last card is still face down accepts
// nothing.
bool Board::FitsPile(int card, int pile) const {
    const auto& cards = position_.tableau[pile];
    if (cards.empty()) return CardRank(card) == 13;
    if (position_.faceDown[pile] >= cards.size()) return false;
    return FitsOnTableau(card, cards.back());
}

// An empty slot takes any ace; otherwise the card must be the next rank of the same suit. On card
// 17 (rank 5, suit 1) only card 21 (rank 6, suit 1) fits.
bool Board::FitsFoundation(int card, int slot) const {
    const auto& cards = position_.foundations[slot];
    if (cards.empty()) return CardRank(card) == 1;
    return CardSuit(cards.back()) == CardSuit(card) && CardRank(cards.back()) + 1 == CardRank(card);
}

int Board::FoundationSlotFor(int card) const {
    // Started slots are tried first. An ace never fits on one, so it falls through to the first
    // empty slot below.
    for (int slot = 0; slot < kFoundationCount; ++slot)
        if (!position_.foundations[slot].empty() && FitsFoundation(card, slot)) return slot;
    if (CardRank(card) == 1)
        for (int slot = 0; slot < kFoundationCount; ++slot)
            if (position_.foundations[slot].empty()) return slot;
    return -1;
}

void Board::TurnUpTops() {
    for (int pile = 0; pile < kPileCount; ++pile) {
        auto size = position_.tableau[pile].size();
        // Taking the only face-up card from a pile of 4 with 3 face down leaves size 3 and
        // faceDown 3, which becomes 2. Empty piles are skipped, since size - 1 would wrap.
        if (size > 0 && position_.faceDown[pile] >= size)
            position_.faceDown[pile] = static_cast<uint8_t>(size - 1);
    }
}

std::optional<std::string> Board::Apply(const Move& move) {
    Position& p = position_;
    auto validPile = [](int index) { return index >= 0 && index < kPileCount; };
    auto validSlot = [](int index) { return index >= 0 && index < kFoundationCount; };
    switch (move.kind) {
        case MoveKind::Turn: {
            if (p.stock.empty()) return std::string("the stock is empty");
            // The last tap may turn fewer cards: with draw 3 and 2 left, n is 2, and the move must
            // say count 2 and name stock[1].
            size_t n = std::min<size_t>(static_cast<size_t>(rules_.draw), p.stock.size());
            if (move.count != n || move.card != p.stock[n - 1])
                return "the stock tap turns " + std::to_string(n) + " card(s) ending with " +
                       CardName(p.stock[n - 1]);
            // Copied in stock order, so the last card turned, the one named by the move, ends up
            // on top of the waste.
            p.waste.insert(p.waste.end(), p.stock.begin(), p.stock.begin() + static_cast<long>(n));
            p.stock.erase(p.stock.begin(), p.stock.begin() + static_cast<long>(n));
            return std::nullopt;
        }
        case MoveKind::Recycle: {
            if (!p.stock.empty()) return std::string("the stock is not empty");
            if (!rules_.Unlimited() && p.recyclesUsed >= rules_.maxRecycles)
                return std::string("no recycle left (out of flip)");
            ++p.recyclesUsed;
            // No reversal is needed: the first card turned lies at the front of the waste and must
            // be at the front of the stock to be turned first again.
            p.stock = p.waste;
            p.waste.clear();
            return std::nullopt;
        }
        case MoveKind::WasteToTableau:
        case MoveKind::WasteToFoundation: {
            if (p.waste.empty() || p.waste.back() != move.card)
                return CardName(move.card) + " is not the top waste card";
            if (move.kind == MoveKind::WasteToTableau) {
                if (!validPile(move.to) || !FitsPile(move.card, move.to))
                    return CardName(move.card) + " does not fit on pile " + std::to_string(move.to + 1);
                p.tableau[move.to].push_back(move.card);
            } else {
                if (!validSlot(move.to) || !FitsFoundation(move.card, move.to))
                    return CardName(move.card) + " does not fit on foundation " + std::to_string(move.to + 1);
                p.foundations[move.to].push_back(move.card);
            }
            p.waste.pop_back();
            return std::nullopt;
        }
        case MoveKind::TableauToTableau:
        case MoveKind::TableauToFoundation: {
            if (!validPile(move.from)) return std::string("no such pile");
            auto& source = p.tableau[move.from];
            // A foundation takes one card at a time, so move.count is ignored for it.
            size_t count = move.kind == MoveKind::TableauToFoundation ? 1 : move.count;
            // The subtraction is unsigned and would wrap if faceDown exceeded the size; the last
            // test still bounds count, so `start` below cannot wrap.
            if (count == 0 || count > source.size() - p.faceDown[move.from] || source.size() < count)
                return "pile " + std::to_string(move.from + 1) + " has no " + std::to_string(count) +
                       " face-up card(s) to move";
            size_t start = source.size() - count;
            // move.card is the deepest card of the run: with 6 cards and count 2 it must be at
            // index 4. Only this card is matched with the target, and those above it follow in
            // their order.
            if (source[start] != move.card)
                return CardName(move.card) + " is not at that place in pile " + std::to_string(move.from + 1);
            if (move.kind == MoveKind::TableauToTableau) {
                // The source pile is refused as a target also because inserting a vector's own
                // range into itself is undefined.
                if (!validPile(move.to) || move.to == move.from || !FitsPile(move.card, move.to))
                    return CardName(move.card) + " does not fit on pile " + std::to_string(move.to + 1);
                auto& target = p.tableau[move.to];
                target.insert(target.end(), source.begin() + static_cast<long>(start), source.end());
            } else {
                if (!validSlot(move.to) || !FitsFoundation(move.card, move.to))
                    return CardName(move.card) + " does not fit on foundation " + std::to_string(move.to + 1);
                p.foundations[move.to].push_back(move.card);
            }
            source.resize(start);
            // Needed only in this branch, as no other kind of move takes cards off a pile.
            TurnUpTops();
            return std::nullopt;
        }
        case MoveKind::FoundationToTableau:
        case MoveKind::FoundationToFoundation: {
            if (!validSlot(move.from) || p.foundations[move.from].empty() ||
                p.foundations[move.from].back() != move.card)
                return CardName(move.card) + " is not on top of a foundation";
            if (move.kind == MoveKind::FoundationToTableau) {
                if (!validPile(move.to) || !FitsPile(move.card, move.to))
                    return CardName(move.card) + " does not fit on pile " + std::to_string(move.to + 1);
                p.tableau[move.to].push_back(move.card);
            } else {
                // With foundations built up from the ace, only a lone ace can pass here, moving to
                // an empty slot; the card below any other lies in the slot it would leave.
                if (!validSlot(move.to) || move.to == move.from || !FitsFoundation(move.card, move.to))
                    return CardName(move.card) + " does not fit on foundation " + std::to_string(move.to + 1);
                p.foundations[move.to].push_back(move.card);
            }
            p.foundations[move.from].pop_back();
            return std::nullopt;
        }
    }
    // Reached only when move.kind holds a value none of the cases names.
    return std::string("unknown move kind");
}

}  // namespace solver
