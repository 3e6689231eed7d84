// Card records, numbering, comparisons and names: the rules every pile and deal file rests on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CardBehaviour.h"
#include "core/CardDataProperties.h"
#include "core/CardDataTable.h"
#include "core/CardProperties.h"
#include "core/Enums.h"

namespace {

using Rank = Enums::CardVariables;
using Suit = Enums::CardType;

// Checks the card data from the bottom up: the 52-card table and its numbering, the shared style
// that holds such a table, sprite names, comparisons between cards and conversions between enum
// values and names. Card builds a single record straight from a rank and suit, while the numbering
// tests take theirs from BuildCardsData. A CardProperties has to be given a record through
// InitCard before its comparisons can return true. The style tests work on the object returned by
// FindStyle(0), which ApplyFaceSet changes for everyone holding a pointer into it.
CardDataProperties Card(int rank, Suit suit) {
    return CardDataProperties(suit, static_cast<Rank>(rank));
}

// The number is (rank - 1) * 4 plus the suit's place, with clubs 0, hearts 1, diamonds 2 and spade
// 3. For 27 that gives rank 7 with 3 left over, the seven of spades; for 49 it gives rank 13 with
// 1 left over, the king of hearts.
TEST(CardNumbering, RankMajorInSuitOrderClubsHeartsDiamondsSpade) {
    struct Case {
        int number;
        int rank;
        Suit suit;
    };
    const Case cases[] = {
        {0, 1, Suit::Clubs},   {1, 1, Suit::Hearts},   {2, 1, Suit::Diamonds},
        {3, 1, Suit::Spade},   {4, 2, Suit::Clubs},    {27, 7, Suit::Spade},
        {40, 11, Suit::Clubs}, {49, 13, Suit::Hearts}, {51, 13, Suit::Spade},
    };
    const std::vector<CardDataProperties> table = CardDataTable::BuildCardsData(0);
    // A fatal check, because the loop indexes the table by card number up to 51.
    ASSERT_EQ(table.size(), 52u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(CardDataTable::RankOf(c.number), static_cast<Rank>(c.rank));
        EXPECT_EQ(CardDataTable::SuitOf(c.number), c.suit);
        EXPECT_EQ(table[static_cast<size_t>(c.number)].GetCardValue(), c.rank);
        EXPECT_EQ(table[static_cast<size_t>(c.number)].GetCardType(), c.suit);
    }
}

// Goes through the whole table in number order, so a record in the wrong place fails the round
// trip at its own index.
TEST(CardNumbering, EveryCardOnceAndNumbersRoundTrip) {
    const std::vector<CardDataProperties> table = CardDataTable::BuildCardsData(2);
    std::set<std::string> names;
    for (int n = 0; n < 52; ++n) {
        const CardDataProperties& card = table[static_cast<size_t>(n)];
        names.insert(card.GetSpriteName());
        EXPECT_EQ(CardDataTable::CardNumber(card.cardValue, card.cardType), n);
        // The argument of BuildCardsData picks the theme folder: 2 gives paths under theme_2.
        EXPECT_EQ(card.CardSprite, "Skin/theme_2/card/" + card.GetSpriteName());
    }
    // The set drops duplicates, so 52 names left means that no two records share a sprite name.
    EXPECT_EQ(names.size(), 52u);
    // CardNumber returns an optional. A missing suit or a rank past the king (13) gives no value
    // rather than a number that could index the table.
    EXPECT_FALSE(CardDataTable::CardNumber(Rank::King, Suit::None).has_value());
    EXPECT_FALSE(CardDataTable::CardNumber(static_cast<Rank>(14), Suit::Clubs).has_value());
}

TEST(CardStyleAsset, StyleZeroHoldsTheTableAndTheDefaultBack) {
    CardStyle* style = CardDataTable::FindStyle(0);
    // Fatal, since the style is dereferenced right after.
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->cardsData.size(), 52u);
    EXPECT_EQ(style->DefaultCards, "Skin/CardBack/back_0");
    EXPECT_EQ(CardDataTable::FindStyle(7), nullptr);

    // A new face set rewrites the records in place, so cards bound to them follow.
    const CardDataProperties* aceOfSpades = &style->cardsData[3];
    // The pointer is taken before the call and read after it. This holds only while ApplyFaceSet
    // edits the existing elements; replacing or reallocating the vector would leave the pointer
    // dangling. Index 3 is rank 1 with suit place 3, the ace of spades.
    CardDataTable::ApplyFaceSet(3);
    EXPECT_EQ(aceOfSpades->CardSprite, "Skin/theme_3/card/1_Spade");
    CardDataTable::ApplyFaceSet(0);
    EXPECT_EQ(aceOfSpades->CardSprite, "Skin/theme_0/card/1_Spade");
}

// Only 11, 12 and 13 turn into the letters J, Q and K. The ace keeps its digit, and 10 is written
// with both digits.
TEST(CardDataProperties, SpriteNames) {
    struct Case {
        int rank;
        Suit suit;
        const char* name;
    };
    const Case cases[] = {
        {1, Suit::Spade, "1_Spade"},  {10, Suit::Hearts, "10_Hearts"},
        {11, Suit::Clubs, "J_Clubs"}, {12, Suit::Diamonds, "Q_Diamonds"},
        {13, Suit::Clubs, "K_Clubs"}, {7, Suit::Diamonds, "7_Diamonds"},
    };
    for (const Case& c : cases) EXPECT_EQ(Card(c.rank, c.suit).GetSpriteName(), c.name);
}

