// The end of a deal as the player is told of it until the win and no-move dialogs arrive: a won
// deal shows its final score (with the time bonus), moves and time in the message dialog, whose
// button deals again; a deal with no move left shows a notice (the player may still undo). The
// win and no-move dialogs replace these by listening on the table's hub in their place.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"

class EndOfDealNotices : public engine::Component {
public:
    // Connects to the table's won and no-move signals.
    void Awake() override;

    static constexpr const char* kNewDeal = "NEW DEAL";

    // Puts the notices on the table (an object of their own, which goes with the table's scene;
    // the message dialog must exist).
    static void Install();
    // The text of the win notice.
    static std::string WinText(int score, int moves, const std::string& time);
    static void ShowWin(int score, int moves, const std::string& time);
    static void ShowNoMove();
    // A new deal, however it was started, takes down a notice of the deal before (without its
    // close action, which would deal once more).
    static void CloseForNewDeal();
    // The developer panel's "Win now": every card straight onto its foundation, then the win
    // check, so the win is played out as a win by hand.
    static void WinNow();

private:
    static inline bool shown_ = false;
    // The notices' listeners on the table's hub.
    engine::Connections connections_;
};
