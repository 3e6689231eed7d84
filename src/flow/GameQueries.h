// The game's answers to what the table reads (TableQueries): the game state and the modes from
// the game manager, the score from the deal's counters, the settings from the settings store,
// the autocomplete run from the deal's record. The game controller owns one and installs it on
// the table's hub while it lives.
#pragma once

#include "core/TableQueries.h"

class DealState;

class GameQueries : public TableQueries {
public:
    explicit GameQueries(const DealState* deal = nullptr) : deal_(deal) {}

    bool IsGameReady() const override;
    Enums::ModePlay ModeGamePlay() const override;
    Enums::DificultMode ModeDificult() const override;
    int Score() const override;
    bool IsCardSport() const override;
    bool IsCanOneTouch() const override;
    bool Is3Card() const override;
    bool IsForgivingDrop() const override;
    bool IsAutocompleteRunning() const override;
    float DurationMoving() const override;
    // The chosen card back ("CardBackID").
    std::string CardBackSprite() const override;

private:
    const DealState* deal_;
};
