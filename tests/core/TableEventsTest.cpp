// The table's hub: the missing listeners it names at table start, raising without a table, and
// a move reported as one record with its kind, points, travelling cards and the card it uncovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PileTable.h"
#include "core/ScoreRules.h"
#include "core/TableEvents.h"
#include "engine/Log.h"

namespace {
using namespace pilecards;
using Pile = Enums::CardPlayingEnums;
using Kind = CardMove::Kind;

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class TableEventsTest : public FrameTest {};

TEST_F(TableEventsTest, NamesEachUnheardExpectedSignalOnceAndNotTheHeardOnes) {
    std::vector<std::string> warnings;
    engine::Log::SetListener([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    engine::Connection effects = hub->effectRequested.Connect([](Enums::EffectType, engine::Vec3) {});
    const std::vector<std::string> first = hub->WarnUnconnected();
    EXPECT_TRUE(Has(first, "soundRequested"));
    EXPECT_TRUE(Has(first, "dealCounted"));
    EXPECT_FALSE(Has(first, "effectRequested"));
    EXPECT_EQ(warnings.size(), first.size());
    // Once per signal: a second table start in the same hub names nothing again.
    EXPECT_TRUE(hub->WarnUnconnected().empty());
    engine::Log::SetListener(nullptr);
}

TEST_F(TableEventsTest, WithoutATableRaisingDoesNothingAndQueriesAreNeutral) {
    engine::GameObject::Destroy(hub->gameObject());
    Step();
    hub = nullptr;
    EXPECT_EQ(TableEvents::Instance(), nullptr);
    TableEvents::Raise(&TableEvents::scored, 5);  // no hub: no crash, nothing heard
    EXPECT_FALSE(TableEvents::Ask().IsGameReady());
    EXPECT_EQ(TableEvents::Ask().DrawCount(), 1);
    EXPECT_FALSE(TableEvents::Listen(&TableEvents::scored, [](int) {}).IsConnected());
}

TEST_F(TableEventsTest, TwoListenersOfOneSignalBothHear) {
    // The old one-slot hooks let the second listener silently replace the first.
    int first = 0, second = 0;
    engine::Connection a = hub->foundationLanded.Connect([&] { ++first; });
    engine::Connection b = hub->foundationLanded.Connect([&] { ++second; });
    TableEvents::Raise(&TableEvents::foundationLanded);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

class CardMoveTest : public PileTable {};

TEST_F(CardMoveTest, ATableauRunMoveIsOneRecordWithTheCardItUncovers) {
    CardBehaviour* hidden = Card(R::Four, S::Clubs);
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    CardBehaviour* eight = Card(R::Eight, S::Hearts);
    Deal(0, {hidden, nine, eight}, 1);
    Deal(3, {Card(R::Ten, S::Hearts)});
    DragTo(nine, tableau->GetLastPositionInHolder(Pile::holderFour));
    Settle();
    ASSERT_EQ(moved.size(), 1u);
    const CardMove& m = moved[0];
    EXPECT_EQ(m.kind, Kind::TableauToTableau);
    EXPECT_EQ(m.card, nine);
    EXPECT_EQ(m.followers, std::vector<CardBehaviour*>{eight});
    EXPECT_EQ(m.fromPile, Pile::holderOne);
    EXPECT_EQ(m.toPile, Pile::holderFour);
    EXPECT_EQ(m.turnedUp, hidden);
    EXPECT_EQ(m.score, 5);
    EXPECT_EQ(score, m.score);
}

TEST_F(CardMoveTest, WasteAndFoundationMovesCarryTheirKindAndPoints) {
    struct Case {
        Enums::ModePlay mode;
        S suit;
        int points;
    };
    const Kind kind = Kind::WasteToFoundation;
    // Each ace onto a foundation of its own.
    for (const Case c :
         {Case{Enums::ModePlay::RandomMode, S::Hearts, 15}, Case{Enums::ModePlay::VegasMode, S::Clubs, 5}}) {
        moved.clear();
        mode = c.mode;
        const int before = score;
        CardBehaviour* ace = Card(R::One, c.suit);
        Waste({ace});
        Tap(ace);
        Settle();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].kind, kind);
        EXPECT_TRUE(moved[0].fromWaste);
        EXPECT_TRUE(moved[0].ToFoundation());
        EXPECT_EQ(moved[0].score, c.points);
        EXPECT_EQ(score - before, c.points);
    }
}

}  // namespace
