// A whole table for the game-flow tests: the card pool and game manager, the piles and drag layer
// on fixed places, the game controller, undo, clock and both hint displays, run on the stepped
// clock. After the first deal has settled, Arrange lays any position out directly: each pile is
// written bottom first as card names ("10H", "AS", "KD"; a leading '#' marks a face-down card).
// Cards left out of a position are parked off the table.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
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
#include "engine/Tween.h"
#include "flow/AutoHint.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/HintCardsManager.h"
#include "flow/TimeSystem.h"
#include "flow/UndoSystem.h"
#include "progress/Contains.h"

// A list left empty leaves its place on the table empty. A card may be named once in the whole
// position; "#?" may be repeated, as each one stands for a different spare card.
struct TablePosition {
    std::vector<std::vector<std::string>> piles;        // up to seven, bottom first
    std::vector<std::vector<std::string>> foundations;  // up to four, ace first
    // The last element is the next to be turned: with {"7C", "6S"} a single turn brings up 6S and
    // leaves 7C.
    std::vector<std::string> stock;                     // first element at the bottom
    std::vector<std::string> waste;                     // last element on top
};

// Tests derive from this fixture, lay out a position with Arrange, act through the component
// pointers and then read the table or the recorded signals. The game runs only while frames are
// stepped, so a test must step or settle before it looks at the result of anything that slides.
class FlowTable : public FrameTest {
public:
    void SetUp() override {
        FrameTest::SetUp();
        // The analytics sink is shared by all tests, so events left by an earlier one are thrown
        // away before this table can be counted.
        engine::AnalyticsSink::Instance().TakeEvents();
        // The card template is registered before the pool and the manager are created, so that a
        // card built from it at any later point finds its builder.
        engine::Prefab::Register(GameManager::kCardTemplate, &CardBehaviour::BuildCardObject);
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 10;
        pool = engine::GameObject::Create("PoolSystem")->AddComponent<PoolSystem>();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Set before the first frame is stepped, so the deal that the end of the set-up waits for
        // is dealt in this mode.
        manager->ModeGamePlay = Enums::ModePlay::RandomMode;

        tableau = engine::GameObject::Create("Tableau")->AddComponent<PlayingCardsManager>();
        foundations = engine::GameObject::Create("Foundations")->AddComponent<ResultCardsManager>();
        stock = engine::GameObject::Create("Stock")->AddComponent<HidenCardsManager>();
        engine::GameObject* moving = engine::GameObject::Create("Moving");
        helper = moving->AddComponent<HelperCardsManager>();
        helper->holderDefault = &moving->transform();
        // The piles stand in one row at height 4. The foundations lie above piles 0 to 3 at height
        // 7, and the two places of the stock above piles 6 and 4.
        for (int p = 0; p < 7; ++p) tableau->PortraitContentOnLeft.TransformCards[p] = Anchor(PileX(p), 4);
        for (int f = 0; f < 4; ++f)
            foundations->PortraitTransformOnLeft.TransformCards[f] = Anchor(PileX(f), 7);
        stock->PortraitTransformOnLeft = {Anchor(PileX(6), 7), Anchor(PileX(4), 7)};
        // All four layouts share the same places, so neither the screen's orientation nor the left
        // or right hand setting can move a card in a test.
        tableau->PortraitContentOnRight = tableau->LandscapeContentOnLeft = tableau->LandscapeContentOnRight =
            tableau->PortraitContentOnLeft;
        foundations->PortraitTransformOnRight = foundations->LandscapeTransformOnLeft =
            foundations->LandscapeTransformOnRight = foundations->PortraitTransformOnLeft;
        stock->PortraitTransformOnRight = stock->LandscapeTransformOnLeft = stock->LandscapeTransformOnRight =
            stock->PortraitTransformOnLeft;
        tableau->ratio = stock->ratio = 2;

        undo = engine::GameObject::Create("UndoSystem")->AddComponent<UndoSystem>();
        clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        hints = engine::GameObject::Create("HintCardsManager")->AddComponent<HintCardsManager>();
        idle = engine::GameObject::Create("AutoHint")->AddComponent<AutoHint>();
        autocomplete = engine::GameObject::Create("btnAutocomplete");
        play = engine::GameObject::Create("GamePlay")->AddComponent<GamePlay>();
        play->btnAutocomplete = autocomplete;

        // The listeners are connected before the first deal runs, so signals raised during that
        // deal are recorded too. A test that counts sounds, for example, should clear the list
        // first.
        listening += hub->undoAvailable.Connect([this](bool state) { undoButton = state; });
        listening += hub->won.Connect([this](int score, int moves, const std::string& time) {
            wins.push_back({score, moves, time});
        });
        listening += hub->noMove.Connect([this] { ++noMoveNotices; });
        listening +=
            hub->winRateAdded.Connect([this](int, Enums::Streak streak) { winRates.push_back(streak); });
        listening +=
            hub->soundRequested.Connect([this](Enums::SoundIndex index) { sounds.push_back(index); });

        // A fatal failure during set-up makes the test framework skip the test body, so no test
        // runs on a table that never reached Playing.
        ASSERT_TRUE(UntilPlaying());
    }
    void TearDown() override {
        // The handlers write into this fixture, so they are disconnected before the base class
        // takes the objects down and a late signal can no longer reach them.
        listening.Clear();
        FrameTest::TearDown();
    }

