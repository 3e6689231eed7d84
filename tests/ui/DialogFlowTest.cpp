// The dialogs on the real table scene: their states at the animation's edges (opened twice,
// closed twice, opened again during the exit), the deal's clock that a dialog pauses and only
// some close paths resume, the back key against combinations of real open dialogs, the win
// dialog's settlement and the mode dialog's Vegas scores.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "core/TableEvents.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "ui/DialogPopup.h"
#include "ui/GameLoosePopup.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePlayScene.h"
#include "ui/GameWinPopup.h"
#include "ui/HowToPlay.h"
#include "ui/MessagePopup.h"
#include "ui/RateUs.h"
#include "ui/TabOnOff.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"
#include "ui/YesNoPopup.h"

namespace {

// Looks a component up by the name of its scene object. A missing object gives null instead of a
// crash, so SetUp can check the pointers together in one assertion.
template <class T>
T* Find(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

// Each test starts on the loaded table scene with a deal ready, and drives the scene's own
// dialogs. Calls on a dialog only start its animation. Time moves when a test steps frames, so a
// check placed before Settle sees the dialog in mid-change and one placed after it sees the final
// state.
class DialogFlowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        GamePlayScene::Register();
        engine::SceneManager::LoadScene(Contains::GamePlayScene);
        // Polls for at most three seconds' worth of frames and stops as soon as the deal is ready.
        // The assertion below then tells a slow or failed load apart from a fault in the test
        // itself.
        for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
        ASSERT_TRUE(Playing());
        popups = UIPopupManager::Instance();
        win = Find<GameWinPopup>("GameWinPopup");
        loose = Find<GameLoosePopup>("GameLoosePopup");
        modes = Find<GamePlayDialog>("GamePlayDialog");
        ASSERT_TRUE(popups && win && loose && modes && popups->PopupYesNo && MessagePopup::Current());
    }
    // The quit request is reached through static calls, not through the fixture, and one test ends
    // with it set. It is cleared here so that a later test expecting no request does not find the
    // old one.
    void TearDown() override {
        engine::AppServices::ClearQuitRequest();
        FrameTest::TearDown();
    }
    // Polled while the scene is still loading, when there may be no manager yet, so the null check
    // has to come first.
    static bool Playing() { return GameManager::Instance() && GameManager::Instance()->IsGameReady(); }
    static bool Paused() { return TimeSystem::Instance()->isPlause; }
    // Queues the key and runs the one frame that handles it. On return the decision has been
    // taken, but an exit it started may still be playing; callers that want the final state call
    // Settle next.
    void Back() {
        app->PushEvent(engine::InputEvent::Of(engine::InputEventType::Back));
        Step();
    }
    // One second of frames, which the tests rely on to outlast a dialog's entry or exit.
    void Settle() { Step(FramesFor(1)); }
    // The win dialog opens once the level bar has played the win's experience award.
    void SettleWin() {
        // Stops at the first frame on which a win dialog exists and is open, or after twelve
        // seconds' worth of frames. Running out of time is not reported here, so the caller has to
        // check IsOpen itself.
        for (int i = 0; i < FramesFor(12) && !(GameWinPopup::Current() && GameWinPopup::Current()->IsOpen());
             ++i)
            Step();
        Settle();
    }
    // Keeps the order of OpenDialogs, and the comparisons depend on it: with a question over the
    // mode dialog the expected list is GamePlayDialog, then YesNoPopup.
    static std::vector<std::string> OpenNames() {
        std::vector<std::string> names;
        for (DialogPopup* d : DialogPopup::OpenDialogs()) names.push_back(d->gameObject()->name);
        return names;
    }
    // The mode is set before the restart so that the new deal is made in it, and the loop then
    // waits until that deal can be played.
    void Redeal(Enums::ModePlay mode) {
        GameManager::Instance()->ModeGamePlay = mode;
        GamePlay::Instance()->RetartAllgame();
        for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
    }

    // Found in SetUp and not owned here: the objects belong to the loaded scene.
    UIPopupManager* popups = nullptr;
    GameWinPopup* win = nullptr;
    GameLoosePopup* loose = nullptr;
    GamePlayDialog* modes = nullptr;
};

