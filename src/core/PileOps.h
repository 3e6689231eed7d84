// The bookkeeping every pile manager does on its card lists, written once: whether a list holds
// a card, taking a card out of whichever list holds it, the face-up top card, the size (-1 for
// no such pile), and the empty-place marks on a layout's anchors.
#pragma once

#include <algorithm>
#include <vector>

#include "core/CardBehaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace pileops {

using Cards = std::vector<CardBehaviour*>;

inline bool Holds(const Cards* pile, const CardBehaviour* card) {
    return pile && std::find(pile->begin(), pile->end(), card) != pile->end();
}

// Takes the card out of the first list that holds it; false when none does.
template <class PileOf>
bool TakeOut(int count, PileOf pileAt, const CardBehaviour* card) {
    for (int i = 0; i < count; ++i) {
        Cards* pile = pileAt(i);
        auto it = std::find(pile->begin(), pile->end(), card);
        if (it != pile->end()) {
            pile->erase(it);
            return true;
        }
    }
    return false;
}

// The top card when it is face up, else null.
inline CardBehaviour* FaceUpTop(const Cards* pile) {
    if (!pile || pile->empty() || !pile->back()->IsUnlocked()) return nullptr;
    return pile->back();
}

inline int Size(const Cards* pile) {
    return pile ? static_cast<int>(pile->size()) : -1;
}

// The marks of the empty places (a sprite on each anchor) shown or hidden by the setting.
template <class Anchors>
void ShowPlaceMarks(const Anchors& anchors, bool show) {
    const float alpha = show ? 1.0f : 0.0f;
    for (engine::Transform* anchor : anchors) {
        if (!anchor) continue;
        if (auto* mark = anchor->gameObject()->template GetComponent<engine::SpriteRenderer>())
            mark->SetColor(engine::Color(1, 1, 1, alpha));
    }
}

}  // namespace pileops
