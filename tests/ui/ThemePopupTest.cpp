// The themes dialog and the settings screen on the real table scene: a face set chosen while a
// card slides and a hint is on screen, a back chosen mid-deal, the claim sequence of an item
// reached by level, each settings control's write, effect, sound and event (one table), and the
// time-mode and Vegas-cumulative locks in each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/FrameTest.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/AnalyticsSink.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "progress/Contains.h"
#include "progress/ThemeItems.h"
#include "ui/GamePlayScene.h"
#include "ui/GameSetting.h"
#include "ui/ThemePopup.h"
#include "ui/UIPopupManager.h"

namespace {

// Taps the themes dialog and the settings screen over a dealt table and checks what changes in the
// stored settings, the card sprites, the motion scale, the messages and the analytics. SetUp loads
// the scene, waits until play begins and empties the analytics sink. The tests then call the
// screens' own methods and read the results back through Contains, the cards and the sink. Reading
// the sink also empties it, so a test that cares about one tap drains it just before that tap.
class ThemePopupTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        GamePlayScene::Register();
        engine::SceneManager::LoadScene(Contains::GamePlayScene);
        // The wait is bounded by FramesFor(5), so a deal that never reaches play fails the assert
        // below instead of hanging the run.
        for (int i = 0; i < FramesFor(5) && !Playing(); ++i) Step();
        ASSERT_TRUE(Playing());
        engine::AnalyticsSink::Instance().TakeEvents();
    }
    void TearDown() override {
        // The face set and the motion scale are put back here and not at the end of a test,
        // because a failed ASSERT leaves the test body early. Both resets come before the base
        // TearDown.
        ThemePopup::ChangeCardFace(0);
        engine::Tweens::SetMotionScale(1);
        FrameTest::TearDown();
    }
    static bool Playing() {
        const GameManager* manager = GameManager::Instance();
        // A missing manager counts as not playing, so SetUp can poll from the first frame.
        return manager && manager->stateGame == Enums::StateGame::Playing;
    }
    static std::vector<CardBehaviour*> Cards() {
        std::vector<CardBehaviour*> cards;
        for (CardBehaviour* card : PoolSystem::Instance()->GetAllCards())
            if (card && card->GetDataCard() && card->gameObject()->activeInHierarchy()) cards.push_back(card);
        return cards;
    }
    static std::string Shown(const CardBehaviour* card) { return card->cardUI.UICards->sprite(); }
    // Whether the event was logged, with that one parameter, since the last look.
    static bool Logged(const std::string& name, const std::string& param, int64_t value) {
        // Each call uses up the waiting events, matching or not, so two calls in a row cannot look
        // at the same tap. The name and the parameter are compared before std::get, which throws
        // if the value is not an int64_t.
        for (const engine::AnalyticsEvent& e : engine::AnalyticsSink::Instance().TakeEvents())
            if (e.name == name && e.params.size() == 1 && e.params[0].first == param &&
                std::get<int64_t>(e.params[0].second) == value)
                return true;
        return false;
    }
    static bool StartsWith(const std::string& s, const std::string& prefix) {
        // Searching backwards from position 0 can match only at the start, so the rest of the
        // string is never scanned.
        return s.rfind(prefix, 0) == 0;
    }
};

