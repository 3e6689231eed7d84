// The state of the deal in progress that the game controller's parts share: what the player has
// done in it, where the autocomplete run stands, the rising foundation sound, and the flags the
// later interstitial flow reads. One record per table, owned by the game controller; the parts
// that read it (the table's query answers among them) take it rather than the controller.
#pragma once

class CardBehaviour;

class DealState {
public:
    // What happened in this deal: no move was left (winning mode), a card was touched, one deal
    // was counted, the autocomplete was tracked, the deal counted in the statistics, the
    // autocomplete button was used.
    bool isHaveNoMove = false, isTapCard = false, isOnedeal = false, istrackAuto = false, isAddeal = false,
         isAutocomplete = false;
    // The autocomplete run is collecting, and its surf sound has played.
    bool isDowwinning = false, isPlaycardsuft = false;
    // Read by the interstitial flow once it exists: the first deal of the run, the rating prompt
    // due, the advert held back.
    bool isFirstTime = false, isShowRating = false, isDelayShowAd = false;
    // The player may use the table's buttons (not while a win is being played out).
    bool IsCanInterac = true;
    // The game has played the solver's winning line for the player in this deal: its end counts
    // in no record (statistics, streaks, missions, calendar, level, leaderboards, experience, the
    // win-rate target). Set by the solution player, read where the deal is settled.
    bool isSolutionShown = false;
    // The card the last hint pointed at when no other move was left.
    CardBehaviour* LastcardHint = nullptr;
    // Wins and no-move notices of this deal.
    int countWin = 0, countNomove = 0;
    // Step of the rising foundation sound (0..10) and the time of the last one.
    int curentsound = 0;
    float oldtime = -1000;

    // A new deal starts: what happened in the last one is forgotten (the interstitial flags and
    // the sound's run go on).
    void StartNew() {
        isHaveNoMove = isTapCard = isOnedeal = istrackAuto = isAddeal = isAutocomplete = false;
        isDowwinning = isPlaycardsuft = false;
        isSolutionShown = false;
    }
};
