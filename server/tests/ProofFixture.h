// Winning proofs for the tests: the stored solution of a daily deal and the JSON a client sends.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "server/ResultCheck.h"

namespace klondike_server::testing {

// The deal library the tests replay on (the committed one).
DealLibrary& TestDeals();

// The draw-one winning moves of 1 January (day 1: JsonData/Daily/desk1_10001), as stored there.
WinProof NewYearProof();

// The most the proof's moves can score when won in `seconds`.
long long NewYearHighest(double seconds);

// The winning moves as the proof's "steps": eight numbers a step.
nlohmann::json ProofSteps(const solver::WinMove& winMove);

// A record body as the game sends it: the record's members and the proof.
nlohmann::json RecordBody(const std::string& uid, long long score, double time, long long moves,
                          const WinProof& proof, const std::string& name = "Ann");

}  // namespace klondike_server::testing