    // Pile 3 stands in the middle at 0 and the piles are 1.6 apart, which puts pile 0 at -4.8 and
    // pile 6 at 4.8.
    static float PileX(int p) { return (p - 3) * 1.6f; }

    engine::Transform* Anchor(float x, float y) {
        engine::GameObject* object = engine::GameObject::Create("Place");
        object->transform().SetPosition({x, y, 0});
        return &object->transform();
    }

    // Looks before it steps, so it returns without running a frame when the game is already
    // Playing. The timeout is turned into a number of frames on the stepped clock, and the last
    // look covers the frame stepped last.
    bool UntilPlaying(double timeout = 3) {
        for (int i = 0; i < FramesFor(timeout); ++i) {
            if (manager->stateGame == Enums::StateGame::Playing) return true;
            Step();
        }
        return manager->stateGame == Enums::StateGame::Playing;
    }

    // "10H" -> the ten of hearts (card number (rank - 1) * 4 + suit - 1).
    CardBehaviour* Card(std::string name) {
        // The mark for a face-down card does not change which card is meant, so "#10H" and "10H"
        // give the same one. The filler "#?" must not come here, as it has no rank to read;
        // Arrange resolves it first.
        if (!name.empty() && name[0] == '#') name.erase(0, 1);
        const char suit = name.back();
        const std::string rank = name.substr(0, name.size() - 1);
        int r = 0;
        if (rank == "A")
            r = 1;
        else if (rank == "J")
            r = 11;
        else if (rank == "Q")
            r = 12;
        else if (rank == "K")
            r = 13;
        else
            r = std::stoi(rank);
        // Any letter other than C, H or D counts as spades.
        const int s = suit == 'C' ? 1 : suit == 'H' ? 2 : suit == 'D' ? 3 : 4;
        // The pool's list is in card-number order. "10H" has rank 10 and suit 2, so its index is 9
        // * 4 + 1 = 37; "AC" is 0 and "KS" is 51.
        return pool->GetAllCards()[static_cast<size_t>((r - 1) * 4 + s - 1)];
    }
    static bool FaceUp(const std::string& name) { return name.empty() || name[0] != '#'; }

    // The reverse of Card, without the face-down mark. A null card or one without data gives "-",
    // so hint lists can be compared even when they hold an empty slot.
    static std::string Name(const CardBehaviour* card) {
        if (!card || !card->GetDataCard()) return "-";
        static const char* kSuits = "?CHDS";
        return CardDataProperties::RankLabel(card->GetDataCard()->cardValue) +
               kSuits[static_cast<int>(card->GetDataCard()->cardType)];
    }
    static std::vector<std::string> Names(const HintList& list) {
        std::vector<std::string> out;
        for (const CardBehaviour* card : list) out.push_back(Name(card));
        return out;
    }

