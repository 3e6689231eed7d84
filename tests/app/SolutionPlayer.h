// Plays a solver's move list on the real game through driver commands, the way a person would:
// each move becomes a stock press, a tap or a drag of the card a finger would pick up. It keeps
// the solver's own board beside the game's, so after every command the test can compare the two
// tables card for card (piles with their face-down cards, stock, waste and foundations).
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "solver/Board.h"
#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/Rules.h"

namespace playthrough {

using nlohmann::json;

inline std::string CardName(int n) {
    static const char* kSuits[] = {"Clubs", "Hearts", "Diamonds", "Spade"};
    static const char* kRanks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return std::string(kRanks[n / 4]) + "_" + kSuits[n % 4];
}

inline int Rank(int n) {
    return n / 4 + 1;
}
inline int Suit(int n) {
    return n % 4;
}
inline bool Red(int n) {
    return Suit(n) == 1 || Suit(n) == 2;
}

// Nothing when every card 0..51 appears exactly once across the piles of a state answer.
inline std::optional<std::string> EveryCardOnce(const json& state) {
    if (!state.contains("tableau") || !state.contains("foundations") || !state.contains("stock") ||
        !state.contains("waste"))
        return "the state answer has no table: " + state.dump();
    std::map<int, int> count;
    for (const char* field : {"tableau", "foundations"})
        for (const json& pile : state[field])
            for (const json& c : pile) ++count[c["n"].get<int>()];
    for (const char* field : {"stock", "waste"})
        for (const json& c : state[field]) ++count[c["n"].get<int>()];
    std::string problems;
    for (int n = 0; n < 52; ++n) {
        const auto it = count.find(n);
        const int k = it == count.end() ? 0 : it->second;
        if (k != 1) problems += " " + CardName(n) + " x" + std::to_string(k);
    }
    if (count.size() != 52) problems += " (" + std::to_string(count.size()) + " distinct numbers)";
    if (problems.empty()) return std::nullopt;
    return "cards not there exactly once:" + problems;
}

inline int FoundationCards(const json& state) {
    int total = 0;
    for (const json& f : state["foundations"]) total += static_cast<int>(f.size());
    return total;
}

// The game's foundation slot holding the card's suit, or for an ace the preferred slot when it is
// free, else the first free one.
inline int GameFoundationFor(const json& state, int card, int preferred) {
    const json& f = state["foundations"];
    for (int i = 0; i < 4; ++i)
        if (!f[i].empty() && Suit(f[i].back()["n"].get<int>()) == Suit(card)) return i;
    if (preferred >= 0 && preferred < 4 && f[preferred].empty()) return preferred;
    for (int i = 0; i < 4; ++i)
        if (f[i].empty()) return i;
    return preferred;
}

// Where a tap on the card sends it, as the game's tap order says: a single card tries the
// foundations first, then every pile from the left but its own. -1 pile: no place.
struct TapPlace {
    bool foundation = false;
    int index = -1;
};
inline TapPlace TapTarget(const json& state, int card, int ownPile, bool single) {
    if (single) {
        const json& f = state["foundations"];
        for (int i = 0; i < 4; ++i) {
            const bool takes = f[i].empty() ? Rank(card) == 1
                                            : Suit(f[i].back()["n"].get<int>()) == Suit(card) &&
                                                  Rank(f[i].back()["n"].get<int>()) + 1 == Rank(card);
            if (takes) return {true, i};
        }
    }
    const json& t = state["tableau"];
    for (int p = 0; p < 7; ++p) {
        if (p == ownPile) continue;
        bool takes;
        if (t[p].empty()) {
            takes = Rank(card) == 13;
        } else {
            const json& top = t[p].back();
            const int n = top["n"].get<int>();
            takes = top["up"].get<bool>() && Red(n) != Red(card) && Rank(n) == Rank(card) + 1;
        }
        if (takes) return {false, p};
    }
    return {};
}

// Nothing when the game's table is the solver board's table: the same cards, face up or down, on
// every pile, the stock in turning order, the waste, and each suit as high on the foundations.
inline std::optional<std::string> SameTable(const json& state, const solver::Position& expected) {
    std::string problems;
    auto list = [](const json& pile) {
        std::string s;
        for (const json& c : pile)
            s += " " + CardName(c["n"].get<int>()) + (c["up"].get<bool>() ? "" : "(down)");
        return s;
    };
    for (int p = 0; p < 7; ++p) {
        json want = json::array();
        const auto& pile = expected.tableau[p];
        for (size_t i = 0; i < pile.size(); ++i)
            want.push_back({{"n", pile[i]}, {"up", i >= expected.faceDown[p]}});
        json got = json::array();
        for (const json& c : state["tableau"][p]) got.push_back({{"n", c["n"]}, {"up", c["up"]}});
        if (got != want)
            problems += "\n  pile " + std::to_string(p) + ": game" + list(state["tableau"][p]) + " | solver" +
                        list(want);
    }
    std::vector<int> stock, waste;
    for (const json& c : state["stock"]) stock.insert(stock.begin(), c["n"].get<int>());  // top first
    for (const json& c : state["waste"]) waste.push_back(c["n"].get<int>());
    if (stock != std::vector<int>(expected.stock.begin(), expected.stock.end()))
        problems += "\n  stock differs (" + std::to_string(stock.size()) + " vs " +
                    std::to_string(expected.stock.size()) + " cards)";
    if (waste != std::vector<int>(expected.waste.begin(), expected.waste.end()))
        problems += "\n  waste differs (" + std::to_string(waste.size()) + " vs " +
                    std::to_string(expected.waste.size()) + " cards)";
    std::map<int, int> gameHeights, solverHeights;
    for (const json& f : state["foundations"])
        if (!f.empty()) gameHeights[Suit(f.back()["n"].get<int>())] = static_cast<int>(f.size());
    for (const auto& f : expected.foundations)
        if (!f.empty()) solverHeights[Suit(f.back())] = static_cast<int>(f.size());
    if (gameHeights != solverHeights) problems += "\n  foundation heights differ";
    if (problems.empty()) return std::nullopt;
    return "the game's table is not the solver's:" + problems;
}

// How moves are handed to the game: by drag only, or by tap wherever the tap's own order puts
// the card where the solution wants it (every other such move, so both kinds are played).
enum class Hand { Drag, TapWhereItFits };

class SolutionPlayer {
public:
    SolutionPlayer(const solver::Position& start, const solver::Rules& rules, Hand hand)
        : board_(start, rules), hand_(hand) {}

