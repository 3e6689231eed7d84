// The move queries behind the hint button, the idle hint and the check for a deal with no move
// left. They only read the piles (the seven tableau piles, four foundations, stock and waste)
// and answer a HintList; none of them allocates, so the idle hint can ask them every frame.
//
// In the order the hint button asks them:
//   tableau moves that uncover a card ........ GetHintCardsTableauToTableauUnlock
//   tableau to foundation, other tableau moves  GetHintCardsTableau
//   stock and waste moves ...................... GetHintCardsStock
//   stock still worth turning .................. IsHaveLockedCards, CheckStillhaveCardInUnlock
//   foundation card down to open something ..... GetHintCardsFoundation
//   moves that split a face-up run ............. GetHintTableOuNotUnlock
//     (any card with a card under it, the pile's second card included)
//   a king run that could use an empty pile .... IsHaveEmptySpace
#pragma once

#include "core/Enums.h"
#include "flow/HintList.h"

class CardBehaviour;

class HintSearch {
public:
    HintSearch() = delete;

    // The waste (or stock) positions that can reach the top on the next pass through the deck,
    // from the top down: every position in one-card play; in three-card play the top, then each
    // lower position p with p mod 3 == 2.
    class NextPass {
    public:
        NextPass(int count, int drawCount) : a_(count), b_(drawCount < 1 ? 1 : drawCount) {}
        bool Next(int& position) {
            if (a_ < 1) return false;
            position = a_ - 1;
            const int c = a_ % b_;
            a_ -= c > 0 ? c : b_;
            return true;
        }

    private:
        int a_;
        int b_;
    };

    static HintList GetHintCardsTableauToTableauUnlock();
    static HintList GetHintCardsTableau();
    static HintList GetHintCardsStock();
    static bool IsHaveLockedCards();
    static bool CheckStillhaveCardInUnlock();
    static HintList GetHintCardsFoundation();
    static HintList GetHintTableOuNotUnlock();
    static bool IsHaveEmptySpace();

    // The first pile other than except, in order, whose top card takes card; a pile is passed
    // over when cardBefore is face up and of the same rank as that top card (the move would
    // only repeat the card's present situation).
    static CardBehaviour* GetCardResult(Enums::CardPlayingEnums except, const CardBehaviour* card,
                                        const CardBehaviour* cardBefore);
    // The top card of the first foundation other than except that card may follow.
    static CardBehaviour* GetFoundationResult(Enums::ResultManager except, const CardBehaviour* card);
    // Whether moving foundation card f down beside pile except would be followed by another
    // move: a face-up card resting on a face-down one in another pile, or a stock card on the
    // next pass or any waste card, fits on f.
    static bool CheckOther(Enums::CardPlayingEnums except, const CardBehaviour* f);
    static bool CheckMeanningAfter(const CardBehaviour* motoCard, Enums::CardPlayingEnums excepts);
    static bool CheckCanBringHin(const CardBehaviour* card);
    // Whether a waste card on the next pass fits on card.
    static bool IshaveStepMove(const CardBehaviour* card);

    // card may be laid on tableau card onto: one rank below, the other colour.
    static bool FitsOnTableau(const CardBehaviour* card, const CardBehaviour* onto);
    static bool IsAce(const CardBehaviour* card);
    static bool IsKing(const CardBehaviour* card);
    // The lowest face-up card of the valid run at the top of the pile (each card one below the
    // card under it, the other colour); the index, or -1 for an empty pile or a face-down top.
    static int HeadOfValidRun(Enums::CardPlayingEnums pile);
};
