// A table for the pile and move tests: the four pile managers and the drag layer on anchors in a
// portrait row layout (piles 1.58 apart), a main camera, the 52 cards of style 0, and the table's
// hub's signals and queries wired to plain fields that the tests read and set: state, mode, draw
// count, score (clamped outside Vegas as the score rule does), moves, undo entries, messages, the
// stock's mark and the moves as the card layer reports them.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/CardDataTable.h"
#include "core/FrameTest.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

// Sets up a small playable table for the tests and watches it from outside. SetUp builds the
// anchors, the managers and the cards, then wires the hub both ways: its signals write into the
// fixture's fields, and its questions are answered from those fields through the queries object. A
// test lays cards out, sets fields such as mode or draw, acts by a tap, a drag or a direct manager
// call, lets animations finish, and reads the lists and counters. The base SetUp has to run first,
// and the listeners are dropped before the base TearDown.
struct RecordedEntry {
    CardBehaviour* card;
    bool IsCardOnHint;
    Enums::CardPlayingEnums holderPlay;
    Enums::ResultManager holderResult;
    bool isCardUnlocked;
    bool IsOnShowerCard;
    int score;
    bool IsSameState;
};

struct ShownMessage {
    int icon;
    std::string title, text, button;
};

class PileTable;

// The table's answers, read from the fixture's plain fields.
struct PileTableQueries : TableQueries {
    // Set by SetUp before the hub is given the queries. Each answer dereferences it without a
    // check, so it must not be null once the hub can ask.
    const PileTable* table = nullptr;
    bool IsGameReady() const override;
    Enums::ModePlay ModeGamePlay() const override;
    Enums::DificultMode ModeDificult() const override;
    int Score() const override;
    bool IsCardSport() const override;
    bool IsCanOneTouch() const override;
    bool Is3Card() const override;
    bool IsAutocompleteRunning() const override;
    bool IsForgivingDrop() const override;
};

class PileTable : public FrameTest {
    // The queries read the fixture's state, which is protected, and they are not derived from the
    // fixture.
    friend struct PileTableQueries;

protected:
    static constexpr float kPileSpacing = 1.58f;
    static constexpr float kTableauY = 4.0f;
    static constexpr float kTopRowY = 7.0f;

    // Pile 3 sits at x = 0 and the row is symmetric around it: pile 0 is at -4.74 and pile 6 at
    // 4.74.
    static float PileX(int i) { return (i - 3) * kPileSpacing; }