// Open twice, close twice, open again during the exit, close when never opened: one consistent
// state, and each opening's close action runs at most once.
TEST_F(DialogFlowTest, EveryDialogEndsInOneStateAtTheAnimationsEdges) {
    // The steps get a dialog and a close action that counts its runs. firstCloses is the count
    // expected once the steps have settled; secondCloses is what the common closing at the end of
    // the loop may add to it.
    struct Case {
        const char* name;
        std::function<void(DialogPopup&, std::function<void()>)> steps;
        bool openAtEnd;
        int firstCloses, secondCloses;
    };
    auto show = [](DialogPopup& d, std::function<void()> close) { d.OnShow(std::move(close), true); };
    const Case cases[] = {
        {"opened twice",
         [&](DialogPopup& d, auto c) {
             show(d, c);
             show(d, c);
         },
         true, 0, 0},
        {"opened, then again with another action, then closed",
         [&](DialogPopup& d, auto c) {
             show(d, c);
             // The close named in this row is the common one at the end of the loop. The steps
             // themselves leave the dialog open, so no action has run when the first count is
             // checked.
             d.OnShow([] {}, true);
         },
         true, 0, 0},
        {"closed twice",
         [&](DialogPopup& d, auto c) {
             show(d, c);
             d.OnHide();
             // Comes in the same frame as the first hide, before the exit has moved at all. The
             // close action must still run once, not twice.
             d.OnHide();
         },
         false, 1, 0},
        {"closed twice a frame apart",
         [&](DialogPopup& d, auto c) {
             show(d, c);
             Settle();
             d.OnHide();
             // A single frame puts the second hide inside an exit that is already running, unlike
             // the row above, where both hides fall in one frame.
             Step();
             d.OnHide();
         },
         false, 1, 0},
        {"opened again during its exit",
         [&](DialogPopup& d, auto c) {
             show(d, c);
             Settle();
             d.OnHide();
             // Half the exit time lands in the middle of the exit. The first close action has not
             // run by then, and the new opening replaces it with null, so the interrupted exit
             // must not run it later: the count stays 0.
             Step(FramesFor(DialogPopup::kHideSeconds / 2));
             show(d, nullptr);
         },
         true, 0, 0},
        {"closed when not open", [&](DialogPopup& d, auto) { d.OnHide(); }, false, 0, 0},
    };
    // Six step lists on four dialogs give 24 runs on one scene, so each run has to leave its
    // dialog closed for the next.
    for (const Case& c : cases) {
        for (DialogPopup* dialog : std::vector<DialogPopup*>{loose, win, modes, popups->PopupYesNo}) {
            int closes = 0;
            // The action holds a reference to a counter that lives for this pass only. That is why
            // the action is removed and the exit settled before the pass ends.
            c.steps(*dialog, [&closes] { ++closes; });
            Settle();
            const std::string where = std::string(c.name) + ", " + dialog->gameObject()->name;
            // The open flag, the panel and the background are checked separately, because an
            // interrupted animation could leave one of them out of step with the others.
            EXPECT_EQ(dialog->IsOpen(), c.openAtEnd) << where;
            EXPECT_EQ(dialog->root->gameObject()->activeSelf(), c.openAtEnd) << where;
            EXPECT_EQ(dialog->backGround->activeSelf(), c.openAtEnd) << where;
            if (c.openAtEnd) {
                // An open panel rests at height 0. After a reopening in mid-exit it has to come
                // all the way back, not stay where the exit had moved it.
                EXPECT_FLOAT_EQ(dialog->root->localPosition().y, 0) << where;
            }
            EXPECT_EQ(closes, c.firstCloses) << where;
            // With the action removed, the hide below must close the dialog without counting, so
            // secondCloses is 0 in these rows. For rows that already ended closed it is one more
            // hide on a closed dialog.
            dialog->RemoveAction();
            dialog->OnHide();
            Settle();
            EXPECT_FALSE(dialog->IsOpen()) << where;
            EXPECT_EQ(closes, c.firstCloses + c.secondCloses) << where;
        }
    }
}

