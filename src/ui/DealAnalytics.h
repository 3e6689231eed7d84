// The deal's analytics events: "display_start_game_scrn" with the deal's settings when a deal
// starts, and "display_end_game_scrn" with its outcome when the player leaves it (a new deal over
// it, or the application quitting), plus the first-time copies of the end event. One per table
// scene; it follows the deal through the table's hub (dealStarted, dealLeft, won, noMove) and
// reads the counters where the table keeps them (undo, hint presses, stock taps, the clock).
//
// The end event describes the deal at the moment it is left, so a won deal is reported when the
// player takes the next one, not when it is won.
#pragma once

#include <string>

#include "core/HostedAnalytic.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

class DealAnalytics : public engine::Singleton<DealAnalytics> {
public:
    // Stored once the device has sent its first end event (0 before).
    static constexpr const char* kFirstEndKey = "isFirsttimeDevicesEndGame";
    // Stock taps from which a deal left without a notice is a loss ("lose2") rather than "other".
    static constexpr int kLoseTaps = 25;

    // Wins and no-move notices of the deal in progress.
    int countWin = 0, countNomove = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The start event of the deal that begins.
    void AnalyticStartData();
    // The end event of the deal being left: id 0 for a new deal over it, 1 for the quit.
    void AnalyticEndGame(int id);
    void ResetAnalyCount();

    // The result text of a deal: stock taps, no-move notices and wins in it.
    static std::string GameResult(int stockTaps, int noMoves, int wins);
    // The end event's "id_deal": the winning deal's name, the daily deal's 10000 + its day of the
    // year (from the chosen day, day 1 when none), otherwise "other".
    static std::string EndDealId();

    HostedAnalytic::Parameters StartParameters() const;
    HostedAnalytic::Parameters EndParameters(int id) const;

private:
    engine::Connections connections_;
};
