// The search behind Solver::Solve: a compact position, move generation with the pruning rules,
// an iterative depth-first search over a transposition table, and the translation of the
// search path into the moves a player makes (stock turns and recycles included).
#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <chrono>
#include <vector>

#include "solver/Board.h"
#include "solver/SolutionShortener.h"
#include "solver/TranspositionTable.h"

namespace solver {

namespace {

// A pile holds its face-down cards plus at most one full run; positions with more face-down
// cards than this allows are refused as invalid.
constexpr int kPileCap = 40;
constexpr int kMaxFaceDown = kPileCap - 13;
constexpr int kNone = -1;
constexpr uint64_t kQuickRoundStates = 10'000;
// The beam search takes a turn of one slice after each turn of the depth-first searches up to the
// slice of this size (each wider than the one before, 1.27 M positions in all), with a beam as wide
// as its slice divided by this.
constexpr uint64_t kBeamLastSlice = 640'000;
constexpr uint64_t kBeamStatesPerWidth = 200;
// The round from which a search under draw one with unlimited passes takes turns for deals under
// other rules (a deal lost there is lost under them).
constexpr uint64_t kRelaxedFirstSlice = 40'000;

// Card numbers of the two suits of the other colour, and the other suit of the same colour
// (3 - suit pairs clubs with spades and hearts with diamonds).
constexpr std::array<std::array<int, 2>, 4> kOtherColour = {{{1, 2}, {0, 3}, {0, 3}, {1, 2}}};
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

// One level of the depth-first search: the move that led here (with its undo record), its
// automatic foundation moves (autos_[autoBegin, autoEnd)) and its own moves still to try.
struct Frame {
    Step via;
    Undo undo;
    uint32_t movesBegin, movesEnd, next;
    uint32_t autoBegin, autoEnd;
    bool forced;             // searched only for the moves that serve the move into it (see Need)
    bool holdsDown = false;  // it holds cards brought down that could go straight back up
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

uint64_t Mix(uint64_t x) {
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
    ZobristKeys() {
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
const ZobristKeys kZobrist;

// The cards each card may be laid on in the tableau (the two of the other colour a rank higher).
constexpr std::array<uint64_t, kCardCount> kParents = [] {
    std::array<uint64_t, kCardCount> parents{};
    for (int card = 0; card < kCardCount; ++card) {
        const int rank = card / 4 + 1, suit = card % 4;
        if (rank == 13) continue;
        for (int other : kOtherColour[suit]) parents[card] |= uint64_t{1} << MakeCardOf(rank + 1, other);
    }
    return parents;
}();

class Search {
public:
    Search(const SolveOptions& options) : options_(options) {
        draw_ = options.rules.draw;
        unlimited_ = options.rules.Unlimited();
        // In draw-one with unlimited recycles every stock card can be reached at any time, so the
        // waste position carries no information: it is left out of the hash, and a safe card
        // anywhere in the stock goes up at once.
        freeTalon_ = draw_ == 1 && unlimited_;
    }

    // Checks the position and sets up the search at its root. Returns true when that already
    // decides it (an invalid table, a decided win or a dead end); the verdict is then in `result`.
    bool Start(const Position& start, SolveResult& result);

    // Carries the depth-first search on until it is decided or the table holds `stateLimit`
    // positions or the deadline passes (Undecided; a later call resumes where this one stopped).
    Verdict Continue(uint64_t stateLimit, std::chrono::steady_clock::time_point deadline, bool timed,
                     SolveResult& result);

    // A beam search from the root for a win (see Search::Beam below); Undecided when none was found
    // within `width` positions a level and `stateLimit` positions in all.
    Verdict Beam(size_t width, uint64_t stateLimit, std::chrono::steady_clock::time_point deadline,
                 bool timed, SolveResult& result);

    size_t States() const { return visits_; }
    bool TableFull() const { return table_.Full(); }
    size_t TableBytes() const { return table_.Bytes(); }

    // The restricted search leaves out run splits and moves down from the foundations: most
    // winnable deals need neither, and without them the search space is far smaller.
    void SetRestricted(bool restricted) {
        restricted_ = restricted;
        canonical_ = !restricted;
    }

private:
    bool Solved(SolveResult& result);
    bool CanRecycle(const State& s) const { return unlimited_ || s.recycles < options_.rules.maxRecycles; }

    static void FlipTop(State& s, int p) {
        if (s.size[p] > 0 && s.down[p] == s.size[p]) {
            s.down[p] = static_cast<uint8_t>(s.size[p] - 1);
            const int card = s.pile[p][s.down[p]];
            s.tableauKey ^= kZobrist.down[card];
            s.faceUp |= uint64_t{1} << card;
        }
    }

    // The card a card at height k of pile p lies on, or kBottom.
    static int Below(const State& s, int p, int k) { return k > 0 ? s.pile[p][k - 1] : kBottom; }
    static int Top(const State& s, int p) { return Below(s, p, s.size[p]); }

    static void PushCard(State& s, int p, int card) {
        s.tableauKey ^= kZobrist.on[card][Top(s, p)];
        PutBack(s, p, card);
        s.faceUp |= uint64_t{1} << card;
    }

    // Lays `card` on pile p, leaving the keys to the caller.
    static void PutBack(State& s, int p, int card) {
        if (s.size[p] > 0) s.above[s.pile[p][s.size[p] - 1]] = static_cast<uint8_t>(card);
        s.pile[p][s.size[p]++] = static_cast<uint8_t>(card);
    }

    // Takes the top card off pile p (turning up the card beneath when it was the last face-up one).
    static void PopCard(State& s, int p) {
        const int card = s.pile[p][--s.size[p]];
        s.tableauKey ^= kZobrist.on[card][Top(s, p)];
        s.faceUp &= ~(uint64_t{1} << card);
        FlipTop(s, p);
    }

    static void RemoveTalon(State& s, int i) {
        const int card = s.talon[i];
        s.talonKey ^= kZobrist.talon[card];
        s.talonMask &= ~(uint64_t{1} << card);
        for (int k = i; k + 1 < s.talonLen; ++k) s.talon[k] = s.talon[k + 1];
        --s.talonLen;
        s.wasteLen = static_cast<uint8_t>(i);
    }

    static void ToFoundation(State& s, int card) {
        ++s.found[CardSuit(card)];
        ++s.foundTotal;
    }

    static bool FitsFoundation(const State& s, int card) {
        return s.found[CardSuit(card)] == CardRank(card) - 1;
    }

    // A card may go up for good when no card that could ever need it as a base in the tableau is
    // still out: both other-colour cards one rank lower are up, and so is the same-colour card
    // two ranks lower (which those could otherwise be brought down to carry).
    static bool IsSafe(const State& s, int card) {
        int rank = CardRank(card);
        if (rank <= 2) return true;
        int suit = CardSuit(card);
        return s.found[kOtherColour[suit][0]] >= rank - 1 && s.found[kOtherColour[suit][1]] >= rank - 1 &&
               s.found[SameColourOther(suit)] >= rank - 2;
    }

    // Whether the card one rank below `card` in its suit is safe (IsSafe): then that card and the
    // ones below it never need to come back down, so `card`, once it fits, only ever goes up.
    static bool IsSafeBelow(const State& s, int card) { return CardRank(card) <= 2 || IsSafe(s, card - 4); }

    // The cards on the foundations, as bits (a suit's cards are every fourth bit from its ace).
    static uint64_t FoundationCards(const State& s) {
        constexpr uint64_t kSuitBits = 0x1111111111111ull;  // bits 0, 4, .., 48
        uint64_t cards = 0;
        for (int suit = 0; suit < 4; ++suit)
            cards |= (kSuitBits & ((uint64_t{1} << (4 * s.found[suit])) - 1)) << suit;
        return cards;
    }

    // The four cards that fit a foundation now, as bits.
    static uint64_t FittingCards(const State& s) {
        uint64_t fit = 0;
        for (int suit = 0; suit < 4; ++suit)
            if (s.found[suit] < 13) fit |= uint64_t{1} << MakeCardOf(s.found[suit] + 1, suit);
        return fit;
    }

    // Whether cards may go up automatically after move `m`, just made, from a position where
    // they all had: a card move between tableau places or from the stock leaves the foundations as
    // they were, so only the new top cards of the piles it touched can fit.
    static bool MayGoUp(const State& s, const Step& m) {
        if (m.op != Op::PileToPile && m.op != Op::TalonToPile) return true;
        const uint64_t fit = FittingCards(s);
        const bool toFits = (fit >> s.pile[m.to][s.size[m.to] - 1]) & 1;
        const bool fromFits =
            m.op == Op::PileToPile && s.size[m.from] > 0 && ((fit >> s.pile[m.from][s.size[m.from] - 1]) & 1);
        return toFits || fromFits;
    }

    // Sends up the cards that go up by themselves: every safe card, and, with `lift` and but for
    // `keepDown`, every card that fits and lies on a face-up card. Such a card could come straight
    // back down onto that card, so the position is won or lost as the one with it up, and the
    // searches that can bring cards down (all but the restricted one) keep only that one. What
    // needs it down is searched from the position where it was brought down, which holds it there
    // (see Need::Down).
    void AutoPlay(State& s, int keepDown = kNone, bool lift = true) {
        bool changed = true;
        while (changed) {
            changed = false;
            uint64_t fit = FittingCards(s);
            for (int p = 0; p < kPileCount; ++p) {
                if (s.size[p] == 0) continue;
                int card = s.pile[p][s.size[p] - 1];
                if (!((fit >> card) & 1)) continue;
                const bool merged = lift && canonical_ && card != keepDown && s.size[p] - s.down[p] >= 2;
                if (merged || IsSafe(s, card)) {
                    autoUndo_.push_back(
                        AutoUndo{s.tableauKey, s.faceUp, static_cast<int8_t>(p), s.down[p], 0, 0});
                    PopCard(s, p);
                    ToFoundation(s, card);
                    autos_.push_back(static_cast<uint8_t>(card));
                    fit = FittingCards(s);
                    changed = true;
                }
            }
            // When every stock card stays reachable, a safe one goes up from the stock too. In
            // the complete search so does one that fits once the card below it is safe: waiting
            // in the stock it can only go up, or be laid in the tableau to carry a card, unless
            // the card below comes down first, which a safe card never needs to; with it up every
            // line of the other position can be played (it comes down where that one lays it,
            // and the card it carries follows at once). Without the condition the merge loses
            // wins that bring the card below down while this one waits in the stock.
            if (freeTalon_ && (fit & s.talonMask)) {
                for (int i = 0; i < s.talonLen; ++i) {
                    int card = s.talon[i];
                    if (FitsFoundation(s, card) &&
                        (IsSafe(s, card) || (canonical_ && IsSafeBelow(s, card)))) {
                        autoUndo_.push_back(
                            AutoUndo{0, s.faceUp, kNone, 0, static_cast<uint8_t>(i), s.wasteLen});
                        RemoveTalon(s, i);
                        ToFoundation(s, card);
                        autos_.push_back(static_cast<uint8_t>(card));
                        changed = true;
                        --i;
                    }
                }
            }
        }
    }

    // Won, or so far along that winning is certain: nothing face down and either no stock left or
    // a stock whose every card can be reached at any time. Then the lowest card still out is
    // always playable (everything above it in a pile ranks lower), so the cards go up one by one.
    bool IsDecidedWin(const State& s) const {
        if (s.foundTotal == kCardCount) return true;
        for (int p = 0; p < kPileCount; ++p)
            if (s.down[p] > 0) return false;
        return s.talonLen == 0 || freeTalon_;
    }

    // Whether move `m`, just made, may have made a dead end (see below) of a position that was
    // none: only a card laid on a pile can, by covering the card under it or filling the last
    // empty pile. It cannot when the card could leave again at once (onto the other card it
    // could lie on, on top of its pile, or up): then the relaxed game of the new position has
    // every event of the old one.
    static bool MayCoverForGood(const State& s, const Step& m) {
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

    // The cards that may be laid on any of `bases` in the tableau: a black card under a red one of
    // the next rank, a red card under a black one.
    static uint64_t ChildrenOf(uint64_t bases) {
        constexpr uint64_t kClubs = 0x1111111111111ULL, kHearts = kClubs << 1, kDiamonds = kClubs << 2,
                           kSpades = kClubs << 3;
        const uint64_t red = (bases & kHearts) | ((bases & kDiamonds) >> 1);  // at the hearts place
        const uint64_t black = (bases & kClubs) | ((bases & kSpades) >> 3);   // at the clubs place
        return ((red >> 5) & kClubs) | ((red >> 2) & kSpades) | ((black >> 3) & kHearts) |
               ((black >> 2) & kDiamonds);
    }

    // A relaxed game that can only overestimate what ever comes face up, worked out as the least
    // set of events closed under these rules:
    // * a tableau card *leaves* its place once a card it could lie on serves as a base, once it
    //   goes up, or, a king, once some pile is empty;
    // * a card *serves as a base* (is the top of a pile at some time): a tableau card once the
    //   card lying on it leaves (a face-down one comes up then); a foundation card, or a stock
    //   card in reach, once it can be laid there (a card it could lie on serves as a base, or an
    //   empty pile for a king);
    // * a card *goes up* once the lower card of its suit does and it is on a foundation, is a
    //   stock card in reach, or serves as a base;
    // * a pile empties once its bottom card leaves;
    // * a stock card is *in reach* (every one, in draw one with unlimited passes) once a run of
    //   turns brings it to the top of the waste in this pass or, with a recycle left, in the next
    //   (at every draw-th place of the talon), once the card turned after it leaves the stock (it
    //   lay on it in the waste), or, with a recycle left, once enough cards before it have left
    //   the stock to shift it to a turned place of the next pass.
    // Each rule asks only for events that must come first in the real game (a card moves onto the
    // top card of a pile, goes up from the top, or, a king, into an empty pile; the waste gives
    // up only its top card), so whatever the real game brings face up is in the set, and a card
    // outside it can never come up: the position is lost. Starting from nothing and adding events
    // until none is added, a chain of cards each waiting for the next to make way, back round to
    // the first, never starts, however long it is. Each event is followed up once, from a queue
    // of new events kept as bit masks.
    bool HasCardNeverUncovered(const State& s) const {
        constexpr uint64_t kAll = (uint64_t{1} << kCardCount) - 1;
        constexpr uint64_t kAces = 0xF, kKings = uint64_t{0xF} << 48;
        const uint64_t found = FoundationCards(s);
        const uint64_t tableau = kAll & ~s.talonMask & ~found;
        uint64_t uncovered = kAll & ~(tableau & ~s.faceUp);
        if (uncovered == kAll) return false;
        std::array<int8_t, kCardCount> under;  // the card a tableau card lies on, kNone at the bottom
        uint64_t base = 0, up = found, leaves = 0;
        bool empty = false;
        for (int p = 0; p < kPileCount; ++p) {
            const int size = s.size[p];
            if (size == 0) {
                empty = true;
                continue;
            }
            under[s.pile[p][0]] = kNone;
            for (int k = 1; k < size; ++k) under[s.pile[p][k]] = static_cast<int8_t>(s.pile[p][k - 1]);
            base |= uint64_t{1} << s.pile[p][size - 1];
        }
        uint64_t usable = found;  // foundation cards and stock cards in reach
        const int length = s.talonLen;
        const bool recycle = CanRecycle(s);
        std::array<int8_t, kCardCount> talonIndex;
        std::array<uint8_t, kCardCount> gone{};  // by talon index: cards before it that left the stock
        if (freeTalon_) {
            usable |= s.talonMask;
        } else {
            for (int i = 0; i < length; ++i) talonIndex[s.talon[i]] = static_cast<int8_t>(i);
            auto turned = [&](int first) {
                for (int k = first; k < length;) {
                    k = std::min(k + draw_, length);
                    usable |= uint64_t{1} << s.talon[k - 1];
                }
            };
            if (s.wasteLen > 0) usable |= uint64_t{1} << s.talon[s.wasteLen - 1];
            turned(s.wasteLen);
            if (recycle) turned(0);
        }
        uint64_t newBase = base, newUp = found, newLeaves = 0, newReach = usable & s.talonMask, newGone = 0;
        uint64_t talonLeft = 0;  // stock cards that left the stock
        // Adds the events `m` to `set`, queueing the new ones; returns those.
        auto add = [](uint64_t m, uint64_t& set, uint64_t& queue) {
            m &= ~set;
            set |= m;
            queue |= m;
            return m;
        };
        auto leftStock = [&](uint64_t m) {
            if (!freeTalon_) add(m & s.talonMask, talonLeft, newGone);  // else all are in reach
        };
        auto addBase = [&](uint64_t m) { leftStock(add(m, base, newBase)); };
        auto addUp = [&](uint64_t m) { leftStock(add(m, up, newUp)); };
        auto addLeaves = [&](uint64_t m) { add(m, leaves, newLeaves); };
        auto addReach = [&](uint64_t m) { add(m, usable, newReach); };
        bool emptySeen = false;
        for (;;) {
            if (empty && !emptySeen) {
                emptySeen = true;
                addLeaves(kKings & tableau & uncovered);
                addBase(kKings & usable);
            }
            if (newLeaves) {
                const int card = std::countr_zero(newLeaves);
                newLeaves &= newLeaves - 1;
                const int u = under[card];
                if (u == kNone) {
                    empty = true;
                    continue;
                }
                const uint64_t bit = uint64_t{1} << u;
                if (!(uncovered & bit)) {
                    uncovered |= bit;
                    if (uncovered == kAll) return false;
                    if ((base & kParents[u]) || (u >= 48 && empty)) addLeaves(bit);
                }
                addBase(bit);
            } else if (newBase) {
                const uint64_t bases = newBase;
                newBase = 0;
                const uint64_t children = ChildrenOf(bases);
                addLeaves(children & tableau & uncovered);
                addBase(children & usable);
                addUp(bases & ((up << 4) | kAces));
            } else if (newUp) {
                const uint64_t ups = newUp;
                newUp = 0;
                addLeaves(tableau & uncovered & ups);
                addUp((ups << 4) & kAll & (usable | base));
            } else if (newReach) {
                const uint64_t reached = newReach;
                newReach = 0;
                addBase(reached & (ChildrenOf(base) | (empty ? kKings : 0)));
                addUp(reached & ((up << 4) | kAces));
            } else if (newGone) {
                const int card = std::countr_zero(newGone);
                newGone &= newGone - 1;
                const int i = talonIndex[card];
                if (i > 0) addReach(uint64_t{1} << s.talon[i - 1]);
                if (recycle)
                    for (int j = i + 1; j < length; ++j)
                        if (++gone[j] >= (j + 1) % draw_) addReach(uint64_t{1} << s.talon[j]);
            } else if (!(empty && !emptySeen)) {
                return true;
            }
        }
    }

    // The twin of a card: the other card of its rank and colour (the suit XOR 3 pairs clubs with
    // spades and hearts with diamonds), for each card of `cards`.
    static uint64_t TwinsOf(uint64_t cards) {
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
    static uint64_t TwinShift(uint64_t tops, uint64_t faceUp, OnTopOf onTopOf) {
        constexpr uint64_t kHigherTwins = 0xCCCCCCCCCCCCCULL;  // diamonds and spades
        uint64_t shift = 0;
        for (uint64_t m = faceUp & ~tops & kHigherTwins & TwinsOf(tops); m; m &= m - 1) {
            const int card = std::countr_zero(m), head = onTopOf(card);
            shift ^= kZobrist.on[head][card] ^ kZobrist.on[head][card ^ 3];
        }
        return shift;
    }

    static uint64_t Tops(const State& s) {
        uint64_t tops = 0;
        for (int p = 0; p < kPileCount; ++p)
            if (s.size[p] > 0) tops |= uint64_t{1} << s.pile[p][s.size[p] - 1];
        return tops;
    }

    // Whether `above` names the card on every covered card (checked in debug builds).
    static bool AboveHolds(const State& s) {
        for (int p = 0; p < kPileCount; ++p)
            for (int k = 0; k + 1 < s.size[p]; ++k)
                if (s.above[s.pile[p][k]] != s.pile[p][k + 1]) return false;
        return true;
    }

    uint64_t TableauKey(const State& s) const {
        if (!canonical_) return s.tableauKey;
        assert(AboveHolds(s));
        return s.tableauKey ^ TwinShift(Tops(s), s.faceUp, [&s](int card) { return s.above[card]; });
    }

    // The tableau key with the talon, the waste position and the recycles used where they matter.
    uint64_t Hash(const State& s) const {
        return Mix(TableauKey(s) ^ Mix(TalonKey(s.talonKey, s.wasteLen, s.recycles)));
    }
    // The key of a position holding cards brought down (see Need::Down): with them down (runs on
    // twins still merged), and kept apart from the keys of the positions with them up.
    uint64_t DownHash(const State& s) const {
        return Mix(TableauKey(s) ^ 0x6A09E667F3BCC908ULL ^ Mix(TalonKey(s.talonKey, s.wasteLen, s.recycles)));
    }
    uint64_t TalonKey(uint64_t talon, int waste, int recycles) const {
        if (!freeTalon_ && !wasteMarks_) talon ^= static_cast<uint64_t>(waste) << 56;
        if (!unlimited_) talon ^= static_cast<uint64_t>(recycles) << 48;
        return talon;
    }

    static void InitKeys(State& s) {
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

    static void InsertTalon(State& s, int i, int card, int wasteLen) {
        for (int k = s.talonLen; k > i; --k) s.talon[k] = s.talon[k - 1];
        s.talon[i] = static_cast<uint8_t>(card);
        ++s.talonLen;
        s.wasteLen = static_cast<uint8_t>(wasteLen);
        s.talonKey ^= kZobrist.talon[card];
        s.talonMask |= uint64_t{1} << card;
    }

    static void FromFoundation(State& s, int card) {
        --s.found[CardSuit(card)];
        --s.foundTotal;
    }

    // Takes back the automatic foundation moves autos_[begin..) (last first) and drops them.
    void UndoAutos(State& s, uint32_t begin) {
        for (size_t a = autos_.size(); a-- > begin;) {
            const int card = autos_[a];
            const AutoUndo& u = autoUndo_[a];
            FromFoundation(s, card);
            if (u.pile == kNone) {
                InsertTalon(s, u.talonIndex, card, u.wasteLen);
            } else {
                PutBack(s, u.pile, card);
                s.down[u.pile] = u.down;
                s.tableauKey = u.key;
                s.faceUp = u.faceUp;
            }
        }
        autos_.resize(begin);
        autoUndo_.resize(begin);
    }

    static Undo Record(const State& s, const Step& m) {
        Undo u{};
        if (m.op == Op::PileToFoundation || m.op == Op::PileToPile) u.fromDown = s.down[m.from];
        u.tableauKey = s.tableauKey;
        u.wasteLen = s.wasteLen;
        u.recycles = s.recycles;
        u.faceUp = s.faceUp;
        return u;
    }

    // Takes back a move made by Apply from the state it left, with the record made before it.
    static void Unapply(State& s, const Step& m, const Undo& u) {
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

    void Apply(State& s, const Step& m) {
        switch (m.op) {
            case Op::PileToFoundation:
                PopCard(s, m.from);
                ToFoundation(s, m.card);
                break;
            case Op::PileToPile: {
                // Only the card at the head of the run lies on another card.
                const int start = s.size[m.from] - m.count, head = s.pile[m.from][start];
                s.tableauKey ^= kZobrist.on[head][Below(s, m.from, start)] ^ kZobrist.on[head][Top(s, m.to)];
                PutBack(s, m.to, head);
                std::copy_n(&s.pile[m.from][start + 1], m.count - 1, &s.pile[m.to][s.size[m.to]]);
                s.size[m.to] = static_cast<uint8_t>(s.size[m.to] + m.count - 1);
                s.size[m.from] = static_cast<uint8_t>(start);
                FlipTop(s, m.from);
                break;
            }
            case Op::TalonToFoundation:
                RemoveTalon(s, m.from);
                ToFoundation(s, m.card);
                if (m.viaRecycle && !unlimited_) ++s.recycles;
                break;
            case Op::TalonToPile:
                RemoveTalon(s, m.from);
                PushCard(s, m.to, m.card);
                if (m.viaRecycle && !unlimited_) ++s.recycles;
                break;
            case Op::FoundationToPile:
                --s.found[m.from];
                --s.foundTotal;
                PushCard(s, m.to, m.card);
                break;
        }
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

    static Need NeedOf(const State& before, const Step& m) {
        if (m.op == Op::PileToPile && before.size[m.from] == m.count) return Need::KingIn;
        if (m.op == Op::FoundationToPile) return Need::UseOrDown;
        if (m.op == Op::PileToPile && before.size[m.from] - m.count > before.down[m.from])
            return Need::Uncovered;
        return Need::None;
    }

    // Whether move `m` from `s`, the position `via` led to, serves `via` (see Need).
    static bool Serves(const State& s, Need need, const Step& via, const Step& m) {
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
        if (uncovered != kNone && s.size[pile] > 0 &&
            FitsOnTableau(uncovered, s.pile[pile][s.size[pile] - 1]))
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
    static Held CardsHeld(const State& s) {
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

    // Whether move `m` from `s`, a position holding the cards `held` brought down, needs them
    // down: it lays a card on one, brings another card down, uncovers a card that could lie on
    // one, or makes room for the card now on top of such a card's foundation to come down (a stock
    // card that could carry it, or its twin leaving its pile). Moving one of them is no use: it
    // could have come down there, or stayed up.
    bool ServesDown(const State& s, const Held& held, const Step& m) const {
        if (m.op == Op::FoundationToPile) return true;
        if ((m.op == Op::PileToPile || m.op == Op::PileToFoundation) && ((held.lifted >> m.card) & 1))
            return false;
        const uint64_t tops = held.tops, freed = held.freed;
        const bool toPile = m.op == Op::PileToPile || m.op == Op::TalonToPile;
        if (toPile && s.size[m.to] > 0 && ((tops >> s.pile[m.to][s.size[m.to] - 1]) & 1)) return true;
        const bool fromPile = m.op == Op::PileToPile || m.op == Op::PileToFoundation;
        if (fromPile) {
            const int left = s.size[m.from] - (m.op == Op::PileToPile ? m.count : 1);
            if (left > s.down[m.from] && ((ChildrenOf(tops) >> s.pile[m.from][left - 1]) & 1)) return true;
        }
        if (m.op == Op::TalonToPile && (ChildrenOf(uint64_t{1} << m.card) & freed)) return true;
        if (fromPile && ((TwinsOf(freed) >> m.card) & 1)) return true;
        if (IsPlacement(m)) {
            // A stock card laid to carry one is followed by a card laid on it (see CarrierOf), and
            // so on: it needs the cards down when it can head a line of stock and foundation cards
            // down to one that a freed card could lie on.
            const uint64_t layable = s.talonMask | FoundationCards(s);
            for (uint64_t line = ChildrenOf(uint64_t{1} << m.card) & layable; line && freed;
                 line = ChildrenOf(line) & layable)
                if (ChildrenOf(line) & freed) return true;
        }
        return false;
    }

    // Appends the moves of `s`, best first; with `onto` a pile number, only the moves that lay a
    // card on that pile or leave a card that could lie there on top of another (see CarrierOf),
    // and, with `ontoUp`, the top card of that pile going up (see Need::Uncovered).
    void Generate(const State& s, std::vector<Step>& out, int onto = kNone, bool ontoUp = false) const;

    // Marks a position seen; false when it was seen before or is dominated by one seen. Outside
    // draw one with unlimited passes the waste position is part of the position, but a position
    // seen with the waste at w' covers the same table with the waste at any w that stock turns
    // alone lead to from w' (w' + draw, w' + 2 draw, ..., the end of the pass, and, when a
    // recycle is left, every multiple of the draw after it): from w' every stock card reachable
    // from w is reachable too, every move open at w is open at w' (the pruning rules only ever
    // allow more moves when more cards are reachable), and it leads to the same table with the
    // same waste position. So the table keeps, beside each table position, the set of waste
    // positions it was seen with.
    bool Visit(uint64_t key, int waste, int talonLen) {
        if (!wasteMarks_) {
            if (!table_.Insert(key)) return false;
            ++visits_;
            return true;
        }
        uint32_t& marks = table_.Marks(key);
        if (Covered(marks, waste, talonLen)) return false;
        marks |= 1u << waste;
        ++visits_;
        return true;
    }

    // Whether a position seen with the waste positions `marks` covers it with the waste at `waste`.
    bool Covered(uint32_t marks, int waste, int talonLen) const {
        if (marks == 0) return false;
        if (!wasteMarks_) return true;
        const uint32_t upTo = waste >= 31 ? ~0u : (2u << waste) - 1;
        return (marks & residue_[waste % draw_] & upTo) != 0 || waste == talonLen ||
               (unlimited_ && waste % draw_ == 0);
    }

    // Whether the position has been seen (or one that covers it), without marking it.
    bool Seen(uint64_t key, int waste, int talonLen) const {
        const uint32_t* marks = table_.Find(key);
        return marks != nullptr && Covered(*marks, waste, talonLen);
    }

    // Whether `card`, on top of a pile, would go up automatically.
    static bool GoesUp(const State& s, int card) { return FitsFoundation(s, card) && IsSafe(s, card); }

    // The table key of the position a card move between tableau places or from the stock leads to,
    // worked out from the keys without making the move, or 0 when the move would set off an
    // automatic foundation move (then the position has to be made). The foundations do not change,
    // so the only cards that could go up are the two new pile tops (every other card already sat
    // where it is after the last automatic moves). A run split off a face-up card leads to a
    // position that is searched outside the table (see Need), so it gets no key either. `tops`
    // are those of the position the move is made from.
    uint64_t ChildKey(const Step& m, uint64_t tops) const {
        const State& s = state_;
        if ((m.op != Op::PileToPile && m.op != Op::TalonToPile) || IsPlacement(m)) return 0;
        if (m.op == Op::PileToPile && s.size[m.from] == m.count) return 0;  // empties a pile (see Need)
        const int onto = Top(s, m.to);
        uint64_t tableau = s.tableauKey, faceUp = s.faceUp, talon = s.talonKey;
        int waste = s.wasteLen, recycles = s.recycles, head = m.card, uncovered;
        if (m.op == Op::PileToPile) {
            const int size = s.size[m.from], down = s.down[m.from], start = size - m.count;
            if (start > down) return 0;  // a run split
            uncovered = s.pile[m.from][start - 1];
            tableau ^= kZobrist.on[head][uncovered] ^ kZobrist.on[head][onto] ^ kZobrist.down[uncovered];
            faceUp |= uint64_t{1} << uncovered;
            if (GoesUp(s, uncovered) || GoesUp(s, s.pile[m.from][size - 1]) ||
                (canonical_ && FitsFoundation(s, s.pile[m.from][size - 1])))
                return 0;
        } else {
            uncovered = head;  // the new top of the pile it goes to
            tableau ^= kZobrist.on[head][onto];
            faceUp |= uint64_t{1} << head;
            talon ^= kZobrist.talon[head];
            waste = m.from;
            if (m.viaRecycle && !unlimited_) ++recycles;
            if (GoesUp(s, head) || (canonical_ && FitsFoundation(s, head))) return 0;
        }
        if (canonical_) {
            // The pile top laid on is covered now, by the head of the move; every other covered
            // card keeps the card on it.
            const uint64_t newTops = (tops & ~(uint64_t{1} << onto)) | (uint64_t{1} << uncovered);
            tableau ^=
                TwinShift(newTops, faceUp, [&](int card) { return card == onto ? head : s.above[card]; });
        }
        return Mix(tableau ^ Mix(TalonKey(talon, waste, recycles)));
    }

    // Notes the keys of the moves [first, last) that ChildKey can tell and asks for their table
    // slots ahead: most of them turn out to be known positions, skipped without being made.
    void ChildKeys(size_t first, size_t last) {
        const uint64_t tops = Tops(state_);
        for (size_t i = first; i < last; ++i) {
            moves_[i].key = ChildKey(moves_[i], tops);
            if (moves_[i].key) table_.Prefetch(moves_[i].key);
        }
    }

    // When every stock card stays reachable, a stock card laid in the tableau is there to carry
    // a card (it goes down only when one that could lie on it can move), and laying it can wait
    // until just before that card comes: until then it only covers the card it lies on, and it can
    // be fetched from the stock at any time. So the move after it lays a card on it. Such a
    // position is kept out of the table: it is only ever reached from the one position it was
    // laid in, which the table lets the search expand once, so it is expanded once too (and the
    // same table reached in other ways, where every move is open, stays apart). Returns the
    // carrier, or kNone when the move is not such a move or the card went straight up to its
    // foundation.
    bool IsPlacement(const Step& step) const { return freeTalon_ && step.op == Op::TalonToPile; }

    int CarrierOf(const Step& step) const {
        if (!IsPlacement(step)) return kNone;
        const int size = state_.size[step.to];
        return size > 0 && state_.pile[step.to][size - 1] == step.card ? step.card : kNone;
    }
    int Promise(const State& s) const;

    SolveOptions options_;
    int draw_ = 1;
    bool unlimited_ = true;
    bool freeTalon_ = false;
    bool restricted_ = false;
    // Positions worth the same are merged (every search that can bring cards down): runs on twins
    // (TwinShift), cards that fit and lie on a face-up card go up, and in draw one with unlimited
    // passes stock cards that fit above a safe card go up (AutoPlay).
    bool canonical_ = true;
    Position start_;
    TranspositionTable table_;
    bool wasteMarks_ = false;            // the table keeps waste positions beside table keys
    std::array<uint32_t, 3> residue_{};  // waste positions by their remainder modulo the draw
    size_t visits_ = 0;                  // positions marked seen
    State state_{};                      // the position at the top of the search stack
    std::vector<Frame> frames_;
    std::vector<Step> moves_;
    std::vector<uint8_t> autos_;
    std::vector<AutoUndo> autoUndo_;  // parallel to autos_
};

void Search::Generate(const State& s, std::vector<Step>& out, int onto, bool ontoUp) const {
    const size_t first = out.size();
    int firstEmpty = kNone;
    uint64_t bottomKings = 0;              // kings at the bottom of a pile never need to move
    std::array<int8_t, kCardCount> topOf;  // the pile whose top card this is, or kNone
    topOf.fill(kNone);
    uint64_t tops = 0;  // the pile tops as bits
    for (int p = 0; p < kPileCount; ++p) {
        if (s.size[p] == 0) {
            if (firstEmpty == kNone) firstEmpty = p;
            continue;
        }
        topOf[s.pile[p][s.size[p] - 1]] = static_cast<int8_t>(p);
        tops |= uint64_t{1} << s.pile[p][s.size[p] - 1];
        if (CardRank(s.pile[p][0]) == 13) bottomKings |= uint64_t{1} << s.pile[p][0];
    }
    // The piles whose top card `card` may be laid on, as up to two pile numbers.
    auto parents = [&topOf](int card, int8_t(&out)[2]) {
        const int rank = CardRank(card), suit = CardSuit(card);
        out[0] = out[1] = kNone;
        if (rank == 13) return;
        out[0] = topOf[MakeCardOf(rank + 1, kOtherColour[suit][0])];
        out[1] = topOf[MakeCardOf(rank + 1, kOtherColour[suit][1])];
    };

    // Which cards can be moved at all: face up in the tableau, reachable in the stock, or on top of
    // a foundation.
    uint64_t available = s.faceUp;
    for (int suit = 0; suit < 4; ++suit)
        if (s.found[suit] > 0) available |= uint64_t{1} << MakeCardOf(s.found[suit], suit);

    // Stock cards reachable now: the waste top, every card a run of turns shows on top in this
    // pass, and, when a recycle is left, those shown in the next pass.
    std::array<uint8_t, kCardCount> reach{};  // 1 in this pass, 2 after a recycle
    {
        const int length = s.talonLen;
        const int w = s.wasteLen;
        if (freeTalon_) {
            // Draw one with a recycle always left: the waste top and everything after it in this
            // pass, the cards before it after a recycle.
            for (int i = 0; i < length; ++i) reach[i] = i + 1 >= w ? 1 : 2;
            available |= s.talonMask;
        } else {
            if (w > 0) reach[w - 1] = 1;
            for (int k = w; k < length;) {
                k = std::min(k + draw_, length);
                reach[k - 1] = 1;
            }
            if (CanRecycle(s))
                for (int k = 0; k < length;) {
                    k = std::min(k + draw_, length);
                    if (reach[k - 1] == 0) reach[k - 1] = 2;
                }
            for (int i = 0; i < length; ++i)
                if (reach[i]) available |= uint64_t{1} << s.talon[i];
        }
    }
    constexpr uint64_t kKings = uint64_t{0xF} << 48;
    const bool kingReady = (available & kKings & ~bottomKings) != 0;
    // Whether one of the two cards that could be laid on `card` can be moved now.
    auto carryReady = [available](int card) {
        const int rank = CardRank(card), suit = CardSuit(card);
        if (rank == 1) return false;
        return ((available >> MakeCardOf(rank - 1, kOtherColour[suit][0])) & 1) != 0 ||
               ((available >> MakeCardOf(rank - 1, kOtherColour[suit][1])) & 1) != 0;
    };

    // Whether the next card of `card`'s suit can be moved now (so it could follow it up).
    auto nextReady = [available](int card) {
        return CardRank(card) < 13 && ((available >> (card + 4)) & 1) != 0;
    };
    // A card that lies on a face-up card and goes up, though not safe, changes only two things:
    // the card under it is uncovered, and its foundation can take the next card of the suit. The
    // move can wait until one of them is used, so it is made only when one can be used next: the
    // card under it goes up, takes the other card of the same rank and colour as the one that
    // left, or moves on; or the next card of the suit can move. (Bringing the card back down
    // somewhere else is a move of it from the pile, under the run-split rule.)
    auto upPays = [&](int card, int under, int pile) {
        if (IsSafe(s, card) || FitsFoundation(s, under) || nextReady(card)) return true;
        const int twin = MakeCardOf(CardRank(card), SameColourOther(CardSuit(card)));
        if ((available >> twin) & 1) return true;
        if (CardRank(under) == 13) return firstEmpty != kNone;
        int8_t onto[2];
        parents(under, onto);
        return (onto[0] != kNone && onto[0] != pile) || (onto[1] != kNone && onto[1] != pile);
    };

    // The pile tops a card may be laid on: all of them, or the one of pile `onto`.
    // After a stock card laid to carry one (`onto` its pile), the moves that serve it: those onto
    // it, and those from a pile that leave a face-up card that could lie on it on top (the run
    // split or the card gone up that uncovers it may be allowed just because it can go there).
    const uint64_t destinations = onto == kNone      ? tops
                                  : s.size[onto] > 0 ? uint64_t{1} << s.pile[onto][s.size[onto] - 1]
                                                     : 0;
    // The cards that could lie on the top of pile `onto`.
    const uint64_t children =
        onto != kNone && s.size[onto] > 0 ? ChildrenOf(uint64_t{1} << s.pile[onto][s.size[onto] - 1]) : 0;
    auto leavesChild = [&s, children](int p, int left) {
        return left > s.down[p] && ((children >> s.pile[p][left - 1]) & 1) != 0;
    };
    auto push = [&](Op op, int from, int to, int card, int count, int viaRecycle, int score) {
        if (onto != kNone) {
            const bool onIt = to == onto && op != Op::PileToFoundation && op != Op::TalonToFoundation;
            const bool fromPile = op == Op::PileToPile || op == Op::PileToFoundation;
            const bool up = ontoUp && op == Op::PileToFoundation && from == onto;
            if (!onIt && !up && !(fromPile && leavesChild(from, s.size[from] - count))) return;
        }
        out.push_back(Step{op, static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                           static_cast<uint8_t>(card), static_cast<uint8_t>(count),
                           static_cast<uint8_t>(viaRecycle), static_cast<int16_t>(score)});
    };

    // Serving a laid stock card takes a card that could lie on it: face up in the tableau for
    // a move from a pile, in the stock for a move from there.
    const bool pileMoves = onto == kNone || (s.faceUp & children) != 0 || ontoUp;
    const bool talonMoves = onto == kNone || (s.talonMask & children) != 0;
    for (int p = 0; p < kPileCount && pileMoves; ++p) {
        const int size = s.size[p];
        if (size == 0) continue;
        const int down = s.down[p];
        const int top = s.pile[p][size - 1];
        const bool single = size - down == 1;
        if ((onto == kNone || leavesChild(p, size - 1) || (ontoUp && p == onto)) && FitsFoundation(s, top) &&
            (single || upPays(top, s.pile[p][size - 2], p))) {
            int score = single ? (down > 0 ? 1000 + down : 750) : 700;
            push(Op::PileToFoundation, p, CardSuit(top), top, 1, 0, score);
        }
        for (int j = down; j < size; ++j) {
            const int head = s.pile[p][j];
            const int count = size - j;
            const bool whole = j == down;
            if (CardRank(head) == 13) {
                // A king already at the bottom gains nothing from another empty pile; any empty
                // pile is as good as the first.
                if (whole && down > 0 && firstEmpty != kNone)
                    push(Op::PileToPile, p, firstEmpty, head, count, 0, 900 + down);
                continue;
            }
            if (!whole && restricted_) continue;
            if (((onto != kNone && leavesChild(p, j) ? tops : destinations) & kParents[head]) == 0)
                continue;  // nowhere to go
            if (!whole) {
                // Splitting a run only swaps it onto the twin of the card beneath it; that helps
                // only if the uncovered card is then used: it goes up or takes the other card of
                // the split card's rank and colour (moving on, it can take the run along; see
                // Need::Uncovered).
                const int under = s.pile[p][j - 1];
                const int twin = MakeCardOf(CardRank(head), SameColourOther(CardSuit(head)));
                if (!FitsFoundation(s, under) && !(available >> twin & 1)) continue;
            }
            // Emptying a pile pays only when a king can move in next; until then the run may as
            // well stay, so the move waits for a king that is ready.
            if (whole && down == 0 && !kingReady) continue;
            // A lone card that fits its foundation would go straight up from the card it is laid on
            // (see AutoPlay): the move up does the same.
            if (canonical_ && count == 1 && FitsFoundation(s, head)) continue;
            int8_t onto[2];
            parents(head, onto);
            if (onto[0] > onto[1]) std::swap(onto[0], onto[1]);  // keep pile order
            for (int8_t q : onto) {
                if (q == kNone || q == p) continue;
                int score = whole ? (down > 0 ? 900 + down : 500) : 300;
                push(Op::PileToPile, p, q, head, count, 0, score);
            }
        }
    }

    for (int i = 0; i < s.talonLen && talonMoves; ++i) {
        if (!reach[i]) continue;
        const int card = s.talon[i];
        if (onto != kNone && (destinations & kParents[card]) == 0) continue;
        const int viaRecycle = reach[i] == 2 ? 1 : 0;
        const int cost = viaRecycle ? 40 : std::min(30, std::max(0, i - s.wasteLen + 1) / draw_);
        // When every stock card stays reachable, a stock card goes up only for the next card of
        // its suit (see upPays): until then it can wait where it is.
        if (FitsFoundation(s, card) && (!freeTalon_ || IsSafe(s, card) || nextReady(card)))
            push(Op::TalonToFoundation, i, CardSuit(card), card, 1, viaRecycle, 800 - cost);
        // When every stock card stays reachable, a card leaves the stock for the tableau only to
        // carry another one, which can then follow at once.
        if (freeTalon_ && !carryReady(card)) continue;
        if (CardRank(card) == 13) {
            if (firstEmpty != kNone) push(Op::TalonToPile, i, firstEmpty, card, 1, viaRecycle, 620 - cost);
            continue;
        }
        // So would a stock card (when every stock card stays reachable it is laid to carry one, which
        // a position holding cards down may need before those go back up).
        if ((destinations & kParents[card]) == 0 || (canonical_ && !freeTalon_ && FitsFoundation(s, card)))
            continue;
        int8_t onto[2];
        parents(card, onto);
        if (onto[0] > onto[1]) std::swap(onto[0], onto[1]);
        for (int8_t q : onto)
            if (q != kNone) push(Op::TalonToPile, i, q, card, 1, viaRecycle, 600 - cost);
    }

    // A card comes back down to carry one of the other colour a rank lower, or to let a lower
    // card of its suit come down for that; the move can wait until such a carried card is ready
    // to follow. Aces and twos never need to come down (an ace never has to lie on a two).
    for (int suit = 0; suit < 4 && !restricted_; ++suit) {
        const int rank = s.found[suit];
        if (rank < 3) continue;
        const int card = MakeCardOf(rank, suit);
        bool wanted = false;
        for (int lower = rank; lower >= 3 && !wanted; --lower) wanted = carryReady(MakeCardOf(lower, suit));
        if (!wanted) continue;
        if (rank == 13) {
            if (firstEmpty != kNone) push(Op::FoundationToPile, suit, firstEmpty, card, 1, 0, 200);
            continue;
        }
        int8_t onto[2];
        parents(card, onto);
        if (onto[0] > onto[1]) std::swap(onto[0], onto[1]);
        for (int8_t q : onto)
            if (q != kNone) push(Op::FoundationToPile, suit, q, card, 1, 0, 200);
    }

    // Insertion sort: the lists are short, and it keeps equal scores in generation order.
    for (size_t i = first + 1; i < out.size(); ++i) {
        Step step = out[i];
        size_t j = i;
        while (j > first && out[j - 1].score < step.score) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = step;
    }
}

// Replays the search path on a Board, spelling out the stock turns and recycles, and finishes a
// decided win card by card. Returns false if the path does not play out (a solver fault).
class PathWriter {
public:
    PathWriter(const Position& start, const Rules& rules) : board_(start, rules) {}

    bool Emit(const Move& move) {
        if (board_.Apply(move)) return false;
        moves_.push_back(move);
        return true;
    }

    // Turns the stock (recycling when it runs out) until the card lies on top of the waste.
    bool BringToWaste(int card) {
        for (int guard = 0; guard < 4 * kCardCount; ++guard) {
            const Position& p = board_.GetPosition();
            if (!p.waste.empty() && p.waste.back() == card) return true;
            if (p.stock.empty()) {
                if (!Emit(Move{MoveKind::Recycle, -1, -1, 0, 0})) return false;
            } else {
                size_t n = std::min<size_t>(static_cast<size_t>(board_.GetRules().draw), p.stock.size());
                if (!Emit(Move{MoveKind::Turn, -1, -1, p.stock[n - 1], static_cast<uint8_t>(n)}))
                    return false;
            }
        }
        return false;
    }

    int PileWithTop(int card) const {
        const Position& p = board_.GetPosition();
        for (int pile = 0; pile < kPileCount; ++pile)
            if (!p.tableau[pile].empty() && p.tableau[pile].back() == card) return pile;
        return kNone;
    }

    bool ToFoundation(int card) {
        int slot = board_.FoundationSlotFor(card);
        if (slot < 0) return false;
        int pile = PileWithTop(card);
        if (pile != kNone)
            return Emit(Move{MoveKind::TableauToFoundation, static_cast<int8_t>(pile),
                             static_cast<int8_t>(slot), static_cast<uint8_t>(card), 1});
        if (!BringToWaste(card)) return false;
        return Emit(
            Move{MoveKind::WasteToFoundation, -1, static_cast<int8_t>(slot), static_cast<uint8_t>(card), 1});
    }

    bool Play(const Step& m) {
        const Position& p = board_.GetPosition();
        switch (m.op) {
            case Op::PileToFoundation:
            case Op::TalonToFoundation:
                return ToFoundation(m.card);
            case Op::PileToPile: {
                const auto& cards = p.tableau[m.from];
                auto it = std::find(cards.begin(), cards.end(), m.card);
                if (it == cards.end()) return false;
                auto count = static_cast<uint8_t>(cards.end() - it);
                return Emit(Move{MoveKind::TableauToTableau, static_cast<int8_t>(m.from),
                                 static_cast<int8_t>(m.to), m.card, count});
            }
            case Op::TalonToPile:
                if (!BringToWaste(m.card)) return false;
                return Emit(Move{MoveKind::WasteToTableau, -1, static_cast<int8_t>(m.to), m.card, 1});
            case Op::FoundationToPile:
                for (int slot = 0; slot < kFoundationCount; ++slot)
                    if (!p.foundations[slot].empty() && p.foundations[slot].back() == m.card)
                        return Emit(Move{MoveKind::FoundationToTableau, static_cast<int8_t>(slot),
                                         static_cast<int8_t>(m.to), m.card, 1});
                return false;
        }
        return false;
    }

    // The rest of a decided win: always the lowest card still out.
    bool Finish() {
        while (!board_.IsWon()) {
            const Position& p = board_.GetPosition();
            std::array<int, 4> up{};
            for (const auto& f : p.foundations)
                if (!f.empty()) up[CardSuit(f[0])] = static_cast<int>(f.size());
            int best = kNone;
            for (int suit = 0; suit < 4; ++suit)
                if (up[suit] < 13 && (best == kNone || up[suit] + 1 < CardRank(best)))
                    best = MakeCardOf(up[suit] + 1, suit);
            if (best == kNone || !ToFoundation(best)) return false;
        }
        return true;
    }

    std::vector<Move>& Moves() { return moves_; }

private:
    Board board_;
    std::vector<Move> moves_;
};

bool Search::Start(const Position& start, SolveResult& result) {
    start_ = start;
    if (options_.rules.draw != 1 && options_.rules.draw != 3) {
        result.error = "the draw must be 1 or 3";
        result.verdict = Verdict::Invalid;
        return true;
    }
    if (auto problem = start.Validate()) {
        result.error = *problem;
        result.verdict = Verdict::Invalid;
        return true;
    }
    if (!unlimited_ && start.recyclesUsed > options_.rules.maxRecycles) {
        result.error = "more recycles used than the rules allow";
        result.verdict = Verdict::Invalid;
        return true;
    }

    State root{};
    for (int p = 0; p < kPileCount; ++p) {
        const auto& cards = start.tableau[p];
        if (start.faceDown[p] > kMaxFaceDown || cards.size() > static_cast<size_t>(kPileCap)) {
            result.error =
                "pile " + std::to_string(p + 1) + " holds more face-down cards than the solver supports";
            result.verdict = Verdict::Invalid;
            return true;
        }
        std::copy(cards.begin(), cards.end(), root.pile[p].begin());
        root.size[p] = static_cast<uint8_t>(cards.size());
        root.down[p] = start.faceDown[p];
    }
    for (const auto& f : start.foundations)
        if (!f.empty()) {
            root.found[CardSuit(f[0])] = static_cast<uint8_t>(f.size());
            root.foundTotal = static_cast<uint8_t>(root.foundTotal + f.size());
        }
    for (uint8_t card : start.waste) root.talon[root.talonLen++] = card;
    for (uint8_t card : start.stock) root.talon[root.talonLen++] = card;
    root.wasteLen = static_cast<uint8_t>(start.waste.size());
    root.recycles = static_cast<uint8_t>(std::min(start.recyclesUsed, 255));
    InitKeys(root);

    autos_.clear();
    autoUndo_.clear();
    frames_.clear();
    moves_.clear();
    state_ = root;
    frames_.push_back(Frame{});
    frames_.back().forced = false;
    AutoPlay(state_);
    frames_.back().autoEnd = static_cast<uint32_t>(autos_.size());
    wasteMarks_ = !freeTalon_ && state_.talonLen < 32;
    table_ = TranspositionTable(size_t{1} << 12, wasteMarks_, options_.maxStates);
    for (int r = 0; r < 3; ++r) {
        residue_[r] = 0;
        for (int w = r; w < 32; w += draw_) residue_[r] |= 1u << w;
    }
    Visit(Hash(state_), state_.wasteLen, state_.talonLen);
    if (IsDecidedWin(state_)) {
        Solved(result);
        return true;
    }
    if (HasCardNeverUncovered(state_)) {
        result.verdict = Verdict::Unsolvable;
        return true;
    }
    Generate(state_, moves_);
    ChildKeys(0, moves_.size());
    frames_.back().movesEnd = static_cast<uint32_t>(moves_.size());
    frames_.back().next = 0;
    return false;
}

// Writes the path on the stack out as the player's moves.
bool Search::Solved(SolveResult& result) {
    PathWriter writer(start_, options_.rules);
    bool ok = true;
    for (size_t f = 0; f < frames_.size() && ok; ++f) {
        if (f > 0 && !writer.Play(frames_[f].via)) ok = false;
        for (size_t a = frames_[f].autoBegin; a < frames_[f].autoEnd && ok; ++a)
            if (!writer.ToFoundation(autos_[a])) ok = false;
    }
    if (ok && !writer.Finish()) ok = false;
    if (!ok) {
        result.moves.clear();
        result.error = "internal error: the solution does not replay";
        result.verdict = Verdict::Invalid;
        return false;
    }
    result.moves = std::move(writer.Moves());
    result.verdict = Verdict::Solvable;
    return true;
}

Verdict Search::Continue(uint64_t stateLimit, std::chrono::steady_clock::time_point deadline, bool timed,
                         SolveResult& result) {
    uint64_t iterations = 0;
    while (!frames_.empty()) {
        Frame& top = frames_.back();
        if (top.next == top.movesEnd) {
            moves_.resize(top.movesBegin);
            UndoAutos(state_, top.autoBegin);
            if (frames_.size() > 1) Unapply(state_, top.via, top.undo);
            frames_.pop_back();
            continue;
        }
        if (timed && (++iterations & 1023) == 0 && std::chrono::steady_clock::now() >= deadline)
            return Verdict::Undecided;
        if (visits_ >= stateLimit || table_.Full()) return Verdict::Undecided;
        const Step step = moves_[top.next++];
        // A card brought down onto a face-up card stays down (see Need::Down).
        const bool down = canonical_ && step.op == Op::FoundationToPile && state_.size[step.to] > 0;
        Need need = down ? Need::Down : top.forced ? Need::None : NeedOf(state_, step);
        // A position known ahead by its key is skipped without being made. Otherwise the move is
        // made on the one state and taken back again if the position was seen.
        if (step.key != 0 && !Visit(step.key, step.op == Op::TalonToPile ? step.from : state_.wasteLen,
                                    state_.talonLen - (step.op == Op::TalonToPile ? 1 : 0)))
            continue;
        const auto autoBegin = static_cast<uint32_t>(autos_.size());
        const Undo undo = Record(state_, step);
        Apply(state_, step);
        // Any other move from a position holding cards down sends them back up, but for a stock card
        // laid to carry one: the card laid on it may be one of those the cards down make ready.
        const bool keepDown = top.holdsDown && IsPlacement(step);
        if (!down && (top.holdsDown || MayGoUp(state_, step))) AutoPlay(state_, kNone, !keepDown);
        const int carrier = CarrierOf(step);
        if (keepDown && carrier == kNone) AutoPlay(state_);  // it went up itself
        if (autos_.size() != autoBegin) need = Need::None;   // the cards gone up may be what it was for
        // A split leads to the table position it left (see Need::Uncovered): never looked up.
        const bool forced = need != Need::None, split = need == Need::Uncovered;
        if (down ? !Visit(DownHash(state_), state_.wasteLen, state_.talonLen)
                 : !split && step.key == 0 && carrier == kNone &&
                       (forced ? Seen(Hash(state_), state_.wasteLen, state_.talonLen)
                               : !Visit(Hash(state_), state_.wasteLen, state_.talonLen))) {
            UndoAutos(state_, autoBegin);
            Unapply(state_, step, undo);
            continue;
        }
        // A dead end is marked seen but none of its moves is searched. The check comes before the
        // moves are listed: a quarter to a half of the positions it is made on are dead ends.
        if (MayCoverForGood(state_, step) && HasCardNeverUncovered(state_)) {
            UndoAutos(state_, autoBegin);
            Unapply(state_, step, undo);
            continue;
        }
        assert(step.key == 0 || step.key == Hash(state_));
        frames_.push_back(
            Frame{step, undo, 0, 0, 0, autoBegin, static_cast<uint32_t>(autos_.size()), forced});
        Frame& child = frames_.back();
        child.holdsDown = down || (keepDown && carrier != kNone);
        if (IsDecidedWin(state_)) {
            Solved(result);
            return result.verdict;
        }
        child.movesBegin = static_cast<uint32_t>(moves_.size());
        if (split)
            Generate(state_, moves_, step.from, true);  // its uses
        else
            Generate(state_, moves_, carrier == kNone ? kNone : step.to);
        if (down) {
            const Held held = CardsHeld(state_);
            size_t kept = child.movesBegin;
            for (size_t i = child.movesBegin; i < moves_.size(); ++i)
                if (ServesDown(state_, held, moves_[i])) moves_[kept++] = moves_[i];
            moves_.resize(kept);
        } else if (forced) {
            size_t kept = child.movesBegin;
            for (size_t i = child.movesBegin; i < moves_.size(); ++i)
                if (Serves(state_, need, step, moves_[i])) moves_[kept++] = moves_[i];
            moves_.resize(kept);
        }
        // The moves from a position holding cards down send them back up: no keys ahead.
        if (!child.holdsDown) ChildKeys(child.movesBegin, moves_.size());
        child.movesEnd = static_cast<uint32_t>(moves_.size());
        child.next = child.movesBegin;
    }
    return Verdict::Unsolvable;
}

// How far a position looks from a win, for the beam search: each face-down card weighs most; each
// card still in the talon costs as much as one on the foundations gains.
int Search::Promise(const State& s) const {
    int down = 0;
    for (int p = 0; p < kPileCount; ++p) down += s.down[p];
    return s.foundTotal - 20 * down - s.talonLen;
}

// Breadth by breadth from the root, keeping at each level only the `width` most promising new
// positions (Promise). It looks at many lines side by side instead of the whole tree under the
// first one, so it finds wins that the depth-first search reaches only after a bad early choice
// has been searched out; it proves nothing (what it drops may hold the only win), so running out
// of positions just returns Undecided. Ties are broken by generation order, so the search is
// deterministic.
Verdict Search::Beam(size_t width, uint64_t stateLimit, std::chrono::steady_clock::time_point deadline,
                     bool timed, SolveResult& result) {
    struct Node {
        uint32_t parent;
        Step via;
    };
    struct Candidate {
        int score;
        uint32_t order;  // generation order, for ties
        uint32_t slot;   // the parent's place in the current level
        Step via;
    };
    std::vector<Node> nodes{Node{0, Step{}}};  // every kept position, the root first
    std::vector<State> level{state_}, next;    // state_ stays at the root throughout
    std::vector<uint32_t> ids{0}, nextIds;
    std::vector<Candidate> candidates;
    std::vector<Step> moves;
    const size_t rootAutos = frames_[0].autoEnd;
    uint64_t iterations = 0;
    auto dropAutos = [&]() {
        autos_.resize(rootAutos);
        autoUndo_.resize(rootAutos);
    };
    auto child = [&](const State& parent, const Step& step) {
        State c = parent;
        dropAutos();
        Apply(c, step);
        AutoPlay(c, step.op == Op::FoundationToPile ? step.card : kNone);
        return c;
    };
    while (!level.empty()) {
        candidates.clear();
        for (uint32_t i = 0; i < level.size(); ++i) {
            moves.clear();
            Generate(level[i], moves);
            for (const Step& step : moves) {
                if (timed && (++iterations & 1023) == 0 && std::chrono::steady_clock::now() >= deadline)
                    return Verdict::Undecided;
                if (visits_ >= stateLimit || table_.Full()) return Verdict::Undecided;
                const State c = child(level[i], step);
                if (!Visit(Hash(c), c.wasteLen, c.talonLen)) continue;
                if (IsDecidedWin(c)) {
                    // Lay the line out on the stack as the depth-first search would and write it.
                    std::vector<Step> path{step};
                    for (uint32_t n = ids[i]; n != 0; n = nodes[n].parent) path.push_back(nodes[n].via);
                    frames_.resize(1);
                    dropAutos();
                    for (auto it = path.rbegin(); it != path.rend(); ++it) {
                        const auto autoBegin = static_cast<uint32_t>(autos_.size());
                        const Undo undo = Record(state_, *it);
                        Apply(state_, *it);
                        AutoPlay(state_, it->op == Op::FoundationToPile ? it->card : kNone);
                        frames_.push_back(Frame{*it, undo, 0, 0, 0, autoBegin,
                                                static_cast<uint32_t>(autos_.size()), false});
                    }
                    Solved(result);
                    return result.verdict;
                }
                // A dead end (see HasCardNeverUncovered) leaves its place in the beam to a live line.
                if (MayCoverForGood(c, step) && HasCardNeverUncovered(c)) continue;
                candidates.push_back(
                    Candidate{Promise(c), static_cast<uint32_t>(candidates.size()), i, step});
            }
        }
        if (candidates.size() > width) {
            std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(width),
                             candidates.end(), [](const Candidate& a, const Candidate& b) {
                                 if (a.score != b.score) return a.score > b.score;
                                 return a.order < b.order;
                             });
            candidates.resize(width);
        }
        next.clear();
        nextIds.clear();
        for (const Candidate& cand : candidates) {
            next.push_back(child(level[cand.slot], cand.via));
            nextIds.push_back(static_cast<uint32_t>(nodes.size()));
            nodes.push_back(Node{ids[cand.slot], cand.via});
        }
        level.swap(next);
        ids.swap(nextIds);
    }
    dropAutos();
    return Verdict::Undecided;
}

}  // namespace

SolveResult Solver::Solve(const Position& start, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&started]() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const bool timed = options.maxSeconds > 0;
    const auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(timed ? options.maxSeconds : 0.0));
    // Two searches take turns, each resumed where it stopped, with slices of states that double
    // each turn: the restricted one (most wins need no run splits and no cards back from the
    // foundations, and that space is far smaller) and the one with every move. A win in either is
    // a win; the complete search running out of moves proves the deal lost; the restricted one
    // running out only ends its turns. Nothing is searched twice, and the budget counts the
    // positions held by both tables. After them, in the first seven rounds, a beam search (Beam)
    // looks for a win along many lines at once; its table lives only for its turn.
    SolveResult result;
    Search full(options);
    if (full.Start(start, result)) {
        result.states = full.States();
        result.peakTableBytes = full.TableBytes();
        result.seconds = elapsed();
        if (result.verdict == Verdict::Solvable && options.shorten)
            result.moves = SolutionShortener::Shorten(start, options.rules, result.moves);
        return result;
    }
    // Draw one with unlimited passes can play every line of the other rules: the talon keeps its
    // order under all of them, and there any of its cards can be fetched at any time. So a deal
    // lost there is lost under every rule, and that search, far smaller, takes turns too, from
    // round kRelaxedFirstSlice on (most deals are won before), until it proves that or finds a win
    // (which proves nothing for these rules, and ends its turns).
    SolveOptions relaxedOptions = options;
    relaxedOptions.rules = Rules{1, -1};
    Search relaxed(relaxedOptions);
    bool relaxedLive = false, relaxedDue = options.rules.draw != 1 || !options.rules.Unlimited();
    uint64_t relaxedSpent = 0;
    Search restricted(options);
    restricted.SetRestricted(true);
    SolveResult scratch;
    bool restrictedLive = !restricted.Start(start, scratch);
    size_t peakTable = 0;
    uint64_t restrictedSpent = 0;  // positions of the restricted search once it is dropped
    uint64_t beamSpent = 0;
    // The positions held by the live tables, which the state budget bounds.
    auto held = [&]() -> uint64_t {
        return full.States() + (restrictedLive ? restricted.States() : 0) +
               (relaxedLive ? relaxed.States() : 0);
    };
    uint64_t slice = kQuickRoundStates;
    Verdict verdict = Verdict::Undecided;
    for (;;) {
        const uint64_t spent = held();
        if (spent >= options.maxStates || (timed && elapsed() >= options.maxSeconds)) break;
        const uint64_t left = options.maxStates - spent;
        if (restrictedLive) {
            // The restricted search keeps at most a thirty-second of the budget: its wins come
            // early (on 1 000 draw-three deals the latest after 310 000 positions), and past that its
            // turns are better spent on the others; it also keeps the tables together (and the
            // complete one while it doubles) within a fixed memory bound.
            const uint64_t restrictedCap = std::max<uint64_t>(options.maxStates / 32, 1);
            const Verdict v =
                restricted.Continue(std::min(restricted.States() + std::min(slice, left), restrictedCap),
                                    deadline, timed, result);
            peakTable = std::max(peakTable, restricted.TableBytes());
            if (v == Verdict::Solvable || v == Verdict::Invalid) {
                verdict = v;
                break;
            }
            if (v == Verdict::Unsolvable || restricted.States() >= restrictedCap) {
                restrictedLive = false;
                restrictedSpent = restricted.States();
                restricted = Search(options);  // its table is no longer needed
            }
        }
        if (relaxedDue && slice >= kRelaxedFirstSlice) {
            relaxedDue = false;
            SolveResult relaxedResult;
            if (!relaxed.Start(start, relaxedResult))
                relaxedLive = true;
            else if (relaxedResult.verdict == Verdict::Unsolvable) {
                verdict = Verdict::Unsolvable;
                break;
            }
        }
        if (relaxedLive) {
            const uint64_t used = held();
            if (used >= options.maxStates) break;
            const uint64_t relaxedCap = std::max<uint64_t>(options.maxStates / 4, 1);
            const Verdict v = relaxed.Continue(
                std::min(relaxed.States() + std::min(slice, options.maxStates - used), relaxedCap), deadline,
                timed, scratch);
            peakTable = std::max(peakTable, relaxed.TableBytes());
            if (v == Verdict::Unsolvable) {
                verdict = v;
                break;
            }
            if (v != Verdict::Undecided || relaxed.States() >= relaxedCap) {
                relaxedLive = false;
                relaxedSpent = relaxed.States();
                relaxed = Search(relaxedOptions);
            }
        }
        const uint64_t spentNow = held();
        if (spentNow >= options.maxStates) break;
        const Verdict v = full.Continue(full.States() + std::min(slice, options.maxStates - spentNow),
                                        deadline, timed, result);
        peakTable = std::max(peakTable, full.TableBytes());
        if (v != Verdict::Undecided) {
            verdict = v;
            break;
        }
        if (full.TableFull()) break;  // the budget's memory is spent
        // A beam search from the root takes a turn too, with a fresh table each time and a beam
        // twice as wide as the last; it only looks for a win. Most of its wins come in the first
        // turns, and the wider ones would take time the complete search needs to prove a deal lost,
        // so they stop at kBeamLastSlice (a beam of the same width would only search the same again).
        if (slice <= kBeamLastSlice) {
            const uint64_t spentAll = held();
            if (spentAll >= options.maxStates) break;
            const uint64_t limit = std::min(slice, options.maxStates - spentAll);
            Search beam(options);
            SolveResult scratchBeam;
            if (!beam.Start(start, scratchBeam)) {
                const Verdict b = beam.Beam(std::max<uint64_t>(limit / kBeamStatesPerWidth, 1), limit,
                                            deadline, timed, result);
                peakTable = std::max(peakTable, beam.TableBytes());
                beamSpent += beam.States();
                if (b == Verdict::Solvable || b == Verdict::Invalid) {
                    verdict = b;
                    break;
                }
            }
        }
        slice *= 2;
    }
    result.verdict = verdict;
    result.states = full.States() + (restrictedLive ? restricted.States() : restrictedSpent) +
                    (relaxedLive ? relaxed.States() : relaxedSpent) + beamSpent;
    result.peakTableBytes = peakTable;
    if (result.verdict == Verdict::Solvable && options.shorten)
        result.moves = SolutionShortener::Shorten(start, options.rules, result.moves);
    result.seconds = elapsed();
    return result;
}

}  // namespace solver
