// The score rule, the deal shuffle, the pile fan rule and the adaptive win-rate target.
#include "flow/Helper.h"

#include <algorithm>
#include <cmath>

#include "core/HidenCardsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"

// Holds the arithmetic of the score, the deal order, the level thresholds and the win-rate target.
// A finished winning-mode deal goes through AddWinrate, which reads the old target and streaks,
// takes the level's bounds from GetLevelPercent and stores both results through Contains, where
// the next call finds them. The score is added first and clamped after, so 3 points minus 10 ends
// at 0; in Vegas mode it stays at -7, and with no manager the clamp applies.
void Helper::UpdateScore(int param) {
    Contains::Score += param;
    const GameManager* manager = GameManager::Instance();
    const bool vegas = manager && manager->ModeGamePlay == Enums::ModePlay::VegasMode;
    if (!vegas) Contains::Score = std::clamp(Contains::Score, 0, kMaxScore);
}

std::vector<CardBehaviour*> Helper::SortRandom(const std::vector<CardBehaviour*>& cards) {
    std::vector<CardBehaviour*> copy = cards;
    std::vector<CardBehaviour*> result;
    result.reserve(copy.size());
    // Each round takes one card out of the copy, so no entry is lost or drawn twice, and the
    // caller's list keeps its order.
    while (!copy.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(copy.size()));
        result.push_back(copy[index]);
        copy.erase(copy.begin() + index);
    }
    return result;
}

void Helper::SortCards(const std::vector<CardBehaviour*>& cardSort, engine::Transform* holder,
                       int nubmerLastCard, Enums::Direction direction, float distance, bool IsUseAnimation) {
    HidenCardsManager::SortCards(cardSort, holder, nubmerLastCard, direction, distance, IsUseAnimation);
}

// --- Experience ---

int Helper::GetEXPLevel(int level) {
    // Level 10 gives about 39.8, then 31.8 + 400, which truncates to 431.
    const float power = std::pow(static_cast<float>(level), 1.6f);
    const float threshold = power * 4.0f / 5.0f + 400.0f;
    // The negated test also catches NaN, which pow gives for a negative level, so the cast below
    // is not reached with it.
    if (!(threshold < 2000.0f)) return 2000;
    return static_cast<int>(threshold);
}

namespace {

// Rounds half to even, as the curves' table is made (88.5 at level 7 is 88).
int RoundHalfEven(float value) {
    const float below = std::floor(value);
    const float diff = value - below;
    int result = static_cast<int>(below);
    // An odd negative number has remainder -1, which still counts as odd here: -2.5 has floor -3
    // and goes up to -2.
    if (diff > 0.5f || (diff == 0.5f && result % 2 != 0)) ++result;
    return result;
}

// The winning floor never drops below this, whatever the level.
constexpr int kLowestMinWinrate = 5;

}  // namespace

int Helper::GetWinrate(int lvl) {
    // Each step stored in a float, so the sum is rounded as the curve was made.
    const float slope = static_cast<float>(lvl - 1) * -0.3629032f;
    // Level 1 gives 50; level 11 gives 50 - 3.63 = 46.37, so 46.
    const float value = slope + 50.0f;
    return RoundHalfEven(value);
}

int Helper::GetWinrateReset(int lvl) {
    const float slope = static_cast<float>(lvl - 1) * -0.0025f;
    const float fraction = slope + 0.9f;
    const float percent = fraction * 100.0f;
    return RoundHalfEven(percent);
}

LevelCaculate Helper::GetLevelPercent(int lvl) {
    LevelCaculate bounds;
    bounds.maxWinrate = kMaxWinrate;
    bounds.minWinrate = GetWinrate(lvl);
    // The curve keeps falling with the level: level 130 gives 3, which is raised to 5 here.
    if (bounds.minWinrate < kLowestMinWinrate + 1) bounds.minWinrate = kLowestMinWinrate;
    bounds.winRateToReset = GetWinrateReset(lvl);
    return bounds;
}

int Helper::GetCurrentWinrate(int level) {
    const std::optional<int> stored = Contains::CurrentWinrate();
    // Presence decides, not the number, so a stored 0 is returned as it is.
    return stored ? *stored : GetWinrateReset(level);
}

void Helper::SetCurrentWinrate(int /*level*/, int percent) {
    Contains::SetCurrentWinrate(percent);
}

void Helper::AddWinrate(int level, Enums::Streak streak) {
    const int before = GetCurrentWinrate(level);
    Streak record = Contains::UserStreak();
    int step = 0;
    switch (streak) {
        case Enums::Streak::win:
            record.winstreak = record.winstreak < 1 ? 1 : record.winstreak + 1;
            record.loseStreak = record.drawStreak = 0;
            step = -2;
            break;
        case Enums::Streak::draw:
            // The cap of 5 limits the step to 5 for a draw and 10 for a loss. Wins need no cap, as
            // their step is a flat -2.
            record.drawStreak = record.drawStreak < 1 ? 1 : std::min(record.drawStreak + 1, 5);
            record.winstreak = record.loseStreak = 0;
            step = record.drawStreak;
            break;
        case Enums::Streak::lose:
            record.loseStreak = record.loseStreak < 1 ? 1 : std::min(record.loseStreak + 1, 5);
            record.winstreak = record.drawStreak = 0;
            step = 2 * record.loseStreak;
            break;
    }
    Contains::SetUserStreak(record);

    const LevelCaculate bounds = GetLevelPercent(level);
    const int candidate = before + step;
    int target = candidate;
    // At level 1 the floor is 50. A win at 51 asks for 49 and stops at 50; the next win, starting
    // on the floor, jumps to the reset value 90.
    if (candidate < bounds.minWinrate && before <= bounds.minWinrate)
        target = bounds.winRateToReset;  // the target jumps back up to easy deals
    else if (candidate < bounds.minWinrate)
        target = bounds.minWinrate;
    else if (candidate > bounds.maxWinrate && before < bounds.maxWinrate)
        target = bounds.maxWinrate;
    // Catches a target already at the maximum, which the last branch passes over: a first loss at
    // 98 asks for 100 and stays at 98.
    target = std::min(target, kMaxWinrate);
    SetCurrentWinrate(level, target);
    engine::Log::Info("[Winrate] " + record.ToString() + " " + bounds.ToString() + " target " +
                      std::to_string(before) + " -> " + std::to_string(target));
}
