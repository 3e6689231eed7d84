// The undo history's entry point. The piles and the card moves record every card they change,
// at the moment they change it, through RecordState; one player action is one step (the first
// entry opens it, the entries with IsSameState join it). The history itself, its limit and the
// undo routine belong with the undo button; until they arrive an entry is built and dropped, and
// listeners (tests, the driver) may watch the entries go by. One per table scene.
#pragma once

#include <functional>
#include <vector>

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Singleton.h"

class CardBehaviour;
class CardProperties;

class UndoSystem : public engine::Singleton<UndoSystem> {
public:
    // One card changed by a player action, as it was before the change.
    struct History {
        CardBehaviour* card = nullptr;
        CardProperties* data = nullptr;
        Enums::CardPlayingEnums HolderPlay = Enums::CardPlayingEnums::None;
        Enums::ResultManager HolderResult = Enums::ResultManager::None;
        bool IsCardOnHint = false;
        bool IsOnShowerCard = false;
        int Score = 0;
        bool IsCardUnlock = false;
        // The card's slot in its parent's local space.
        engine::Vec3 position;
        // The cards that travelled with it (the run above it in its tableau pile).
        std::vector<CardBehaviour*> cardsFollow;
        bool IsSameState = false;
    };

    void Awake() override;
    void OnDestroy() override;

    void RecordState(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                     Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard, int score,
                     engine::Vec3 position, bool IsSameState);
    // A new deal or a restart: nothing recorded so far can be undone.
    void ResetUndo() {}
    void ResetUndoCount() {}

    // Watches every entry recorded (tests, the driver).
    static inline std::function<void(const History&)> onRecord;
};
