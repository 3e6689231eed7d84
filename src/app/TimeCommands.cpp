// Driver commands that pass game time and end the run: wait, step, quit, plus log and the
// command listing, which need nothing of the game.
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/HeadlessDriver.h"
#include "engine/Log.h"

namespace app {
namespace {

// Gives the commands that touch game time one way to reach the running driver, failing with a
// DriverError when there is none. Wait and Step advance it and answer with the time and frame
// reached, so a script can measure what passed. LogLines and ListCommands never call this and so
// work without a driver.
HeadlessDriver& Driver() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    return *driver;
}

nlohmann::json Wait(const nlohmann::json& cmd) {
    const double seconds = DriverArgs::Number(cmd, "seconds");
    if (seconds < 0) throw DriverError("field 'seconds' must not be negative");
    if (seconds > HeadlessDriver::kMaxAdvanceSeconds)
        throw DriverError("field 'seconds' must be at most " +
                          std::to_string(static_cast<int>(HeadlessDriver::kMaxAdvanceSeconds)));
    // Fetched after the range checks, so a bad "seconds" is reported even when no driver runs.
    HeadlessDriver& driver = Driver();
    driver.AdvanceSeconds(seconds);
    return {{"time", driver.Time()}, {"frame", driver.Frame()}};
}

nlohmann::json Step(const nlohmann::json& cmd) {
    HeadlessDriver& driver = Driver();
    // The largest frame count that fits the time limit. The small addition guards the truncation:
    // a quotient of 215999.9999999 gives 216000, not 215999.
    const auto hour = static_cast<int64_t>(HeadlessDriver::kMaxAdvanceSeconds / driver.FrameSeconds() + 1e-6);
    // Leaving out "frames" runs one frame, while an explicit 0 is accepted and asks for none.
    driver.StepFrames(DriverArgs::Integer(cmd, "frames", 0, hour, 1));
    return {{"time", driver.Time()}, {"frame", driver.Frame()}};
}

nlohmann::json Quit(const nlohmann::json&) {
    Driver().RequestQuit(0);
    return {{"quit", true}};
}

nlohmann::json LogLines(const nlohmann::json&) {
    return {{"lines", engine::Log::TakeLines()}};
}

// Reads the registry at call time, so the order in which files registered their commands does not
// matter.
nlohmann::json ListCommands(const nlohmann::json&) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : DriverCommands::Names())
        list.push_back({{"cmd", name}, {"summary", DriverCommands::Summary(name)}});
    return {{"commands", list}};
}

const bool registered =
    DriverCommands::Register("wait", Wait, "advance {seconds} of game time, frame by frame") &&
    DriverCommands::Register("step", Step, "run {frames} frames (default 1)") &&
    DriverCommands::Register("quit", Quit, "answer, then end the run") &&
    DriverCommands::Register("log", LogLines, "the debug-log lines since the last call") &&
    DriverCommands::Register("commands", ListCommands, "every command with a summary");

}  // namespace
}  // namespace app
