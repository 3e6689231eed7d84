// The daily calendar on the real table scene, with the local clock set: where a month's days
// fall in the grid, the month arrows' rule around the 1st and across the year's end, taps on
// future and earlier days, the solved and unsolved captions, the month's progress, the date
// Play stores (leap years included), the internet notice, and the reward sequence of a first
// daily win with its trophies and its hand-over to the win notice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/DateTime.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Reachability.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "progress/Contains.h"
#include "progress/DailyEventStore.h"
#include "ui/DailyAnim.h"
#include "ui/DateSlot.h"
#include "ui/FlatCalendar.h"
#include "ui/FlatCalendar_Data.h"
#include "ui/GamePlayScene.h"
#include "ui/GameWinPopup.h"
#include "ui/MessagePopup.h"
#include "ui/Testmanager.h"
#include "ui/TropphyAnim.h"

namespace {

using engine::DateTime;
using Look = DateSlot::Look;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime::Make(y, mo, d, h, mi).value();
}

class FlatCalendarTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::LocalClock::Set(At(2026, 3, 1, 9));
        Load();
    }
    void TearDown() override {
        engine::Reachability::Force(std::nullopt);
        FrameTest::TearDown();
    }
    void Load() {
        GamePlayScene::Register();
        engine::SceneManager::LoadScene(Contains::GamePlayScene);
        for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
        ASSERT_TRUE(Playing());
        calendar = FlatCalendar::Current();
        data = FlatCalendar_Data::Instance();
        ASSERT_NE(calendar, nullptr);
        ASSERT_NE(data, nullptr);
    }
    static bool Playing() { return GameManager::Instance() && GameManager::Instance()->IsGameReady(); }
    // The clock moves to that moment and the calendar opens as the mode dialog opens it.
    void OpenAt(const DateTime& now) {
        engine::LocalClock::Set(now);
        data->ResetToToday();
        played = 0;
        calendar->Show([this] { ++played; }, nullptr, true);
        Step(FramesFor(0.5));
    }
    // The cell (1..37) that shows the day, 0 when none does.
    int CellOf(int day) const {
        const auto& slots = calendar->layouts[0].slots;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i]->look() != Look::Empty && slots[i]->DayShown() == day)
                return static_cast<int>(i) + 1;
        return 0;
    }
    Look LookOf(int day) const { return calendar->SlotOfDay(day, 0)->look(); }
    void Tap(int day) {
        calendar->SlotOfDay(day, 0)->gameObject()->GetComponent<engine::ui::Button>()->Press();
    }
    static void Solve(int y, int m, int d) { FlatCalendar_Data::AddEvent(At(y, m, d), true, 100); }
    // A daily deal of the chosen day, won by the developer panel's "Win now".
    void WinDaily(const std::string& chosen) {
        engine::Prefs::SetString(FlatCalendar_Data::kTimeChoose, chosen);
        GameManager::Instance()->ModeGamePlay = Enums::ModePlay::Daily;
        GamePlay::Instance()->RetartAllgame();
        for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
        ASSERT_TRUE(Playing());
        Testmanager::WinNow();
    }
    // The win dialog is open (it opens once the experience award has played).
    bool WinNoticeShown() const {
        GameWinPopup* popup = GameWinPopup::Current();
        return popup && popup->IsOpen();
    }
    // Runs frames until the win notice shows (at most the given seconds).
    double SecondsToWinNotice(double limit) {
        for (int i = 0; i < FramesFor(limit); ++i) {
            if (WinNoticeShown()) return i * kStep;  // 0: shown already
            Step();
        }
        return -1;
    }

    FlatCalendar* calendar = nullptr;
    FlatCalendar_Data* data = nullptr;
    int played = 0;
};

