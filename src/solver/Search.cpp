// The search: how data flows through it, and why.
//
// Solver::Solve makes a few Search objects (the complete search, the restricted one, the draw-one
// relaxation, a beam) and gives each turns of a slice of positions. A Search keeps one State, the
// position at the top of its stack, and never copies it: each move is made on it (Apply) with an
// undo record, the cards that then go up by themselves are sent up (AutoPlay, recorded in autos_
// and autoUndo_), and on the way back both are taken back (UndoAutos, Unapply). The stack is
// explicit (frames_): each Frame holds the move into it, its undo records and the range of its own
// moves in the shared moves_ vector, so a turn can stop at any position and the next one resume
// there with nothing searched twice.
//
// A position is worth searching once. Its key (Hash) is kept up to date by every change, merges
// the positions that are won or lost alike (piles in any order, runs on either twin, cards that
// could come straight back down), and goes into the transposition table, with the waste pointers
// seen beside it when the waste position matters (Visit). Most children are positions seen
// already, so the keys of the plain moves are worked out before the moves are made (ChildKeys)
// and their slots prefetched; those children are skipped unmade. Moves that only serve the move
// after them (an emptied pile, a split run, a card brought down) are followed only by the moves
// that use them (Need, Held in MoveRules.h), outside the table. A position that the dead-end
// check (HasCardNeverUncovered) proves lost is marked seen and not expanded. A win is the path
// on the stack, written out as the player's moves by PathWriter; the move generation, with its
// pruning rules, is in MoveGeneration.cpp; docs/solver.md tells why each rule is sound.
#include "solver/Search.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "solver/PathWriter.h"