    // The command that makes the move on the table the state answer shows, and applies it to
    // the solver's board. Nothing (with why set) when the move does not fit the board.
    std::optional<json> Command(const json& state, const solver::Move& move, std::string* why) {
        json cmd;
        using solver::MoveKind;
        switch (move.kind) {
            case MoveKind::Turn:
            case MoveKind::Recycle:
                cmd = {{"cmd", "press"}, {"button", "stock"}};
                break;
            case MoveKind::WasteToFoundation:
            case MoveKind::TableauToFoundation:
            case MoveKind::FoundationToFoundation:
                cmd = CardCommand(state, move, true, GameFoundationFor(state, move.card, move.to));
                break;
            case MoveKind::WasteToTableau:
            case MoveKind::TableauToTableau:
            case MoveKind::FoundationToTableau:
                cmd = CardCommand(state, move, false, move.to);
                break;
        }
        if (std::optional<std::string> refused = board_.Apply(move)) {
            if (why) *why = "the solver's board refuses " + solver::DescribeMove(move) + ": " + *refused;
            return std::nullopt;
        }
        return cmd;
    }

    const solver::Position& Expected() const { return board_.GetPosition(); }
    int Taps() const { return taps_; }
    int Drags() const { return drags_; }

private:
    json CardCommand(const json& state, const solver::Move& move, bool toFoundation, int target) {
        ++cardMoves_;
        if (hand_ == Hand::TapWhereItFits && move.kind != solver::MoveKind::FoundationToTableau &&
            move.kind != solver::MoveKind::FoundationToFoundation && cardMoves_ % 2 == 0) {
            int own = -1;
            bool single = true;
            for (int p = 0; p < 7; ++p) {
                const json& pile = state["tableau"][p];
                for (size_t i = 0; i < pile.size(); ++i)
                    if (pile[i]["n"].get<int>() == move.card) {
                        own = p;
                        single = i + 1 == pile.size();
                    }
            }
            const TapPlace place = TapTarget(state, move.card, own, single);
            if (place.index == target && place.foundation == toFoundation) {
                ++taps_;
                return {{"cmd", "tap"}, {"card", CardName(move.card)}};
            }
        }
        ++drags_;
        return {{"cmd", "drag"},
                {"card", CardName(move.card)},
                {"to", {{toFoundation ? "foundation" : "tableau", target}}}};
    }

    solver::Board board_;
    Hand hand_;
    int cardMoves_ = 0, taps_ = 0, drags_ = 0;
};

}  // namespace playthrough