    // Lays the position out at once, with nothing recorded for undo and the game Playing.
    void Arrange(const TablePosition& position) {
        // Everything still under way is ended before the lists are emptied: running moves are
        // completed, remaining slides killed and the moves forgotten. Otherwise a card from the
        // old position could still arrive in the new one.
        helper->CompleteRunningMoves();
        for (CardBehaviour* card : pool->GetAllCards()) engine::Tweens::Kill(&card->transform());
        helper->ForgetMoves();
        tableau->ResetPlayingCard();
        foundations->ResetResultCard();
        stock->cardsUsingLock.clear();
        stock->cardUsingUnlock.clear();
        // Marks the cards already laid out. It catches a card placed twice and tells at the end
        // which cards are left over.
        std::vector<bool> used(52, false);
        // "#?" is any face-down card the position does not name, taken from the kings down.
        std::vector<bool> named(52, false);
        // All names are collected before the first card is placed. A filler in the first pile must
        // not take a card that the position names only later, in the stock for instance.
        auto reserve = [&](const std::string& n) {
            if (n != "#?") named[static_cast<size_t>(GamePlay::CardNumber(Card(n)))] = true;
        };
        for (const auto& pile : position.piles)
            for (const std::string& n : pile) reserve(n);
        for (const auto& pile : position.foundations)
            for (const std::string& n : pile) reserve(n);
        for (const std::string& n : position.stock) reserve(n);
        for (const std::string& n : position.waste) reserve(n);
        // Fillers are taken downwards from card 51. If KC, KH and KS are named, the first "#?"
        // becomes KD (50), and the next one skips 49 and 48 and becomes QS (47).
        int filler = 51;
        auto resolve = [&](const std::string& n) -> CardBehaviour* {
            if (n != "#?") return Card(n);
            while (filler >= 0 && named[static_cast<size_t>(filler)]) --filler;
            EXPECT_GE(filler, 0) << "no card left for a face-down filler";
            named[static_cast<size_t>(filler)] = true;
            return pool->GetAllCards()[static_cast<size_t>(filler)];
        };
        // Brings one card into play. It is switched on again because an earlier position may have
        // parked it, and its board and facing are set afresh, since it may come from any other
        // place.
        auto place = [&](const std::string& n, Enums::CardBoard board, bool faceUp) {
            CardBehaviour* card = resolve(n);
            EXPECT_FALSE(used[static_cast<size_t>(GamePlay::CardNumber(card))]) << n << " laid out twice";
            used[static_cast<size_t>(GamePlay::CardNumber(card))] = true;
            card->gameObject()->SetActive(true);
            card->UpdateStateCard(board);
            card->UnlockCard(faceUp);
            return card;
        };
        // Piles go through the tableau's own method, so its bookkeeping matches the cards. The
        // names are passed on bottom first, which makes the last one the top card.
        for (size_t p = 0; p < position.piles.size(); ++p)
            for (const std::string& name : position.piles[p])
                tableau->UpdateNewCardToHolder(place(name, Enums::CardBoard::CardUse, FaceUp(name)),
                                               PlayingCardsManager::PileAt(static_cast<int>(p)));
        for (size_t f = 0; f < position.foundations.size(); ++f)
            for (const std::string& name : position.foundations[f])
                foundations->UpdateNewCardToHolder(place(name, Enums::CardBoard::CardUse, true),
                                                   ResultCardsManager::FoundationAt(static_cast<int>(f)));
        // The facing of stock and waste is fixed by the place: stock cards lie face down and waste
        // cards face up, so a '#' has no effect here.
        for (const std::string& name : position.stock)
            stock->cardsUsingLock.push_back(place(name, Enums::CardBoard::CardHint, false));
        for (const std::string& name : position.waste)
            stock->cardUsingUnlock.push_back(place(name, Enums::CardBoard::CardHint, true));
        // The cards left over are switched off, so they stay in the pool and can be used by a
        // later position.
        for (CardBehaviour* card : pool->GetAllCards()) {
            if (used[static_cast<size_t>(GamePlay::CardNumber(card))]) continue;
            card->UnlockCard(true);
            card->gameObject()->SetActive(false);
        }
        play->ResortCards();
        // ResortCards sends the cards to their places with slides. Completing these at once lets a
        // test act on the position without stepping a frame.
        for (CardBehaviour* card : pool->GetAllCards()) engine::Tweens::Complete(&card->transform(), true);
        // The remaining traces of the earlier position are cleared. Setting the state to Playing
        // also lets a test lay out a new position after a deal that has ended. Other values in
        // play->deal are not assigned here, so a test that depends on one sets it after Arrange.
        undo->ResetUndo();
        play->deal.LastcardHint = nullptr;
        play->deal.isAutocomplete = false;
        manager->stateGame = Enums::StateGame::Playing;
    }