namespace solver::search {

// ================================================================================================
// Automatic foundation moves and decided wins
// ================================================================================================

// Sends up the cards that go up by themselves: every safe card, and, with `lift` and but for
// `keepDown`, every card that fits and lies on a face-up card. Such a card could come straight
// back down onto that card, so the position is won or lost as the one with it up, and the
// searches that can bring cards down (all but the restricted one) keep only that one. What
// needs it down is searched from the position where it was brought down, which holds it there
// (see Need::Down).
inline void Search::AutoPlay(State& s, int keepDown, bool lift) {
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
                if (FitsFoundation(s, card) && (IsSafe(s, card) || (canonical_ && IsSafeBelow(s, card)))) {
                    autoUndo_.push_back(AutoUndo{0, s.faceUp, kNone, 0, static_cast<uint8_t>(i), s.wasteLen});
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
inline bool Search::IsDecidedWin(const State& s) const {
    if (s.foundTotal == kCardCount) return true;
    for (int p = 0; p < kPileCount; ++p)
        if (s.down[p] > 0) return false;
    return s.talonLen == 0 || freeTalon_;
}

// ================================================================================================
// The dead-end check
// ================================================================================================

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
inline bool Search::HasCardNeverUncovered(const State& s) const {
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
    // By talon index: the cards that one, two or more cards before them left the stock, and those a
    // pass after a recycle shows once that many have (the one at index j needs (j + 1) % draw
    // gone before it). Bits, so that a card leaving marks every later one at once.
    uint32_t goneOne = 0, goneTwo = 0, shown = 0;
    const bool three = draw_ == 3;
    const uint32_t needNone = three ? 0x24924924u : ~0u;  // j = 2, 5, 8, ...: every index in draw one
    const uint32_t needOne = three ? 0x49249249u : 0;     // j = 0, 3, 6, ...
    const uint32_t needTwo = three ? 0x92492492u : 0;     // j = 1, 4, 7, ...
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
            if (recycle) {
                const uint32_t later = ((length >= 32 ? ~0u : (1u << length) - 1)) & ~((2u << i) - 1);
                goneTwo |= goneOne & later;
                goneOne |= later;
                uint32_t fresh = ((needNone & later) | (needOne & goneOne) | (needTwo & goneTwo)) & ~shown;
                shown |= fresh;
                for (; fresh != 0; fresh &= fresh - 1)
                    addReach(uint64_t{1} << s.talon[std::countr_zero(fresh)]);
            }
        } else if (!(empty && !emptySeen)) {
            return true;
        }
    }
}

// ================================================================================================
// Keys
// ================================================================================================

inline uint64_t Search::TableauKey(const State& s) const {
    if (!canonical_) return s.tableauKey;
    assert(AboveHolds(s));
    return s.tableauKey ^ TwinShift(Tops(s), s.faceUp, [&s](int card) { return s.above[card]; });
}

// The tableau key with the talon, the waste position and the recycles used where they matter.
inline uint64_t Search::Hash(const State& s) const {
    return Mix(TableauKey(s) ^ Mix(TalonKey(s.talonKey, s.wasteLen, s.recycles)));
}

// The key of a position holding cards brought down (see Need::Down): with them down (runs on
// twins still merged), and kept apart from the keys of the positions with them up.
inline uint64_t Search::DownHash(const State& s) const {
    return Mix(TableauKey(s) ^ 0x6A09E667F3BCC908ULL ^ Mix(TalonKey(s.talonKey, s.wasteLen, s.recycles)));
}

inline uint64_t Search::TalonKey(uint64_t talon, int waste, int recycles) const {
    if (!freeTalon_ && !wasteMarks_) talon ^= static_cast<uint64_t>(waste) << 56;
    if (!unlimited_) talon ^= static_cast<uint64_t>(recycles) << 48;
    return talon;
}

// ================================================================================================
// Making and taking back moves
// ================================================================================================

// Takes back the automatic foundation moves autos_[begin..) (last first) and drops them.
inline void Search::UndoAutos(State& s, uint32_t begin) {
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

inline void Search::Apply(State& s, const Step& m) {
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

// ================================================================================================
// Positions holding cards brought down
// ================================================================================================

// Whether move `m` from `s`, a position holding the cards `held` brought down, needs them
// down: it lays a card on one, brings another card down, uncovers a card that could lie on
// one, or makes room for the card now on top of such a card's foundation to come down (a stock
// card that could carry it, or its twin leaving its pile). Moving one of them is no use: it
// could have come down there, or stayed up.
inline bool Search::ServesDown(const State& s, const Held& held, const Step& m) const {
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

// ================================================================================================
// The table of positions seen
// ================================================================================================

// Marks a position seen; false when it was seen before or is dominated by one seen. Outside
// draw one with unlimited passes the waste position is part of the position, but a position
// seen with the waste at w' covers the same table with the waste at any w that stock turns
// alone lead to from w' (w' + draw, w' + 2 draw, ..., the end of the pass, and, when a
// recycle is left, every multiple of the draw after it): from w' every stock card reachable
// from w is reachable too, every move open at w is open at w' (the pruning rules only ever
// allow more moves when more cards are reachable), and it leads to the same table with the
// same waste position. So the table keeps, beside each table position, the set of waste
// positions it was seen with.
inline bool Search::Visit(uint64_t key, int waste, int talonLen) {
    if (!wasteMarks_) {
        if (!table_.Insert(key)) return false;
        ++visits_;
        return true;
    }
    const size_t slot = table_.Slot(key);
    if (Covered(table_.MarksAt(slot), waste, talonLen)) return false;
    table_.AddMarks(slot, 1u << waste);
    ++visits_;
    return true;
}

// Whether a position seen with the waste positions `marks` covers it with the waste at `waste`.
inline bool Search::Covered(uint32_t marks, int waste, int talonLen) const {
    if (marks == 0) return false;
    if (!wasteMarks_) return true;
    const uint32_t upTo = waste >= 31 ? ~0u : (2u << waste) - 1;
    return (marks & residue_[waste % draw_] & upTo) != 0 || waste == talonLen ||
           (unlimited_ && waste % draw_ == 0);
}

// Whether the position has been seen (or one that covers it), without marking it.
inline bool Search::Seen(uint64_t key, int waste, int talonLen) const {
    uint32_t marks = 0;
    return table_.Find(key, marks) && Covered(marks, waste, talonLen);
}

// ================================================================================================
// Keys ahead
// ================================================================================================

// The table key of the position a card move between tableau places or from the stock leads to,
// worked out from the keys without making the move, or 0 when the move would set off an
// automatic foundation move (then the position has to be made). The foundations do not change,
// so the only cards that could go up are the two new pile tops (every other card already sat
// where it is after the last automatic moves). A run split off a face-up card leads to a
// position that is searched outside the table (see Need), so it gets no key either. `tops`
// are those of the position the move is made from.
inline uint64_t Search::ChildKey(const Step& m, uint64_t tops) const {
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
        tableau ^= TwinShift(newTops, faceUp, [&](int card) { return card == onto ? head : s.above[card]; });
    }
    return Mix(tableau ^ Mix(TalonKey(talon, waste, recycles)));
}

// Notes the keys of the moves [first, last) that ChildKey can tell and asks for their table
// slots ahead: most of them turn out to be known positions, skipped without being made.
inline void Search::ChildKeys(size_t first, size_t last) {
    const uint64_t tops = Tops(state_);
    for (size_t i = first; i < last; ++i) {
        moves_[i].key = ChildKey(moves_[i], tops);
        if (moves_[i].key) table_.Prefetch(moves_[i].key);
    }
}

// ================================================================================================
// The root
// ================================================================================================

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
    wasteMarks_ = !freeTalon_ && state_.talonLen < TranspositionTable::kMarkBits;
    // Small to start with: most deals are decided within a few hundred positions, and a solve's
    // tables of 4 096 slots (several searches, each with its own) took the heap past the point
    // where the allocator hands memory back to the system at every solve, so a deal won in 50
    // positions spent half its time in the kernel mapping and faulting those pages in again.
    table_ = TranspositionTable(size_t{1} << 8, wasteMarks_, options_.maxStates);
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

// ================================================================================================
// The depth-first search
// ================================================================================================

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

// The stop flag and the clock are looked at every 256 moves tried, a fraction of a millisecond
// even on a phone, so a stop or the deadline ends a turn at once.
bool Search::Interrupted(uint64_t& iterations, std::chrono::steady_clock::time_point deadline,
                         bool timed) const {
    if ((++iterations & 255) != 0) return false;
    if (options_.stop != nullptr && options_.stop->load(std::memory_order_relaxed)) return true;
    return timed && std::chrono::steady_clock::now() >= deadline;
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
        if (Interrupted(iterations, deadline, timed)) return Verdict::Undecided;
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

// ================================================================================================
// The beam search
// ================================================================================================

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
                if (Interrupted(iterations, deadline, timed)) return Verdict::Undecided;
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

}  // namespace solver::search