// The two dialogs treat a second request in opposite ways. A question that is open keeps its title
// and answers and ignores the new one; a message takes the new title and the new close action. The
// list records which actions really ran.
TEST_F(DialogFlowTest, AQuestionAskedTwiceKeepsTheFirstAndAMessageIsRefilled) {
    std::vector<std::string> said;
    popups->ShowYesNo(
        2, "First?", "one", "Yes", "No", [&] { said.push_back("yes 1"); }, nullptr);
    popups->ShowYesNo(
        2, "Second?", "two", "Yes", "No", [&] { said.push_back("yes 2"); }, nullptr);
    Settle();
    EXPECT_EQ(popups->PopupYesNo->Title(), "First?");
    popups->PopupYesNo->OnYesClick();
    popups->PopupYesNo->OnYesClick();  // a second tap during the exit answers nothing
    Settle();
    // One entry proves two things: the ignored question's answer was never kept, and the second
    // tap did not answer again.
    EXPECT_EQ(said, std::vector<std::string>{"yes 1"});
    EXPECT_FALSE(popups->IsShowYesNoPopup());

    popups->ShowMessage(
        0, "A", "first", [&] { said.push_back("close A"); }, "OK", true);
    popups->ShowMessage(
        0, "B", "second", [&] { said.push_back("close B"); }, "OK", true);
    Settle();
    EXPECT_EQ(MessagePopup::Current()->Title(), "B");
    MessagePopup::Current()->OnHide();
    Settle();
    // "close A" is missing because refilling the message drops the first close action without
    // running it.
    EXPECT_EQ(said, (std::vector<std::string>{"yes 1", "close B"}));
    EXPECT_FALSE(popups->isShowMessage);
}

// A dialog pauses the deal's clock; hiding it does not resume it; the mode dialog's close and a
// new deal do.
TEST_F(DialogFlowTest, OnlyTheResumingClosePathsLetTheClockRunAgain) {
    // Opening the no-moves dialog is what stops the clock here, and the steps that follow build on
    // that stopped clock.
    loose->InitGameLoose(nullptr);
    EXPECT_TRUE(Paused());
    loose->OnHide();
    Settle();
    EXPECT_TRUE(Paused()) << "hiding a dialog resumed the clock";

    popups->ShowQuit();
    Settle();
    // The clock is still stopped from the steps above, so this shows that Cancel does not start
    // it, not that the question stopped it.
    popups->CloseNo();  // "Cancel"
    Settle();
    EXPECT_TRUE(Paused()) << "the quit question's Cancel resumed the clock";

    TouchEventSystem::Instance()->TouchPlayButton();
    Settle();
    ASSERT_TRUE(modes->isShowwing);
    // ClickHide is the mode dialog's own way out and starts the clock. The plain OnHide used on
    // the no-moves dialog above left it stopped, so the two are not interchangeable.
    modes->ClickHide();
    Settle();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(modes->isShowwing);

    // The back key closes the mode dialog as its cross does: the clock runs as the exit starts.
    TouchEventSystem::Instance()->TouchPlayButton();
    Settle();
    ASSERT_TRUE(Paused());
    // The clock is checked before Settle on purpose: it must already run after the frame that
    // handles the key, while the dialog is still leaving.
    Back();
    EXPECT_FALSE(Paused());
    Settle();

    loose->InitGameLoose(nullptr);
    Settle();
    // The new deal is asked for from the open dialog, and the clock is checked only once that deal
    // is ready to play.
    loose->OnNewDeal();
    for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
    EXPECT_FALSE(Paused());
}

