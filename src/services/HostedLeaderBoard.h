// The leaderboards of the daily days and the prepared winning deals: three rankings per board
// (highest score, fewest moves, best time), loaded ten rows each, and the win's records written
// when they are a personal best that enters the loaded top ten. The player's own bests are kept
// locally under "HeighScore/" + board, "FewestMove/" + board and "BestTime/" + board, the name
// under "PlayerName".
//
// The store behind it is klondike-server when a server is configured (--server, the setting
// "ServerUrl"), else the in-process SQLite store of the data directory. It outlives the table
// scene; this manager runs its completions once a frame.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/DateTime.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "services/BoardStore.h"
#include "services/LeaderboardEntry.h"

class HostedLeaderBoard : public engine::Singleton<HostedLeaderBoard> {
public:
    static constexpr int kRows = 10;
    static constexpr const char* kPlayerName = "PlayerName";
    static constexpr const char* kServerSetting = "ServerUrl";

    std::vector<LeaderboardEntry> scoreList;
    std::vector<LeaderboardEntry> timeList;
    std::vector<LeaderboardEntry> moveList;
    // Raised by every finished read, empty or not.
    engine::Signal<> rankingsRefreshed;
    // The daily board's date while the calendar is shown (its selected day); nullopt otherwise.
    // Installed by the calendar's side; the "TimeChoose" date (today when absent) is used without.
    std::function<std::optional<engine::DateTime>()> calendarDate;
    // The winning move list of the deal just won, sent as the record's proof (WinProofLog's when
    // unset).
    std::function<nlohmann::json()> proofSource;

    // The store: `url` empty for the in-process store in the data directory.
    static void Configure(const std::string& url);
    static void UseStore(std::unique_ptr<BoardStore> store, const std::string& url);
    static BoardStore* Store();
    static const std::string& ServerUrl();

    void Update() override;

    // The daily board's date: the calendar's selected day while shown, else "TimeChoose"/today.
    engine::DateTime DailyDate() const;
    std::string DailyBoardName() const;
    // The board of a screen or load: for "play" the winning deal ("lastDealWin") in the
    // winning-deal mode, the day's board in the daily mode, "" otherwise; else the day's board.
    std::string BoardFor(const std::string& from) const;

    void LoadLeaderBoard(const std::string& from);
    void WriteNewScore(const std::string& board, const std::string& userId, const std::string& username,
                       long long score, double time, long long moves);
    // The win dialog's step: in the daily and winning-deal modes with the time mode on and a user
    // signed in, the win's records for the day ("TimeChoose", today when empty) or "lastDealWin";
    // then the board is loaded again for the screen.
    static void SettleWin(Enums::ModePlay mode, long long score, long long moves, double seconds);
    // The win dialog's sign-in step: signs in when no user is.
    static void SignInIfNeeded();
    // The name sent with a record: "PlayerName", or the first 11 characters of the user id.
    static std::string RecordName(const std::string& userId);
    // The list of a ranking (0 score, 1 time, 2 moves: the screen's tabs).
    const std::vector<LeaderboardEntry>& List(int tab) const;
    static void Sort(std::vector<LeaderboardEntry>& list, int tab);
    // The board read, and whether a read is outstanding.
    const std::string& LoadedBoard() const { return board_; }
    int PendingReads() const { return pendingReads_; }

private:
    std::string board_;
    int generation_ = 0;
    int pendingReads_ = 0;
};
