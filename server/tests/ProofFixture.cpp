// Reads the stored solution once and writes proofs as client JSON.
#include "ProofFixture.h"

#include "klondike-solve/DealFile.h"
#include "solver/Replay.h"

namespace klondike_server::testing {

// Supplies the tests with one shared deal library, a stored winning proof and the JSON body that
// carries it. The library and the proof are function-local statics, built on first use and kept
// for the whole run; the proof is returned by value, so a test may alter its copy freely.
DealLibrary& TestDeals() {
    static DealLibrary library(KLONDIKE_DEALS_DIR);
    return library;
}

WinProof NewYearProof() {
    static const WinProof proof = [] {
        const std::string deal = "JsonData/Daily/desk1_10001";
        dealfile::DealRecord record;
        const auto text = dealfile::ReadFile(std::string(KLONDIKE_DEALS_DIR) + "/" + deal + ".json");
        // The order matters: the text is used only once it was read, and winMove is looked at only
        // after ParseDeal has reported no error.
        if (!text || dealfile::ParseDeal(*text, record) || !record.winMove)
            throw std::runtime_error("no " + deal);
        return WinProof{deal, 1, *record.winMove};
    }();
    return proof;
}

long long NewYearHighest(double seconds) {
    const WinProof proof = NewYearProof();
    std::vector<solver::Move> moves;
    const auto deal = TestDeals().Deal(proof.deal);
    // Rebuilds the moves from the deal's starting position under draw-one rules, matching the draw
    // count scored below.
    proof.winMove.ToMoves(solver::Position::FromDeal(*deal), solver::Rules{1, -1}, moves);
    return HighestScore(moves, 1, seconds);
}

nlohmann::json ProofSteps(const solver::WinMove& winMove) {
    nlohmann::json steps = nlohmann::json::array();
    // The order is fixed, since the step tests change numbers by position.
    for (const solver::WinStep& s : winMove.list)
        steps.push_back({s.from.ID, s.from.status, s.from.LocationCode, s.from.index, s.to.ID, s.to.status,
                         s.to.LocationCode, s.to.index});
    return steps;
}

nlohmann::json RecordBody(const std::string& uid, long long score, double time, long long moves,
                          const WinProof& proof, const std::string& name) {
    return {{"uID", uid},
            {"username", name},
            {"score", score},
            {"time", time},
            {"moves", moves},
            {"proof", {{"deal", proof.deal}, {"draw", proof.draw}, {"steps", ProofSteps(proof.winMove)}}}};
}

}  // namespace klondike_server::testing
