// The statistics dialog: it reads the stored records afresh when it opens, shows each mode's
// figures on its tab, charts the last results, asks before a reset and erases only the tab's
// mode, and is gone once it has closed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/AnalyticsSink.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "progress/DataSystem.h"
#include "ui/UserStatictics.h"

namespace {

// Runs the statistics dialog on records planted in the preferences, with a real DataSystem behind
// it. The fixture stores three records, one per mode, before the DataSystem is created, then
// throws away the analytics events logged so far. Tests open the dialog, switch tabs and compare
// its texts, chart bars and events with the records. The dialog is reached through static calls,
// so the teardown closes whichever one a test left open.
class UserStaticticsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Stored by an earlier run: the dialog must show what the store holds.
        const std::vector<UserStaticInfor> stored = {
            {12, 41, 95, 88, 6120, 5, 3}, {4, 25, 301, 140, 2210, 1, 1}, {7, 57, 180, 101, -12, 4, 2}};
        engine::Prefs::SetString("UserStatictic", engine::ToJsonText(stored));
        // The streak is kept apart from the records; the reset test checks that it survives.
        Contains::SetWinStreak(0, 2);
        data = engine::GameObject::Create("DataSystem")->AddComponent<DataSystem>();
        Step();
        // Drains the events of the start-up, so a test sees only those it causes.
        engine::AnalyticsSink::Instance().TakeEvents();
    }
    void TearDown() override {
        UserStatictics::CloseNow();
        FrameTest::TearDown();
    }
    // Taking the events also empties the sink, so each call returns just the names logged since
    // the previous one.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : engine::AnalyticsSink::Instance().TakeEvents()) names.push_back(e.name);
        return names;
    }

    DataSystem* data = nullptr;
};

TEST_F(UserStaticticsTest, EachTabShowsItsModesSixFigures) {
    UserStatictics* dialog = UserStatictics::Open();
    // Half a second of frames lets the opening finish, which IsOpen then confirms.
    Step(FramesFor(0.5));
    ASSERT_TRUE(dialog->IsOpen());
    // A record has seven values and the dialog shows six: the first five in order, the second with
    // a percent sign, and then the seventh. The sixth, 5 in the first record, is not among the
    // figures.
    const std::vector<std::vector<std::string>> figures = {{"12", "41%", "95", "88", "6120", "3"},
                                                           {"4", "25%", "301", "140", "2210", "1"},
                                                           {"7", "57%", "180", "101", "-12", "2"}};
    EXPECT_EQ(dialog->currentTab, 0);
    EXPECT_EQ(dialog->FigureTexts(), figures[0]);
    // Starts on a tab other than the one already showing and ends on 0, so each step is a real
    // change and the text check below sees the first mode again.
    for (int tab : {2, 1, 0}) {
        dialog->TabID(tab);
        EXPECT_EQ(dialog->FigureTexts(), figures[tab]) << "tab " << tab;
        for (int i = 0; i < DataSystem::kModes; ++i) EXPECT_EQ(dialog->tabMarkers[i]->activeSelf(), i == tab);
    }
    EXPECT_NE(dialog->Text().find("Win rate 41%"), std::string::npos);
    EXPECT_EQ(UserStatictics::Open(), dialog) << "one at a time";
}

TEST_F(UserStaticticsTest, TheDialogReadsTheStoreAfreshWhenItOpens) {
    // This first opening has already read the old record, so a dialog that kept its figures would
    // show 12 instead of 13 on the second one.
    UserStatictics::Open();
    UserStatictics::CloseNow();
    // Written behind the statistics store's back (another run, the driver's setprefs).
    engine::Prefs::SetString("UserStatictic", engine::ToJsonText(std::vector<UserStaticInfor>{
                                                  {13, 46, 90, 80, 7000, 6, 3}, {}, {}}));
    UserStatictics* dialog = UserStatictics::Open();
    // No frame has passed since Open, so the figures must be filled in by the opening itself.
    EXPECT_EQ(dialog->FigureTexts(), (std::vector<std::string>{"13", "46%", "90", "80", "7000", "3"}));
}

