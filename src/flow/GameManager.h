// The game's state holder: the game state, the play mode and the draw mode, whether the player
// may act now, the two basic move scores, and the 52 card objects, which it creates once into
// the card pool in card-number order when the table scene starts. Starting the table also sets
// the screen up for play: 60 frames per second, one finger, and a screen that never sleeps.
//
// The deal itself (GamePlay) and the per-frame rules (back key, focus) build on this class.
#pragma once

#include <functional>
#include <string>

#include "core/CardDataProperties.h"
#include "core/Enums.h"
#include "engine/Singleton.h"

class GameManager : public engine::Singleton<GameManager> {
public:
    static constexpr int kTargetFrameRate = 60;
    // Name of the card template object (a registered template) that InitCard copies.
    static constexpr const char* kCardTemplate = "Card";

    Enums::StateGame stateGame = Enums::StateGame::None;
    // Kept equal to the three-card setting: Hard when it is on, else Easy.
    Enums::DificultMode ModeDificult = Enums::DificultMode::Easy;
    // Play mode of the current and next deal; a deal that begins with None is a winning deal.
    Enums::ModePlay ModeGamePlay = Enums::ModePlay::None;
    // Game time at which focus was last handled.
    float lasttimeforcus = 0;
    // The template InitCard copies.
    std::string cardTemplate = kCardTemplate;

    void Awake() override;
    void Start() override;
    // Regained focus re-lays the table out, at most once every 3 s.
    void OnApplicationFocus(bool hasFocus) override;

    // Only Playing accepts player input.
    bool IsGameReady() const { return stateGame == Enums::StateGame::Playing; }
    bool IsGameEnd() const { return stateGame == Enums::StateGame::GameOver; }
    // The start-up update check: below the remote forced version a message the player cannot
    // get past, below the requested one a question. The remote configuration fills `updates`
    // (ready once its values are in: at start they are the built-in ones, never above the app,
    // so the check also runs once more when they arrive).
    struct UpdateSource {
        std::function<bool()> ready;
        std::function<std::string()> forced, requested;
        // The app's own version; unset: the build's.
        std::function<std::string()> app;
        // The dialog: forced or not, and the action of "Yes".
        std::function<void(bool, std::function<void()>)> show;
    };
    static inline UpdateSource updates;
    bool updateChecked = false;
    void UpdateVersion();
    void OnUpdateYes();
    void ShowApp();
    // Score of a move onto a tableau pile: 0 in Vegas, else 5.
    int GetScoreMoveCard() const;
    // Score of a move onto a foundation: 5 in Vegas, else 10.
    int GetScoreResult() const;

    // Destroys every pooled card, then makes one card object per record of style 0, in table
    // order, each on the table (CardUse) and face down. Empty records make no card.
    void InitCards();
    // Copies the template, binds the copy to data face down and returns it to the pool; false
    // (the copy destroyed) when the copy is not a card.
    bool InitCard(const std::string& card, CardDataProperties* data, Enums::CardBoard cardOnBoard);

    // A mission's play link: 0 to 4 pick the random, winning, Vegas, daily or level mode (other
    // values keep the mode), then a new deal.
    void NavigatePlay(int playType);
    // The screen changed size: the table is re-laid out.
    void ChangeSizeValue();

    // Focus regained within this many seconds of the last handling re-lays nothing.
    static constexpr float kFocusInterval = 3.0f;
};
