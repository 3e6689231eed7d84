// The check every storm and mid-slide test makes of a driver `state` answer: the 52 cards lie in
// the piles (tableau, foundations, stock, waste) each exactly once, face down only in the stock
// and under the face-up run of a tableau pile, face up in the waste and on the foundations.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace driverscript {

// What is wrong with the table in a `state` answer, or "" when every card is where it may be.
// With settled, a face-down card on top of a tableau pile is a fault too (it is turned up when
// the move that uncovered it lands).
inline std::string ConservationFault(const nlohmann::json& state, bool settled = false) {
    using nlohmann::json;
    if (!state.is_object() || !state.contains("tableau") || !state["tableau"].is_array())
        return "no table in the answer: " + state.dump();
    std::set<int> seen;
    std::string fault;
    int count = 0;
    auto see = [&](const json& card, const std::string& where) {
        ++count;
        const int n = card.value("n", -1);
        if (!seen.insert(n).second && fault.empty())
            fault = card.value("name", std::string("?")) + " is listed twice (again in " + where + ")";
    };
    for (std::size_t p = 0; p < state["tableau"].size(); ++p) {
        const json& pile = state["tableau"][p];
        bool faceUpBelow = false;
        for (std::size_t i = 0; i < pile.size(); ++i) {
            const json& card = pile[i];
            see(card, "tableau " + std::to_string(p));
            const bool up = card.value("up", false);
            if (!up && faceUpBelow && fault.empty())
                fault = card.value("name", std::string("?")) +
                        " lies face down on a face-up card in tableau " + std::to_string(p);
            if (!up && settled && i + 1 == pile.size() && fault.empty())
                fault = card.value("name", std::string("?")) + " is face down on top of tableau " +
                        std::to_string(p) + " on a settled table";
            faceUpBelow = faceUpBelow || up;
        }
    }
    for (std::size_t f = 0; f < state["foundations"].size(); ++f)
        for (const json& card : state["foundations"][f]) {
            see(card, "foundation " + std::to_string(f));
            if (!card.value("up", false) && fault.empty())
                fault = card.value("name", std::string("?")) + " is face down on a foundation";
        }
    for (const json& card : state["stock"]) {
        see(card, "the stock");
        if (card.value("up", false) && fault.empty())
            fault = card.value("name", std::string("?")) + " is face up in the stock";
    }
    for (const json& card : state["waste"]) {
        see(card, "the waste");
        if (!card.value("up", false) && fault.empty())
            fault = card.value("name", std::string("?")) + " is face down in the waste";
    }
    if (!fault.empty()) return fault;
    if (count != 52 || seen.size() != 52 || *seen.begin() != 0 || *seen.rbegin() != 51)
        return std::to_string(count) + " cards in the piles, " + std::to_string(seen.size()) + " different";
    return "";
}

}  // namespace driverscript