// The back key with real dialogs open: what it closes, and what it leaves.
TEST_F(DialogFlowTest, TheBackKeyClosesWhatTheOrderSaysAmongTheOpenDialogs) {
    // The open action brings up the dialogs of the row. The two lists are the names expected once
    // things have settled, before and after a single press of the back key.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> before, after;
    };
    auto question = [&] { popups->ShowQuit(); };
    auto mode = [&] { TouchEventSystem::Instance()->TouchPlayButton(); };
    auto message = [&] { popups->ShowMessage(0, "Notice!", "text", nullptr, "Close", true); };
    const Case cases[] = {
        {"nothing: the quit question", [] {}, {}, {"YesNoPopup"}},
        {"the quit question: Cancel", question, {"YesNoPopup"}, {}},
        {"a message", message, {"MessagePopup"}, {}},
        {"the mode dialog", mode, {"GamePlayDialog"}, {}},
        {"a question over the mode dialog",
         [&] {
             mode();
             // Lets the mode dialog come to rest before the question opens over it, so that the
             // key meets two fully open dialogs.
             Settle();
             question();
         },
         {"GamePlayDialog", "YesNoPopup"},
         {"GamePlayDialog"}},
        {"a message over the mode dialog",
         [&] {
             mode();
             Settle();
             message();
         },
         {"GamePlayDialog", "MessagePopup"},
         {"GamePlayDialog"}},
        {"how to play", [&] { popups->OnShowHowToPlay(); }, {"HowToPlay"}, {}},
        {"the rating dialog over how to play",
         [&] {
             popups->OnShowHowToPlay();
             popups->ShowRateUS(nullptr, nullptr);
         },
         {"HowToPlay", "RateUs"},
         {"HowToPlay"}},
    };
    for (const Case& c : cases) {
        // Relies on nothing being open yet, which the clean-up at the end of each pass provides.
        c.open();
        Settle();
        EXPECT_EQ(OpenNames(), c.before) << c.name;
        Back();
        Settle();
        EXPECT_EQ(OpenNames(), c.after) << c.name;
        // Whatever is left goes before the next case.
        for (int i = 0; i < 3 && !OpenNames().empty(); ++i) {
            // Pressed only while something is open, since with nothing open the same key would
            // bring up the quit question. Three presses are enough, as these rows leave at most
            // one dialog.
            Back();
            Settle();
        }
        EXPECT_TRUE(OpenNames().empty()) << c.name;
        // Back on the quit question has to count as Cancel. If it were taken as the answer Quit,
        // the first two rows would fail here.
        EXPECT_FALSE(engine::AppServices::QuitRequested()) << c.name;
    }
}

// A later screen registered with the manager: opened only while the table takes touches, and
// closed by the back key after a message over it has gone.
TEST_F(DialogFlowTest, ARegisteredScreenOpensWhileTheTableTakesTouchesAndTheBackKeyClosesIt) {
    bool open = false;
    int opened = 0;
    // A registered screen is three callables: open it, tell whether it is open, close it. Here a
    // flag and a counter stand in for a real screen, so opening and closing take effect at once.
    popups->gameSetting = {[&] { ++opened, open = true; }, [&] { return open; }, [&] { open = false; }};
    // With touches off, ShowSetting must not even call the open action, so the counter stays at 0.
    // The same call with touches on brings it to 1.
    GamePlay::Instance()->deal.IsCanInterac = false;
    popups->ShowSetting();
    EXPECT_EQ(opened, 0);
    GamePlay::Instance()->deal.IsCanInterac = true;
    popups->ShowSetting();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popups->IsShowGameSetting());
    // The mode-change notice over the settings screen: the first back takes only the notice.
    popups->ShowMessage(0, "Notice!", "Change the mode, the level of difficulty may change.", nullptr,
                        "Close", true);
    Settle();
    Back();
    Settle();
    EXPECT_FALSE(popups->isShowMessage);
    EXPECT_TRUE(popups->IsShowGameSetting());
    Back();
    EXPECT_FALSE(popups->IsShowGameSetting());
    EXPECT_FALSE(popups->IsShowYesNoPopup());
}

// The last argument, false, marks the message as one that may not be dismissed. Back then runs its
// action once and the dialog stays open.
TEST_F(DialogFlowTest, BackOnAMessageThatMayNotBeDismissedRunsItsActionAndLeavesIt) {
    int runs = 0;
    popups->ShowMessage(
        4, "Update!", "The new version is available.\n Please update?", [&] { ++runs; }, "Yes", false);
    Settle();
    Back();
    Settle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MessagePopup"});
    // The manager's flag has fallen although the dialog is still among the open ones, so in this
    // case the flag does not tell whether the message is on screen.
    EXPECT_FALSE(popups->isShowMessage);
}