    // The foundation of one suit from the ace up to rank top ("H", 5 -> AH..5H).
    static std::vector<std::string> Run(char suit, int top) {
        // The empty first entry lets the rank serve as the index. The top rank may run from 0,
        // which gives an empty foundation, to 13 for a full suit.
        static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        std::vector<std::string> cards;
        for (int r = 1; r <= top; ++r) cards.push_back(std::string(kRanks[r]) + suit);
        return cards;
    }

    void SetDrawThree(bool three) {
        // The draw mode is kept in two places, the manager's difficulty and the saved setting.
        // They are changed together so that code reading either one sees the same mode.
        manager->ModeDificult = three ? Enums::DificultMode::Hard : Enums::DificultMode::Easy;
        Contains::SetIs3Card(three);
    }

    // Steps until every slide has landed and no undo runs (or the time is up).
    void Settle(double timeout = 2) {
        // All three conditions are needed: with no slide running, an undo may still be under way
        // or the game may still be Waiting. Running out of time is not reported as a failure, so
        // the test's own checks have to show it.
        for (int i = 0; i < FramesFor(timeout); ++i) {
            if (engine::Tweens::ActiveCount() == 0 && undo->IsReadyUndo &&
                manager->stateGame != Enums::StateGame::Waiting)
                break;
            Step();
        }
        // One more frame, so that work which follows the last landing is done before the test
        // looks.
        Step();
    }

    // The whole table as text: every pile, foundation, the stock and the waste, with '#' for
    // face-down cards.
    std::string Snapshot() {
        // Each list is written in its stored order, bottom first, so a pile of a covered KD under
        // an open 9C reads "#KD 9C ". The text suits a comparison of the table before a move and
        // after its undo.
        auto list = [](const std::vector<CardBehaviour*>& cards) {
            std::string out;
            for (const CardBehaviour* card : cards) out += (card->IsUnlocked() ? "" : "#") + Name(card) + " ";
            return out;
        };
        std::string out;
        for (int p = 0; p < 7; ++p)
            out += "P" + std::to_string(p) + ": " +
                   list(tableau->GetCardHolder(PlayingCardsManager::PileAt(p))) + "\n";
        for (int f = 0; f < 4; ++f)
            out += "F" + std::to_string(f) + ": " +
                   list(foundations->GetCards(ResultCardsManager::FoundationAt(f))) + "\n";
        out += "S: " + list(stock->cardsUsingLock) + "\nW: " + list(stock->cardUsingUnlock) + "\n";
        return out;
    }

    // Each call takes the collected events out of the sink, whatever their names. Two names from
    // the same stretch of play therefore cannot be counted with two calls.
    int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsSink::Instance().TakeEvents()) n += e.name == name ? 1 : 0;
        return n;
    }

    // The members are in the order in which the won signal passes its values, because the listener
    // fills them by position.
    struct Win {
        int score, moves;
        std::string time;
    };

    // These pointers do not own anything; the components belong to their game objects. A test that
    // destroys one of the objects should set its pointer to null.
    PoolSystem* pool = nullptr;
    GameManager* manager = nullptr;
    PlayingCardsManager* tableau = nullptr;
    ResultCardsManager* foundations = nullptr;
    HidenCardsManager* stock = nullptr;
    HelperCardsManager* helper = nullptr;
    UndoSystem* undo = nullptr;
    TimeSystem* clock = nullptr;
    HintCardsManager* hints = nullptr;
    AutoHint* idle = nullptr;
    GamePlay* play = nullptr;
    engine::GameObject* autocomplete = nullptr;

    // Holds the last state the undo signal announced, and stays false until the first one.
    bool undoButton = false;
    std::vector<Win> wins;
    int noMoveNotices = 0;
    std::vector<Enums::Streak> winRates;
    std::vector<Enums::SoundIndex> sounds;
    // Tests add their own connections here as well, and all of them end together in TearDown.
    engine::Connections listening;
};
