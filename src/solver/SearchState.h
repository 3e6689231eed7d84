// The search's compact position (State) and the changes made on it: seven piles as byte arrays
// with their face-down counts, the foundation heights, the talon (waste and stock as one sequence
// with a pointer), and Zobrist keys that every change keeps up to date; the search move (Step)
// and the records that take a move back (Undo, AutoUndo). The functions here know nothing of
// the search's options: the ones that do are members of Search.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "solver/Card.h"

namespace solver::search {

// A pile holds its face-down cards plus at most one full run; positions with more face-down
// cards than this allows are refused as invalid.
inline constexpr int kPileCap = 40;
inline constexpr int kMaxFaceDown = kPileCap - 13;
inline constexpr int kNone = -1;

// Card numbers of the two suits of the other colour, and the other suit of the same colour
// (3 - suit pairs clubs with spades and hearts with diamonds).
inline constexpr std::array<std::array<int, 2>, 4> kOtherColour = {{{1, 2}, {0, 3}, {0, 3}, {1, 2}}};
constexpr int SameColourOther(int suit) {
    return 3 - suit;
}
constexpr int MakeCardOf(int rank, int suit) {
    return (rank - 1) * 4 + suit;
}

struct State {
    std::array<std::array<uint8_t, kPileCap>, kPileCount> pile;
    std::array<uint8_t, kPileCount> size;
    std::array<uint8_t, kPileCount> down;
    std::array<uint8_t, 4> found;           // cards on each suit's foundation = its top rank
    std::array<uint8_t, kCardCount> talon;  // waste bottom to top, then the stock in turning order
    uint8_t talonLen;
    uint8_t wasteLen;  // talon[wasteLen - 1] is the playable waste card
    uint8_t recycles;
    uint8_t foundTotal;
    // Zobrist keys kept up to date by every change: for each tableau card the card it lies on (or
    // the bottom of a pile) and whether it is face down, which fixes the piles but for their order,
    // and the set of talon cards (cards only ever leave the talon, so the set fixes the sequence).
    uint64_t tableauKey;
    uint64_t talonKey;
    uint64_t talonMask;  // the talon cards as bits
    uint64_t faceUp;     // the face-up tableau cards as bits
    // The card lying on each tableau card that is not a pile top (left as it was for the others).
    std::array<uint8_t, kCardCount> above;
};

enum class Op : uint8_t {
    PileToFoundation = 0,
    PileToPile = 1,
    TalonToFoundation = 2,
    TalonToPile = 3,
    FoundationToPile = 4,
};

// One search move. Talon moves name the talon index of the card; the turns (and the recycle)
// needed to bring it to the top of the waste are implied and emitted when the path is replayed.
struct Step {
    Op op;
    uint8_t from;  // pile, talon index or suit
    uint8_t to;    // pile or suit
    uint8_t card;
    uint8_t count;
    uint8_t viaRecycle;
    int16_t score;
    uint64_t key = 0;  // the table key of the position it leads to when known ahead (ChildKeys)
};

// What a move changed besides the cards it carried, so it can be taken back: the tableau key, the
// face-down count of the pile it left, and the talon's waste position and recycles.
struct Undo {
    uint64_t tableauKey, faceUp;
    uint8_t fromDown;
    uint8_t wasteLen;
    uint8_t recycles;
};

// An automatic foundation move taken back: from a pile (with the tableau key and the pile's
// face-down count before it) or from talon index `talonIndex` (with the waste position before it).
struct AutoUndo {
    uint64_t key, faceUp;
    int8_t pile;  // kNone for the talon
    uint8_t down;
    uint8_t talonIndex;
    uint8_t wasteLen;
};

constexpr uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Random keys for the Zobrist hash: a tableau card lying on a card or at the bottom of a pile
// (kBottom), a face-down card, a card in the talon. Filled from a fixed splitmix64 stream, so
// hashes are the same on every run.
constexpr int kBottom = kCardCount;
struct ZobristKeys {
    std::array<std::array<uint64_t, kCardCount + 1>, kCardCount> on;
    std::array<uint64_t, kCardCount> down;
    std::array<uint64_t, kCardCount> talon;
    constexpr ZobristKeys() : on{}, down{}, talon{} {
        uint64_t x = 0x5EEDC0DE12345678ULL;
        auto next = [&x]() {
            x += 0x9E3779B97F4A7C15ULL;
            return Mix(x);
        };
        for (auto& row : on)
            for (auto& key : row) key = next();
        for (auto& key : down) key = next();
        for (auto& key : talon) key = next();
    }
};
inline constexpr ZobristKeys kZobrist{};

// The cards each card may be laid on in the tableau (the two of the other colour a rank higher).
inline constexpr std::array<uint64_t, kCardCount> kParents = [] {
    std::array<uint64_t, kCardCount> parents{};
    for (int card = 0; card < kCardCount; ++card) {
        const int rank = card / 4 + 1, suit = card % 4;
        if (rank == 13) continue;
        for (int other : kOtherColour[suit]) parents[card] |= uint64_t{1} << MakeCardOf(rank + 1, other);
    }
    return parents;
}();

// ================================================================================================
// Changes on the position, and what it holds
// ================================================================================================

inline void FlipTop(State& s, int p) {
    if (s.size[p] > 0 && s.down[p] == s.size[p]) {
        s.down[p] = static_cast<uint8_t>(s.size[p] - 1);
        const int card = s.pile[p][s.down[p]];
        s.tableauKey ^= kZobrist.down[card];
        s.faceUp |= uint64_t{1} << card;
    }
}

// The card a card at height k of pile p lies on, or kBottom.
inline int Below(const State& s, int p, int k) {
    return k > 0 ? s.pile[p][k - 1] : kBottom;
}

inline int Top(const State& s, int p) {
    return Below(s, p, s.size[p]);
}

// Lays `card` on pile p, leaving the keys to the caller.
inline void PutBack(State& s, int p, int card) {
    if (s.size[p] > 0) s.above[s.pile[p][s.size[p] - 1]] = static_cast<uint8_t>(card);
    s.pile[p][s.size[p]++] = static_cast<uint8_t>(card);
}

inline void PushCard(State& s, int p, int card) {
    s.tableauKey ^= kZobrist.on[card][Top(s, p)];
    PutBack(s, p, card);
    s.faceUp |= uint64_t{1} << card;
}

// Takes the top card off pile p (turning up the card beneath when it was the last face-up one).
inline void PopCard(State& s, int p) {
    const int card = s.pile[p][--s.size[p]];
    s.tableauKey ^= kZobrist.on[card][Top(s, p)];
    s.faceUp &= ~(uint64_t{1} << card);
    FlipTop(s, p);
}

inline void RemoveTalon(State& s, int i) {
    const int card = s.talon[i];
    s.talonKey ^= kZobrist.talon[card];
    s.talonMask &= ~(uint64_t{1} << card);
    for (int k = i; k + 1 < s.talonLen; ++k) s.talon[k] = s.talon[k + 1];
    --s.talonLen;
    s.wasteLen = static_cast<uint8_t>(i);
}

inline void InsertTalon(State& s, int i, int card, int wasteLen) {
    for (int k = s.talonLen; k > i; --k) s.talon[k] = s.talon[k - 1];
    s.talon[i] = static_cast<uint8_t>(card);
    ++s.talonLen;
    s.wasteLen = static_cast<uint8_t>(wasteLen);
    s.talonKey ^= kZobrist.talon[card];
    s.talonMask |= uint64_t{1} << card;
}

inline void ToFoundation(State& s, int card) {
    ++s.found[CardSuit(card)];
    ++s.foundTotal;
}

inline void FromFoundation(State& s, int card) {
    --s.found[CardSuit(card)];
    --s.foundTotal;
}

inline bool FitsFoundation(const State& s, int card) {
    return s.found[CardSuit(card)] == CardRank(card) - 1;
}

// A card may go up for good when no card that could ever need it as a base in the tableau is
// still out: both other-colour cards one rank lower are up, and so is the same-colour card
// two ranks lower (which those could otherwise be brought down to carry).
inline bool IsSafe(const State& s, int card) {
    int rank = CardRank(card);
    if (rank <= 2) return true;
    int suit = CardSuit(card);
    return s.found[kOtherColour[suit][0]] >= rank - 1 && s.found[kOtherColour[suit][1]] >= rank - 1 &&
           s.found[SameColourOther(suit)] >= rank - 2;
}

// Whether the card one rank below `card` in its suit is safe (IsSafe): then that card and the
// ones below it never need to come back down, so `card`, once it fits, only ever goes up.
inline bool IsSafeBelow(const State& s, int card) {
    return CardRank(card) <= 2 || IsSafe(s, card - 4);
}

// Whether `card`, on top of a pile, would go up automatically.
inline bool GoesUp(const State& s, int card) {
    return FitsFoundation(s, card) && IsSafe(s, card);
}

// The cards on the foundations, as bits (a suit's cards are every fourth bit from its ace).
inline uint64_t FoundationCards(const State& s) {
    constexpr uint64_t kSuitBits = 0x1111111111111ull;  // bits 0, 4, .., 48
    uint64_t cards = 0;
    for (int suit = 0; suit < 4; ++suit)
        cards |= (kSuitBits & ((uint64_t{1} << (4 * s.found[suit])) - 1)) << suit;
    return cards;
}

// The four cards that fit a foundation now, as bits.
inline uint64_t FittingCards(const State& s) {
    uint64_t fit = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (s.found[suit] < 13) fit |= uint64_t{1} << MakeCardOf(s.found[suit] + 1, suit);
    return fit;
}

// The cards that may be laid on any of `bases` in the tableau: a black card under a red one of
// the next rank, a red card under a black one.
inline uint64_t ChildrenOf(uint64_t bases) {
    constexpr uint64_t kClubs = 0x1111111111111ULL, kHearts = kClubs << 1, kDiamonds = kClubs << 2,
                       kSpades = kClubs << 3;
    const uint64_t red = (bases & kHearts) | ((bases & kDiamonds) >> 1);  // at the hearts place
    const uint64_t black = (bases & kClubs) | ((bases & kSpades) >> 3);   // at the clubs place
    return ((red >> 5) & kClubs) | ((red >> 2) & kSpades) | ((black >> 3) & kHearts) |
           ((black >> 2) & kDiamonds);
}

// The twin of a card: the other card of its rank and colour (the suit XOR 3 pairs clubs with
// spades and hearts with diamonds), for each card of `cards`.
inline uint64_t TwinsOf(uint64_t cards) {
    constexpr uint64_t kClubs = 0x1111111111111ULL;
    return ((cards & kClubs) << 3) | ((cards & (kClubs << 3)) >> 3) | ((cards & (kClubs << 1)) << 1) |
           ((cards & (kClubs << 2)) >> 1);
}

// A run lying on a face-up card while that card's twin is the top of a pile can move over to the
// twin and back at any time, so the two positions can be won or not alike, and the table holds
// them as one: the table key is that of the position with every such run on the lower-numbered
// twin. (What only the other position can do, with the card under the run uncovered, is
// searched after the split that moves the run over; see Need::Uncovered.) Returns what turns
// the tableau key into that one; `onTopOf` names the card lying on a covered face-up card.
template <typename OnTopOf>
inline uint64_t TwinShift(uint64_t tops, uint64_t faceUp, OnTopOf onTopOf) {
    constexpr uint64_t kHigherTwins = 0xCCCCCCCCCCCCCULL;  // diamonds and spades
    uint64_t shift = 0;
    for (uint64_t m = faceUp & ~tops & kHigherTwins & TwinsOf(tops); m; m &= m - 1) {
        const int card = std::countr_zero(m), head = onTopOf(card);
        shift ^= kZobrist.on[head][card] ^ kZobrist.on[head][card ^ 3];
    }
    return shift;
}

inline uint64_t Tops(const State& s) {
    uint64_t tops = 0;
    for (int p = 0; p < kPileCount; ++p)
        if (s.size[p] > 0) tops |= uint64_t{1} << s.pile[p][s.size[p] - 1];
    return tops;
}

// Whether `above` names the card on every covered card (checked in debug builds).
inline bool AboveHolds(const State& s) {
    for (int p = 0; p < kPileCount; ++p)
        for (int k = 0; k + 1 < s.size[p]; ++k)
            if (s.above[s.pile[p][k]] != s.pile[p][k + 1]) return false;
    return true;
}

inline void InitKeys(State& s) {
    s.tableauKey = 0;
    for (int p = 0; p < kPileCount; ++p)
        for (int k = 0; k < s.size[p]; ++k) {
            const int card = s.pile[p][k];
            s.tableauKey ^= kZobrist.on[card][Below(s, p, k)] ^ (k < s.down[p] ? kZobrist.down[card] : 0);
            if (k > 0) s.above[s.pile[p][k - 1]] = static_cast<uint8_t>(card);
        }
    s.talonKey = 0;
    s.talonMask = 0;
    s.faceUp = 0;
    for (int p = 0; p < kPileCount; ++p)
        for (int k = s.down[p]; k < s.size[p]; ++k) s.faceUp |= uint64_t{1} << s.pile[p][k];
    for (int k = 0; k < s.talonLen; ++k) {
        s.talonKey ^= kZobrist.talon[s.talon[k]];
        s.talonMask |= uint64_t{1} << s.talon[k];
    }
}

inline Undo Record(const State& s, const Step& m) {
    Undo u{};
    if (m.op == Op::PileToFoundation || m.op == Op::PileToPile) u.fromDown = s.down[m.from];
    u.tableauKey = s.tableauKey;
    u.wasteLen = s.wasteLen;
    u.recycles = s.recycles;
    u.faceUp = s.faceUp;
    return u;
}

// Takes back a move made by Apply from the state it left, with the record made before it.
inline void Unapply(State& s, const Step& m, const Undo& u) {
    switch (m.op) {
        case Op::PileToFoundation:
            FromFoundation(s, m.card);
            PutBack(s, m.from, m.card);
            break;
        case Op::PileToPile: {
            const int start = s.size[m.to] - m.count;
            PutBack(s, m.from, s.pile[m.to][start]);
            std::copy_n(&s.pile[m.to][start + 1], m.count - 1, &s.pile[m.from][s.size[m.from]]);
            s.size[m.from] = static_cast<uint8_t>(s.size[m.from] + m.count - 1);
            s.size[m.to] = static_cast<uint8_t>(start);
            break;
        }
        case Op::TalonToFoundation:
            FromFoundation(s, m.card);
            InsertTalon(s, m.from, m.card, u.wasteLen);
            break;
        case Op::TalonToPile:
            --s.size[m.to];
            InsertTalon(s, m.from, m.card, u.wasteLen);
            break;
        case Op::FoundationToPile:
            --s.size[m.to];
            ToFoundation(s, m.card);
            break;
    }
    if (m.op == Op::PileToFoundation || m.op == Op::PileToPile) s.down[m.from] = u.fromDown;
    s.tableauKey = u.tableauKey;
    s.recycles = u.recycles;
    s.faceUp = u.faceUp;
}

}  // namespace solver::search