TEST_F(ThemePopupTest, AFaceSetReachesEveryCardWhileOneSlidesAndTheHintCopyIsTakenDown) {
    std::vector<CardBehaviour*> cards = Cards();
    ASSERT_EQ(cards.size(), 52u);
    CardBehaviour* sliding = nullptr;
    // There is no break, so the last unlocked card on the board is the one that slides.
    for (CardBehaviour* card : cards)
        if (card->IsUnlocked() && card->IsCardOnBoard()) sliding = card;
    ASSERT_NE(sliding, nullptr);
    // The end lies 0.5 right of and 0.5 below the start, so the later check can tell a finished
    // slide from a card that never moved.
    const engine::Vec3 target = sliding->transform().position() + engine::Vec3{0.5f, -0.5f, 0};
    sliding->MovingToPosition(target, false);
    Step(2);
    GamePlay::Instance()->ShowHintGame();
    Step();

    ThemePopup* popup = ThemePopup::Current();
    ASSERT_NE(popup, nullptr);
    engine::AnalyticsSink::Instance().TakeEvents();
    popup->OnCardFaceClick({2, "", 0});
    EXPECT_TRUE(Logged("tap_card_face_btn", "id_card_face_btn", 2));
    EXPECT_EQ(Contains::CardFaceID(), 2);
    EXPECT_FALSE(GamePlay::Instance()->IsShowHint);
    // Unlocked cards must show the new set while locked ones keep back 0: a face choice may
    // neither turn a card over nor change its back.
    for (CardBehaviour* card : cards) {
        if (card->IsUnlocked())
            EXPECT_TRUE(StartsWith(Shown(card), "Skin/theme_2/card/")) << Shown(card);
        else
            EXPECT_EQ(Shown(card), "Skin/CardBack/back_0");
    }
    // The slide goes on to its end.
    Step(FramesFor(0.5));
    EXPECT_NEAR(sliding->transform().position().x, target.x, 1e-4);
    EXPECT_NEAR(sliding->transform().position().y, target.y, 1e-4);

    // A back mid-deal: only the face-down pictures change, and no card moves.
    std::vector<engine::Vec3> places;
    // The places are noted after the slide has ended, so a difference found below can come only
    // from the change of back. That is also why exact equality is used.
    for (CardBehaviour* card : cards) places.push_back(card->transform().position());
    popup->OnCardbackClick({4, "", 0});
    EXPECT_TRUE(Logged("tap_card_back_btn", "id_card_back_btn", 4));
    Step(FramesFor(0.3));
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->transform().position(), places[i]);
        if (cards[i]->IsUnlocked())
            EXPECT_TRUE(StartsWith(Shown(cards[i]), "Skin/theme_2/card/"));
        else
            EXPECT_EQ(Shown(cards[i]), "Skin/CardBack/back_4");
    }
}

TEST_F(ThemePopupTest, AnItemReachedByLevelIsClaimedByItsFirstTapAndAppliedByTheSecond) {
    ThemePopup* popup = ThemePopup::Current();
    UIPopupManager* popups = UIPopupManager::Instance();
    popup->OnShow(nullptr, true);
    // The level and the id come from the item table, so the rows below follow the data if it
    // changes.
    const CardSlot& background = ThemeItems::CardbackgroundData()[5];
    struct Tap {
        int level;
        bool message, claimed;
        int applied;  // the background shown after the tap
    };
    // The rows build on one another and must stay in this order. One level short gives a message
    // and no claim; the first tap at the level claims with a message but leaves background 0; the
    // next tap applies the item without a message.
    const Tap taps[] = {{background.LevelUnlock - 1, true, false, 0},
                        {background.LevelUnlock, true, true, 0},
                        {background.LevelUnlock, false, true, background.cardSlotID}};
    for (const Tap& tap : taps) {
        Contains::SetLevel(tap.level);
        // A message left from the previous row would make isShowMessage true whatever this tap
        // does, so it is closed and given time to go.
        popups->OnForceCloseMess();
        Step(FramesFor(1));
        // The result is true for the locked item as well, so it does not tell whether anything was
        // claimed or applied.
        ASSERT_TRUE(popup->TapItem(ThemeItems::kCardBackGround, background.cardSlotID));
        EXPECT_EQ(popups->isShowMessage, tap.message) << tap.level;
        EXPECT_EQ(
            Contains::IsClaimed(Contains::ItemClaimKey(ThemeItems::kCardBackGround, background.cardSlotID)),
            tap.claimed);
        EXPECT_EQ(Contains::ThemeID(), tap.applied);
    }
    // A pack applies its three at once; pack 0 opens the custom page and applies nothing.
    Contains::SetLevel(30);
    const ThemeData& night = ThemeItems::themeData()[4];
    // The claim is written directly, so the single tap below applies the pack instead of being
    // spent on claiming it.
    Contains::Claim(Contains::ThemePackClaimKey(night.themPackID), night.themPackID);
    ASSERT_TRUE(popup->TapItem("pack", night.themPackID));
    EXPECT_EQ(Contains::CardFaceID(), night.cardFaceID);
    EXPECT_EQ(Contains::CardBackID(), night.CardBackID);
    EXPECT_EQ(Contains::ThemeID(), night.themeID);
    ASSERT_TRUE(popup->TapItem("pack", 0));
    EXPECT_EQ(popup->currentTab, 0);
    EXPECT_EQ(Contains::ThemeID(), night.themeID);
}

