// Reads the solver's position that the game builds from its table (the driver's
// {"cmd":"winnable"} answer) and holds it against the table the state answer shows.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/SolutionPlayer.h"
#include "solver/Position.h"

namespace builtposition {

using nlohmann::json;

inline solver::Position PositionOf(const json& p) {
    solver::Position position;
    auto cards = [](const json& list) {
        std::vector<uint8_t> out;
        for (const json& n : list) out.push_back(n.get<uint8_t>());
        return out;
    };
    for (size_t i = 0; i < position.tableau.size(); ++i) {
        position.tableau[i] = cards(p["tableau"][i]);
        position.faceDown[i] = p["faceDown"][i].get<uint8_t>();
    }
    for (size_t f = 0; f < position.foundations.size(); ++f)
        position.foundations[f] = cards(p["foundations"][f]);
    position.stock = cards(p["stock"]);
    position.waste = cards(p["waste"]);
    position.recyclesUsed = p["recyclesUsed"].get<int>();
    return position;
}

// Nothing when the built position is a legal table and the very table of the state answer.
inline std::optional<std::string> Problem(const json& state, const json& answer) {
    if (answer["ok"] != true) return "the winnable command answered " + answer.dump();
    if (answer.contains("invalid")) return "the built position is refused: " + answer["invalid"].dump();
    if (std::optional<std::string> problem = playthrough::SameTable(state, PositionOf(answer["position"])))
        return "the built position: " + *problem;
    return std::nullopt;
}

}  // namespace builtposition
