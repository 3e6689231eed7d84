// The texts of the leaderboards: board names, the winning deal's code, times and names as shown.
#pragma once

#include <string>

#include "engine/DateTime.h"

class LeaderboardText {
public:
    static constexpr size_t kNameLength = 11;

    // A daily day's board: day, month and year as plain numbers, "15_3_2024".
    static std::string DailyBoard(const engine::DateTime& date);
    // The title of a daily board: "Daily 3/15/2024".
    static std::string DailyTitle(const engine::DateTime& date);
    // The board name with ".data" taken out.
    static std::string StripData(std::string board);
    // The code of a winning deal ("onecard_57_12"): f mod 10, p, (p + 4f) mod 9, f, (p + 5f) mod 9
    // of folder p and file f, joined. Empty when the text has no folder and file.
    static std::string DealCode(const std::string& deal);
    // "Winning deal - 1 card #257612 3" and so on.
    static std::string WinningTitle(const std::string& deal);
    // Two-digit minutes and seconds of the whole seconds; hours are not shown (3725 s: "02:05").
    static std::string Time(long long seconds);
    // The first 11 characters (whole UTF-8 characters).
    static std::string CutName(const std::string& name);
};
