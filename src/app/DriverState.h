// The fields of the driver's {"cmd":"state"} answer beyond the built-in ones (scene, state, time,
// frame). A feature adds its own field from its own file in src/app:
//
//   namespace {
//   const bool registered = app::DriverState::AddProvider("table", [] { return TableJson(); });
//   }
//
// A provider returns null while it has nothing to report (for example before its scene exists);
// null fields are left out of the answer.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

using StateProvider = std::function<nlohmann::json()>;

class DriverState {
public:
    static bool AddProvider(const std::string& name, StateProvider provider);
    static bool RemoveProvider(const std::string& name);
    static std::vector<std::string> Names();
    // Adds every provider's field to answer (a provider that throws is logged and left out).
    static void Fill(nlohmann::json& answer);
};

}  // namespace app
