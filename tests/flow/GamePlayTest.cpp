// The game controller on stepped frames: a deal given by its card numbers lands as the deal
// table says, every card stays on the table exactly once, a second restart during the deal's
// start replaces the first, and the score rule keeps the score in range outside Vegas.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/FrameTest.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "engine/AnalyticsSink.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/Helper.h"
#include "flow/UndoSystem.h"
#include "progress/Contains.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Builds a whole table in code, with pool, manager, tableau, foundations, stock, move helper, undo
// and game controller, and lets the controller deal on stepped frames. A test normally waits with
// UntilPlaying for the first deal, starts a known one with Deal, waits again, and then reads the
// piles back as card numbers. Those numbers are positions in the desk code when the code is
// Ascending, so expected piles can be written down directly. ExpectEveryCardOnce is the common
// closing check that no card was lost or doubled.
class GamePlayTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The sink is shared by the whole process, so events from an earlier test are taken out
        // before this one counts its own.
        engine::AnalyticsSink::Instance().TakeEvents();
        engine::Prefab::Register(GameManager::kCardTemplate, &CardBehaviour::BuildCardObject);
        GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        pool = GameObject::Create("PoolSystem")->AddComponent<PoolSystem>();
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->ModeGamePlay = Enums::ModePlay::RandomMode;

        tableau = GameObject::Create("Tableau")->AddComponent<PlayingCardsManager>();
        foundations = GameObject::Create("Foundations")->AddComponent<ResultCardsManager>();
        stock = GameObject::Create("Stock")->AddComponent<HidenCardsManager>();
        GameObject* moving = GameObject::Create("Moving");
        helper = moving->AddComponent<HelperCardsManager>();
        helper->holderDefault = &moving->transform();
        // Columns are 1.6 apart and centred on pile 3: pile 0 is at x = -4.8, pile 3 at 0 and pile
        // 6 at 4.8. The foundations below use the same steps from -4.8 to 0, one row higher.
        for (int p = 0; p < 7; ++p)
            tableau->PortraitContentOnLeft.TransformCards[p] = Anchor((p - 3) * 1.6f, 4);
        for (int f = 0; f < 4; ++f)
            foundations->PortraitTransformOnLeft.TransformCards[f] = Anchor((f - 3) * 1.6f, 7);
        stock->PortraitTransformOnLeft = {Anchor(4.8f, 7), Anchor(1.6f, 7)};
        // Every layout uses the same places here.
        tableau->PortraitContentOnRight = tableau->LandscapeContentOnLeft = tableau->LandscapeContentOnRight =
            tableau->PortraitContentOnLeft;
        foundations->PortraitTransformOnRight = foundations->LandscapeTransformOnLeft =
            foundations->LandscapeTransformOnRight = foundations->PortraitTransformOnLeft;
        stock->PortraitTransformOnRight = stock->LandscapeTransformOnLeft = stock->LandscapeTransformOnRight =
            stock->PortraitTransformOnLeft;
        tableau->ratio = stock->ratio = 2;

        undo = GameObject::Create("UndoSystem")->AddComponent<UndoSystem>();
        play = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    }
    void TearDown() override { FrameTest::TearDown(); }

    Transform* Anchor(float x, float y) {
        GameObject* object = GameObject::Create("Place");
        object->transform().SetPosition({x, y, 0});
        return &object->transform();
    }

    // The state is checked before each step, so a table already playing costs no frame, and once
    // more after the loop to catch a change made by the last step. After Deal this does not return
    // early, because the restart has already set the state to Waiting.
    bool UntilPlaying(double timeout = 3) {
        for (int i = 0; i < FramesFor(timeout); ++i) {
            if (manager->stateGame == Enums::StateGame::Playing) return true;
            Step();
        }
        return manager->stateGame == Enums::StateGame::Playing;
    }

    // The mode and the desk code are set first because the restart works from them. This only
    // begins the deal; the cards are in place once UntilPlaying returns true.
    void Deal(const std::vector<int>& deskCode, Enums::ModePlay mode = Enums::ModePlay::RandomMode) {
        manager->ModeGamePlay = mode;
        play->testDeskCode = deskCode;
        play->RetartAllgame();
    }

    static std::vector<int> Ascending() {
        std::vector<int> code(52);
        std::iota(code.begin(), code.end(), 0);
        return code;
    }

    std::vector<int> Numbers(const std::vector<CardBehaviour*>& cards) {
        std::vector<int> out;
        for (const CardBehaviour* card : cards) out.push_back(GamePlay::CardNumber(card));
        return out;
    }
    std::vector<int> PileNumbers(int p) {
        return Numbers(tableau->GetCardHolder(PlayingCardsManager::PileAt(p)));
    }

    // Each card number's count over every pile of the table.
    std::map<int, int> Census() {
        std::map<int, int> count;
        for (int p = 0; p < 7; ++p)
            for (int n : PileNumbers(p)) ++count[n];
        for (int f = 0; f < 4; ++f)
            for (int n : Numbers(foundations->GetCards(ResultCardsManager::FoundationAt(f)))) ++count[n];
        for (int n : Numbers(stock->cardsUsingLock)) ++count[n];
        for (int n : Numbers(stock->cardUsingUnlock)) ++count[n];
        return count;
    }
    // Both checks are needed: a missing card would still leave every count at 1, and a doubled
    // card would still leave 52 different numbers.
    void ExpectEveryCardOnce() {
        const auto count = Census();
        EXPECT_EQ(count.size(), 52u);
        for (const auto& [n, c] : count) EXPECT_EQ(c, 1) << "card " << n;
    }
    // Counting empties the sink, including events with other names, so a second call sees only
    // what was sent in between. A call whose result is ignored serves to discard earlier events.
    int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsSink::Instance().TakeEvents()) n += e.name == name ? 1 : 0;
        return n;
    }

    PoolSystem* pool = nullptr;
    GameManager* manager = nullptr;
    PlayingCardsManager* tableau = nullptr;
    ResultCardsManager* foundations = nullptr;
    HidenCardsManager* stock = nullptr;
    HelperCardsManager* helper = nullptr;
    UndoSystem* undo = nullptr;
    GamePlay* play = nullptr;
};