TEST_F(UserStaticticsTest, TheChartHasABarPerResultTallerForALongerWinAndDownForALoss) {
    // The two wins differ only in the third argument, 60 against 120, and that is what makes bar 2
    // taller than bar 0. The loss between them has to land on bar 1, so the bars run from the
    // oldest result to the newest.
    data->Finish1Round(1, 100, 60, 80);
    data->LooseRound(1);
    data->Finish1Round(1, 100, 120, 80);
    UserStatictics* dialog = UserStatictics::Open();
    dialog->TabID(1);
    int shown = 0;
    // Unused bars stay in the list and are merely switched off, so the active ones are counted.
    for (engine::ui::Image* bar : dialog->chartBars) shown += bar->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    auto height = [&](int i) { return dialog->chartBars[i]->rectTransform().sizeDelta().y; };
    // The direction of a bar is read from its pivot, not from the sign of its height: 0 puts its
    // lower edge on the line, 1 its upper edge.
    auto pivot = [&](int i) { return dialog->chartBars[i]->rectTransform().pivot().y; };
    EXPECT_LT(height(0), height(2));
    EXPECT_EQ(pivot(0), 0);
    EXPECT_EQ(pivot(1), 1) << "a loss hangs below the line";
    EXPECT_EQ(pivot(2), 0);
    dialog->TabID(0);
    // Results are kept by mode: none was played in mode 0, so its first bar is off.
    EXPECT_FALSE(dialog->chartBars[0]->gameObject()->activeSelf());
}

TEST_F(UserStaticticsTest, TheResetAsksFirstAndErasesOnlyTheTabsModeOnYes) {
    UserStatictics* dialog = UserStatictics::Open();
    std::function<void()> yes;
    int asked = 0;
    // Stores the answer instead of giving it, so the test can look at the records while the
    // question is still open. It captures locals of this test by reference.
    dialog->confirmReset = [&](std::function<void()> onYes) {
        ++asked;
        yes = std::move(onYes);
    };
    const std::vector<std::pair<int, const char*>> tabs = {
        {0, "reset_draw1_scrn"}, {1, "reset_draw2_scrn"}, {2, "reset_vegas_scrn"}};
    for (const auto& [tab, event] : tabs) {
        SCOPED_TRACE(tab);
        dialog->TabID(tab);
        // A copy, so that an early erase would show up as a difference.
        const UserStaticInfor before = data->Record(tab);
        dialog->ResetClick();
        // Exactly one event since the last drain, so opening the dialog and switching tabs must
        // not log anything either.
        EXPECT_EQ(Events(), std::vector<std::string>{event}) << "logged when asked";
        EXPECT_EQ(data->Record(tab), before) << "nothing erased before the answer";
    }
    EXPECT_EQ(asked, 3);
    // The last question (VEGAS) answered yes.
    const UserStaticInfor oneCard = data->Record(0);
    // Each question overwrote the one before, so this answers the last alone; the first two are
    // dropped without an answer.
    yes();
    EXPECT_EQ(data->Record(2), UserStaticInfor{});
    EXPECT_EQ(data->Record(0), oneCard);
    // The dialog is still on tab 2 and has to show the zeros without being reopened.
    EXPECT_EQ(dialog->FigureTexts(), (std::vector<std::string>{"0", "0%", "0", "0", "0", "0"}));
    EXPECT_EQ(Contains::WinStreak(0), 2);

    // With no question to ask the reset erases at once.
    dialog->confirmReset = nullptr;
    dialog->TabID(1);
    dialog->ResetClick();
    EXPECT_EQ(data->Record(1), UserStaticInfor{});
    EXPECT_EQ(data->Record(0), oneCard);
}

TEST_F(UserStaticticsTest, ClosingRunsTheCloseActionAndDestroysTheDialog) {
    int closed = 0;
    UserStatictics::Open([&] { ++closed; });
    Step(FramesFor(0.5));
    UserStatictics::Close();
    // Close only starts the closing: the dialog counts as shown until its animation has run, here
    // within 0.8 seconds.
    EXPECT_TRUE(UserStatictics::IsShown());
    Step(FramesFor(0.8));
    EXPECT_FALSE(UserStatictics::IsShown());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(DialogPopup::OpenDialogs().empty());

    UserStatictics::Open([&] { ++closed; });
    UserStatictics::CloseNow();
    Step();
    EXPECT_FALSE(UserStatictics::IsShown());
    // Closing at once runs the close action too, and once only: the count goes from 1 to 2. Both
    // dialogs are gone before the test returns, which matters because their actions hold a
    // reference to the local counter.
    EXPECT_EQ(closed, 2);
}

TEST_F(UserStaticticsTest, TheDealsClockGoesOnOnceTheDialogHasClosed) {
    // One clock serves both rounds, so the second starts from the running state that the first has
    // just checked.
    auto* clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "closed" : "closed at once");
        UserStatictics::Open();
        clock->SetPause();  // as every dialog's opening does
        Step(FramesFor(0.5));
        if (animated) {
            UserStatictics::Close();
            Step(FramesFor(0.8));
        } else {
            UserStatictics::CloseNow();
        }
        // After CloseNow no frame has passed, so the clock must be released inside that call.
        EXPECT_FALSE(clock->isPlause);
    }
}

}  // namespace
