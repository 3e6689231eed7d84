// The end event's result text from the deal's stock taps, no-move notices and wins.
#include <gtest/gtest.h>

#include "ui/DealAnalytics.h"

namespace {

TEST(DealAnalyticsTest, TheResultFollowsStockTapsThenNoMoveNoticesThenWins) {
    struct Case {
        int taps, noMoves, wins;
        const char* result;
    };
    const Case cases[] = {
        {0, 0, 1, "noplay"},                     // won without ever touching the stock
        {0, 2, 0, "noplay"}, {1, 1, 1, "draw"},  // won after a no-move notice
        {30, 1, 0, "lose"},  {1, 0, 1, "win"},    {30, 0, 2, "win"},   {10, 0, 0, "other"},
        {24, 0, 0, "other"}, {25, 0, 0, "lose2"}, {30, 0, 0, "lose2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealAnalytics::GameResult(c.taps, c.noMoves, c.wins), c.result)
            << c.taps << " taps, " << c.noMoves << " notices, " << c.wins << " wins";
}

}  // namespace
