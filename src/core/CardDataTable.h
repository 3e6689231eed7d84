// The card-data table: the 52 card records of a style, in card-number order, and the game's
// card-style asset built from it.
//
// Card numbering (every deal file depends on it; never change it): card number n, 0 to 51, is
// the card's position in this table and in the card pool. The table is rank-major, aces first,
// with the four suits of a rank side by side in Enums::CardType order (Clubs 1, Hearts 2,
// Diamonds 3, Spade 4):
//   rank = n / 4 + 1        suit = n % 4 + 1
// so 0 is the ace of clubs, 1 the ace of hearts, 3 the ace of spades, 4 the two of clubs and 51
// the king of spades. docs/cards.md has the full list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CardDataProperties.h"
#include "core/CardStyle.h"
#include "core/Enums.h"

class CardDataTable {
public:
    static constexpr int kCardCount = 52;

    static Enums::CardVariables RankOf(int cardNumber) {
        return static_cast<Enums::CardVariables>(cardNumber / 4 + 1);
    }
    static Enums::CardType SuitOf(int cardNumber) { return static_cast<Enums::CardType>(cardNumber % 4 + 1); }
    // The card number of a suit and rank; nothing for suit None or a rank outside 1..13.
    static std::optional<int> CardNumber(Enums::CardVariables rank, Enums::CardType suit);

    // Resource path of a face image of face set faceSet: "Skin/theme_<faceSet>/card/<sprite name>".
    static std::string FacePath(int faceSet, const CardDataProperties& card);
    // Resource path of card back backId: "Skin/CardBack/back_<backId>".
    static std::string BackPath(int backId);

    // The 52 records in card-number order with the faces of faceSet.
    static std::vector<CardDataProperties> BuildCardsData(int faceSet);
    // A style: BuildCardsData(0) and back 0 as its default back.
    static CardStyle BuildStyle(int id);

    // The game's card-style asset, built on first use: style 0 with face set 0. The records live
    // as long as the program (card objects point at them); changing the face set rewrites their
    // CardSprite in place.
    static std::vector<CardStyle>& Styles();
    // The first style with that Id, or null.
    static CardStyle* FindStyle(int id);
    // Rewrites the face images of style 0's records to face set faceSet.
    static void ApplyFaceSet(int faceSet);
};
