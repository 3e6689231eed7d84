#include "flow/UndoSystem.h"

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/TableHooks.h"
#include "engine/GameObject.h"

void UndoSystem::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    TableHooks::recordState = [](CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                                 Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard,
                                 int score, engine::Vec3 position, bool IsSameState) {
        if (UndoSystem* undo = UndoSystem::Instance())
            undo->RecordState(card, IsCardOnHint, holderPlay, holderResult, isCardUnlocked, IsOnShowerCard, score,
                              position, IsSameState);
    };
}

void UndoSystem::OnDestroy() {
    if (IsInstance()) TableHooks::recordState = {};
    Singleton::OnDestroy();
}

void UndoSystem::RecordState(CardBehaviour* card, bool IsCardOnHint, Enums::CardPlayingEnums holderPlay,
                             Enums::ResultManager holderResult, bool isCardUnlocked, bool IsOnShowerCard, int score,
                             engine::Vec3 position, bool IsSameState) {
    if (!card) return;
    History entry;
    entry.card = card;
    entry.data = &card->properties;
    entry.HolderPlay = holderPlay;
    entry.HolderResult = holderResult;
    entry.IsCardOnHint = IsCardOnHint;
    entry.IsOnShowerCard = IsOnShowerCard;
    entry.Score = score;
    entry.IsCardUnlock = isCardUnlocked;
    engine::Transform* parent = card->transform().parent();
    entry.position = parent ? parent->InverseTransformPoint(position) : position;
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) entry.cardsFollow = helper->cardsMemoryTemp;
    entry.IsSameState = IsSameState;
    if (onRecord) onRecord(entry);
}
