// Scene and game-state lookups for the driver.
#include "app/DriverGame.h"

#include "core/Enums.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "flow/GameManager.h"

namespace app {
namespace {
// Looks up the active scene and the game state by name, giving an empty string while the scene or
// the manager does not exist. Checking and listing state names both count from 0 through this
// constant, so a state numbered after ReStart would be neither accepted nor listed.
constexpr int kLastState = static_cast<int>(Enums::StateGame::ReStart);
}

std::string DriverGame::SceneName() {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->name() : std::string();
}

std::string DriverGame::StateName() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return {};
    return std::string(Enums::Name(manager->stateGame));
}

bool DriverGame::IsStateName(const std::string& name) {
    // The comparison is exact, including case.
    for (int i = 0; i <= kLastState; ++i)
        if (Enums::Name(static_cast<Enums::StateGame>(i)) == name) return true;
    return false;
}

std::string DriverGame::StateNames() {
    std::string names;
    for (int i = 0; i <= kLastState; ++i) {
        if (!names.empty()) names += ", ";
        names += std::string(Enums::Name(static_cast<Enums::StateGame>(i)));
    }
    return names;
}

}  // namespace app
