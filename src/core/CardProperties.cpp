// Colour and rank comparisons of a card against another card's record.
#include "core/CardProperties.h"

// Compares a card's record with another by colour and by a rank step of exactly one. Without a
// record, each comparison is false.
bool CardProperties::IsSameColorCard(const CardDataProperties& other) const {
    if (properties == nullptr) return false;
    const Enums::CardType mine = properties->cardType;
    const Enums::CardType theirs = other.cardType;
    return (Enums::IsRed(mine) && Enums::IsRed(theirs)) || (Enums::IsBlack(mine) && Enums::IsBlack(theirs));
}

bool CardProperties::IsSmallerThan(const CardDataProperties& other) const {
    // A queen (12) is smaller than a king (13) since 12 + 1 = 13; a jack is not.
    return properties != nullptr && properties->GetCardValue() + 1 == other.GetCardValue();
}

bool CardProperties::IsBiggerThan(const CardDataProperties& other) const {
    return properties != nullptr && properties->GetCardValue() - 1 == other.GetCardValue();
}
