// The card-data table and the card-style asset built from it.
#include "core/CardDataTable.h"

// Converts between suit and rank, card numbers and image paths, and keeps the program's single
// list of styles. BuildCardsData runs through the card numbers and fills one record for each,
// BuildStyle wraps those records, and Styles holds the result. ApplyFaceSet then edits the same
// records in place.
std::optional<int> CardDataTable::CardNumber(Enums::CardVariables rank, Enums::CardType suit) {
    const int r = static_cast<int>(rank);
    const int s = static_cast<int>(suit);
    if (r < 1 || r > 13 || s < 1 || s > 4) return std::nullopt;
    // Queen (12) of diamonds (3) gives 11 * 4 + 2 = 46; RankOf and SuitOf turn 46 back into 12 and
    // 3.
    return (r - 1) * 4 + (s - 1);
}

std::string CardDataTable::FacePath(int faceSet, const CardDataProperties& card) {
    return "Skin/theme_" + std::to_string(faceSet) + "/card/" + card.GetSpriteName();
}

std::string CardDataTable::BackPath(int backId) {
    return "Skin/CardBack/back_" + std::to_string(backId);
}

std::vector<CardDataProperties> CardDataTable::BuildCardsData(int faceSet) {
    std::vector<CardDataProperties> cards;
    cards.reserve(kCardCount);
    for (int n = 0; n < kCardCount; ++n) {
        CardDataProperties card(SuitOf(n), RankOf(n));
        // FacePath reads suit and rank from the card, so both must be set before this.
        card.CardSprite = FacePath(faceSet, card);
        cards.push_back(std::move(card));
    }
    return cards;
}

CardStyle CardDataTable::BuildStyle(int id) {
    CardStyle style;
    style.Id = id;
    style.cardsData = BuildCardsData(0);
    style.DefaultCards = BackPath(0);
    return style;
}

std::vector<CardStyle>& CardDataTable::Styles() {
    // FindStyle returns pointers into this vector, so adding a style later could leave them
    // dangling.
    static std::vector<CardStyle> styles{BuildStyle(0)};
    return styles;
}

CardStyle* CardDataTable::FindStyle(int id) {
    for (CardStyle& style : Styles()) {
        if (style.Id == id) return &style;
    }
    return nullptr;
}

void CardDataTable::ApplyFaceSet(int faceSet) {
    CardStyle* style = FindStyle(0);
    if (style == nullptr) return;
    for (CardDataProperties& card : style->cardsData) {
        if (card.cardType != Enums::CardType::None) card.CardSprite = FacePath(faceSet, card);
    }
}
