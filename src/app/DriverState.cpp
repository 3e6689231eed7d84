// State-field providers of the headless driver.
#include "app/DriverState.h"

#include <exception>
#include <map>

#include "engine/Log.h"

namespace app {
namespace {

// Collects named callbacks that each supply one field of the state answer. Providers register into
// one shared map, built on first use so that static initialisers in other files can reach it, and
// Fill calls them in name order for each answer.
std::map<std::string, StateProvider>& Providers() {
    static std::map<std::string, StateProvider> providers;
    return providers;
}

}  // namespace

bool DriverState::AddProvider(const std::string& name, StateProvider provider) {
    // A second provider of the same name replaces the first without a log line.
    Providers()[name] = std::move(provider);
    return true;
}

bool DriverState::RemoveProvider(const std::string& name) {
    return Providers().erase(name) > 0;
}

std::vector<std::string> DriverState::Names() {
    std::vector<std::string> names;
    for (const auto& [name, provider] : Providers()) names.push_back(name);
    return names;
}

void DriverState::Fill(nlohmann::json& answer) {
    for (const auto& [name, provider] : Providers()) {
        try {
            nlohmann::json value = provider();
            // A null leaves answer untouched, while any other value overwrites a field already
            // there under that name.
            if (!value.is_null()) answer[name] = std::move(value);
        } catch (const std::exception& e) {
            engine::Log::Error("driver: state field '" + name + "' failed: " + e.what());
        } catch (...) {
            engine::Log::Error("driver: state field '" + name + "' failed");
        }
    }
}

}  // namespace app