TEST_F(DialogFlowTest, QuitEndsTheRunAndHowToPlayIsMadeOnceAndDestroyedOnClose) {
    popups->OnShowHowToPlay();
    popups->OnShowHowToPlay();
    Settle();
    // Good only until the close below, which destroys the copy once the exit has settled. It must
    // not be used after that.
    HowToPlay* copy = popups->cache;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"HowToPlay"});
    EXPECT_EQ(copy->ActivePage(), 0);
    // Pages and tabs count from 0, so this is the third page, and its tab must light while the
    // first one goes out.
    copy->OnTabClick(2);
    EXPECT_EQ(copy->ActivePage(), 2);
    EXPECT_TRUE(copy->listTab[2]->IsOn());
    EXPECT_FALSE(copy->listTab[0]->IsOn());
    copy->OnHide();
    Settle();
    EXPECT_FALSE(popups->isShowHowToplay);
    EXPECT_EQ(engine::GameObject::Find("HowToPlay"), nullptr);

    popups->ShowQuit();
    Settle();
    EXPECT_EQ(popups->PopupYesNo->ButtonCaptions(), (std::vector<std::string>{"Quit", "Cancel"}));
    // Accepting only records a request to quit, which can be read at once without another frame.
    // TearDown clears it.
    popups->PopupYesNo->OnYesClick();
    EXPECT_TRUE(engine::AppServices::QuitRequested());
}

// The rating dialog: its button runs the caller's action and takes the copy away half a second
// later; its cross runs the close action at once. Either way the copy goes and the flag falls.
TEST_F(DialogFlowTest, TheRatingDialogsButtonAndCrossEachRunTheirActionOnce) {
    // The cross goes first on purpose. Rating stores 1 under "rating", which would still be there
    // for the cross's pass, where 0 is expected.
    for (bool rate : {false, true}) {
        int clicked = 0, closed = 0;
        popups->ShowRateUS([&] { ++clicked; }, [&] { ++closed; });
        Settle();
        ASSERT_TRUE(popups->isShowrateus);
        ASSERT_NE(engine::GameObject::Find("RateUs"), nullptr);
        EXPECT_FALSE(Paused()) << "the rating dialog paused the clock";
        const std::string press = rate ? RateUs::kRate : "Close";
        engine::ui::Button* button = nullptr;
        // The caption alone is not enough, since other dialogs have a "Close" button too, so the
        // search keeps to buttons under the rating dialog's own panel.
        for (engine::ui::Button* b : engine::ui::Button::All())
            if (b->caption() == press && b->transform().IsChildOf(popups->cacheRateUS->root)) button = b;
        ASSERT_NE(button, nullptr) << press;
        button->Press();
        button->Press();  // a second tap during the exit
        // Waits for the exit, then for the delay before the copy is taken away, plus two frames to
        // spare.
        Step(FramesFor(RateUs::kHideSeconds + UIPopupManager::kRateUsTeardownSeconds) + 2);
        EXPECT_EQ(clicked, rate ? 1 : 0) << press;
        EXPECT_EQ(closed, rate ? 0 : 1) << press;
        EXPECT_FALSE(popups->isShowrateus) << press;
        EXPECT_EQ(engine::GameObject::Find("RateUs"), nullptr) << press;
        EXPECT_EQ(engine::Prefs::GetInt("rating", 0), rate ? 1 : 0) << press;
    }
}

// Unlike the dialogs whose plain hide leaves the clock stopped, this message starts it again when
// closed through OnHide. The amount given to ShowGift appears in the text unchanged.
TEST_F(DialogFlowTest, TheRewardMessageLetsTheClockRunWhenItCloses) {
    popups->ShowGift(120);
    Settle();
    EXPECT_EQ(MessagePopup::Current()->Text(), "Congratulations! \nYou earn 120 exp");
    EXPECT_TRUE(Paused());
    MessagePopup::Current()->OnHide();
    Settle();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(popups->isShowMessage);
}

// The award is a static function of mode and score, so no dialog is opened. In random mode 5000
// points give 88 and 10000 give 109. A Vegas score of -52 still gives 65, the same as 100 points
// in level mode.
TEST_F(DialogFlowTest, TheExperienceAwardFollowsTheModeAndTheFinalScore) {
    struct Case {
        Enums::ModePlay mode;
        int score, award;
    };
    const Case cases[] = {
        {Enums::ModePlay::WiningMode, 0, 85},      {Enums::ModePlay::RandomMode, 5000, 88},
        {Enums::ModePlay::RandomMode, 10000, 109}, {Enums::ModePlay::Daily, 20000, 382},
        {Enums::ModePlay::Daily, 29000, 400},      {Enums::ModePlay::VegasMode, -52, 65},
        {Enums::ModePlay::Level, 100, 65},         {Enums::ModePlay::Level, 12000, 65 + 42 + 10},
    };
    for (const Case& c : cases) EXPECT_EQ(GameWinPopup::ExpAward(c.mode, c.score), c.award) << c.score;
}

