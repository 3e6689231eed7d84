// The names of the rankings and of the members they can be ordered by.
#include "server/Store.h"

namespace klondike_server {

// Turns rankings and order keys into text and back; the reverse lookups compare with what the
// forward switches return, so each spelling stands in one place, matching is case-sensitive and an
// unknown name gives nullopt.
const char* RankingName(Ranking ranking) {
    switch (ranking) {
        case Ranking::HeighScore:
            return "HeighScore";
        case Ranking::FewestMove:
            return "FewestMove";
        case Ranking::BestTime:
            return "BestTime";
    }
    return "";
}

std::optional<Ranking> RankingFromName(const std::string& name) {
    // A new enumerator must join this list as well as the switch above, or its name is not found
    // here.
    for (Ranking r : {Ranking::HeighScore, Ranking::FewestMove, Ranking::BestTime})
        if (name == RankingName(r)) return r;
    return std::nullopt;
}

const char* OrderKeyName(OrderKey key) {
    switch (key) {
        case OrderKey::score:
            return "score";
        case OrderKey::moves:
            return "moves";
        case OrderKey::time:
            return "time";
    }
    return "";
}

std::optional<OrderKey> OrderKeyFromName(const std::string& name) {
    for (OrderKey k : {OrderKey::score, OrderKey::moves, OrderKey::time})
        if (name == OrderKeyName(k)) return k;
    return std::nullopt;
}

}  // namespace klondike_server
