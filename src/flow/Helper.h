// Small rules shared by the game flow: the score rule every score change goes through, the
// random shuffle of a deal, the pile fan rule, and the adaptive win-rate target of the winning
// mode (a win asks for a harder deal next time, a win after the no-move notice and a loss for
// easier ones, losses escalating; the player level bounds the target).
#pragma once

#include <vector>

#include "core/Enums.h"
#include "progress/LevelCaculate.h"

class CardBehaviour;

namespace engine {
class Transform;
}

class Helper {
public:
    Helper() = delete;

    static constexpr int kMaxScore = 99999;

    // Score += param; outside Vegas the score then stays within 0..99999.
    static void UpdateScore(int param);
    // A uniform shuffle: cards are drawn one by one from a copy with the run's random source.
    static std::vector<CardBehaviour*> SortRandom(const std::vector<CardBehaviour*>& cards);
    // The fan rule of the stock, the waste and the foundations.
    static void SortCards(const std::vector<CardBehaviour*>& cardSort, engine::Transform* holder,
                          int nubmerLastCard, Enums::Direction direction, float distance,
                          bool IsUseAnimation);

    // --- Experience ---
    // The experience that leaves level L: min(2000, truncate(L^1.6 * 4 / 5 + 400)), in single
    // precision in that order (400 at level 1, 2000 from level 116 on).
    static int GetEXPLevel(int level);

    // The highest target any update stores.
    static constexpr int kMaxWinrate = 98;

    // The stored target, or the level's reset value while none is stored.
    static int GetCurrentWinrate(int level);
    // Stores the target (the level is not used).
    static void SetCurrentWinrate(int level, int percent);
    // Applies one winning-mode outcome to the streak record and moves the target.
    static void AddWinrate(int level, Enums::Streak streak);
    // The bounds at a level: at most 98, at least the level's curve (never below 5), and the
    // value the target is reset to when it would fall below that.
    static LevelCaculate GetLevelPercent(int lvl);
    // The level curves, in single precision and rounded half to even.
    static int GetWinrate(int lvl);
    static int GetWinrateReset(int lvl);
};