// The win settled while hidden: the bonus (time mode, not Vegas), the stored score, the level.
TEST_F(DialogFlowTest, AWinIsSettledWithTheBonusTheStoredScoreAndTheNextLevel) {
    // "shown" is the score on the dialog and "stored" is Contains::Score afterwards; they differ
    // only in the cumulative row, 7500 against 500. Winning level 3 with the map at 7 moves the
    // choice to 4 and leaves the map, while 7 with 7 moves both to 8, and 500 stays 500.
    struct Case {
        const char* name;
        Enums::ModePlay mode;
        bool timeMode, cumulative;
        int levelChoose, currentMap;
        int shown, stored;
        const char* right;
        int levelAfter, mapAfter;
        bool leaderBoard;
    };
    // 100 s on the clock, score 500: the bonus is 7000.
    const Case cases[] = {
        {"random, time mode", Enums::ModePlay::RandomMode, true, false, 1, 1, 7500, 7500, "NEW DEAL", 1, 1,
         false},
        {"winning, time mode", Enums::ModePlay::WiningMode, true, false, 1, 1, 7500, 7500, "NEW DEAL", 1, 1,
         true},
        {"daily, time mode", Enums::ModePlay::Daily, true, false, 1, 1, 7500, 7500, "NEW DEAL", 1, 1, true},
        {"random, no time mode", Enums::ModePlay::RandomMode, false, false, 1, 1, 500, 500, "NEW DEAL", 1, 1,
         false},
        {"Vegas, time mode", Enums::ModePlay::VegasMode, true, false, 1, 1, 500, 500, "NEW DEAL", 1, 1,
         false},
        {"cumulative keeps the score", Enums::ModePlay::RandomMode, true, true, 1, 1, 7500, 500, "NEW DEAL",
         1, 1, false},
        {"level at the map's end", Enums::ModePlay::Level, false, false, 7, 7, 500, 500, "NEXT LEVEL", 8, 8,
         false},
        {"level behind the map", Enums::ModePlay::Level, false, false, 3, 7, 500, 500, "NEXT LEVEL", 4, 7,
         false},
        {"the last level", Enums::ModePlay::Level, false, false, 500, 500, 500, 500, "NEXT LEVEL", 500, 500,
         false},
    };
    for (const Case& c : cases) {
        // Each row sets the mode, both flags, the level and the map anew, because the rows share
        // one scene and a win changes stored values: the row that ends at level 8 would otherwise
        // leak into the next.
        GameManager::Instance()->ModeGamePlay = c.mode;
        Contains::SetIsTimeMode(c.timeMode);
        Contains::SetIsvegasCumulative(c.cumulative);
        engine::Prefs::SetInt("LevelChoose", c.levelChoose);
        Contains::SetCurrentMap(c.currentMap);
        TimeSystem* clock = TimeSystem::Instance();
        // One minute and 40 seconds make the 100 seconds that the bonus of 7000 rests on. The
        // assertion below makes sure the clock reads them that way before the win is settled.
        clock->Hour = 0;
        clock->Minute = 1;
        clock->Second = 40;
        ASSERT_EQ(TimeSystem::Instance()->GetTotalTimeInt(), 100);
        Contains::Score = 500;
        win->InitGameWin(500, 42, "01:40");
        SettleWin();
        EXPECT_TRUE(win->IsOpen()) << c.name;
        EXPECT_EQ(win->txtScore->text(), std::to_string(c.shown)) << c.name;
        EXPECT_EQ(Contains::Score, c.stored) << c.name;
        // The text "01:40" is passed in for every row, but without time mode the dialog has to
        // show "00:00" instead.
        EXPECT_EQ(win->txtTimes->text(), c.timeMode ? "01:40" : "00:00") << c.name;
        EXPECT_EQ(win->txtMoves->text(), "42") << c.name;
        // Captions are compared in order, with the leaderboard button last. In this table only the
        // winning and daily rows have it.
        std::vector<std::string> buttons = {"MODES", c.right};
        if (c.leaderBoard) buttons.push_back(GameWinPopup::kLeaderBoard);
        EXPECT_EQ(win->ButtonCaptions(), buttons) << c.name;
        EXPECT_EQ(engine::Prefs::GetInt("LevelChoose", 1), c.levelAfter) << c.name;
        EXPECT_EQ(Contains::CurrentMap(), c.mapAfter) << c.name;
        // Dropping the close action first keeps this hide from running it, so the row ends with
        // the dialog closed and nothing else set off.
        win->RemoveAction();
        win->OnHide();
        Settle();
    }
}