TEST_F(ThemePopupTest, EachSettingsControlWritesAppliesSoundsAndLogsAtOnce) {
    GameSetting* screen = GameSetting::Current();
    ASSERT_NE(screen, nullptr);
    GameManager::Instance()->ModeGamePlay = Enums::ModePlay::VegasMode;  // every toggle usable but time mode
    screen->OnShow(nullptr, true);
    int presses = 0;
    // Counts requests for the Press sound, not sounds played, so flipping the sound row does not
    // upset the counts of the rows after it.
    engine::Connection sound = TableEvents::Listen(&TableEvents::soundRequested, [&](Enums::SoundIndex s) {
        if (s == Enums::SoundIndex::Press) ++presses;
    });
    struct Row {
        const char* name;
        // Reads the stored value, both to pick the opposite one and to confirm the write.
        bool (*read)();
        const char* event;
        const char* param;
        // Whether the change asks for the Press sound; notifications and touchEffect do not.
        bool press;
    };
    // Each row leaves its control flipped, and the checks after the loop read what the flips of
    // drawThree and reduceAnimation left behind.
    const Row rows[] = {
        {"music", Contains::IsMusicOn, "tap_setting_music", "id_switch_status", true},
        {"sound", Contains::IsSoundOn, "tap_setting_sound", "id_switch_status", true},
        {"notifications", Contains::IsNoti, "tap_setting_notifications", "id_Noti_status", false},
        {"touchEffect", Contains::IsTouchEffect, "tap_touch_effect", "id_Noti_status", false},
        {"drawThree", Contains::Is3Card, "tap_setting_three_card", "id_switch_status", true},
        {"vegasCumulative", Contains::IsvegasCumulative, "tap_setting_vegas_cumulative", "id_switch_status",
         true},
        {"rightHanded", Contains::IsRightHanded, "tap_setting_right_handed", "id_switch_status", true},
        {"autoHint", Contains::IscanHint, "tap_setting_auto_hint", "id_switch_status", true},
        {"undo", Contains::IsUndo, "tap_setting_undo", "id_switch_status", true},
        {"noMoveAlert", Contains::IsNomoveAlert, "tap_setting_no_move", "id_switch_status", true},
        {"oneTouch", Contains::IscanOneTouch, "tap_setting_one_touch", "id_switch_status", true},
        {"autoComplete", Contains::IsAutoComplete, "tap_setting_auto_complete", "id_switch_status", true},
        {"winAnimation", Contains::IsWinAnimation, "tap_setting_win_animation", "id_switch_status", true},
        {"cardSpots", Contains::IsCardSport, "tap_setting_card_spots", "id_switch_status", true},
        {"reduceAnimation", Contains::IsReduceAnimation, "tap_setting_reduce_animation", "id_switch_status",
         true},
        {"forgivingDrop", Contains::IsForgivingDrop, "tap_setting_forgiving_drop", "id_switch_status", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::AnalyticsSink::Instance().TakeEvents();
        presses = 0;
        // Always the opposite of what is stored, so the row proves a real write whatever the
        // default is. A control stored on gives wanted = false, and its event must then carry 0.
        const bool wanted = !row.read();
        ASSERT_TRUE(screen->Choose(row.name, wanted));
        EXPECT_EQ(row.read(), wanted);
        EXPECT_EQ(presses, row.press ? 1 : 0);
        // Kept in a variable because a second TakeEvents() would come back without them. Exactly
        // one event is allowed, so a control that logged twice would fail here.
        const auto events = engine::AnalyticsSink::Instance().TakeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, row.event);
        ASSERT_EQ(events[0].params.size(), 1u);
        EXPECT_EQ(events[0].params[0].first, row.param);
        EXPECT_EQ(std::get<int64_t>(events[0].params[0].second), wanted ? 1 : 0);
    }
    // The effects that can be read back.
    EXPECT_EQ(GameManager::Instance()->ModeDificult, Enums::DificultMode::Hard);
    EXPECT_FLOAT_EQ(engine::Tweens::MotionScale(), GameSetting::kReducedMotion);
    screen->Choose("reduceAnimation", false);
    EXPECT_FLOAT_EQ(engine::Tweens::MotionScale(), 1.0f);
    // Orientation is chosen by number, not switched on or off, so it does not fit the table above.
    screen->OnOrientationClick(1);
    EXPECT_EQ(Contains::Orient(), 1);
}

