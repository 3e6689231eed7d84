// The undo history: groups of card records, taken back in order, up to 100 steps.
#include "flow/UndoSystem.h"

#include <algorithm>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/GameManager.h"
#include "flow/Helper.h"
#include "progress/Contains.h"

namespace {

bool IsVegas() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->ModeGamePlay == Enums::ModePlay::VegasMode;
}

// Takes back the points of the move that opened this entry's group (stock turns and cards
// turned up scored nothing).
void TakeBack(const UndoSystem::History& entry) {
    if (entry.move) Helper::UpdateScore(-entry.move->score);
}

void ShowScore() {
    TableEvents::Raise(&TableEvents::scoreShown);
}

// Takes the card out of whichever pile, foundation, stock or waste holds it.
void TakeOffTable(CardBehaviour* card) {
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->RemoveThisCard(card);
    if (ResultCardsManager* foundations = ResultCardsManager::Instance()) foundations->OutOfHolder(card);
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) {
        stock->OutOfHolder(card);
        auto& locked = stock->cardsUsingLock;
        locked.erase(std::remove(locked.begin(), locked.end(), card), locked.end());
    }
}

void Reparent(CardBehaviour* card, engine::Transform* parent) {
    engine::Transform& t = card->transform();
    if (parent && t.parent() != parent) {
        t.SetParent(parent, true);
        t.SetLocalScale(engine::Vec3::One());
    }
    t.SetAsLastSibling();
}

}  // namespace

void UndoSystem::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    // The move that has just opened the newest group rides on its first entry.
    moves_ = TableEvents::Listen(&TableEvents::cardMoved, [this](const CardMove& move) {
        if (states.empty() || states.back().empty()) return;
        History& opening = states.back().front();
        if (opening.card == move.card && !opening.move) opening.move = move;
    });
    recording_ = TableEvents::Listen(&TableEvents::cardRecorded, [this](const CardRecord& r) {
        RecordState(r.card, r.IsCardOnHint, r.holderPlay, r.holderResult, r.isCardUnlocked, r.IsOnShowerCard,
                    r.score, r.position, r.IsSameState);
    });
}

void UndoSystem::OnDestroy() {
    if (IsInstance()) {
        recording_.Disconnect();
        moves_.Disconnect();
    }
    Singleton::OnDestroy();
}

void UndoSystem::RecordState(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                             Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard,
                             int score, engine::Vec3 position, bool IsSameState) {
    if (!card) return;
    // Checked for every entry, so an entry joining the newest group can also drop the oldest.
    if (static_cast<int>(states.size()) >= MaximumRecord) {
        older_.push_back(std::move(states.front()));
        states.erase(states.begin());
    }
    if (states.empty()) {
        TableEvents::Raise(&TableEvents::undoAvailable, true);
        states.emplace_back();
    } else if (!IsSameState) {
        states.emplace_back();
    }

    History entry;
    entry.card = card;
    entry.data = &card->properties;
    entry.HolderPlay = holderPlay;
    entry.HolderResult = holderResult;
    entry.IsCardOnHint = IsCardOnHint;
    entry.IsOnShowerCard = IsOnShowerCard;
    entry.Score = score;
    entry.IsCardUnlock = isCardUnlocked;
    engine::Transform* parent = card->transform().parent();
    entry.position = parent ? parent->InverseTransformPoint(position) : position;
    if (HelperCardsManager* helper = HelperCardsManager::Instance())
        if (helper->IsExistsAnyCardsInTheHolder()) entry.cardsFollow = helper->cardsMemoryTemp;
    entry.IsSameState = IsSameState;
    states.back().push_back(entry);
    recorded.Emit(states.back().back());
}

void UndoSystem::ResetUndo() {
    states.clear();
    older_.clear();
    forgotten_ = 0;
    history.clear();
    IsReadyUndo = true;
    cardtoundo = nullptr;
    TableEvents::Raise(&TableEvents::undoAvailable, false);
}

void UndoSystem::MinusUndo() {
    Contains::Score = ScoreRules::AfterUndo(Contains::Score, IsVegas());
    ShowScore();
}

void UndoSystem::UndoState() {
    engine::Log::Info(std::string("[Undo] IsReadyUndo ") + (IsReadyUndo ? "True" : "False"));
    GameManager* manager = GameManager::Instance();
    if (!IsReadyUndo || !manager || !manager->IsGameReady()) return;
    // An undo pressed while cards still slide (a move, or a refused drop sliding back) lands
    // them first, as a new touch does, rather than being refused: the press is never lost, and
    // what the slides still have to do (turn the uncovered card up, which joins its move's undo
    // step) is done before the step is taken back.
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->CompleteRunningMoves();
    // A landing may have ended the deal (its win check).
    if (!manager->IsGameReady() || states.empty()) return;
    if (states.size() == 1) TableEvents::Raise(&TableEvents::undoAvailable, false);
    IsReadyUndo = false;
    ++undoCount;
    ++Contains::Moves;
    ShowScore();
    manager->stateGame = Enums::StateGame::Waiting;
    TableEvents::Raise(&TableEvents::undone);
    const engine::RoutineHandle routine = StartCoroutine(UndoRoutine());
    // Among the deal's scheduled routines, so a restart kills it with the others.
    TableEvents::Raise(&TableEvents::routineStarted, routine);
}

