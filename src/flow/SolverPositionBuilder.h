// The one place the table is turned into the solver's position: the seven piles with their
// face-down cards, the foundations, the stock in turning order, the waste and the Vegas recycles
// already used, plus the deal's rules (draw one or three, the pass limit of Vegas).
#pragma once

#include <optional>

#include "solver/Position.h"
#include "solver/Rules.h"

class SolverPositionBuilder {
public:
    // The current table's position; nothing while there is no table.
    static std::optional<solver::Position> FromTable();
    // The rules the deal is played under, from the table's own answers.
    static solver::Rules RulesOfDeal();
};
