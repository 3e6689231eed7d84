// The table scene "GamePlay": its builder creates the scene's objects (the main camera, the
// table background, the frame dispatcher, the card pool and the game manager), and Register
// makes the scene and the card template known by name. The 52 cards appear when the game
// manager starts, on the scene's first frame.
#pragma once

namespace engine {
class GameObject;
}

class GamePlayScene {
public:
    GamePlayScene() = delete;

    // World units from the screen centre to the top edge.
    static constexpr float kCameraSize = 10;
    // The background is a square that covers the view in both orientations.
    static constexpr float kBackgroundSize = 40;

    // Registers the scene under Contains::GamePlayScene and the card template under
    // GameManager::kCardTemplate. Safe to call more than once.
    static void Register();
    // Creates the scene's objects in the scene being loaded (the registered builder).
    static void Build();
};
