// What a card object asks of the layers above the card model, which it cannot include: the game
// controller keeps the list of face-down cards and knows the chosen card back, the effects show
// the suit effect, the sound system plays the error sound. Each owner sets its own hooks when it
// starts and clears them when it goes; an unset hook means that part is not there (yet), and the
// card does without it (a face-down card then shows the default back of style 0).
#pragma once

#include <functional>
#include <string>

#include "core/Enums.h"
#include "engine/Math.h"

class CardBehaviour;

class CardHooks {
public:
    CardHooks() = delete;

    // Game controller: the card was turned face down (add it to the face-down list if absent) /
    // face up (remove it).
    static inline std::function<void(CardBehaviour&)> onLocked;
    static inline std::function<void(CardBehaviour&)> onUnlocked;
    // Game controller: image of a face-down card, the icon of the chosen card back; an empty
    // text falls back to the default back of style 0.
    static inline std::function<std::string()> cardBackSprite;
    // Effects: the suit effect at a world position.
    static inline std::function<void(Enums::EffectType, engine::Vec3)> showEffect;
    // Sound system: one effect.
    static inline std::function<void(Enums::SoundIndex)> playSound;

    // Clears every hook (a scene going away, a test starting fresh).
    static void Reset() {
        onLocked = nullptr;
        onUnlocked = nullptr;
        cardBackSprite = nullptr;
        showEffect = nullptr;
        playSound = nullptr;
    }
};
