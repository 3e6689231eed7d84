// The table's piles as every layer reaches them: the tableau, the foundations and the stock
// (with its waste). Null while the table has no such manager.
#pragma once

#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"

namespace table {

inline PlayingCardsManager* Tableau() {
    return PlayingCardsManager::Instance();
}
inline ResultCardsManager* Foundations() {
    return ResultCardsManager::Instance();
}
inline HidenCardsManager* Stock() {
    return HidenCardsManager::Instance();
}

}  // namespace table
