// The HUD's part of the driver, shared with the table's "press" command: presses a HUD button by
// name (hint, undo, autocomplete, play, levels, themes, settings, missions, leaderboard) through
// the real pointer events.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// True when name is one of the HUD's buttons.
bool IsHudButton(const std::string& name);
// Presses it as a finger would; throws DriverError when it is unknown, hidden, greyed or covered.
nlohmann::json PressHudButton(const std::string& name);

}  // namespace app
