// The rising experience digits of an award: as the level bar lays out the gained experience in
// digit images, they pop (one punch of their scale over a second) and climb a little with the
// Exp_Number sound; with reduced animation they only fade in.
#pragma once

namespace engine {
class GameObject;
}

class ScoreImageToScore {
public:
    ScoreImageToScore() = delete;

    static constexpr float kPunchSeconds = 1.0f;
    static constexpr float kRise = 12.0f;  // canvas units the digits climb
    static constexpr float kFadeSeconds = 0.25f;

    // Plays the rise on the digits' root (already laid out and switched on).
    static void Rise(engine::GameObject* rootImage);
};
