// What the driver's built-in commands read of the running game: the active scene's name and the
// game state's name (GameManager.stateGame), each empty while there is none.
#pragma once

#include <string>

namespace app {

class DriverGame {
public:
    DriverGame() = delete;

    static std::string SceneName();
    // The name of GameManager's stateGame ("Start", "Playing", …); empty before the table scene.
    static std::string StateName();
    // Whether name is one of the game states.
    static bool IsStateName(const std::string& name);
    // Every state name, in number order.
    static std::string StateNames();
};

}  // namespace app
