// The game's answers to the table's queries: state, modes, score and the settings the table reads.
#include "flow/GameQueries.h"

#include "core/CardDataTable.h"
#include "flow/DealState.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"

// Answers each question by reading its source at the moment of the call; no copy is kept in this
// object, so there is nothing here to refresh when a mode or setting changes. While no GameManager
// exists, the table hears not ready, RandomMode and Easy.
bool GameQueries::IsGameReady() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsGameReady();
}

Enums::ModePlay GameQueries::ModeGamePlay() const {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->ModeGamePlay : Enums::ModePlay::RandomMode;
}

Enums::DificultMode GameQueries::ModeDificult() const {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->ModeDificult : Enums::DificultMode::Easy;
}

int GameQueries::Score() const {
    return Contains::Score;
}
bool GameQueries::IsCardSport() const {
    return Contains::IsCardSport();
}
bool GameQueries::IsCanOneTouch() const {
    return Contains::IscanOneTouch();
}
bool GameQueries::Is3Card() const {
    return Contains::Is3Card();
}
bool GameQueries::IsForgivingDrop() const {
    return Contains::IsForgivingDrop();
}

// The record is borrowed and not freed here, so it must outlive the last call; with none given the
// answer is false.
bool GameQueries::IsAutocompleteRunning() const {
    return deal_ && deal_->isDowwinning;
}

float GameQueries::DurationMoving() const {
    return Contains::DurationMoving;
}

std::string GameQueries::CardBackSprite() const {
    return CardDataTable::BackPath(Contains::CardBackID());
}
