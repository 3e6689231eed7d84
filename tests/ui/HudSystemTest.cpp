// The HUD and its buttons on the real table scene: greyed undo and hint, buttons that only act
// while a deal is played, the mode titles, the stock's Vegas mark, the background, and the theme
// and leaderboard buttons with their one-open and no-internet rules.
#include <gtest/gtest.h>

#include <string>

#include "core/FrameTest.h"
#include "core/HidenCardsManager.h"
#include "core/TableEvents.h"
#include "engine/AnalyticsSink.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/UndoSystem.h"
#include "progress/Contains.h"
#include "ui/DialogPopup.h"
#include "ui/GamePlayScene.h"
#include "ui/GameWinPopup.h"
#include "ui/HudSystem.h"
#include "ui/MessagePopup.h"
#include "ui/Testmanager.h"
#include "ui/TouchEventSystem.h"

namespace {

// Runs its tests on a freshly loaded table scene whose first deal is ready to play. The two
// pointers are fetched again for every test, because the objects belong to the scene loaded in
// SetUp.
class HudSystemTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The sink is shared between tests, so events left from earlier ones are dropped first.
        engine::AnalyticsSink::Instance().TakeEvents();
        GamePlayScene::Register();
        engine::SceneManager::LoadScene(Contains::GamePlayScene);
        // Steps at most three seconds of frames and stops as soon as the deal is ready. If it
        // never is, the assertion ends SetUp and googletest skips the test body.
        for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
        ASSERT_TRUE(Playing());
        hud = HudSystem::Instance();
        touch = TouchEventSystem::Instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(touch, nullptr);
    }
    void TearDown() override {
        // Reachability is a global switch that one test turns off. Restoring it here keeps later
        // tests online even when that test stops halfway.
        engine::AppServices::SetInternetReachable(true);
        FrameTest::TearDown();
    }
    static bool Playing() { return GameManager::Instance() && GameManager::Instance()->IsGameReady(); }
    // Taking the events empties the sink, whatever name is asked for. A second call therefore sees
    // only newer events, and Count("") serves as a plain reset.
    static int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsSink::Instance().TakeEvents()) n += e.name == name ? 1 : 0;
        return n;
    }
    // The mode is set before the restart so that the new deal is made under it.
    void Redeal(Enums::ModePlay mode) {
        GameManager::Instance()->ModeGamePlay = mode;
        GamePlay::Instance()->RetartAllgame();
        for (int i = 0; i < FramesFor(3) && !Playing(); ++i) Step();
    }

    HudSystem* hud = nullptr;
    TouchEventSystem* touch = nullptr;
};

TEST_F(HudSystemTest, UndoIsGreyedUntilThereIsAStepAndWhileTheSettingIsOff) {
    EXPECT_FALSE(hud->IsUndoUsable());
    // Turning the stock records one undo group, the same one that GroupCount still finds after the
    // refused undo below.
    HidenCardsManager::Instance()->DoShowingLockedCards();
    EXPECT_TRUE(hud->IsUndoUsable());

    Contains::SetIsUndo(false);
    // Passing true reports that a step exists; the setting must still win and keep the buttons
    // grey.
    hud->UpdateButtonUnDo(true);
    EXPECT_FALSE(hud->IsUndoUsable());
    for (engine::ui::Button* button : hud->undoButton) EXPECT_FALSE(button->interactable());
    touch->TouchUndo();
    // Half a second of frames leaves room for an undo to take effect if the touch had wrongly
    // started one.
    Step(FramesFor(0.5));
    EXPECT_EQ(UndoSystem::Instance()->GroupCount(), 1);

    Contains::SetIscanHint(false);
    hud->UpdateHint();
    EXPECT_FALSE(hud->IsHintUsable());
}

TEST_F(HudSystemTest, ButtonsOnlyActWhilePlayingButTheHintStillCountsItsFirstUse) {
    GameManager::Instance()->stateGame = Enums::StateGame::GameOver;
    // The result is ignored: this drops the events sent while the scene loaded, so the exact count
    // below holds.
    Count("");
    touch->TouchHintGame();
    touch->TouchPlayButton();
    touch->TouchUndo();
    EXPECT_EQ(touch->hintCount, 0);
    EXPECT_FALSE(GamePlay::Instance()->IsShowHint);
    const auto events = engine::AnalyticsSink::Instance().TakeEvents();
    // Three touches give a single event, so outside play neither the play button nor undo reports
    // anything. The hint reports its first use although hintCount stays at 0.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "tap_first_hint_btn");
    touch->TouchHintGame();
    EXPECT_EQ(Count("tap_first_hint_btn"), 0);

    GameManager::Instance()->stateGame = Enums::StateGame::Playing;
    touch->TouchHintGame();
    // The count is 1, not 3, since the two touches made after the game was over were not added.
    EXPECT_EQ(touch->hintCount, 1);
    EXPECT_TRUE(GamePlay::Instance()->IsShowHint);
}

TEST_F(HudSystemTest, TheModeTitleOfEveryMode) {
    struct Case {
        Enums::ModePlay mode;
        const char* title;
    };
    // The daily and level titles are built from these stored values, so they are set before the
    // deals. "2027-03-05" becomes "Daily 3/5": the year and the leading zeros are dropped.
    engine::Prefs::SetString("TimeChoose", "2027-03-05");
    engine::Prefs::SetInt("LevelChoose", 7);
    const Case cases[] = {{Enums::ModePlay::RandomMode, "Random Mode"},
                          {Enums::ModePlay::WiningMode, "Winning Mode"},
                          {Enums::ModePlay::VegasMode, "Vegas Mode"},
                          {Enums::ModePlay::Daily, "Daily 3/5"},
                          {Enums::ModePlay::Level, "Level 7"}};
    for (const Case& c : cases) {
        Redeal(c.mode);
        EXPECT_EQ(hud->ModeText(), c.title);
    }
}

