// The leaderboards' shown texts: times as minutes and seconds, names cut to 11 characters, the
// winning deal's code and title, and the daily board's name and title.
#include <gtest/gtest.h>

#include "services/LeaderboardText.h"

namespace {

TEST(LeaderboardText, TimeShowsMinutesAndSecondsWithoutHours) {
    const std::vector<std::pair<long long, const char*>> table = {
        {0, "00:00"}, {59, "00:59"}, {61, "01:01"}, {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}};
    for (const auto& [seconds, shown] : table) EXPECT_EQ(LeaderboardText::Time(seconds), shown) << seconds;
}

TEST(LeaderboardText, NamesAreCutToElevenWholeCharacters) {
    EXPECT_EQ(LeaderboardText::CutName("ABCDEFGHIJKLMNO"), "ABCDEFGHIJK");
    EXPECT_EQ(LeaderboardText::CutName("Ann"), "Ann");
    EXPECT_EQ(LeaderboardText::CutName(""), "");
    // Eleven characters of two bytes each stay whole.
    std::string accented;
    for (int i = 0; i < 13; ++i) accented += "\xc3\xa9";
    EXPECT_EQ(LeaderboardText::CutName(accented), accented.substr(0, 22));
}

TEST(LeaderboardText, DealCodeJoinsThePiecesOfFolderAndFile) {
    // Folder 57, file 12: 12 mod 10, 57, (57 + 48) mod 9, 12, (57 + 60) mod 9.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"onecard_57_12", "2576120"},
        {"threecard_57_12", "2576120"},
        {"onecard_0_1", "10415"},
        {"onecard_85_17", "7850178"},
        {"winning_1", ""},
        {"", ""},
    };
    for (const auto& [deal, code] : table) EXPECT_EQ(LeaderboardText::DealCode(deal), code) << deal;
    EXPECT_EQ(LeaderboardText::WinningTitle("threecard_57_12"), "Winning deal - 3 card #2576120");
    EXPECT_EQ(LeaderboardText::WinningTitle("onecard_57_12"), "Winning deal - 1 card #2576120");
}

TEST(LeaderboardText, DailyBoardAndTitleHaveNoLeadingZeros) {
    const auto date = engine::DateTime::Make(2024, 3, 5);
    ASSERT_TRUE(date);
    EXPECT_EQ(LeaderboardText::DailyBoard(*date), "5_3_2024");
    EXPECT_EQ(LeaderboardText::DailyTitle(*date), "Daily 3/5/2024");
    EXPECT_EQ(LeaderboardText::StripData("onecard_1_2.data"), "onecard_1_2");
}

}  // namespace