// Smaller and bigger mean exactly one rank apart, not any distance: 6 is smaller than 7 but not
// than 8, and 2 is bigger than 1 but 3 is not. Ranks do not wrap between king and ace. Suit None
// has no colour, so it does not match even another None.
TEST(CardProperties, ColourAndRankComparisons) {
    enum class Check { SameColor, Smaller, Bigger };
    struct Case {
        CardDataProperties self;
        CardDataProperties other;
        Check check;
        bool expected;
    };
    const Case cases[] = {
        {Card(2, Suit::Hearts), Card(3, Suit::Diamonds), Check::SameColor, true},
        {Card(2, Suit::Hearts), Card(3, Suit::Spade), Check::SameColor, false},
        {Card(9, Suit::Clubs), Card(4, Suit::Spade), Check::SameColor, true},
        {Card(9, Suit::None), Card(4, Suit::None), Check::SameColor, false},
        {Card(9, Suit::None), Card(4, Suit::Spade), Check::SameColor, false},
        {Card(6, Suit::Clubs), Card(7, Suit::Hearts), Check::Smaller, true},
        {Card(6, Suit::Clubs), Card(8, Suit::Hearts), Check::Smaller, false},
        {Card(6, Suit::Clubs), Card(5, Suit::Hearts), Check::Smaller, false},
        {Card(13, Suit::Clubs), Card(1, Suit::Hearts), Check::Smaller, false},
        {Card(2, Suit::Hearts), Card(1, Suit::Hearts), Check::Bigger, true},
        {Card(1, Suit::Hearts), Card(13, Suit::Hearts), Check::Bigger, false},
        {Card(3, Suit::Hearts), Card(1, Suit::Hearts), Check::Bigger, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // InitCard takes a pointer to a non-const record, so the case is copied out of the const
        // array. The copy is declared before self and therefore outlives it.
        Case c = cases[i];
        CardProperties self;
        self.InitCard(&c.self, Enums::CardBoard::CardUse);
        switch (c.check) {
            case Check::SameColor:
                EXPECT_EQ(self.IsSameColorCard(c.other), c.expected);
                break;
            case Check::Smaller:
                EXPECT_EQ(self.IsSmallerThan(c.other), c.expected);
                break;
            case Check::Bigger:
                EXPECT_EQ(self.IsBiggerThan(c.other), c.expected);
                break;
        }
    }
    // A card without a record compares false with everything.
    CardProperties empty;
    const CardDataProperties two = Card(2, Suit::Hearts);
    EXPECT_FALSE(empty.IsSameColorCard(two));
    EXPECT_FALSE(empty.IsSmallerThan(two));
    EXPECT_FALSE(empty.IsBiggerThan(two));
}

// The flag is set to true first, so that reading false afterwards shows InitCard itself cleared
// it. The place queries then follow the state: CardHint counts as the hidden holder and CardUse as
// the board.
TEST(CardProperties, InitTurnsDownAndPlaceQueriesFollowTheState) {
    CardDataProperties ace = Card(1, Suit::Spade);
    CardProperties p;
    p.IsCardUnlocked = true;
    p.InitCard(&ace, Enums::CardBoard::CardHint);
    EXPECT_FALSE(p.IsCardUnlocked);
    EXPECT_TRUE(p.IsCardOnHidenHolder());
    EXPECT_FALSE(p.IsCardOnBoard());
    p.UpdateStateCard(Enums::CardBoard::CardUse);
    EXPECT_TRUE(p.IsCardOnBoard());
    // Compares addresses: the card refers to the caller's record and keeps no copy, so the record
    // must live as long as the card uses it.
    EXPECT_EQ(p.GetDataProperties(), &ace);
}

TEST(CardBehaviour, SuitEffectsUseTheirOwnOrder) {
    EXPECT_EQ(CardBehaviour::EffectOf(Suit::Spade), Enums::EffectType::Spade);
    EXPECT_EQ(CardBehaviour::EffectOf(Suit::Clubs), Enums::EffectType::Clubs);
    EXPECT_EQ(CardBehaviour::EffectOf(Suit::Diamonds), Enums::EffectType::Diamon);
    EXPECT_EQ(CardBehaviour::EffectOf(Suit::Hearts), Enums::EffectType::Heart);
    EXPECT_EQ(CardBehaviour::EffectOf(Suit::None), Enums::EffectType::None);
}

// Parse returns an optional and is case sensitive: "Playing" parses and "playing" does not. In the
// other direction, a number with no enumerator, such as 42, gives an empty name instead of
// failing.
TEST(Enums, NamesParseBackAndUnknownNamesDoNot) {
    EXPECT_EQ(Enums::Parse<Enums::StateGame>("Playing"), Enums::StateGame::Playing);
    EXPECT_EQ(Enums::Name(Enums::StateGame::ReStart), "ReStart");
    EXPECT_EQ(Enums::Parse<Enums::SoundIndex>("into_foundation11"), Enums::SoundIndex::into_foundation11);
    // Pins the numeric value, so inserting or reordering entries before this one shows up here.
    EXPECT_EQ(static_cast<int>(Enums::SoundIndex::into_foundation11), 38);
    EXPECT_EQ(Enums::Parse<Enums::EnumMission>("PlayLevel"), Enums::EnumMission::PlayLevel);
    EXPECT_FALSE(Enums::Parse<Enums::StateGame>("playing").has_value());
    EXPECT_FALSE(Enums::Parse<Enums::StateGame>("").has_value());
    EXPECT_TRUE(Enums::Name(static_cast<Enums::StateGame>(42)).empty());
}

}  // namespace