TEST_F(GamePlayTest, TheFirstDealStartsOnItsOwnWithAFullTable) {
    ASSERT_TRUE(UntilPlaying());
    ExpectEveryCardOnce();
    // The piles hold 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24 for the stock.
    EXPECT_EQ(tableau->GetRemainCard(), 28);
    EXPECT_EQ(stock->cardsUsingLock.size(), 24u);
    for (int p = 0; p < 7; ++p) {
        const auto& pile = tableau->GetCardHolder(PlayingCardsManager::PileAt(p));
        ASSERT_EQ(pile.size(), static_cast<size_t>(p + 1));
        for (size_t i = 0; i < pile.size(); ++i) EXPECT_EQ(pile[i]->IsUnlocked(), i + 1 == pile.size());
    }
    for (const CardBehaviour* card : stock->cardsUsingLock) {
        EXPECT_FALSE(card->IsUnlocked());
        EXPECT_TRUE(card->properties.IsCardOnHidenHolder());
    }
    // The face-down cards are all but the top of each pile, 0 + 1 + ... + 6 = 21, and the whole
    // stock.
    EXPECT_EQ(play->CardLocked.size(), 21u + 24u);
}

TEST_F(GamePlayTest, AscendingDeskCodeLaysOutPileByPileAndTurnsTheStockInOrder) {
    ASSERT_TRUE(UntilPlaying());
    Deal(Ascending());
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Waiting);
    ASSERT_TRUE(UntilPlaying());
    // Pile p begins at number p * (p + 1) / 2, so pile 2 begins at 3 and pile 6 at 21, ending at
    // 27 with the last tableau card.
    EXPECT_EQ(PileNumbers(0), (std::vector<int>{0}));
    EXPECT_EQ(PileNumbers(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(PileNumbers(2), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(PileNumbers(6), (std::vector<int>{21, 22, 23, 24, 25, 26, 27}));
    EXPECT_TRUE(tableau->GetCardHolder(Enums::CardPlayingEnums::holderSeven).back()->IsUnlocked());
    EXPECT_FALSE(tableau->GetCardHolder(Enums::CardPlayingEnums::holderSeven)[5]->IsUnlocked());
    Step(FramesFor(0.5));
    std::vector<int> turned;
    // Numbers 28 to 51 are left for the stock. Each turn is expected to bring the next one to the
    // top of the waste, so 24 turns show all of them in rising order.
    for (int i = 0; i < 24; ++i) {
        stock->DoShowingLockedCards();
        turned.push_back(GamePlay::CardNumber(stock->cardUsingUnlock.back()));
    }
    std::vector<int> expected(24);
    std::iota(expected.begin(), expected.end(), 28);
    EXPECT_EQ(turned, expected);
    ExpectEveryCardOnce();
}

TEST_F(GamePlayTest, DeskCodeConversionAndCheck) {
    const std::vector<int> order = GamePlay::DealOrderFromDeskCode(Ascending());
    // The deal takes cards off the end: the last is file position 0, then the rest of row 0.
    EXPECT_EQ(order[51], 0);
    EXPECT_EQ(order[50], 1);
    // Row 0 takes the first card of each pile, numbers 0, 1, 3, 6, 10, 15 and 21, from order[51]
    // down to order[45]. Row 1 then begins with the second card of pile 1, number 2.
    EXPECT_EQ(order[45], 21);
    EXPECT_EQ(order[44], 2);
    // The 28 tableau cards fill order[51] to order[24]. From order[23] down the stock follows in
    // code order, 28 to 51.
    EXPECT_EQ(order[24], 27);
    EXPECT_EQ(order[23], 28);
    EXPECT_EQ(order[0], 51);
    EXPECT_TRUE(GamePlay::IsDeskCode(Ascending()));
    std::vector<int> twice = Ascending();
    // The length and range stay right, but 4 now appears twice and 5 is gone, so only a check for
    // repeated numbers can refuse it.
    twice[5] = 4;
    EXPECT_FALSE(GamePlay::IsDeskCode(twice));
    EXPECT_FALSE(GamePlay::IsDeskCode({1, 2, 3}));
    std::vector<int> outOfRange = Ascending();
    outOfRange[0] = 52;
    EXPECT_FALSE(GamePlay::IsDeskCode(outOfRange));
}

struct RestartCase {
    const char* name;
    double secondAfter;  // seconds after the first restart
};

// GoogleTest finds this by its name and uses it to print the parameter in failure messages;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class RestartGuardTest : public GamePlayTest, public ::testing::WithParamInterface<RestartCase> {};

// A restart asked for while the previous one is still dealing replaces it: the table ends with
// the newer deal only, one deal's worth of cards, each once.
TEST_P(RestartGuardTest, TheNewerRequestWinsAndTheDealsNeverOverlap) {
    ASSERT_TRUE(UntilPlaying());
    std::vector<int> reversed = Ascending();
    std::reverse(reversed.begin(), reversed.end());
    // Throws away the event of the first deal, so the count further down covers only the two
    // restarts.
    EventCount("distribute_the_cards");
    Deal(Ascending());
    Step(FramesFor(GetParam().secondAfter));
    Deal(reversed);
    ASSERT_TRUE(UntilPlaying());
    // An extra second gives anything left over from the replaced deal time to show up as an
    // additional event, a doubled card or a card pulled out of place.
    Step(FramesFor(1.0));
    EXPECT_EQ(EventCount("distribute_the_cards"), 1);
    // In the reversed code position i holds 51 - i. Pile 0 therefore gets 51, and pile 6, at
    // positions 21 to 27, gets 30 down to 24; the ascending deal would have given 0 and 21 to 27.
    EXPECT_EQ(PileNumbers(0), (std::vector<int>{51}));
    EXPECT_EQ(PileNumbers(6), (std::vector<int>{30, 29, 28, 27, 26, 25, 24}));
    EXPECT_EQ(tableau->GetRemainCard(), 28);
    EXPECT_EQ(stock->cardsUsingLock.size(), 24u);
    ExpectEveryCardOnce();
    for (int p = 0; p < 7; ++p)
        for (CardBehaviour* card : tableau->GetCardHolder(PlayingCardsManager::PileAt(p))) {
            // Membership in a pile's list is not enough: the card must also hang under that pile's
            // transform and have come to rest at its target, within float rounding.
            EXPECT_EQ(card->transform().parent(), tableau->GetParrentOfCards(PlayingCardsManager::PileAt(p)));
            EXPECT_NEAR(card->transform().position().x, card->targetPositionCards.x, 1e-4f);
            EXPECT_NEAR(card->transform().position().y, card->targetPositionCards.y, 1e-4f);
        }
}

INSTANTIATE_TEST_SUITE_P(Moments, RestartGuardTest,
                         ::testing::Values(RestartCase{"AtOnce", 0}, RestartCase{"WhileHidden", 0.15},
                                           RestartCase{"WhileShown", 0.25}, RestartCase{"WhileDealing", 0.5}),
                         [](const ::testing::TestParamInfo<RestartCase>& info) {
                             // GoogleTest makes this part of the test name, so the case names must
                             // be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(GamePlayTest, ARestartMidPlayTakesEveryCardBack) {
    ASSERT_TRUE(UntilPlaying());
    Deal(Ascending());
    ASSERT_TRUE(UntilPlaying());
    Step(FramesFor(0.5));
    // Puts cards on the waste, so the restart has to collect from there as well as from the
    // tableau and a foundation.
    for (int i = 0; i < 5; ++i) stock->DoShowingLockedCards();
    // Card 0 (the ace of clubs) is on pile one: tap it home, and leave a slide running.
    CardBehaviour* ace = tableau->GetCardHolder(Enums::CardPlayingEnums::holderOne).back();
    helper->OnPointerClick(ace, engine::PointerEventData{});
    Step(2);
    EXPECT_EQ(foundations->GetTotalCards(), 1);
    Deal(Ascending());
    ASSERT_TRUE(UntilPlaying());
    Step(FramesFor(0.5));
    EXPECT_EQ(foundations->GetTotalCards(), 0);
    EXPECT_TRUE(stock->cardUsingUnlock.empty());
    EXPECT_EQ(PileNumbers(0), (std::vector<int>{0}));
    EXPECT_EQ(Contains::Moves, 0);
    EXPECT_EQ(Contains::Score, 0);
    ExpectEveryCardOnce();
}

TEST_F(GamePlayTest, ModesSetTheStartScoreAndAnUnsetModeBecomesWinning) {
    ASSERT_TRUE(UntilPlaying());
    // A leftover score that must not carry over: Vegas begins at -52 whatever was there, and the
    // next deal, in winning mode, begins at 0 and not at -52.
    Contains::Score = 120;
    Deal(Ascending(), Enums::ModePlay::VegasMode);
    EXPECT_EQ(Contains::Score, -52);
    EXPECT_FALSE(Contains::IsTimeMode());
    ASSERT_TRUE(UntilPlaying());
    Deal(Ascending(), Enums::ModePlay::None);
    EXPECT_EQ(manager->ModeGamePlay, Enums::ModePlay::WiningMode);
    EXPECT_EQ(Contains::Score, 0);
}

TEST_F(GamePlayTest, AMissionLinkPicksItsModeAndDealsAgain) {
    ASSERT_TRUE(UntilPlaying());
    // The mode, the start button and the Waiting state are all checked before any frame has
    // passed, so NavigatePlay must set them within the call itself.
    manager->NavigatePlay(2);
    EXPECT_EQ(manager->ModeGamePlay, Enums::ModePlay::VegasMode);
    EXPECT_EQ(play->start_game_btn, Enums::StartBtnGame::new_deal);
    EXPECT_EQ(manager->stateGame, Enums::StateGame::Waiting);
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(Contains::Score, -52);
    manager->NavigatePlay(9);  // not a mode: the mode stays
    EXPECT_EQ(manager->ModeGamePlay, Enums::ModePlay::VegasMode);
    ASSERT_TRUE(UntilPlaying());
    ExpectEveryCardOnce();
}

TEST_F(GamePlayTest, AMissingCardIsRecreatedBeforeTheNextDeal) {
    ASSERT_TRUE(UntilPlaying());
    // After one frame the pool is a card short. The restart has to restore the deck before
    // dealing, or the census would find only 51 numbers.
    GameObject::Destroy(pool->GetAllCards()[7]->gameObject());
    Step();
    play->RetartAllgame();
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(pool->GetNumberOfCards(), 52);
    ExpectEveryCardOnce();
}

TEST_F(GamePlayTest, RegainingFocusTwiceWithinThreeSecondsReLaysOnce) {
    ASSERT_TRUE(UntilPlaying());
    // Waits longer than the three-second window, so that the first focus call is expected to act.
    Step(FramesFor(3.5));
    CardBehaviour* top = tableau->GetCardHolder(Enums::CardPlayingEnums::holderThree).back();
    const engine::Vec3 slot = top->targetPositionCards;
    // Moving the card off its slot makes a re-lay visible. The first call puts it back at once;
    // the second comes one second later, inside the window, and must leave it at the origin.
    top->transform().SetPosition({0, 0, 0});
    manager->OnApplicationFocus(true);
    EXPECT_EQ(top->transform().position(), slot);
    Step(FramesFor(1));
    top->transform().SetPosition({0, 0, 0});
    manager->OnApplicationFocus(true);
    EXPECT_EQ(top->transform().position(), engine::Vec3(0, 0, 0));
}

TEST_F(GamePlayTest, UndoEntriesCarryTheTravellingRun) {
    ASSERT_TRUE(UntilPlaying());
    std::vector<UndoSystem::History> entries;
    // The handler keeps a reference to entries, which is declared first and so is destroyed after
    // the connection.
    engine::Connection watch = UndoSystem::Instance()->recorded.Connect(
        [&entries](const UndoSystem::History& h) { entries.push_back(h); });
    Step(FramesFor(0.5));
    stock->DoShowingLockedCards();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].IsCardOnHint);
    // The entry points at the card's own properties and not at a copy. A card turned from the
    // stock travels alone, so nothing follows it.
    EXPECT_EQ(entries[0].data, &entries[0].card->properties);
    EXPECT_TRUE(entries[0].cardsFollow.empty());
}

struct ScoreRuleCase {
    Enums::ModePlay mode;
    int start, delta, expected;
};

class ScoreRuleTest : public ::testing::TestWithParam<ScoreRuleCase> {};

// Needs no table, only a manager to supply the mode, so it runs on its own App, which is created
// before any object. The score is a global, and each case sets its own start value.
TEST_P(ScoreRuleTest, ClampsToZeroAndTheCapOutsideVegasOnly) {
    const ScoreRuleCase c = GetParam();
    engine::App app(std::make_unique<engine::NullHost>(), std::make_unique<engine::FixedStepClock>(1.0 / 60));
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->ModeGamePlay = c.mode;
    Contains::Score = c.start;
    Helper::UpdateScore(c.delta);
    EXPECT_EQ(Contains::Score, c.expected);
}

// Outside Vegas 5 - 10 = -5 is raised to 0 and 99990 + 15 = 100005 is cut to 99999, while 20 + 5 =
// 25 passes unchanged. In Vegas both -57 and 100005 stay as computed.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreRuleTest,
                         ::testing::Values(ScoreRuleCase{Enums::ModePlay::RandomMode, 5, -10, 0},
                                           ScoreRuleCase{Enums::ModePlay::RandomMode, 99990, 15, 99999},
                                           ScoreRuleCase{Enums::ModePlay::Daily, 20, 5, 25},
                                           ScoreRuleCase{Enums::ModePlay::VegasMode, -52, -5, -57},
                                           ScoreRuleCase{Enums::ModePlay::VegasMode, 99990, 15, 100005}));

}  // namespace
