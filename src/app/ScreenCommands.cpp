// Driver commands on what is shown: screenshot (the last drawn frame as a PNG, where the host
// draws offscreen) and testpanel (the hidden developer panel).
#include <filesystem>
#include <string>
#include <system_error>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/PngCheck.h"
#include "engine/App.h"
#include "engine/Screen.h"
#include "ui/Testmanager.h"

namespace app {
namespace {

nlohmann::json Screenshot(const nlohmann::json& cmd) {
    const std::string path = DriverArgs::String(cmd, "path");
    if (path.empty()) throw DriverError("field 'path' must name a file");
    // The C file calls would stop at the NUL and write to the name before it.
    if (path.find('\0') != std::string::npos) throw DriverError("field 'path' must not hold a NUL character");
    engine::App* game = engine::App::Current();
    if (!game) throw DriverError("no game is running");
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
    // A device or a kernel file takes the bytes (or drops them) without the writer noticing.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw DriverError("screenshot not written: " + path + " is not a regular file");
    std::string error;
    if (!game->Host().Screenshot(path, &error))
        throw DriverError("screenshot not written: " +
                          (error.empty() ? std::string("no offscreen renderer") : error));
    // The PNG writer does not report a short write (a full disk), so the file is read back.
    const std::string problem = PngCheck::Problem(path);
    if (!problem.empty()) throw DriverError("screenshot not written: " + problem);
    return {{"path", path}, {"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
}

nlohmann::json Panel(const nlohmann::json& cmd) {
    Testmanager* panel = Testmanager::Instance();
    if (!panel) throw DriverError("the developer panel does not exist yet");
    const std::string action = DriverArgs::String(cmd, "action", "");
    if (!action.empty()) {
        if (!Testmanager::RunAction(action)) throw DriverError("no developer action '" + action + "'");
    } else if (cmd.contains("show")) {
        panel->SetShown(DriverArgs::Bool(cmd, "show", true));
    } else {
        panel->OnSHow();
    }
    return {{"shown", panel->IsShown()}, {"actions", Testmanager::ActionCaptions()}};
}

const bool registered =
    DriverCommands::Register("screenshot", Screenshot, "write the last drawn frame to {path} as a PNG") &&
    DriverCommands::Register("testpanel", Panel, "toggle the developer panel, or {show}, or run {action}");

}  // namespace
}  // namespace app