TEST_F(FlatCalendarTest, DaysFallInTheirWeekdayCellsFromMonday) {
    struct Case {
        int year, month;
        int firstCell, lastDay, lastCell;
    };
    const Case cases[] = {
        {2026, 3, 7, 31, 37},  // starts on a Sunday and fills the last cell
        {2027, 2, 1, 28, 28},  // a Monday, four whole weeks
        {2026, 12, 2, 31, 32},
        {2028, 2, 2, 29, 30},  // a leap February from a Tuesday
    };
    for (const Case& c : cases) {
        OpenAt(At(c.year, c.month, c.lastDay, 23));
        EXPECT_EQ(CellOf(1), c.firstCell) << c.year << "-" << c.month;
        EXPECT_EQ(CellOf(c.lastDay), c.lastCell) << c.year << "-" << c.month;
        EXPECT_EQ(CellOf(c.lastDay + 1), 0);
        const auto& slots = calendar->layouts[0].slots;
        for (int cell = 1; cell < c.firstCell; ++cell) EXPECT_EQ(slots[cell - 1]->look(), Look::Empty);
        for (int cell = c.lastCell + 1; cell <= 37; ++cell) EXPECT_EQ(slots[cell - 1]->look(), Look::Empty);
        // Both layouts are kept in step.
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(calendar->layouts[1].slots[i]->look(), slots[i]->look()) << "cell " << i + 1;
        calendar->Hide();
        Step(FramesFor(1));
    }
}

TEST_F(FlatCalendarTest, OnlyThisMonthAndTheOneBeforeItCanBeShown) {
    struct Case {
        DateTime now;
        const char* moves;  // p previous, n next, each followed by the arrows expected after it
        bool next0, previous0;
        std::vector<std::pair<char, std::pair<bool, bool>>> steps;
        int year, month;  // shown at the end
    };
    const Case cases[] = {
        // On the 1st at 09:00 the month before may be shown; there, nothing earlier.
        {At(2026, 3, 1, 9), "", false, true, {{'p', {true, false}}, {'n', {false, true}}}, 2026, 3},
        // At the end of a month the 1st of the month before is earlier than now less a month.
        {At(2026, 3, 31, 23), "", false, true, {{'p', {true, false}}}, 2026, 2},
        // Across the year's end both ways.
        {At(2027, 1, 10, 12), "", false, true, {{'p', {true, false}}, {'n', {false, true}}}, 2027, 1},
    };
    for (const Case& c : cases) {
        OpenAt(c.now);
        EXPECT_EQ(calendar->NextMonthEnabled(), c.next0) << c.now.ToText();
        EXPECT_EQ(calendar->PreviousMonthEnabled(), c.previous0) << c.now.ToText();
        for (const auto& [move, arrows] : c.steps) {
            auto& view = calendar->layouts[0];
            engine::ui::Button* arrow = move == 'p' ? view.btn_PriviousMonth : view.btn_nextMonth;
            EXPECT_TRUE(arrow->Press()) << c.now.ToText() << " " << move;
            EXPECT_EQ(view.btn_nextMonth->interactable(), arrows.first)
                << c.now.ToText() << " after " << move;
            EXPECT_EQ(view.btn_PriviousMonth->interactable(), arrows.second)
                << c.now.ToText() << " after " << move;
            // A month change selects its 1st.
            EXPECT_EQ(calendar->currentTime.day, 1);
            EXPECT_EQ(LookOf(1), Look::SelectedUnsolved);
        }
        EXPECT_EQ(calendar->currentTime.year, c.year) << c.now.ToText();
        EXPECT_EQ(calendar->currentTime.month, c.month) << c.now.ToText();
        // A greyed arrow does nothing.
        engine::ui::Button* greyed = calendar->NextMonthEnabled() ? calendar->layouts[0].btn_PriviousMonth
                                                                  : calendar->layouts[0].btn_nextMonth;
        EXPECT_FALSE(greyed->Press());
        EXPECT_EQ(calendar->currentTime.month, c.month);
        calendar->Hide();
        Step(FramesFor(1));
    }
    // From December the next month is January of the next year, and back.
    OpenAt(At(2027, 1, 10, 12));
    calendar->evtListener_PreviousMonth();
    EXPECT_EQ(calendar->MonthCaption(), "December");
    EXPECT_EQ(calendar->currentTime.year, 2026);
    calendar->evtListener_NextMonth();
    EXPECT_EQ(calendar->MonthCaption(), "January");
    EXPECT_EQ(calendar->currentTime.year, 2027);
}

