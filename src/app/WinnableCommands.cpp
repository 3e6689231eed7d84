// The driver's view of the winnable check: the state field "winnable" (the verdict and the move
// count of the last position proven winnable) and {"cmd":"winnable"}, which answers the same and
// the solver's position built from the table, so a test can hold it against the table itself;
// {"cmd":"rewind"} and {"cmd":"solve"}, which play the rewind and the winning line as the game's
// own buttons do.
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "core/TableEvents.h"
#include "engine/ui/Text.h"
#include "flow/GamePlay.h"
#include "flow/SolutionPlayer.h"
#include "flow/SolverPositionBuilder.h"
#include "flow/UndoSystem.h"
#include "flow/WinnableTracker.h"
#include "ui/HudSystem.h"

namespace app {
namespace {

using nlohmann::json;

const char* PhaseName(SolutionPlayer::Phase phase) {
    switch (phase) {
        case SolutionPlayer::Phase::Rewinding:
            return "rewinding";
        case SolutionPlayer::Phase::Searching:
            return "searching";
        case SolutionPlayer::Phase::Playing:
            return "playing";
        case SolutionPlayer::Phase::Idle:
            break;
    }
    return "idle";
}

json WinnableField() {
    const WinnableTracker* tracker = WinnableTracker::Instance();
    if (!tracker) return nullptr;
    const int last = tracker->LastWinnableMove();
    json field = {{"verdict", WinnableTracker::Name(tracker->Current())},
                  {"lastWinnableMove", last < 0 ? json(nullptr) : json(last)}};
    // The rewind and the shown line: what the game is doing, and whether the deal was shown.
    if (const SolutionPlayer* player = SolutionPlayer::Instance())
        field["solution"] = PhaseName(player->Current());
    if (const GamePlay* play = GamePlay::Instance()) field["shown"] = play->deal.isSolutionShown;
    // The words the HUD shows under the score, as drawn.
    if (const HudSystem* hud = HudSystem::Instance()) {
        const size_t i = static_cast<size_t>(hud->ActiveIndex());
        if (i < hud->UIWinnableMark.size()) field["mark"] = hud->UIWinnableMark[i]->plainText();
    }
    return field;
}

json Numbers(const std::vector<uint8_t>& cards) {
    json list = json::array();
    for (uint8_t n : cards) list.push_back(n);
    return list;
}

json PositionJson(const solver::Position& p) {
    json tableau = json::array(), faceDown = json::array(), foundations = json::array();
    for (size_t i = 0; i < p.tableau.size(); ++i) {
        tableau.push_back(Numbers(p.tableau[i]));
        faceDown.push_back(p.faceDown[i]);
    }
    for (const auto& f : p.foundations) foundations.push_back(Numbers(f));
    return {{"tableau", tableau},        {"faceDown", faceDown},      {"foundations", foundations},
            {"stock", Numbers(p.stock)}, {"waste", Numbers(p.waste)}, {"recyclesUsed", p.recyclesUsed}};
}

// With "settle" the driver steps frames, on real time, until the check has answered (or 30 s).
// Only the driver waits here: the game's own frames never do.
void Settle() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    driver->StepFrames(2);
    while (std::chrono::steady_clock::now() < end) {
        const WinnableTracker* tracker = WinnableTracker::Instance();
        if (!tracker || !tracker->IsChecking()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver->StepFrames(1);
    }
}

json Winnable(const json& cmd) {
    if (DriverArgs::Bool(cmd, "settle", false)) Settle();
    const std::optional<solver::Position> position = SolverPositionBuilder::FromTable();
    if (!position) throw DriverError("the table does not exist yet (wait for the GamePlay scene)");
    const solver::Rules rules = SolverPositionBuilder::RulesOfDeal();
    json answer = WinnableField();
    if (answer.is_null()) answer = json::object();
    answer["position"] = PositionJson(*position);
    answer["rules"] = {{"draw", rules.draw}, {"maxRecycles", rules.maxRecycles}};
    if (std::optional<std::string> problem = position->Validate()) answer["invalid"] = *problem;
    return answer;
}

// Undoes, one normal undo at a time with its animation and its cost, back to the latest position
// proven winnable.
json Rewind(const json&) {
    HeadlessDriver* driver = HeadlessDriver::Current();
    WinnableTracker* tracker = WinnableTracker::Instance();
    UndoSystem* undo = UndoSystem::Instance();
    if (!driver || !tracker || !undo)
        throw DriverError("the table does not exist yet (wait for the GamePlay scene)");
    const int steps = tracker->RewindSteps();
    if (steps <= 0)
        throw DriverError("no winnable position to go back to (verdict " +
                          std::string(WinnableTracker::Name(tracker->Current())) + ")");
    auto ready = [undo] { return undo->IsReadyUndo && TableEvents::Ask().IsGameReady(); };
    for (int i = 0; i < steps; ++i) {
        if (!driver->AdvanceUntil(ready, 10)) throw DriverError("the undo did not become ready");
        // Past the undo button's 100 steps too: the rewind keeps what it needs.
        if (!undo->RewindState()) throw DriverError("the undo did not start");
    }
    driver->AdvanceUntil(ready, 10);
    return {{"undone", steps}};
}

// Shows the winning line as the no-moves dialog's button does (rewinding first when the deal is
// no longer winnable); waits, on the game's clock, until it has ended unless "nowait".
json Solve(const json& cmd) {
    HeadlessDriver* driver = HeadlessDriver::Current();
    SolutionPlayer* player = SolutionPlayer::Instance();
    if (!driver || !player) throw DriverError("the table does not exist yet (wait for the GamePlay scene)");
    if (!player->Show())
        throw DriverError("there is nothing to show: the deal is over or already being shown");
    if (DriverArgs::Bool(cmd, "nowait", false)) return {{"phase", PhaseName(player->Current())}};
    // A search on the worker runs on real time, the moves on the game's clock.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (player->IsBusy() && std::chrono::steady_clock::now() < end) {
        if (player->Current() == SolutionPlayer::Phase::Searching)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver->StepFrames(1);
    }
    if (player->IsBusy()) {
        player->Stop();
        throw DriverError("the solution did not end within 60 s");
    }
    // The last move lands and the win check settles the deal.
    driver->AdvanceUntil([] { return !TableEvents::Ask().IsGameReady(); }, 2);
    json answer = {{"played", player->Played()}};
    if (!player->Failure().empty()) answer["failure"] = player->Failure();
    return answer;
}

const bool registered =
    DriverState::AddProvider("winnable", WinnableField) &&
    DriverCommands::Register("winnable", Winnable,
                             "the winnable verdict and the solver's position built from the table; {settle}: "
                             "wait for the check") &&
    DriverCommands::Register("rewind", Rewind, "undo back to the latest position proven winnable") &&
    DriverCommands::Register("solve", Solve,
                             "play the solver's winning line (rewinding first when needed); {nowait}");

}  // namespace
}  // namespace app
