// Small rules shared by the game flow: the score rule every score change goes through, the
// random shuffle of a deal, and the pile fan rule.
#pragma once

#include <vector>

#include "core/Enums.h"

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
};