TEST_F(FlatCalendarTest, TapsOnDaysAndTheirCaptions) {
    Solve(2026, 3, 10);
    Solve(2026, 3, 10);
    OpenAt(At(2026, 3, 15, 9));
    EXPECT_EQ(LookOf(15), Look::SelectedUnsolved);
    EXPECT_EQ(LookOf(16), Look::Future);
    EXPECT_EQ(LookOf(14), Look::Playable);
    EXPECT_EQ(LookOf(10), Look::Solved);
    EXPECT_EQ(calendar->StateText(), "Unsloved");
    EXPECT_EQ(calendar->PlayText(), "Play");
    EXPECT_EQ(calendar->DayCaption(), "March 15");

    Tap(16);  // tomorrow
    EXPECT_EQ(calendar->currentTime.day, 15);
    EXPECT_EQ(LookOf(16), Look::Future);
    EXPECT_EQ(LookOf(15), Look::SelectedUnsolved);

    engine::Log::TakeLines();
    Tap(10);
    EXPECT_EQ(calendar->currentTime.day, 10);
    EXPECT_EQ(LookOf(10), Look::SelectedSolved);
    EXPECT_EQ(LookOf(15), Look::Playable);
    EXPECT_EQ(calendar->StateText(), "Sloved");
    EXPECT_EQ(calendar->PlayText(), "Redeal");
    EXPECT_EQ(calendar->DayCaption(), "March 10");
    EXPECT_EQ(calendar->layouts[1].txtPlay->text(), "Redeal");
    const auto lines = engine::Log::TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "You have selected a day with: 2events"), lines.end());

    // Back to today: today is selected again.
    calendar->layouts[0].btnToday->Press();
    EXPECT_EQ(calendar->currentTime.day, 15);
    EXPECT_EQ(LookOf(15), Look::SelectedUnsolved);
}

TEST_F(FlatCalendarTest, TurningTheScreenShowsTheOtherLayoutInTheSameState) {
    Solve(2026, 3, 4);
    OpenAt(At(2026, 3, 20, 9));
    Tap(4);
    engine::Screen::SetSize(1920, 1080);
    Step(2);
    EXPECT_EQ(calendar->ActiveLayout(), FlatCalendar::kLandscape);
    EXPECT_TRUE(calendar->layouts[1].root->activeSelf());
    EXPECT_FALSE(calendar->layouts[0].root->activeSelf());
    EXPECT_EQ(data->tranTotalStart, data->totalStartLandCape);
    EXPECT_EQ(calendar->layouts[1].slots[calendar->currentTime.dayOffset + 3]->look(), Look::SelectedSolved);
    EXPECT_EQ(calendar->PlayText(), "Redeal");
    engine::Screen::SetSize(1080, 1920);
    Step(2);
    EXPECT_EQ(calendar->ActiveLayout(), FlatCalendar::kPortrait);
    EXPECT_EQ(data->tranTotalStart, data->totalStartPortrait);
}

TEST_F(FlatCalendarTest, TheMonthsProgressCountsItsSolvedDays) {
    for (int d = 1; d <= 12; ++d) Solve(2026, 3, d * 2);
    Solve(2026, 2, 3);  // another month's day is not counted
    OpenAt(At(2026, 3, 31, 9));
    EXPECT_EQ(calendar->ProgressText(), "12/31");
    for (const auto& view : calendar->layouts) {
        EXPECT_EQ(view.txtStartProgress->text(), "12/31");
        EXPECT_EQ(view.sl->value(), 12);
        EXPECT_EQ(view.sl->maxValue(), 31);
        EXPECT_EQ(view.totalStartMonth->text(), "31");
    }
    calendar->evtListener_PreviousMonth();
    EXPECT_EQ(calendar->ProgressText(), "1/28");
}

