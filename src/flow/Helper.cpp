// The score rule, the deal shuffle and the pile fan rule.
#include "flow/Helper.h"

#include <algorithm>
#include <cmath>

#include "core/HidenCardsManager.h"
#include "engine/Random.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"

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
    const float power = std::pow(static_cast<float>(level), 1.6f);
    const float threshold = power * 4.0f / 5.0f + 400.0f;
    if (!(threshold < 2000.0f)) return 2000;
    return static_cast<int>(threshold);
}
