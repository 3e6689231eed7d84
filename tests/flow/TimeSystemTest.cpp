// The deal clock on stepped frames: what it shows, when it counts, and the time penalty by mode.
#include <gtest/gtest.h>

#include <string>

#include "engine/InputEvent.h"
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
    // The system sends the game to the background or brings it back, or takes the focus away.
    void Device(engine::InputEventType type, bool flag) {
        app->PushEvent(engine::InputEvent::Of(type, flag));
        Step();
    }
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

// Ten minutes in the background cost neither time nor points; the clock goes on when the game
// comes back. The frames that deliver the events count no whole second.
TEST_F(TimeSystemTest, TheClockStopsWhileTheGameIsInTheBackground) {
    Play();
    Contains::Score = 100;
    Seconds(5);
    Device(engine::InputEventType::PauseChanged, true);
    Seconds(600);
    EXPECT_EQ(clock->GetTotalTimeInt(), 5);
    EXPECT_EQ(Contains::Score, 100);
    Device(engine::InputEventType::PauseChanged, false);
    Seconds(6);
    EXPECT_EQ(clock->GetTotalTimeInt(), 11);
    EXPECT_EQ(Contains::Score, 98);
}

// Coming back restores the pause the clock had: a dialog's pause holds until the dialog lets it
// run; the clock that ran before runs again. Losing the focus alone stops nothing.
TEST_F(TimeSystemTest, ComingBackKeepsADialogsPauseAndFocusAloneChangesNothing) {
    Play();
    clock->SetPause();
    Device(engine::InputEventType::PauseChanged, true);
    Seconds(30);
    Device(engine::InputEventType::PauseChanged, false);
    Seconds(30);
    EXPECT_EQ(clock->GetTotalTimeInt(), 0);
    clock->SetRunTime();
    Seconds(4);
    EXPECT_EQ(clock->GetTotalTimeInt(), 4);

    Device(engine::InputEventType::FocusChanged, false);
    Seconds(10);
    EXPECT_EQ(clock->GetTotalTimeInt(), 14);
    Device(engine::InputEventType::FocusChanged, true);
    Seconds(3);
    EXPECT_EQ(clock->GetTotalTimeInt(), 17);
}

}  // namespace