TEST_F(FlatCalendarTest, PlayStoresTheChosenDateAndDealsIt) {
    struct Case {
        DateTime now;
        int tapDay;     // 0: no tap
        bool previous;  // go to the month before first
        const char* chosen;
        int dayOfYear;
    };
    const Case cases[] = {
        {At(2026, 3, 20, 9), 0, false, "2026-03-20", 79},   {At(2026, 3, 20, 9), 5, false, "2026-03-05", 64},
        {At(2026, 3, 20, 9), 0, true, "2026-02-01", 32},   // a month change plays its 1st
        {At(2028, 2, 29, 9), 0, false, "2028-02-29", 60},  // leap years
        {At(2028, 12, 31, 9), 0, false, "2028-12-31", 366},
    };
    for (const Case& c : cases) {
        OpenAt(c.now);
        if (c.previous) calendar->evtListener_PreviousMonth();
        if (c.tapDay) Tap(c.tapDay);
        calendar->layouts[0].btnPlay->Press();
        EXPECT_EQ(played, 1) << c.chosen;
        const std::string stored = engine::Prefs::GetString(FlatCalendar_Data::kTimeChoose);
        EXPECT_EQ(stored, c.chosen);
        // The deal chooser and the reward read it back as that day.
        ASSERT_TRUE(DateTime::Parse(stored)) << stored;
        EXPECT_EQ(DateTime::Parse(stored)->DayOfYear(), c.dayOfYear) << stored;
        EXPECT_EQ(FlatCalendar_Data::ChosenDate(),
                  At(std::stoi(stored.substr(0, 4)), std::stoi(stored.substr(5, 2)),
                     std::stoi(stored.substr(8, 2))));
        Step(FramesFor(1));
        EXPECT_FALSE(calendar->IsShown());
    }
}

TEST_F(FlatCalendarTest, WithoutInternetPlayShowsTheNoticeAndTheCalendarStays) {
    engine::Reachability::Force(false);
    OpenAt(At(2026, 3, 20, 9));
    Tap(4);  // choosing and browsing still work
    calendar->evtListener_PreviousMonth();
    calendar->layouts[0].btnPlay->Press();
    Step(FramesFor(0.5));
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(engine::Prefs::HasKey(FlatCalendar_Data::kTimeChoose));
    EXPECT_TRUE(calendar->IsShown());
    ASSERT_TRUE(MessagePopup::Current()->IsOpen());
    EXPECT_EQ(MessagePopup::Current()->Title(), "Notice!");
    EXPECT_EQ(MessagePopup::Current()->Text(), "This feature needs to connect to the internet!");
}

TEST_F(FlatCalendarTest, AFirstDailyWinPlaysTheStarSequenceThenTheWinNotice) {
    engine::LocalClock::Set(At(2026, 3, 20, 9));
    for (int d = 1; d <= 9; ++d) Solve(2026, 3, d);
    WinDaily("2026-03-15");
    // The star comes first, before the calendar opens.
    for (int i = 0; i < FramesFor(5) && !DailyAnim::IsRunning(); ++i) Step();
    ASSERT_TRUE(DailyAnim::IsRunning());
    EXPECT_FALSE(WinNoticeShown());
    EXPECT_FALSE(calendar->IsShown());
    Step(FramesFor(1.2));
    ASSERT_TRUE(calendar->IsShown());
    EXPECT_FALSE(calendar->IsCanHide());
    // Not closable, and its arrows and Play are ignored while the sequence runs.
    const auto shown = calendar->currentTime;
    calendar->layouts[0].btnClose->Press();
    calendar->evtListener_PreviousMonth();
    calendar->layouts[0].btnPlay->Press();
    Step(FramesFor(0.5));
    EXPECT_TRUE(calendar->IsShown());
    EXPECT_EQ(calendar->currentTime, shown);
    // The day is recorded once the star leaves for its cell, and the star lands on that cell.
    EXPECT_TRUE(DailyEventStore::Shared().CheckUnlockEvent(2026, 3, 15));
    Step(FramesFor(0.6));
    const DailyAnim* anim = DailyAnim::Current();
    ASSERT_NE(anim, nullptr);
    const engine::Vec2 star = anim->start->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    const engine::Vec2 cell = *calendar->GetslotPosition(15);
    EXPECT_NEAR(star.x, cell.x, 1.0);
    EXPECT_NEAR(star.y, cell.y, 1.0);
    // The 10th solved day of the month: the first trophy.
    int trophy = -1;
    for (int i = 0; i < FramesFor(4) && trophy < 0; ++i, Step())
        trophy = calendar->layouts[0].tropphyAnim->Shown();
    EXPECT_EQ(trophy, 0);
    EXPECT_GE(SecondsToWinNotice(12), 0);
    EXPECT_FALSE(DailyAnim::IsRunning());
    EXPECT_EQ(LookOf(15), Look::SelectedSolved);
    Step(FramesFor(0.5));
    EXPECT_FALSE(calendar->IsShown());
    EXPECT_EQ(DailyEventStore::Shared().GetNumberEventMonth(2026, 3), 10);
}

