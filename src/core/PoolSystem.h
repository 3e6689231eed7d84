// The card pool: the 52 card objects of the table scene, created once and kept in card-number
// order for the scene's whole life. A pooled card is switched off and parented to the pool;
// dealing takes the cards out and the piles re-parent them. The list forgets a card as soon as
// its object is destroyed, so a count always tells how many real cards are left.
#pragma once

#include <vector>

#include "core/CardBehaviour.h"
#include "engine/Singleton.h"

class PoolSystem : public engine::Singleton<PoolSystem> {
public:
    // The cards held, in pool order. An entry of a card destroyed since the last count reads
    // null until GetNumberOfCards drops it.
    std::vector<CardBehaviour*> ItemProperties;

    PoolSystem();
    ~PoolSystem() override;

    // Destroys every card in the list, then empties it.
    void ClearCards();
    // Drops the entries of destroyed cards, then returns how many are left.
    int GetNumberOfCards();
    // Switches the card off, parents it to the pool and moves it to the end of the list.
    void ReturnToPool(CardBehaviour* card);
    std::vector<CardBehaviour*>& GetAllCards() { return ItemProperties; }

private:
    int destroyedListener_ = 0;
};
