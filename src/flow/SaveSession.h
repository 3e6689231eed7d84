// Keeps the record of the deal started last (its card order and the face-down cards right after
// the deal animation) and writes it under "SaveState" at every deal start. Its one use in play is
// "replay"; the stored copy is not read back when the game starts. Owned by the dealer.
#pragma once

#include <optional>
#include <vector>

#include "flow/SaveSystem.h"

class CardBehaviour;

class SaveSession {
public:
    SaveSystem dataSave;

    // The record of the deal just dealt, stored at once.
    void UpdateSession(const std::vector<CardBehaviour*>& cardGet,
                       const std::vector<CardBehaviour*>& CardLocked);
    // One entry per card: suit, rank, where it lies and whether it is face up.
    static std::vector<DataSaveProperties> ConvertCardSave(const std::vector<CardBehaviour*>& cardInput);
    void SaveData() const;
    // Reads "SaveState" when it holds a record (for restoring one; the game flow does not).
    void LoadData();
    // An empty record, and an empty "SaveState".
    void ClearData();

    // The card number (0 to 51) of each recorded entry in order, when the entries name each of the
    // 52 cards once; nullopt for a record that would deal a card twice or miss one.
    static std::optional<std::vector<int>> CardNumbers(const std::vector<DataSaveProperties>& entries);
};