// The start is -52 unless scores are cumulative and the deal left behind was already Vegas. Then
// the running score pays it: 100 - 52 = 48. A score of 300 from random mode is never carried over.
TEST_F(DialogFlowTest, VegasFromTheModeDialogStartsAtMinus52OrCarriesTheRunningScore) {
    struct Case {
        const char* name;
        bool cumulative;
        Enums::ModePlay from;
        int running, start;
    };
    const Case cases[] = {
        {"not cumulative", false, Enums::ModePlay::RandomMode, 300, -52},
        {"cumulative, from random", true, Enums::ModePlay::RandomMode, 300, -52},
        {"cumulative, already Vegas", true, Enums::ModePlay::VegasMode, 100, 48},
    };
    for (const Case& c : cases) {
        Contains::SetIsvegasCumulative(c.cumulative);
        Redeal(c.from);
        // Set after the new deal is ready, so that this is the score in force when Vegas is
        // chosen.
        Contains::Score = c.running;
        TouchEventSystem::Instance()->TouchPlayButton();
        Settle();
        ASSERT_TRUE(modes->IsOpen()) << c.name;
        modes->OnVeGasDeal();
        for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
        EXPECT_EQ(GameManager::Instance()->ModeGamePlay, Enums::ModePlay::VegasMode) << c.name;
        EXPECT_EQ(Contains::Score, c.start) << c.name;
        EXPECT_FALSE(Contains::IsTimeMode()) << c.name;
        EXPECT_FALSE(modes->isShowwing) << c.name;
        // Lets the mode dialog finish its exit before the next row opens it again.
        Settle();
    }
}

TEST_F(DialogFlowTest, ClosingTheModeDialogAfterAFinishedDealDealsInTheCurrentMode) {
    Redeal(Enums::ModePlay::RandomMode);
    // Puts the game in its finished state by hand, without playing a deal to its end. Closing the
    // dialog then has no deal to return to, so it has to start one, and the mode must stay the
    // same.
    GameManager::Instance()->stateGame = Enums::StateGame::GameOver;
    TouchEventSystem::Instance()->ShowPlayButton();
    Settle();
    modes->ClickHide();
    for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(GameManager::Instance()->ModeGamePlay, Enums::ModePlay::RandomMode);
    EXPECT_EQ(GamePlay::Instance()->start_game_btn, Enums::StartBtnGame::other);
}

// A turn of the screen while a dialog is open lays it out again for the new shape.
TEST_F(DialogFlowTest, ADialogOpenWhileTheScreenTurnsIsLaidOutAgain) {
    TouchEventSystem::Instance()->TouchPlayButton();
    Settle();
    auto* panel = engine::ui::RectTransform::Of(modes->root->gameObject());
    // Copies of the values, not references: the same panel is laid out again below, and the checks
    // need its old size and the button's old place.
    const engine::Vec2 portrait = panel->sizeDelta();
    const engine::Vec2 button = engine::ui::RectTransform::Of(modes->btnModes[2])->anchoredPosition();
    engine::Screen::SetSize(1920, 1080);
    // Gives the dialog two frames to notice the new size and lay itself out.
    Step(2);
    EXPECT_GT(panel->sizeDelta().x, portrait.x);
    EXPECT_LT(panel->sizeDelta().y, portrait.y);
    // The third button moves from the second row's start to the first row's end.
    EXPECT_GT(engine::ui::RectTransform::Of(modes->btnModes[2])->anchoredPosition().x, 0);
    EXPECT_LT(button.x, 0);
    engine::Screen::SetSize(1080, 1920);
    Step(2);
    // Compared for exact equality: turning back must give the first layout again, with nothing
    // left over from the landscape one.
    EXPECT_EQ(panel->sizeDelta().x, portrait.x);
    EXPECT_EQ(engine::ui::RectTransform::Of(modes->btnModes[2])->anchoredPosition().x, button.x);
}

}  // namespace
