// The answer of a hint query: nothing, one card (the card to play; an ace goes to a free
// foundation, a king to an empty pile) or two cards (the card to play and the top card of the
// pile or foundation it goes onto). A fixed-size value, so asking the queries every frame never
// touches the heap.
#pragma once

class CardBehaviour;

class HintList {
public:
    HintList() = default;
    explicit HintList(CardBehaviour* card) : cards_{card, nullptr}, count_(1) {}
    HintList(CardBehaviour* card, CardBehaviour* target) : cards_{card, target}, count_(2) {}

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    CardBehaviour* operator[](int i) const { return i < count_ ? cards_[i] : nullptr; }
    CardBehaviour* card() const { return (*this)[0]; }
    CardBehaviour* target() const { return (*this)[1]; }
    void clear() { count_ = 0; }
    CardBehaviour* const* begin() const { return cards_; }
    CardBehaviour* const* end() const { return cards_ + count_; }

    bool operator==(const HintList& other) const {
        return count_ == other.count_ && (count_ < 1 || cards_[0] == other.cards_[0]) &&
               (count_ < 2 || cards_[1] == other.cards_[1]);
    }

private:
    CardBehaviour* cards_[2] = {nullptr, nullptr};
    int count_ = 0;
};
