// Driver commands and state of the leaderboards and the sign-in: {"cmd":"leaderboard"} opens the
// screen, picks a tab, sets the name and waits for the online services' answers; the state adds
// "leaderboard" while the screen is open and "user" (signed in or not, the user id).
#include <chrono>
#include <optional>
#include <thread>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/Reachability.h"
#include "services/AuthenUser.h"
#include "services/HostedLeaderBoard.h"
#include "ui/LeaderBoard.h"
#include "ui/LeaderBoardControl.h"
#include "ui/TouchEventSystem.h"

namespace app {
namespace {

constexpr const char* kTabNames[3] = {"score", "time", "moves"};

LeaderBoard* Screen() {
    LeaderBoardControl* control = LeaderBoardControl::Instance();
    return control ? control->leaderBoard : nullptr;
}

bool Busy() {
    const BoardStore* store = HostedLeaderBoard::Store();
    const AuthenUser* auth = AuthenUser::Instance();
    return (store && store->Pending() > 0) || (auth && auth->IsSigning());
}

// Steps frames until the online services have answered everything asked of them. Their answers
// come from a worker thread in real time, so this waits in real time too (at most `seconds`).
// With `reachable`, also until the internet's reachability (a server's health check) answers so.
bool Settle(double seconds, std::optional<bool> reachable) {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    driver->StepFrames(1);
    while (Busy() || (reachable && engine::Reachability::IsReachable() != *reachable)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver->StepFrames(1);
    }
    driver->StepFrames(1);
    return true;
}

nlohmann::json LeaderboardJson() {
    LeaderBoard* screen = Screen();
    if (!screen || !screen->IsOpen()) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (const LeaderBoard::Row& row : screen->ShownRows())
        rows.push_back({{"rank", row.rank}, {"name", row.name}, {"value", row.value}});
    return {{"board", screen->Board()},
            {"type", screen->type},
            {"tab", kTabNames[screen->tab]},
            {"title", screen->Title()},
            {"rows", rows},
            {"myRank", screen->MyRank()},
            {"myBest", screen->MyBest()},
            {"portrait", screen->portrait.object && screen->portrait.object->activeSelf()}};
}

nlohmann::json UserJson() {
    const AuthenUser* auth = AuthenUser::Instance();
    if (!auth) return nullptr;
    return {{"signedIn", auth->user.has_value()},
            {"uid", auth->user ? auth->user->uid : ""},
            {"server", HostedLeaderBoard::ServerUrl()}};
}

nlohmann::json Leaderboard(const nlohmann::json& cmd) {
    if (cmd.contains("open")) {
        const std::string type = DriverArgs::String(cmd, "open");
        TouchEventSystem* touch = TouchEventSystem::Instance();
        if (!touch) throw DriverError("no table scene");
        // As the buttons do: the internet notice instead when the services are out of reach.
        touch->DisPlayLeaderBoard(type, nullptr);
    }
    if (cmd.contains("tab")) {
        LeaderBoard* screen = Screen();
        if (!screen || !screen->IsOpen()) throw DriverError("the leaderboard is not open");
        const std::string tab = DriverArgs::String(cmd, "tab");
        int index = -1;
        for (int i = 0; i < 3; ++i)
            if (tab == kTabNames[i]) index = i;
        if (index < 0) throw DriverError("field 'tab' must be \"score\", \"time\" or \"moves\"");
        screen->ActiveTab(index);
    }
    if (cmd.contains("name")) {
        LeaderBoard* screen = Screen();
        if (!screen || !screen->IsOpen()) throw DriverError("the leaderboard is not open");
        screen->OnFinishEdit(DriverArgs::String(cmd, "name"));
    }
    if (DriverArgs::Bool(cmd, "close", false))
        if (LeaderBoardControl* control = LeaderBoardControl::Instance()) control->Hide();
    bool settled = true;
    std::optional<bool> reachable;
    if (cmd.contains("reachable")) reachable = DriverArgs::Bool(cmd, "reachable", true);
    if (DriverArgs::Bool(cmd, "settle", true))
        settled = Settle(cmd.contains("seconds") ? DriverArgs::Number(cmd, "seconds", 0, 60) : 10, reachable);
    nlohmann::json answer = {{"settled", settled}, {"online", engine::Reachability::IsReachable()}};
    answer["leaderboard"] = LeaderboardJson();
    answer["user"] = UserJson();
    return answer;
}

const bool registered =
    DriverCommands::Register(
        "leaderboard", Leaderboard,
        "the leaderboard screen: {open:\"play\"|\"daily\"}, {tab}, {name}, {close}; waits "
        "for the online services unless {settle:false}") &&
    DriverState::AddProvider("leaderboard", [] { return LeaderboardJson(); }) &&
    DriverState::AddProvider("user", [] { return UserJson(); });

}  // namespace
}  // namespace app
