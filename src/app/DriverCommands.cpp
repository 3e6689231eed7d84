// Command registry and dispatch for the headless driver.
#include "app/DriverCommands.h"

#include <exception>
#include <map>

#include "app/DriverError.h"
#include "engine/Log.h"

namespace app {
namespace {

struct Entry {
    DriverHandler handler;
    std::string summary;
    bool isDefault = false;
};

// Function-local so that registrations from static initialisers in any file find it built.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}

}  // namespace

bool DriverCommands::Register(const std::string& name, DriverHandler handler, const std::string& summary) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end() && !it->second.isDefault)
        engine::Log::Warning("driver: command '" + name + "' registered again, replaced");
    registry[name] = Entry{std::move(handler), summary, false};
    return true;
}

bool DriverCommands::RegisterDefault(const std::string& name, DriverHandler handler,
                                     const std::string& summary) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it == registry.end() || it->second.isDefault)
        registry[name] = Entry{std::move(handler), summary, true};
    return true;
}

bool DriverCommands::Unregister(const std::string& name) {
    return Registry().erase(name) > 0;
}

bool DriverCommands::Has(const std::string& name) {
    return Registry().count(name) > 0;
}

std::vector<std::string> DriverCommands::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Registry()) names.push_back(name);
    return names;
}

std::string DriverCommands::Summary(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? std::string() : it->second.summary;
}

nlohmann::json DriverCommands::Failure(const std::string& error) {
    return nlohmann::json{{"ok", false}, {"error", error}};
}

nlohmann::json DriverCommands::Dispatch(const nlohmann::json& cmd) {
    nlohmann::json answer;
    if (!cmd.is_object()) {
        answer = Failure(std::string("a command must be a JSON object, not ") + cmd.type_name());
    } else if (!cmd.contains("cmd") || !cmd["cmd"].is_string()) {
        answer = Failure("missing field 'cmd' (a string naming the command)");
    } else {
        const std::string name = cmd["cmd"].get<std::string>();
        auto it = Registry().find(name);
        if (it == Registry().end()) {
            answer = Failure("unknown command '" + name + "'");
        } else {
            try {
                answer = it->second.handler(cmd);
                if (answer.is_null()) answer = nlohmann::json::object();
                if (!answer.is_object()) answer = nlohmann::json{{"value", answer}};
                if (!answer.contains("ok")) answer["ok"] = true;
            } catch (const DriverError& e) {
                answer = Failure(e.what());
            } catch (const std::exception& e) {
                engine::Log::Error("driver: command '" + name + "' failed: " + e.what());
                answer = Failure(name + " failed: " + e.what());
            } catch (...) {
                engine::Log::Error("driver: command '" + name + "' failed");
                answer = Failure(name + " failed");
            }
        }
    }
    if (cmd.is_object() && cmd.contains("id")) answer["id"] = cmd["id"];
    return answer;
}

nlohmann::json DriverCommands::DispatchLine(const std::string& line) {
    nlohmann::json cmd = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (cmd.is_discarded()) return Failure("malformed JSON: " + line.substr(0, 200));
    return Dispatch(cmd);
}

}  // namespace app
