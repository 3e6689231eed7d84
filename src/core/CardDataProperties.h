// The card record: one card's suit and rank and the face image of the loaded face set. Records
// are shared assets held by their card style; a card object points at its record, so changing
// the face set (which rewrites CardSprite) redraws every card without rebinding it.
#pragma once

#include <string>
#include <utility>

#include "core/Enums.h"

class CardDataProperties {
public:
    Enums::CardType cardType = Enums::CardType::None;
    Enums::CardVariables cardValue = Enums::CardVariables::One;
    // Resource path of the face image ("Skin/theme_0/card/Q_Diamonds"); empty when none is set.
    std::string CardSprite;

    CardDataProperties() = default;
    CardDataProperties(Enums::CardType type, Enums::CardVariables value, std::string sprite = {})
        : cardType(type), cardValue(value), CardSprite(std::move(sprite)) {}

    Enums::CardType GetCardType() const { return cardType; }
    int GetCardValue() const { return static_cast<int>(cardValue); }
    Enums::CardVariables GetEnumCardValue() const { return cardValue; }
    const std::string& GetCardSprite() const { return CardSprite; }

    // Face image name: rank text ("1".."10", "J", "Q", "K"), "_", suit name: "1_Spade",
    // "10_Hearts", "Q_Diamonds", "K_Clubs".
    std::string GetSpriteName() const { return SpriteName(cardValue, cardType); }
    static std::string SpriteName(Enums::CardVariables value, Enums::CardType type);
    // Short corner text for drawing without art: "A", "2".."10", "J", "Q", "K".
    static std::string RankLabel(Enums::CardVariables value);

    // Same suit and rank (the face image does not matter).
    bool IsSameCard(const CardDataProperties& other) const {
        return cardType == other.cardType && cardValue == other.cardValue;
    }
};