TEST_F(ThemePopupTest, TimeModeAndVegasCumulativeLockByModeAndShowTheStoredValue) {
    GameSetting* screen = GameSetting::Current();
    struct Case {
        Enums::ModePlay mode;
        bool timeLocked, vegasLocked;
    };
    // Vegas mode is the reverse of the usual pair: it frees the cumulative control and locks time
    // mode. Daily is the one case here that locks both.
    const Case cases[] = {{Enums::ModePlay::RandomMode, false, true},
                          {Enums::ModePlay::WiningMode, false, true},
                          {Enums::ModePlay::Daily, true, true},
                          {Enums::ModePlay::Level, false, true},
                          {Enums::ModePlay::VegasMode, true, false}};
    Contains::SetIsvegasCumulative(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(Enums::Name(c.mode));
        GameManager::Instance()->ModeGamePlay = c.mode;
        // The mode is set straight on the manager, so the screen has to be refreshed before its
        // locks are read.
        screen->ShowSetting();
        EXPECT_EQ(screen->IsLocked("timeMode"), c.timeLocked);
        EXPECT_EQ(screen->IsLocked("vegasCumulative"), c.vegasLocked);
        const GameSetting::Control* vegas = screen->Find("vegasCumulative");
        // The on mark goes with the lock, not with the value alone. The value is on in every row,
        // yet RandomMode, which locks the control, expects the mark, and VegasMode, which frees
        // it, expects none.
        EXPECT_EQ(vegas->markOn->activeSelf(), c.vegasLocked);  // stored on
        EXPECT_FALSE(vegas->markOff->activeSelf());
        const GameSetting::Control* time = screen->Find("timeMode");
        EXPECT_EQ(time->markOn->activeSelf(), c.timeLocked);  // time mode on by default
        // A locked control refuses the choice and returns false; a free one takes it and returns
        // true.
        EXPECT_EQ(screen->Choose("timeMode", false), !c.timeLocked);
        // Where the control was free, the line above stored time mode as off. It is turned on
        // again because the next row's markOn check counts on that.
        Contains::SetIsTimeMode(true);
    }
}

TEST_F(ThemePopupTest, DrawThreeMidDealShowsTheModeNoticeOncePerDealInPreparedModesOnly) {
    GameSetting* screen = GameSetting::Current();
    UIPopupManager* popups = UIPopupManager::Instance();
    screen->OnShow(nullptr, true);
    struct Case {
        Enums::ModePlay mode;
        bool notice;
    };
    for (const Case& c : {Case{Enums::ModePlay::RandomMode, false}, Case{Enums::ModePlay::VegasMode, false},
                          Case{Enums::ModePlay::WiningMode, true}, Case{Enums::ModePlay::Level, true}}) {
        SCOPED_TRACE(Enums::Name(c.mode));
        // Clearing the flag stands for a new deal. Without it the notice shown in WiningMode would
        // keep the Level row silent.
        Contains::isShowmesageChangemode = false;
        GameManager::Instance()->ModeGamePlay = c.mode;
        popups->OnForceCloseMess();
        Step(FramesFor(1));
        // Asks for the opposite of the stored value, so each row makes a real change whichever way
        // the row before left it.
        screen->Choose("drawThree", !Contains::Is3Card());
        EXPECT_EQ(popups->isShowMessage, c.notice);
        // The first notice has to be gone before the second change, or the check below would see
        // it and take it for a new one.
        popups->OnForceCloseMess();
        Step(FramesFor(1));
        // The second change of the same deal says nothing; both changes are applied.
        const bool now = Contains::Is3Card();
        screen->Choose("drawThree", !now);
        EXPECT_FALSE(popups->isShowMessage);
        EXPECT_EQ(Contains::Is3Card(), !now);
    }
}

}  // namespace
