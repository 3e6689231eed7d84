// Driver commands that hand out what the game recorded: analytics events and played sounds.
#include <string>
#include <variant>

#include "app/DriverCommands.h"
#include "engine/AnalyticsSink.h"
#include "engine/Audio.h"

namespace app {
namespace {

// Hands recorded analytics events and played sounds to a driver script as JSON lists. Both
// commands ignore their input and take the records from the engine's shared instances.
nlohmann::json Events(const nlohmann::json&) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& event : engine::AnalyticsSink::Instance().TakeEvents()) {
        nlohmann::json params = nlohmann::json::object();
        // The visitor stores each variant alternative as its own JSON type. name is captured by an
        // initialiser because C++17 lambdas cannot capture a structured binding directly.
        for (const auto& [name, value] : event.params)
            std::visit([&params, &name = name](const auto& v) { params[name] = v; }, value);
        list.push_back({{"name", event.name}, {"params", params}});
    }
    return {{"events", list}};
}

nlohmann::json Sounds(const nlohmann::json&) {
    return {{"sounds", engine::Audio::Instance().TakePlayed()}};
}

const bool registered =
    DriverCommands::Register("events", Events, "the analytics events logged since the last call") &&
    DriverCommands::Register("sounds", Sounds, "the effects and music played since the last call");

}  // namespace
}  // namespace app
