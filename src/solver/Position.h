// A table position the solver can start from: the seven tableau piles (with how many of their
// bottom cards lie face down), the four foundations, the stock and the waste, and the recycles
// already used. A fresh deal is one such position; the game can hand over any later one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/Card.h"

namespace solver {

using DeskCode = std::array<uint8_t, kCardCount>;

struct Position {
    std::array<std::vector<uint8_t>, kPileCount> tableau;  // bottom card first, top card last
    std::array<uint8_t, kPileCount> faceDown{};            // face-down cards at the bottom of each pile
    std::array<std::vector<uint8_t>, kFoundationCount> foundations;  // ace first
    std::vector<uint8_t> stock;  // in the order the cards will be turned: stock[0] comes first
    std::vector<uint8_t> waste;  // bottom first; back() is the playable top card
    int recyclesUsed = 0;

    // The deal of a deal file: positions 0..27 fill pile 0 (1 card), pile 1 (2 cards) .. pile 6
    // (7 cards), each bottom to top with only the top card face up; 28..51 are the stock, 28 turned
    // first.
    static Position FromDeal(const DeskCode& deskCode);

    // Every card exactly once, face-down counts within the piles, foundations ascending in one
    // suit from the ace, the face-up part of every pile a descending run of alternating colours.
    // Returns the first problem found.
    std::optional<std::string> Validate() const;

    bool IsWon() const;
    bool operator==(const Position&) const = default;
};

// Whether the 52 numbers are a permutation of 0..51; the message names the first fault.
std::optional<std::string> CheckDeskCode(const std::vector<int>& numbers);

}  // namespace solver
