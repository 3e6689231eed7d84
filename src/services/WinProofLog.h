// The winning move list of the deal in play, as the server's replay check reads it: one step per
// card move, stock turn and recycle, in the stored-solution form (eight numbers a step: card,
// status, location and index of the place left, then of the place reached). An undo takes back
// the last step; a new deal starts an empty list. The autocomplete run's cards and stock turns
// reach the hub like the player's, so they are listed too.
//
// A king tapped between piles is a step the game does not count as a move; a win with more such
// taps than undone moves claims fewer moves than steps, which the server refuses.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Signal.h"
#include "engine/Singleton.h"

struct CardMove;

class WinProofLog : public engine::Singleton<WinProofLog> {
public:
    void Awake() override;

    // {"deal": resource path without ".json", "draw": 1 or 3, "steps": [[8 numbers], ...]}.
    nlohmann::json Proof() const;
    const std::vector<std::vector<int>>& Steps() const { return steps_; }

    // The card number of a deal file: rank-major, suits clubs, hearts, diamonds, spades.
    static int CardNumber(int rank, int suit);

private:
    void OnMove(const CardMove& move);
    std::vector<std::vector<int>> steps_;
    engine::Connections connections_;
};
