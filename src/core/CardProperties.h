// The mutable state of one card object: which record it shows, where it belongs (stock and
// waste, or the table) and whether it lies face up, plus the colour and rank comparisons every
// placement rule of the piles is built on. The record is shared and not owned.
#pragma once

#include "core/CardDataProperties.h"
#include "core/Enums.h"

class CardProperties {
public:
    CardDataProperties* properties = nullptr;
    Enums::CardBoard cardOnBoard = Enums::CardBoard::CardUse;
    bool IsCardUnlocked = false;

    void InitCard(CardDataProperties* data, Enums::CardBoard onBoard) {
        properties = data;
        cardOnBoard = onBoard;
        IsCardUnlocked = false;
    }
    void UpdateStateCard(Enums::CardBoard onBoard) { cardOnBoard = onBoard; }
    bool IsCardOnBoard() const { return cardOnBoard == Enums::CardBoard::CardUse; }
    bool IsCardOnHidenHolder() const { return cardOnBoard == Enums::CardBoard::CardHint; }
    CardDataProperties* GetDataProperties() const { return properties; }

    // Both red or both black; a card of suit None (or without a record) matches nothing.
    bool IsSameColorCard(const CardDataProperties& other) const;
    // Exactly one rank below other: may be laid on other in the tableau (colours differing).
    bool IsSmallerThan(const CardDataProperties& other) const;
    // Exactly one rank above other: may follow other on a foundation of the same suit.
    // Ranks do not wrap: a king is never below an ace.
    bool IsBiggerThan(const CardDataProperties& other) const;
};
