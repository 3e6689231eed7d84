// The statistics store of the table scene: one record per statistics mode (0 "DRAW 1", 1
// "DRAW 3", 2 "VEGAS") under "UserStatictic", the current win streak of each mode under
// "winstreak_<mode>", and the last 30 results of each mode for the statistics chart under
// "RecentResults". The popup manager forwards the win and no-move dialogs' reports here
// (Finish1Round, LooseRound); the deal counted as played arrives from the table's hub
// (dealCounted, raised once per deal by the first tap on the empty stock).
//
// What counts as played: the first tap on the empty stock, once per deal. A deal won without
// that tap is counted as played when it is won, so winCount never exceeds gameplay and the win
// rate never exceeds 100 %. Deals abandoned before the tap never count; an abandoned deal does
// not break the current streak either (only a loss does).
//
// Every write of a result (the records, the streak key and the chart) is one store transaction.
// Stored text that is damaged (not JSON, a missing field, a wrong type, a number out of range)
// is logged and read as a fresh record for that mode; the text stays in the store until the
// player's next result writes a valid one over it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "progress/RecentResult.h"
#include "progress/UserStaticInfor.h"

class DataSystem : public engine::Singleton<DataSystem> {
public:
    static constexpr int kModes = 3;
    static constexpr int kRecentResults = 30;
    static constexpr const char* kUserStaticticKey = "UserStatictic";
    static constexpr const char* kRecentResultsKey = "RecentResults";
    // The tab captions of the statistics modes, by index.
    static constexpr std::array<const char*, kModes> kModeCaptions = {"DRAW 1", "DRAW 3", "VEGAS"};

    // The statistics, by statistics index.
    std::vector<UserStaticInfor> listInfor = std::vector<UserStaticInfor>(kModes);

    // Registers, loads the statistics and listens for the deals counted as played.
    void Awake() override;
    void OnDestroy() override;

    // Reads the records and the chart from the store. Nothing stored yet: the fresh records are
    // written. Damaged text: logged, fresh records for what is damaged, the text left as it is.
    void LoadUserInfor();
    // Writes the records as JSON text; false when the store could not write them yet.
    bool SaveUrserInfor();

    // One deal played in mode type (its first tap on the empty stock).
    void AddNewDeal(int type);
    // A win in mode type with the final score, the elapsed whole seconds and the moves.
    void Finish1Round(int type, int score, int time, int move);
    // A loss in mode type: the current streak goes back to 0 (the records are not touched).
    void LooseRound(int type);
    // The record of mode currentID starts again from zero (its current streak is kept).
    void EraseStatictic(int currentID);
    // A new deal is on the table: no mode has counted it as played yet.
    void OnNewDeal();

    const UserStaticInfor& Record(int type) const;
    // The current run of wins in mode type (its "winstreak_" key).
    static int CurrentStreak(int type);
    // The mode's last results for the chart, oldest first.
    const std::vector<RecentResult>& RecentResults(int type) const;

    // The statistics index of a deal: Vegas, else three-card play, else one-card play.
    static int Category(bool vegas, bool threeCard) { return vegas ? 2 : threeCard ? 1 : 0; }
    static bool IsMode(int type) { return type >= 0 && type < kModes; }

private:
    bool Valid(int type, const char* caller) const;
    void CountPlayed(int type);
    void AddRecent(int type, RecentResult result);
    void LoadRecent();
    std::string RecentText() const;

    std::array<std::vector<RecentResult>, kModes> recent_;
    // Whether the deal on the table has been counted as played in each mode.
    std::array<bool, kModes> countedThisDeal_{};
    engine::Connections connections_;
};
