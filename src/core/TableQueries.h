// What the table reads of the game around it, and nothing else: whether a player may act now,
// the play mode and draw mode, the deal's score, the settings the piles look at, and whether the
// autocomplete run is collecting. The piles and the cards ask through this interface instead of
// reaching into the game controller or the settings store, which live in layers above them. The
// game controller installs its own answers on the table's hub; a table without one (a pile test)
// gets the neutral answers below: nobody may act, a random deal drawn one by one, score 0, every
// setting on.
#pragma once

#include <string>

#include "core/Enums.h"

class TableQueries {
public:
    virtual ~TableQueries() = default;

    // Only a deal being played accepts the player's cards.
    virtual bool IsGameReady() const { return false; }
    virtual Enums::ModePlay ModeGamePlay() const { return Enums::ModePlay::RandomMode; }
    virtual Enums::DificultMode ModeDificult() const { return Enums::DificultMode::Easy; }
    virtual int Score() const { return 0; }
    // Settings: the empty-place marks, one-touch moves, three-card play.
    virtual bool IsCardSport() const { return true; }
    virtual bool IsCanOneTouch() const { return true; }
    virtual bool Is3Card() const { return DrawCount() == 3; }
    // The forgiving drop: a released card that no drop box takes goes to the legal place it
    // overlaps most. Off unless the player turns it on, so the plain drop rule holds.
    virtual bool IsForgivingDrop() const { return false; }
    // The autocomplete run is collecting the cards.
    virtual bool IsAutocompleteRunning() const { return false; }
    // Seconds a card takes to slide to its place (the settings store's slide time).
    virtual float DurationMoving() const { return 0.2f; }
    // The image of a face-down card; empty falls back to the default back of style 0.
    virtual std::string CardBackSprite() const { return {}; }

    bool IsVegas() const { return ModeGamePlay() == Enums::ModePlay::VegasMode; }
    // 1 in draw-one (Easy), 3 otherwise.
    int DrawCount() const { return ModeDificult() == Enums::DificultMode::Easy ? 1 : 3; }
};