    void SetUp() override {
        FrameTest::SetUp();
        // Filled before the card loop, which passes the address of each element to Init. Growing
        // the vector after that could move the elements.
        data = CardDataTable::BuildCardsData(0);

        // DragTo asks for the main camera to turn a card's position into a screen point, so a
        // table without one could not be dragged on.
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 10;

        tableau = engine::GameObject::Create("Tableau")->AddComponent<PlayingCardsManager>();
        foundations = engine::GameObject::Create("Foundations")->AddComponent<ResultCardsManager>();
        stock = engine::GameObject::Create("Stock")->AddComponent<HidenCardsManager>();
        helper = engine::GameObject::Create("Helper")->AddComponent<HelperCardsManager>();
        tableau->ratio = 2;
        tableau->isPortrait = true;
        // The waste fan test computes its expected step with the same pair, FanStep(2, true).
        // Change either value here and that test's expectation has to follow.
        stock->ratio = 2;
        stock->isPortrait = true;
        for (int i = 0; i < PlayingCardsManager::kPiles; ++i)
            tableau->TransformCards.TransformCards[i] =
                Anchor("Pile" + std::to_string(i), PileX(i), kTableauY);
        for (int i = 0; i < ResultCardsManager::kFoundations; ++i)
            foundations->TransformCards.TransformCards[i] =
                Anchor("Foundation" + std::to_string(i), PileX(i), kTopRowY);
        // The waste fans to the right, so columns 4 and 6 leave it room: from x = 1.58 two steps
        // of 0.6 reach 2.78, short of the stock's place at 4.74.
        stock->TransformCardsShower = Anchor("Waste", PileX(4), kTopRowY);
        stock->TransformCardsHidden = Anchor("StockPlace", PileX(6), kTopRowY);
        helper->holderDefault = &engine::GameObject::Create("Moving")->transform();

        // Card n is built from data[n] and stored at index n. Card() depends on this order when it
        // looks a card up by its number.
        for (int n = 0; n < CardDataTable::kCardCount; ++n) {
            auto* card = CardBehaviour::BuildCardObject(nullptr)->GetComponent<CardBehaviour>();
            card->Init(&data[n], Enums::CardBoard::CardUse, false);
            cards.push_back(card);
        }

        queries.table = this;
        hub->SetQueries(&queries);
        listening += hub->moveCounted.Connect([this] { ++moves; });
        listening += hub->scored.Connect([this](int d) {
            // The points are added first and the sum is clamped after: 15 with -20 gives -5 and
            // ends at 0. In Vegas mode the sum stays as it is, so a score of -52 can stand.
            score += d;
            if (mode != Enums::ModePlay::VegasMode) score = std::clamp(score, 0, 99999);
        });
        // The initialiser is positional, so its order must match the fields of RecordedEntry.
        // Several of them are bools, and two swapped ones would still compile.
        listening += hub->cardRecorded.Connect([this](const CardRecord& r) {
            records.push_back({r.card, r.IsCardOnHint, r.holderPlay, r.holderResult, r.isCardUnlocked,
                               r.IsOnShowerCard, r.score, r.IsSameState});
        });
        listening +=
            hub->messageRequested.Connect([this](int icon, const std::string& title, const std::string& text,
                                                 const std::string& button, bool) {
                messages.push_back({icon, title, text, button});
            });
        listening += hub->stockEmptied.Connect([this](bool vegasMark) { stockMarks.push_back(vegasMark); });
        listening += hub->cardMoved.Connect([this](const CardMove& m) { moved.push_back(m); });
        // One frame runs with all objects, listeners and queries in place before the test body
        // starts.
        Step();
    }

    void TearDown() override {
        // The listeners capture this fixture and write to its fields. Clearing them first keeps
        // signals raised while the base tears the table down out of the records.
        listening.Clear();
        FrameTest::TearDown();
    }

    engine::Transform* Anchor(const std::string& name, float x, float y) {
        auto* object = engine::GameObject::Create(name);
        object->transform().SetPosition({x, y, 0});
        return &object->transform();
    }

    // The number is dereferenced unchecked, so rank and suit must name a card that the data table
    // has.
    CardBehaviour* Card(Enums::CardVariables rank, Enums::CardType suit) {
        return cards[*CardDataTable::CardNumber(rank, suit)];
    }

    // Lays cards on a pile bottom first; the first faceDown of them face down, the rest face up.
    void Deal(int pile, std::initializer_list<CardBehaviour*> pileCards, int faceDown = 0) {
        int i = 0;
        for (CardBehaviour* card : pileCards) {
            // The counter is compared before it grows. With three cards and faceDown 1 the results
            // are false, true, true: only the bottom card stays face down.
            card->UnlockCard(i++ >= faceDown);
            card->UpdateStateCard(Enums::CardBoard::CardUse);
            tableau->UpdateNewCardToHolder(card, PlayingCardsManager::PileAt(pile));
        }
        tableau->SortCards();
    }
    // Bottom first like Deal, but every card is face up and no rank or suit order is checked here.
    void Found(int foundation, std::initializer_list<CardBehaviour*> pileCards) {
        for (CardBehaviour* card : pileCards) {
            card->UnlockCard(true);
            card->UpdateStateCard(Enums::CardBoard::CardUse);
            foundations->UpdateNewCardToHolder(card, ResultCardsManager::FoundationAt(foundation));
        }
        foundations->SortCards();
    }
    // Stock cards bottom first, face down.
    void Stock(std::initializer_list<CardBehaviour*> pileCards) {
        for (CardBehaviour* card : pileCards) {
            card->UnlockCard(false);
            card->UpdateStateCard(Enums::CardBoard::CardHint);
            // The back of this list is the top of the stock, the card turned first. Cards are
            // appended, so repeated calls build one stock, and no move is counted as it would be
            // for a tap.
            stock->cardsUsingLock.push_back(card);
        }
        stock->RefreshCards();
    }
    // The last card given is the top of the waste. With the stock left empty, the next stock tap
    // is a recycle, which lets a test reach one without drawing first.
    void Waste(std::initializer_list<CardBehaviour*> pileCards) {
        for (CardBehaviour* card : pileCards) {
            card->UnlockCard(true);
            card->UpdateStateCard(Enums::CardBoard::CardHint);
            stock->cardUsingUnlock.push_back(card);
        }
        stock->RefreshCards();
    }

