// The idle hint. While a deal is being played and the hint setting is on, the player's idle
// seconds are counted down each frame; when time runs out the game controller is asked for a
// hint (every frame until one is shown or the count restarts), and a small static pointer then
// marks the card to play, or the stock, for eight seconds. Any hint clearing restarts the
// count, so the pointer comes back thirty seconds later if the player is still idle. One per
// table scene.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Singleton.h"

class CardBehaviour;

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class AutoHint : public engine::Singleton<AutoHint> {
public:
    static constexpr float kDefaultIdleSeconds = 30;
    static constexpr float kShownSeconds = 8;
    static constexpr int kFollowImages = 12;
    static constexpr int kSortingOrder = 400;

    // Idle seconds before the pointer shows (a value set in the scene wins), seconds left.
    float time = kDefaultIdleSeconds;
    float timeCounting = kDefaultIdleSeconds;
    bool autohint = false;
    float timeTurnoff = kShownSeconds;
    bool stopAutohint = false;
    // The pointer: its card image, its arrow and the arrow's places for one card and for a run.
    engine::GameObject* rootAutohint = nullptr;
    engine::SpriteRenderer* Cards = nullptr;
    engine::Transform* rootArrow = nullptr;
    engine::Vec3 pos1card{0, 1.5f, 0};
    engine::Vec3 posMulticalrds{0, 1.5f, 0};
    std::vector<engine::SpriteRenderer*> CardsFollow;
    // World units between carried-card images (the face-up step of the layout).
    float followStep = 0.7f;
    // What the pointer marked last: its card, or the stock; and whether it is still the table's
    // latest hint (the hint button's display takes over from it).
    const CardBehaviour* shownCard = nullptr;
    bool shownStock = false;
    bool isLatestHint = false;

    AutoHint();
    ~AutoHint() override;
    void Awake() override;
    void Update() override;

    void ResetTime();
    void DisAbleAutoHint();
    // The pointer at position: with the card's picture, or (no card: the stock) a transparent
    // image with the card back.
    void ShowAutoHint(engine::Vec3 position, const CardBehaviour* image);
    void UpdateImage(const std::vector<CardBehaviour*>& cards);
    // Sizes the pointer like the table's cards (their world scale and face-up step).
    void FitToCards(engine::Vec3 cardScale, float faceUpStep);

private:
    void Build();
    bool AnyFollowShown() const;

    // Forgets the card it marked when that card object goes away.
    int destroyedListener_ = 0;
};
