// The table's calls out of the card layer. The piles and the card input live below the game
// controller, the undo history, the score rules, the HUD, the dialogs and the sound system, so
// they reach those through these hooks; each layer fills in the ones it owns when its scene
// starts (the game controller most of them, the dialog layer ShowMessage). An unset hook does
// nothing and answers with its neutral value, so the piles work on their own in tests.
#pragma once

#include <functional>
#include <string>

#include "core/CardHooks.h"
#include "core/Enums.h"
#include "engine/Math.h"

class CardBehaviour;

class TableHooks {
public:
    TableHooks() = delete;

    // Game state and modes (GameManager).
    static inline std::function<bool()> isGameReady;
    static inline std::function<Enums::ModePlay()> modeGamePlay;
    static inline std::function<Enums::DificultMode()> modeDificult;

    // One undo entry (UndoSystem.RecordState); IsSameState false opens a new step.
    static inline std::function<void(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                                     Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard,
                                     int score, engine::Vec3 position, bool IsSameState)>
        recordState;

    // The deal's counters (Contains.Score, Contains.Moves), the score rule (Helper.UpdateScore)
    // and the HUD, which shows both numbers.
    static inline std::function<int()> getScore;
    static inline std::function<void(int)> setScore;
    static inline std::function<void()> countMove;  // Moves += 1, shown at once
    static inline std::function<void(int delta)> updateScore;
    static inline std::function<void()> showScore;

    // Settings the table reads (Contains): empty-place marks, one-touch moves, three-card play.
    static inline std::function<bool()> isCardSport;
    static inline std::function<bool()> isCanOneTouch;
    static inline std::function<bool()> is3Card;

    // End-of-deal checks and the autocomplete run (GamePlay).
    static inline std::function<void()> checkWin;
    static inline std::function<void()> checkLose;
    static inline std::function<bool()> isAutocompleteRunning;
    // A recycle: the deal counts as played and one pass through the deck is complete.
    static inline std::function<void()> deckPassed;
    // The stock emptied; vegasMark tells the HUD to show the stock's Vegas mark.
    static inline std::function<void(bool vegasMark)> stockEmptied;

    // Hints, first touch and the clock.
    static inline std::function<void()> disableHint;
    static inline std::function<void()> firstTouch;
    static inline std::function<void()> startClock;

    // Sounds by index; the foundation sound is chosen by the game controller.
    static inline std::function<void(Enums::SoundIndex)> playSound;
    static inline std::function<Enums::SoundIndex()> foundationSound;

    // The message dialog: icon, title, text, button caption, dismissable.
    static inline std::function<void(int icon, const std::string& title, const std::string& text,
                                     const std::string& button, bool closeable)>
        showMessage;

    // Helpers that call a hook when it is set.
    static bool IsGameReady() { return isGameReady ? isGameReady() : false; }
    static Enums::ModePlay ModeGamePlay() { return modeGamePlay ? modeGamePlay() : Enums::ModePlay::RandomMode; }
    static bool IsVegas() { return ModeGamePlay() == Enums::ModePlay::VegasMode; }
    // 1 in draw-one (Easy), 3 otherwise.
    static int DrawCount() {
        return (modeDificult ? modeDificult() : Enums::DificultMode::Easy) == Enums::DificultMode::Easy ? 1 : 3;
    }
    static int Score() { return getScore ? getScore() : 0; }
    static void SetScore(int value) {
        if (setScore) setScore(value);
    }
    static void CountMove() { Call(countMove); }
    static void UpdateScore(int delta) {
        if (updateScore) updateScore(delta);
        Call(showScore);
    }
    static bool IsCardSport() { return isCardSport ? isCardSport() : true; }
    static bool IsCanOneTouch() { return isCanOneTouch ? isCanOneTouch() : true; }
    static bool Is3Card() { return is3Card ? is3Card() : DrawCount() == 3; }
    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
    // The table's sounds go where the cards' own sounds go unless a player of their own is set.
    static void PlaySound(Enums::SoundIndex index) {
        if (playSound)
            playSound(index);
        else if (CardHooks::playSound)
            CardHooks::playSound(index);
    }
    // Clears every hook (tests, scene teardown).
    static void Reset() {
        isGameReady = {};
        modeGamePlay = {};
        modeDificult = {};
        recordState = {};
        getScore = {};
        setScore = {};
        countMove = {};
        updateScore = {};
        showScore = {};
        isCardSport = {};
        isCanOneTouch = {};
        is3Card = {};
        checkWin = {};
        checkLose = {};
        isAutocompleteRunning = {};
        deckPassed = {};
        stockEmptied = {};
        disableHint = {};
        firstTouch = {};
        startClock = {};
        playSound = {};
        foundationSound = {};
        showMessage = {};
    }
    static void RecordState(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                            Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard,
                            engine::Vec3 position, bool IsSameState) {
        if (recordState)
            recordState(card, IsCardOnHint, holderPlay, holderResult, isCardUnlocked, IsOnShowerCard, Score(),
                        position, IsSameState);
    }
};
