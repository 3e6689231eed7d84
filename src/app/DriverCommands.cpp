// Command registry and dispatch for the headless driver.
#include "app/DriverCommands.h"

#include <algorithm>
#include <exception>
#include <map>

#include "app/DriverError.h"
#include "engine/Log.h"

namespace app {
namespace {

// Maps command names to handlers and makes sure that a request gets a JSON object back, whatever
// the handler returns or throws. Registrations fill one shared map, normally during static
// initialisation. DispatchLine then takes a line of text, checks its nesting, parses it and passes
// the result to Dispatch, which finds the handler, runs it, normalises its answer and copies the
// request's id. Failures at each stage go through Failure and so have the same shape.
struct Entry {
    DriverHandler handler;
    std::string summary;
    // Set for entries from RegisterDefault; it lets a later Register replace them without a
    // warning.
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
    // The new entry has isDefault false, so a RegisterDefault that runs later for this name leaves
    // it alone.
    registry[name] = Entry{std::move(handler), summary, false};
    return true;
}

bool DriverCommands::RegisterDefault(const std::string& name, DriverHandler handler,
                                     const std::string& summary) {
    auto& registry = Registry();
    auto it = registry.find(name);
    // A default gives way to a full registration but replaces an earlier default, so between two
    // defaults the last one to run wins.
    if (it == registry.end() || it->second.isDefault)
        registry[name] = Entry{std::move(handler), summary, true};
    return true;
}

bool DriverCommands::Unregister(const std::string& name) {
    // Removes a default or a full entry alike; a default that was replaced earlier does not come
    // back.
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
    // The object and contains tests come before cmd["cmd"] is read, because operator[] on a const
    // json must not be given a missing key.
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
                // Null has to become {} before the next test, or it would be wrapped as a value. A
                // handler returning 5 answers {"value":5,"ok":true}, and one that sets ok itself
                // keeps its own setting.
                if (answer.is_null()) answer = nlohmann::json::object();
                if (!answer.is_object()) answer = nlohmann::json{{"value", answer}};
                if (!answer.contains("ok")) answer["ok"] = true;
            } catch (const DriverError& e) {
                // An expected refusal goes back with its own text and no log line. DriverError
                // derives from std::runtime_error, so this handler must stay ahead of the
                // std::exception one.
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
    // Done last so that failures carry the id too; it overwrites an id the handler put in its
    // answer.
    if (cmd.is_object() && cmd.contains("id")) answer["id"] = cmd["id"];
    return answer;
}

// Counts brackets without parsing and skips those inside strings: [{"a":"]["}] gives 2. Surplus
// closing brackets can take depth below zero, but such text is malformed and the parser refuses it
// afterwards.
int DriverCommands::NestingDepth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

nlohmann::json DriverCommands::DispatchLine(const std::string& line) {
    // Checked on the text, before parsing: copying the command's "id" into the answer and
    // writing the answer out both recurse once per level.
    if (NestingDepth(line) > kMaxDepth)
        return Failure("the command nests deeper than " + std::to_string(kMaxDepth) +
                       " levels of arrays and objects");
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before Dispatch sees it.
    nlohmann::json cmd = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (cmd.is_discarded()) return Failure("malformed JSON: " + line.substr(0, 200));
    return Dispatch(cmd);
}

}  // namespace app