TEST_F(FlatCalendarTest, ASequenceCutShortByANewTableLeavesNothingRunning) {
    WinDaily("");
    for (int i = 0; i < FramesFor(5) && !DailyAnim::IsRunning(); ++i) Step();
    ASSERT_TRUE(DailyAnim::IsRunning());
    Step(FramesFor(1.5));
    engine::SceneManager::LoadScene(Contains::GamePlayScene);
    Step(2);
    Load();
    EXPECT_FALSE(DailyAnim::IsRunning());
    OpenAt(At(2026, 3, 20, 9));
    calendar->evtListener_PreviousMonth();  // the arrows answer again
    EXPECT_EQ(calendar->currentTime.month, 2);
}

TEST_F(FlatCalendarTest, ASolvedDayWonAgainGoesStraightToTheWinNotice) {
    engine::LocalClock::Set(At(2026, 3, 20, 9));
    Solve(2026, 3, 20);
    WinDaily("");  // no chosen date: today
    bool sequence = false, opened = false;
    for (int i = 0; i < FramesFor(12) && !WinNoticeShown(); ++i, Step()) {
        sequence = sequence || DailyAnim::IsRunning();
        opened = opened || calendar->IsShown();
    }
    EXPECT_TRUE(WinNoticeShown());
    EXPECT_FALSE(sequence);
    EXPECT_FALSE(opened);
}

TEST_F(FlatCalendarTest, TrophiesComeAtTwentyAndAtTheWholeMonthOnly) {
    struct Case {
        int solvedBefore;
        int trophy;
    };
    // February 2026 has 28 days.
    const Case cases[] = {{19, 1}, {27, 2}, {20, -1}, {0, -1}};
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        DailyEventStore::Shared().Clear();
        engine::LocalClock::Set(At(2026, 2, 28, 9));
        data->ResetToToday();
        for (int d = 1; d <= c.solvedBefore; ++d) Solve(2026, 2, d);
        WinDaily("2026-02-28");
        int trophy = -1;
        for (int i = 0; i < FramesFor(14) && !WinNoticeShown(); ++i, Step())
            trophy = std::max(trophy, calendar->layouts[0].tropphyAnim->Shown());
        EXPECT_TRUE(WinNoticeShown()) << c.solvedBefore;
        EXPECT_EQ(trophy, c.trophy) << c.solvedBefore << " solved before";
        if (GameWinPopup* popup = GameWinPopup::Current()) popup->OnHide();
        Step(FramesFor(1));
    }
}

TEST_F(FlatCalendarTest, TheWinDialogsSettlementRecordsTheChosenDayOnly) {
    FlatCalendar_Data::RecordDailyWin(500);  // no day chosen: nothing to record
    EXPECT_FALSE(engine::Prefs::HasKey(DailyEventStore::kKey));
    engine::Prefs::SetString(FlatCalendar_Data::kTimeChoose, "2026-02-14");
    FlatCalendar_Data::RecordDailyWin(500);
    FlatCalendar_Data::RecordDailyWin(650);
    const auto list = DailyEventStore::Shared().getEventList(2026, 2, 14);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].score, 650);
    EXPECT_TRUE(list[1].isFinish);
}

TEST_F(FlatCalendarTest, ADamagedStoreStartsEmptyAndIsWrittenAnewByTheNextWin) {
    app.reset();
    FrameTest::SetUp();
    engine::Prefs::SetString(DailyEventStore::kKey, "{\"2026\":{\"3\":{\"2\":[{\"isFinish\":1}]}}}");
    engine::LocalClock::Set(At(2026, 3, 20, 9));
    Load();
    OpenAt(At(2026, 3, 20, 9));
    EXPECT_EQ(calendar->ProgressText(), "0/31");
    EXPECT_EQ(engine::Prefs::GetString(DailyEventStore::kKey),
              "{\"2026\":{\"3\":{\"2\":[{\"isFinish\":1}]}}}");
    FlatCalendar_Data::AddEvent(At(2026, 3, 5), true, 7);
    EXPECT_EQ(engine::Prefs::GetString(DailyEventStore::kKey),
              "{\"2026\":{\"3\":{\"5\":[{\"mapID\":\"\",\"isFinish\":true,\"score\":7}]}}}");
}

}  // namespace
