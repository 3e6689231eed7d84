// Driver commands on the preference store: prefs reads keys (absent ones as null) and setprefs
// writes values, as an int or a float by their JSON form, strings as strings.
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "engine/Prefs.h"

namespace app {
namespace {

// The store answers a read of the wrong type with the caller's default, so two reads with
// different defaults tell the stored type without a type query.
nlohmann::json Read(const std::string& key) {
    using engine::Prefs;
    if (!Prefs::HasKey(key)) return nullptr;
    if (Prefs::GetInt(key, 0) == Prefs::GetInt(key, 1)) return Prefs::GetInt(key);
    if (Prefs::GetFloat(key, 0.0f) == Prefs::GetFloat(key, 1.0f)) return Prefs::GetFloat(key);
    return Prefs::GetString(key);
}

nlohmann::json GetPrefs(const nlohmann::json& cmd) {
    const nlohmann::json& keys = DriverArgs::Array(cmd, "keys");
    nlohmann::json values = nlohmann::json::object();
    for (const auto& key : keys) {
        if (!key.is_string()) throw DriverError("field 'keys' must hold strings only");
        values[key.get<std::string>()] = Read(key.get<std::string>());
    }
    return {{"values", values}};
}

nlohmann::json SetPrefs(const nlohmann::json& cmd) {
    const nlohmann::json& values = DriverArgs::Object(cmd, "values");
    // Checked in full first, so a bad value leaves the store as it was.
    for (const auto& [key, value] : values.items()) {
        if (value.is_number_integer()) {
            const auto n = value.get<long long>();
            if (n < INT_MIN || n > INT_MAX ||
                (value.is_number_unsigned() && value.get<unsigned long long>() > INT_MAX))
                throw DriverError("value of '" + key + "' does not fit a 32-bit int");
        } else if (value.is_number_float()) {
            // Stored as a float: a larger number would become infinity and read back as null.
            if (!std::isfinite(value.get<double>()) ||
                std::fabs(value.get<double>()) > std::numeric_limits<float>::max())
                throw DriverError("value of '" + key + "' does not fit a float");
        } else if (!value.is_string() && !value.is_boolean() && !value.is_null()) {
            throw DriverError(std::string("value of '") + key +
                              "' must be a number, a string, true/false or null, not " + value.type_name());
        }
    }
    // One transaction, so a crash in the middle cannot leave a part of the command stored.
    engine::PreferenceStore::Batch batch;
    for (const auto& [key, value] : values.items()) {
        if (value.is_number_integer()) {
            batch.SetInt(key, static_cast<int>(value.get<long long>()));
        } else if (value.is_number_float()) {
            batch.SetFloat(key, static_cast<float>(value.get<double>()));
        } else if (value.is_boolean()) {
            batch.SetInt(key, value.get<bool>() ? 1 : 0);  // settings store bools as 1/0
        } else if (value.is_null()) {
            batch.DeleteKey(key);
        } else {
            batch.SetString(key, value.get<std::string>());
        }
    }
    if (!engine::Prefs::Apply(batch)) {
        // The game uses the new values from memory and keeps retrying; they are not stored yet.
        const std::string reason = engine::Prefs::Store().LastError();
        return {{"ok", false},
                {"stored", false},
                {"error",
                 "not stored: " + (reason.empty() ? std::string("the settings store is not open") : reason) +
                     " (the game uses the values and retries writing them)"}};
    }
    return {{"written", values.size()}};
}

const bool registered =
    DriverCommands::Register("prefs", GetPrefs, "the stored values of {keys} (absent keys as null)") &&
    DriverCommands::Register("setprefs", SetPrefs,
                             "write {values}: ints, floats, strings; true/false as 1/0; null deletes");

}  // namespace
}  // namespace app
