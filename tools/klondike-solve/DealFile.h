// Reading and writing deal records, the JSON files of the prepared deal library: "DeskCode" (52
// card numbers in file order), the optional stored solution "WinMove", and the solver statistics.
// Shared by klondike-solve, dealgen and the library tests. Output is byte-for-byte stable: keys
// in a fixed order, no spaces, one trailing newline.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/Position.h"
#include "solver/WinMove.h"

namespace dealfile {

struct DealStats {
    int TestRun = 0;            // simulated playouts
    int WinCount = 0;           // playouts won
    int MinWinStep = 0;         // fewest moves in a won playout
    int AvgWinStep = 0;         // mean moves of the won playouts
    int MaxWinStep = 0;         // most moves in a won playout
    int WinRate = 0;            // WinCount as a percentage of TestRun
    int AvgChoice = 0;          // mean number of legal moves the simulated player chose from
    int MoveFromFoudation = 0;  // moves from a foundation back to the tableau in the stored solution
};

struct DealRecord {
    solver::DeskCode deskCode{};
    std::optional<solver::WinMove> winMove;
    std::optional<DealStats> stats;
};

// Parses one deal: a deal record object, or a bare JSON array of 52 card numbers, or whitespace-
// or comma-separated numbers. The error says what is wrong.
std::optional<std::string> ParseDeal(const std::string& text, DealRecord& record);

// The deal record as one line of JSON.
std::string WriteDeal(const DealRecord& record);

// The "WinMove" object alone, for `klondike-solve --json`.
std::string WriteWinMove(const solver::WinMove& winMove);

// Whole file contents; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace dealfile
