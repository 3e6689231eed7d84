// Move generation: every move of a position that the pruning rules leave, best first, each stock
// card within reach a single move (the turns are implied). Its rules, and why each is sound, are
// in docs/solver.md ("Pruning"); which of the moves are searched after a move made for the move
// after it is decided in MoveRules.h.
#include <array>
#include <vector>

#include "solver/Search.h"

namespace solver::search {

// With an order seed, each move's score gains up to this much from a hash of the seed and the
// move: as much as the whole range of the scores, so that a restart may try any kind of move
// first, even a card brought down ahead of one that turns a card up. The deep wins that restarts
// rescue lie behind such choices: on 2 000 draw-three deals a jitter of 250 (moves of
// neighbouring kinds swapped) left the won deals 10 900 positions on average, 1 000 left them
// 7 900, 2 000 7 400 (where the usual order no longer counts at all).
constexpr int kOrderJitter = 1000;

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

    if (orderSeed_ != 0)
        for (size_t i = first; i < out.size(); ++i) {
            const Step& m = out[i];
            const uint64_t h = Mix(
                orderSeed_ ^ (uint64_t{m.card} << 16 | uint64_t{m.to} << 8 | static_cast<uint64_t>(m.op)));
            out[i].score = static_cast<int16_t>(out[i].score + static_cast<int>(h % kOrderJitter));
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

}  // namespace solver::search
