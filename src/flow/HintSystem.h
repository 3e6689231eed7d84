// The hint system of the game controller: answers the hint button with the next useful move
// (the move queries in their fixed order), shows it on the hint display or points at the stock,
// answers the idle hint when the player has been idle long enough, and clears every hint mark.
// It keeps the answer of the last query (read by the no-move check too), whether a hint is on
// screen and what the last hint showed. Owned by GamePlay; it takes the deal record.
#pragma once

#include <functional>

#include "engine/Signal.h"
#include "flow/DealState.h"
#include "flow/HintList.h"

class TableEvents;

class HintSystem {
public:
    // allFaceUp says whether every card is face up (the end of deal's rule): no hint is given then.
    HintSystem(DealState& deal, std::function<bool()> allFaceUp);

    // The answer of the last query asked, whether a hint is on screen, and what the last hint
    // showed (its cards, or the stock).
    HintList hintCards;
    bool IsShowHint = false;
    HintList lastHint;
    bool lastHintStock = false;

    // Listens for the cleared hint marks and the idle hint's turn.
    void Connect(TableEvents& hub);
    void Disconnect();

    void ShowHintGame();
    void ShowAutoHint();
    void DisableHintGame();

private:
    void ShowHintCard(const HintList& answer);
    void ShowHintStock();

    DealState& deal;
    std::function<bool()> allFaceUp_;
    engine::Connections connections_;
};
