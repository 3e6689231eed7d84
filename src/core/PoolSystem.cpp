// The card pool.
#include "core/PoolSystem.h"

#include <algorithm>

#include "engine/GameObject.h"

// Holds the table's card objects and drops entries for cards that get destroyed. The constructor's
// listener only blanks a destroyed card's entry, so the vector keeps its size during any loop over
// it; GetNumberOfCards later closes the gaps, keeping the order.
PoolSystem::PoolSystem() {
    destroyedListener_ = CardBehaviour::AddDestroyedListener([this](const CardBehaviour* card) {
        std::replace_if(
            ItemProperties.begin(), ItemProperties.end(),
            [card](const CardBehaviour* held) { return held == card; }, nullptr);
    });
}

// The listener captures this, so it must go before the list does, or a later card's destruction
// would write into freed memory.
PoolSystem::~PoolSystem() {
    CardBehaviour::RemoveDestroyedListener(destroyedListener_);
}

void PoolSystem::ClearCards() {
    for (CardBehaviour* card : ItemProperties) {
        if (card != nullptr) engine::GameObject::Destroy(card->gameObject());
    }
    ItemProperties.clear();
}

int PoolSystem::GetNumberOfCards() {
    // A card destroyed this frame is still in memory until the end-of-frame sweep, but it is as
    // good as gone: it must not be dealt.
    ItemProperties.erase(std::remove_if(ItemProperties.begin(), ItemProperties.end(),
                                        [](const CardBehaviour* card) {
                                            return card == nullptr || card->gameObject()->IsDestroyed();
                                        }),
                         ItemProperties.end());
    return static_cast<int>(ItemProperties.size());
}

void PoolSystem::ReturnToPool(CardBehaviour* card) {
    if (card == nullptr) return;
    card->gameObject()->SetActive(false);
    // Erasing first prevents a double entry: with A, B, C held, returning A gives B, C, A.
    ItemProperties.erase(std::remove(ItemProperties.begin(), ItemProperties.end(), card),
                         ItemProperties.end());
    card->transform().SetParent(&transform());
    ItemProperties.push_back(card);
}