bool UndoSystem::RewindState() {
    GameManager* manager = GameManager::Instance();
    if (!IsReadyUndo || !manager || !manager->IsGameReady()) return false;
    if (states.empty()) {
        if (older_.empty()) return false;
        // The window is empty: the newest group kept aside comes back into it just to be undone.
        states.push_back(std::move(older_.back()));
        older_.pop_back();
    }
    UndoState();
    // The undo under way holds undo until its routine ends.
    return !IsReadyUndo;
}

void UndoSystem::ForgetBefore(int depth) {
    const int drop = std::min(static_cast<int>(older_.size()), depth - forgotten_);
    if (drop <= 0) return;
    older_.erase(older_.begin(), older_.begin() + drop);
    forgotten_ += drop;
}

engine::Routine UndoSystem::UndoRoutine() {
    history = std::move(states.back());
    states.pop_back();
    for (auto it = history.rbegin(); it != history.rend(); ++it) UndoEntry(*it);
    history.clear();
    cardtoundo = nullptr;
    MinusUndo();
    co_await engine::WaitSeconds(kUndoSeconds);
    // Slides still under way land now, so play resumes on a settled table.
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->CompleteRunningMoves();
    if (GameManager* manager = GameManager::Instance()) manager->stateGame = Enums::StateGame::Playing;
    co_await engine::NextFrame();
    IsReadyUndo = true;
    TableEvents::Raise(&TableEvents::winCheck);
}

void UndoSystem::UndoEntry(const History& entry) {
    CardBehaviour* card = entry.card;
    if (!card) return;
    cardtoundo = card;
    HidenCardsManager* stock = HidenCardsManager::Instance();
    // The move's own points go back with the card.
    TakeBack(entry);
    if (entry.HolderPlay != Enums::CardPlayingEnums::None) {
        TakeOffTable(card);
        ReturnToPile(card, entry.HolderPlay, entry.cardsFollow);
    } else if (entry.HolderResult != Enums::ResultManager::None) {
        TakeOffTable(card);
        ReturnToFoundation(card, entry.HolderResult);
    } else if (entry.IsCardOnHint) {
        TakeOffTable(card);
        card->UpdateStateCard(Enums::CardBoard::CardHint);
        if (stock) stock->AddTheNewCardsToHidenCards(card, entry.IsOnShowerCard);
    }
    if (card->IsUnlocked() != entry.IsCardUnlock) card->UnlockCard(entry.IsCardUnlock);
    ShowScore();
}

void UndoSystem::ReturnToPile(CardBehaviour* card, Enums::CardPlayingEnums pile,
                              const std::vector<CardBehaviour*>& follow) {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    HelperCardsManager* helper = HelperCardsManager::Instance();
    if (!tableau) return;
    // The run rides on the card's transform while it slides back.
    for (CardBehaviour* follower : follow) {
        follower->transform().SetParent(&card->transform(), true);
        follower->transform().SetAsLastSibling();
    }
    card->UpdateStateCard(Enums::CardBoard::CardUse);
    if (helper) Reparent(card, helper->GetTheTransformOfHolder());
    const engine::Vec3 slot = tableau->GetLastPositionInHolder(pile);
    card->targetPositionCards = slot;
    engine::Transform* anchor = tableau->GetParrentOfCards(pile);
    // The card and its run are back in the pile at once; the slide only shows it.
    tableau->UpdateNewCardToHolder(card, pile);
    HelperCardsManager::JoinPile(follow, pile);
    card->MovingToPosition(slot, false, [card, anchor, follow] {
        Reparent(card, anchor);
        HelperCardsManager::LandFollowers(card, follow);
        TableEvents::Raise(&TableEvents::relayoutRequested);
    });
}

void UndoSystem::ReturnToFoundation(CardBehaviour* card, Enums::ResultManager foundation) {
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    HelperCardsManager* helper = HelperCardsManager::Instance();
    if (!foundations) return;
    card->UpdateStateCard(Enums::CardBoard::CardUse);
    if (helper) Reparent(card, helper->GetTheTransformOfHolder());
    const engine::Vec3 slot = foundations->GetLastPositionInHolder(foundation);
    card->targetPositionCards = slot;
    engine::Transform* anchor = foundations->GetHolderCards(foundation);
    foundations->UpdateNewCardToHolder(card, foundation);
    card->MovingToPosition(slot, false, [card, anchor] { Reparent(card, anchor); });
}
