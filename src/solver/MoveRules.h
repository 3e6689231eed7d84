// What the search asks of a move besides making it: whether cards may go up after it, whether it
// may have made a dead end, and which moves serve a move made for the move after it (Need) or a
// position holding cards brought down from the foundations (Held). Search::Generate lists the
// moves (MoveGeneration.cpp); these decide which of them are searched after which.
#pragma once

#include <cstdint>

#include "solver/SearchState.h"

namespace solver::search {

// Whether cards may go up automatically after move `m`, just made, from a position where
// they all had: a card move between tableau places or from the stock leaves the foundations as
// they were, so only the new top cards of the piles it touched can fit.
inline bool MayGoUp(const State& s, const Step& m) {
    if (m.op != Op::PileToPile && m.op != Op::TalonToPile) return true;
    const uint64_t fit = FittingCards(s);
    const bool toFits = (fit >> s.pile[m.to][s.size[m.to] - 1]) & 1;
    const bool fromFits =
        m.op == Op::PileToPile && s.size[m.from] > 0 && ((fit >> s.pile[m.from][s.size[m.from] - 1]) & 1);
    return toFits || fromFits;
}

// Whether move `m`, just made, may have made a dead end (see below) of a position that was
// none: only a card laid on a pile can, by covering the card under it or filling the last
// empty pile. It cannot when the card could leave again at once (onto the other card it
// could lie on, on top of its pile, or up): then the relaxed game of the new position has
// every event of the old one.
inline bool MayCoverForGood(const State& s, const Step& m) {
    if (m.op != Op::PileToPile && m.op != Op::TalonToPile && m.op != Op::FoundationToPile) return false;
    const int size = s.size[m.to];
    int at = size - 1;
    while (at >= 0 && s.pile[m.to][at] != m.card) --at;
    if (at < 0) return false;  // it went up
    uint64_t tops = 0;
    bool empty = false;
    for (int p = 0; p < kPileCount; ++p) {
        if (s.size[p] == 0)
            empty = true;
        else
            tops |= uint64_t{1} << s.pile[p][s.size[p] - 1];
    }
    if (at == 0) return !empty;
    const int under = s.pile[m.to][at - 1];
    const int twin = MakeCardOf(CardRank(under), SameColourOther(CardSuit(under)));
    return !((tops >> twin) & 1) && !(at == size - 1 && FitsFoundation(s, m.card));
}

// Some moves have one use only, a later move that needs them, and can always wait until just
// before that use: the moves in between do not need it (they would be uses), and it stays
// possible (they leave its cards and the card it goes to alone). So right after such a move
// only the moves that can use it are searched: a line that makes it earlier is found with it
// made just before its use. Besides the direct uses, a use is any move that the pruning rules
// allow only thanks to that move. The position reached is searched that way outside the table
// (the same position reached by another move may need every move), and not at all when the
// table holds it already (then it is searched in full). Searching more is always sound, so
// nothing is forced when cards went up automatically after the move (they may be what it was
// for), or when the move was made from such a position (which keeps every chain of forced
// positions one long, so the table still bounds the search).
enum class Need : uint8_t {
    None,
    // A run left a pile with no face-down cards, emptying it: the empty pile is for a king.
    // Until one moves in, the run may as well stay. Uses: a king into an empty pile, a card
    // going up from a king (allowed because the king can then move).
    KingIn,
    // A king came down from a foundation into an empty pile (any other card that comes down
    // lies on a face-up card: see Down): for a card laid on it, or to let the next lower
    // card of its suit come down too. Uses: a move onto or off its pile or that uncovers a
    // card that could lie on it, any card down from a foundation, a stock card that could
    // carry the card now on top of that foundation, or that card's twin leaving its pile.
    UseOrDown,
    // A run was split off a face-up card (see Generate) over to its twin: for that card. The
    // table holds the two positions as one (see TwinShift), so this one is never looked up
    // there: what it adds to the other is only what needs the card uncovered. Uses: it goes
    // up; a card is laid on it (the twin of the split card: the split card going back is no
    // use); or a move uncovers a card that could lie on it (that twin). A move of the card
    // itself is none: moving it with the run still on it leads to the same table position.
    // Nor is a second split, which the table position has without this one (it could only
    // uncover that twin, and the twin moving on with the run on it does the same).
    Uncovered,
    // A card came down from a foundation onto a face-up card, where it would go straight back
    // up (see AutoPlay): the position, and the ones reached from it while cards stay down,
    // hold them down for the moves that need them there (see ServesDown), and are searched
    // for those only. Those moves depend on the position alone (and give the same with a run
    // on either twin), so it is marked seen under its own key (DownHash): every other move
    // leads, with the cards back up, to where the position they came down from leads.
    Down,
};

inline Need NeedOf(const State& before, const Step& m) {
    if (m.op == Op::PileToPile && before.size[m.from] == m.count) return Need::KingIn;
    if (m.op == Op::FoundationToPile) return Need::UseOrDown;
    if (m.op == Op::PileToPile && before.size[m.from] - m.count > before.down[m.from]) return Need::Uncovered;
    return Need::None;
}

// Whether move `m` from `s`, the position `via` led to, serves `via` (see Need).
inline bool Serves(const State& s, Need need, const Step& via, const Step& m) {
    const bool toPile = m.op == Op::PileToPile || m.op == Op::TalonToPile || m.op == Op::FoundationToPile;
    const bool fromPile = m.op == Op::PileToPile || m.op == Op::PileToFoundation;
    int uncovered = kNone;  // the face-up card a move from a pile uncovers
    if (fromPile) {
        const int left = s.size[m.from] - (m.op == Op::PileToPile ? m.count : 1);
        if (left > s.down[m.from]) uncovered = s.pile[m.from][left - 1];
    }
    if (need == Need::KingIn)
        return (toPile && s.size[m.to] == 0) ||
               (m.op == Op::PileToFoundation && uncovered != kNone && CardRank(uncovered) == 13);
    if (need == Need::Uncovered) {
        const int pile = via.from;
        if (m.op == Op::PileToPile && m.card == via.card) return false;
        if ((toPile && m.to == pile) || (m.op == Op::PileToFoundation && m.from == pile)) return true;
        return uncovered != kNone && s.size[pile] > 0 &&
               FitsOnTableau(uncovered, s.pile[pile][s.size[pile] - 1]);
    }
    const int pile = via.to, suit = via.from;
    if ((toPile && m.to == pile) || (fromPile && m.from == pile)) return true;
    if (uncovered != kNone && s.size[pile] > 0 && FitsOnTableau(uncovered, s.pile[pile][s.size[pile] - 1]))
        return true;
    if (m.op == Op::FoundationToPile) return true;
    const int rank = s.found[suit];
    if (rank == 0) return false;
    const int freed = MakeCardOf(rank, suit);
    if (m.op == Op::TalonToPile && FitsOnTableau(freed, m.card)) return true;
    return fromPile && m.card == MakeCardOf(rank, SameColourOther(suit));
}

// The cards of a position brought down from the foundations that could go straight back up
// (each fits its foundation, on a face-up card, once those on it are up), as bits; those of
// them on top of a pile; and the cards now on top of their foundations, which they freed.
struct Held {
    uint64_t lifted, tops, freed;
};

inline Held CardsHeld(const State& s) {
    std::array<uint8_t, kPileCount> size = s.size;
    std::array<uint8_t, 4> found = s.found;
    uint64_t lifted = 0;
    for (bool more = true; more;) {
        more = false;
        for (int p = 0; p < kPileCount; ++p)
            while (size[p] - 1 > s.down[p]) {
                const int card = s.pile[p][size[p] - 1];
                if (found[CardSuit(card)] != CardRank(card) - 1) break;
                lifted |= uint64_t{1} << card;
                ++found[CardSuit(card)];
                --size[p];
                more = true;
            }
    }
    constexpr uint64_t kClubs = 0x1111111111111ULL;
    uint64_t freed = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (s.found[suit] > 0 && (lifted & (kClubs << suit)))
            freed |= uint64_t{1} << MakeCardOf(s.found[suit], suit);
    return Held{lifted, lifted & Tops(s), freed};
}

}  // namespace solver::search