    // A reference to the list the tableau hands out, not a copy, so changing it in a test changes
    // the table.
    std::vector<CardBehaviour*>& Pile(int pile) {
        return tableau->GetCardHolder(PlayingCardsManager::PileAt(pile));
    }
    const std::vector<CardBehaviour*>& Foundation(int f) {
        return foundations->GetCards(ResultCardsManager::FoundationAt(f));
    }

    // A drag picked up at the card and let go with the card at world point p.
    void DragTo(CardBehaviour* card, engine::Vec3 p) {
        engine::PointerEventData e;
        // Both points are the card's place at pick-up and are not updated for p. The drop is
        // expressed by the card's own position, not by pointer travel.
        e.position = e.pressPosition =
            engine::Camera::main()->WorldToScreenPoint(card->transform().position());
        helper->OnBeginDrag(card, e);
        // Has to stand between the pick-up and the release, so that the drag starts at the card's
        // old place and both release handlers find it at p.
        card->transform().SetPosition(p);
        helper->OnPointerClick(card, e);  // the release over the card: the click comes first
        helper->OnEndDrag(card, e);
    }
    // A click with no drag begun before it, carrying a default event with no position of its own.
    void Tap(CardBehaviour* card) { helper->OnPointerClick(card, engine::PointerEventData{}); }
    // Lets slides (0.2 s) and flips end.
    void Settle() { Step(FramesFor(0.5)); }

    std::vector<CardDataProperties> data;
    std::vector<CardBehaviour*> cards;
    PlayingCardsManager* tableau = nullptr;
    ResultCardsManager* foundations = nullptr;
    HidenCardsManager* stock = nullptr;
    HelperCardsManager* helper = nullptr;

    PileTableQueries queries;
    engine::Connections listening;
    bool playing = true;
    bool oneTouch = true;
    bool cardSport = true;
    bool autocomplete = false;
    bool forgivingDrop = false;
    Enums::ModePlay mode = Enums::ModePlay::RandomMode;
    int draw = 1;
    // Tests may assign this directly, and such a value is not clamped until the next scored signal
    // arrives.
    int score = 0;
    int moves = 0;
    std::vector<RecordedEntry> records;
    std::vector<ShownMessage> messages;
    // One entry for each stockEmptied signal, so the size tells how often the stock ran out and
    // the last value whether a recycle was still left.
    std::vector<bool> stockMarks;
    std::vector<CardMove> moved;
};

inline bool PileTableQueries::IsGameReady() const {
    return table->playing;
}
inline Enums::ModePlay PileTableQueries::ModeGamePlay() const {
    return table->mode;
}
inline Enums::DificultMode PileTableQueries::ModeDificult() const {
    // Difficulty and Is3Card both come from draw, so they cannot disagree. Only 3 means draw
    // three; any other value answers as draw one.
    return table->draw == 3 ? Enums::DificultMode::Hard : Enums::DificultMode::Easy;
}
inline int PileTableQueries::Score() const {
    return table->score;
}
inline bool PileTableQueries::IsCardSport() const {
    return table->cardSport;
}
inline bool PileTableQueries::IsCanOneTouch() const {
    return table->oneTouch;
}
inline bool PileTableQueries::Is3Card() const {
    return table->draw == 3;
}
inline bool PileTableQueries::IsAutocompleteRunning() const {
    return table->autocomplete;
}
inline bool PileTableQueries::IsForgivingDrop() const {
    return table->forgivingDrop;
}

// Shorthands for the cards of the tests.
namespace pilecards {
using R = Enums::CardVariables;
using S = Enums::CardType;
}  // namespace pilecards
