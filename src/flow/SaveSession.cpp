// The record of the deal started last, written under "SaveState".
#include "flow/SaveSession.h"

#include <optional>

#include "core/CardBehaviour.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "flow/DataJsonLoadingManager.h"
#include "progress/Contains.h"

// Replaces both card lists and leaves the other fields of the record alone, then writes the whole
// record out.
void SaveSession::UpdateSession(const std::vector<CardBehaviour*>& cardGet,
                                const std::vector<CardBehaviour*>& CardLocked) {
    dataSave.cardGetSave = ConvertCardSave(cardGet);
    dataSave.cardLocked = ConvertCardSave(CardLocked);
    SaveData();
}

std::vector<DataSaveProperties> SaveSession::ConvertCardSave(const std::vector<CardBehaviour*>& cardInput) {
    std::vector<DataSaveProperties> out;
    out.reserve(cardInput.size());
    for (const CardBehaviour* card : cardInput) {
        const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
        // A card without data is skipped, so the result can be shorter than the input; the entries
        // that remain keep their order.
        if (!data) continue;
        DataSaveProperties entry;
        entry.cardType = data->GetCardType();
        entry.cardValue = static_cast<Enums::CardVariables>(data->GetCardValue());
        entry.cardOnBoard = card->properties.cardOnBoard;
        entry.IsCardUnlocked = card->IsUnlocked();
        out.push_back(entry);
    }
    return out;
}

void SaveSession::SaveData() const {
    Contains::SetSaveState(engine::ToJsonText(dataSave));
}

// An empty or unreadable text leaves dataSave as it was; the record is replaced only after the
// whole text has parsed.
void SaveSession::LoadData() {
    const std::string text = Contains::SaveState();
    if (text.empty()) return;
    if (std::optional<SaveSystem> record = engine::FromJsonText<SaveSystem>(text))
        dataSave = std::move(*record);
    else
        engine::Log::Warning("[SaveSession] SaveState is not a deal record; kept the one in memory");
}

// Memory and storage are reset together, otherwise a later LoadData would bring the old record
// back.
void SaveSession::ClearData() {
    dataSave = SaveSystem{};
    Contains::SetSaveState("");
}

std::optional<std::vector<int>> SaveSession::CardNumbers(const std::vector<DataSaveProperties>& entries) {
    std::vector<int> numbers;
    numbers.reserve(entries.size());
    for (const DataSaveProperties& e : entries) {
        const int suit = static_cast<int>(e.cardType);
        const int rank = static_cast<int>(e.cardValue);
        // One entry out of range refuses the whole record; a default entry, with rank 0, is caught
        // here.
        if (suit < 1 || suit > 4 || rank < 1 || rank > 13) return std::nullopt;
        // Ranks come in blocks of four, one number per suit: suit 1 rank 1 gives 0, suit 3 rank 12
        // gives 11 * 4 + 2 = 46, suit 4 rank 13 gives 51.
        numbers.push_back((rank - 1) * 4 + suit - 1);
    }
    // The range test sees one entry at a time, so repeated or missing cards have to be found over
    // the whole list.
    if (!DataJsonLoadingManager::IsDeskCode(numbers)) return std::nullopt;
    return numbers;
}
