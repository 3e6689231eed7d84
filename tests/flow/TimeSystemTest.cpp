// The deal clock on stepped frames: what it shows, when it counts, and the time penalty by mode.
#include <gtest/gtest.h>

#include <string>

#include "flow/FlowTable.h"

namespace {

class TimeSystemTest : public FlowTable {
protected:
    void Play() {
        TablePosition t;
        t.piles = {{"#?", "9C"}, {"#?", "9S"}};
        Arrange(t);
        // The restarted tick runs once at once (the deal start, before the player's first move).
        clock->isStart = false;
        clock->ReSetTime();
        Step();
        clock->isStart = true;
    }
    void Seconds(int n) { Step(FramesFor(n)); }
};

TEST(TimeTextTest, MinutesAndSecondsThenHoursInFront) {
    struct Case {
        int h, m, s;
        const char* text;
    };
    const Case cases[] = {{0, 0, 0, "00:00"},   {0, 0, 59, "00:59"},   {0, 1, 0, "01:00"},
                          {0, 59, 59, "59:59"}, {1, 0, 0, "01:00:00"}, {123, 4, 5, "123:04:05"}};
    for (const Case& c : cases) EXPECT_EQ(TimeSystem::FormatTime(c.h, c.m, c.s), c.text);
}

TEST_F(TimeSystemTest, CountsOnlyOnceStartedWhilePlayingAndNotPaused) {
    Play();
    clock->isStart = false;
    Seconds(3);
    EXPECT_EQ(clock->GetTimeDisplay(), "00:00");

    // The player's first card or stock action starts it.
    TableEvents::Raise(&TableEvents::clockStart);
    Seconds(59);
    EXPECT_EQ(clock->GetTimeDisplay(), "00:59");
    Seconds(1);
    EXPECT_EQ(clock->GetTimeDisplay(), "01:00");

    clock->SetPause();
    Seconds(5);
    EXPECT_EQ(clock->GetTotalTimeInt(), 60);
    clock->SetRunTime();
    manager->stateGame = Enums::StateGame::Waiting;
    Seconds(5);
    manager->stateGame = Enums::StateGame::GameOver;
    Seconds(5);
    EXPECT_EQ(clock->GetTotalTimeInt(), 60);

    manager->stateGame = Enums::StateGame::Playing;
    clock->Minute = 59;
    clock->Second = 59;
    Seconds(1);
    EXPECT_EQ(clock->GetTimeDisplay(), "01:00:00");
}

TEST_F(TimeSystemTest, EveryTenCountedSecondsCostTwoPointsInRandomWinningAndDailyPlay) {
    struct Case {
        Enums::ModePlay mode;
        int start, after25s;
    };
    const Case cases[] = {
        {Enums::ModePlay::RandomMode, 10, 6},   {Enums::ModePlay::WiningMode, 10, 6},
        {Enums::ModePlay::Daily, 10, 6},        {Enums::ModePlay::Level, 10, 10},
        {Enums::ModePlay::VegasMode, -52, -52}, {Enums::ModePlay::RandomMode, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Enums::Name(c.mode)) + " from " + std::to_string(c.start));
        manager->ModeGamePlay = c.mode;
        Play();
        Contains::Score = c.start;
        Seconds(25);
        EXPECT_EQ(clock->GetTotalTimeInt(), 25);
        EXPECT_EQ(Contains::Score, c.after25s);
    }
}

TEST_F(TimeSystemTest, ANewDealStartsTheClockAgainFromZero) {
    Play();
    Seconds(12);
    play->RetartAllgame();
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(clock->GetTotalTimeInt(), 0);
    EXPECT_FALSE(clock->isStart);
    EXPECT_FLOAT_EQ(clock->timeMinus, TimeSystem::kPenaltySeconds);
    Seconds(3);
    EXPECT_EQ(clock->GetTotalTimeInt(), 0);
}

}  // namespace
