// The table's small effects: the suit sparkle where a card lands on a foundation (a pool of
// sparkles per suit, each shown for half a second) and the touch ripple under the pointer when it
// goes down (setting IsTouchEffect). With reduced animation a sparkle or ripple only fades.
#pragma once

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

class EffectManager : public engine::Singleton<EffectManager> {
public:
    static constexpr int kSparklesPerSuit = 4;
    static constexpr float kSparkleSeconds = 0.5f;
    static constexpr float kRippleSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.25f;

    // Parents whose children are the pooled sparkles of one suit, and the ripple.
    engine::GameObject* efSpade = nullptr;
    engine::GameObject* efClub = nullptr;
    engine::GameObject* efDiamon = nullptr;
    engine::GameObject* efHeart = nullptr;
    engine::GameObject* touchScreen = nullptr;

    // Creates the manager with its sparkle pools and ripple in the scene being built.
    static EffectManager* Build();

    void Awake() override;
    void OnDestroy() override;
    // Watches for the pointer going down, for the ripple.
    void Update() override;

    // efType: Spade, Clubs, Diamon or Heart; other values do nothing.
    void ShowEffect(engine::Vec3 pos, Enums::EffectType efType);
    // The touch ripple at a world point, when the touch effect setting is on.
    void ShowTouchScreen(engine::Vec3 pos);

    engine::GameObject* SuitParent(Enums::EffectType efType) const;

private:
    void ShowSpade(engine::GameObject* parent, engine::Vec3 pos);

    engine::Connections connections_;
};