TEST_F(HudSystemTest, TheStockShowsItsVegasMarkWhenNoPassIsLeft) {
    // Set before the deal. With three-card turns off, emptying the stock once is enough to bring
    // up the Vegas mark.
    Contains::SetIs3Card(false);
    Redeal(Enums::ModePlay::VegasMode);
    HidenCardsManager* stock = HidenCardsManager::Instance();
    while (!stock->cardsUsingLock.empty()) stock->DoShowingLockedCards();
    EXPECT_TRUE(hud->TransformHiddenCardsVegas);
    // Without this check an empty list would let the loop below pass without looking at a single
    // mark.
    ASSERT_FALSE(hud->TransformHiddenCardsNomal.empty());
    for (engine::SpriteRenderer* mark : hud->TransformHiddenCardsNomal)
        EXPECT_EQ(mark->sprite(), HudSystem::kVegasMark);
    // A deal in another mode must put the normal mark back.
    Redeal(Enums::ModePlay::RandomMode);
    for (engine::SpriteRenderer* mark : hud->TransformHiddenCardsNomal)
        EXPECT_EQ(mark->sprite(), HudSystem::kNormalMark);
}

TEST_F(HudSystemTest, TheBackgroundFollowsTheTheme) {
    // The theme's number is both stored and used as the ending of the sprite's path, so 3 gives
    // BG_3.
    hud->UpdateTheme(3);
    EXPECT_EQ(Contains::ThemeID(), 3);
    ASSERT_NE(hud->imgTheme, nullptr);
    EXPECT_EQ(hud->imgTheme->sprite(), "Skin/BG/BG_3");
    // This name acts as a marker: if the second call set the sprite again, it would read
    // Skin/BG/BG_3.
    hud->imgTheme->SetSprite("elsewhere");
    hud->UpdateTheme(3);  // the same style again changes nothing
    EXPECT_EQ(hud->imgTheme->sprite(), "elsewhere");
}

TEST_F(HudSystemTest, TheThemeButtonOpensOnceAndTheLeaderboardNeedsTheInternet) {
    int themeOpened = 0, boardOpened = 0;
    // The handlers only count the requests and never call the close callback they receive. To the
    // touch system the theme dialog thus stays open until CloseTheme is called, which is why the
    // second touch adds nothing.
    engine::Connection theme =
        touch->themeDialogRequested.Connect([&](std::function<void()>) { ++themeOpened; });
    engine::Connection board = touch->leaderBoardRequested.Connect(
        [&](const std::string&, std::function<void()>) { ++boardOpened; });
    touch->TouchThemeButton();
    touch->TouchThemeButton();
    EXPECT_EQ(themeOpened, 1);
    touch->CloseTheme();
    touch->TouchThemeButton();
    EXPECT_EQ(themeOpened, 2);

    engine::AppServices::SetInternetReachable(false);
    // Offline, the request must not reach the handler, and the notice appears instead. The same
    // call gets through once the connection is back.
    touch->ShowLeaderBoard("play");
    EXPECT_EQ(boardOpened, 0);
    ASSERT_NE(MessagePopup::Current(), nullptr);
    EXPECT_EQ(MessagePopup::Current()->Title(), "Notice!");
    EXPECT_EQ(MessagePopup::Current()->Text(), "This feature needs to connect to the internet!");
    engine::AppServices::SetInternetReachable(true);
    touch->ShowLeaderBoard("play");
    EXPECT_EQ(boardOpened, 1);
}

TEST_F(HudSystemTest, TheWinDialogDealsAgainAndAnyNewDealTakesItDown) {
    HidenCardsManager::Instance()->DoShowingLockedCards();
    Testmanager::WinNow();
    // Checked before any frame runs, so the win must change the state at once.
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::GameOver);
    // The win dialog opens once the level bar has played the win's experience award.
    for (int i = 0; i < FramesFor(12) && DialogPopup::OpenDialogs().empty(); ++i) Step();
    // One more second lets anything else open as well, so the count of one shows that the win
    // brings up a single dialog.
    Step(FramesFor(1));
    ASSERT_EQ(DialogPopup::OpenDialogs().size(), 1u);
    EXPECT_EQ(DialogPopup::OpenDialogs().back()->Title(), "You won!");

    // A deal started some other way: the notice goes, without dealing once more.
    GamePlay::Instance()->RetartAllgame();
    Step(FramesFor(2));
    EXPECT_TRUE(DialogPopup::OpenDialogs().empty());
    EXPECT_TRUE(Playing());

    // Its own button deals again.
    Testmanager::WinNow();
    for (int i = 0; i < FramesFor(12) && DialogPopup::OpenDialogs().empty(); ++i) Step();
    Step(FramesFor(1));
    engine::ui::Button* newDeal = engine::ui::Button::FindByCaption(GameWinPopup::kNewDeal);
    ASSERT_NE(newDeal, nullptr);
    // Press returns false on a greyed button, so this also checks that the dialog's button can be
    // used.
    EXPECT_TRUE(newDeal->Press());
    Step(FramesFor(2));
    EXPECT_TRUE(DialogPopup::OpenDialogs().empty());
    EXPECT_TRUE(Playing());
    // The move counter back at zero shows that the button led to a fresh deal and did not merely
    // close the dialog.
    EXPECT_EQ(Contains::Moves, 0);
}

}  // namespace
