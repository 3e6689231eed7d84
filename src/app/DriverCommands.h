// The headless driver's command registry. Each command is a name and a handler that takes the
// parsed command object and returns the answer object; the dispatcher adds "ok":true when the
// handler leaves it out, turns a thrown DriverError (or any other exception) into
// {"ok":false,"error":…}, and echoes the command's "id" field when there is one.
//
// A feature adds its commands from its own file in src/app with a static registration:
//
//   namespace {
//   const bool registered = app::DriverCommands::Register("deal", [](const nlohmann::json& cmd) {
//       int n = static_cast<int>(app::DriverArgs::Integer(cmd, "number", 1, 100));
//       ...
//       return nlohmann::json{{"dealt", n}};
//   }, "deal the prepared deal {number}");
//   }
//
// The app library is linked as object files, so such a file needs no reference from elsewhere.
// Handlers that need game time to pass use HeadlessDriver::Current() (StepFrames, AdvanceUntil).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

using DriverHandler = std::function<nlohmann::json(const nlohmann::json& cmd)>;

class DriverCommands {
public:
    // Adds (or replaces, with a log line) the command name. Returns true so it can initialise a
    // static constant.
    static bool Register(const std::string& name, DriverHandler handler, const std::string& summary = "");
    // A basic version of a command that a feature may extend: it is kept only while no Register
    // of the same name exists, whichever file's registration runs first (static initialisation
    // order across files is left open by the language).
    static bool RegisterDefault(const std::string& name, DriverHandler handler,
                                const std::string& summary = "");
    static bool Unregister(const std::string& name);
    static bool Has(const std::string& name);
    // Registered names in alphabetical order, with their one-line summaries.
    static std::vector<std::string> Names();
    static std::string Summary(const std::string& name);

    // Runs one parsed command and returns its answer; never throws.
    static nlohmann::json Dispatch(const nlohmann::json& cmd);
    // The deepest nesting of arrays and objects a command line may have; deeper ones are
    // refused before they are parsed.
    static constexpr int kMaxDepth = 64;
    // Parses one input line and dispatches it; malformed JSON and lines nested deeper than
    // kMaxDepth get an ok:false answer.
    static nlohmann::json DispatchLine(const std::string& line);
    // The deepest nesting of [ and { outside strings in a JSON text.
    static int NestingDepth(const std::string& text);
    static nlohmann::json Failure(const std::string& error);
};

}  // namespace app
