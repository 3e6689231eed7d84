// How a drag feels under the finger: the card keeps the spot the finger pressed under it from the
// first move event on (the drag only begins 10 px from the press), it is lifted while held (a
// slight scale, a deeper shadow) and set down on every drop, accepted or sent back; and the
// forgiving drop setting, which sends a card that no drop box takes to the legal place it
// overlaps most.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/PileTable.h"
#include "engine/EventSystem.h"
#include "engine/InputEvent.h"

namespace {
using namespace pilecards;
using Pile = Enums::CardPlayingEnums;
using engine::InputEventType;
using engine::Vec2;
using engine::Vec3;

class CardDragTest : public PileTable {
protected:
    Vec2 Screen(Vec3 world) const { return engine::Camera::main()->WorldToScreenPoint(world); }
    Vec3 World(Vec2 screen) const { return engine::Camera::main()->ScreenToWorldPoint(screen); }
    void Finger(InputEventType type, Vec2 at) { engine::EventSystem::SimulatePointer(type, at); }
};

struct FirstMove {
    const char* name;
    Vec2 first;  // screen pixels of the first move event from the press
};

void PrintTo(const FirstMove& c, std::ostream* os) {
    *os << c.name;
}

class FollowTest : public CardDragTest, public ::testing::WithParamInterface<FirstMove> {};

// The finger goes down off the card's centre; whatever the first motion, the card moves with it
// from the first move event on, exactly, and keeps doing so.
TEST_P(FollowTest, TheCardStaysUnderTheFingerFromTheFirstMoveEvent) {
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    Deal(0, {nine});
    const Vec3 home = nine->transform().position();
    const Vec2 press = Screen(home + Vec3{-0.4f, 0.6f, 0});
    const Vec3 grip = home - World(press);
    Finger(InputEventType::PointerDown, press);
    std::vector<Vec2> path = {press + GetParam().first};
    for (int i = 1; i <= 4; ++i) path.push_back(path.front() + Vec2{25.0f * i, 40.0f * i});
    for (const Vec2& at : path) {
        Finger(InputEventType::PointerMove, at);
        const Vec3 expected = World(at) + grip;
        EXPECT_NEAR(nine->transform().position().x, expected.x, 1e-4f) << at.x << "," << at.y;
        EXPECT_NEAR(nine->transform().position().y, expected.y, 1e-4f) << at.x << "," << at.y;
    }
    Finger(InputEventType::PointerUp, path.back());
}

INSTANTIATE_TEST_SUITE_P(Motions, FollowTest,
                         ::testing::Values(FirstMove{"JustPastTheThreshold", {0, 11}},
                                           FirstMove{"AQuickFlick", {90, -120}}),
                         [](const auto& info) { return std::string(info.param.name); });

bool LooksLifted(const CardBehaviour* card) {
    const engine::Transform& shadow = card->cardUI.UICardsParrent->transform();
    return card->IsLifted() && card->transform().localScale().x > 1.04f &&
           card->transform().localScale().x < 1.09f && shadow.localPosition().y < -0.1f &&
           card->cardUI.UICardsParrent->color().a > 0.3f;
}
bool LooksSetDown(const CardBehaviour* card) {
    const engine::Transform& shadow = card->cardUI.UICardsParrent->transform();
    return !card->IsLifted() && card->transform().localScale().x == 1.0f &&
           shadow.localPosition().y > -0.1f && card->cardUI.UICardsParrent->color().a < 0.3f;
}

// Picked up, the card is lifted (the run it carries rides with it); dropped, on a pile or back
// home, it lies flat again and its run keeps its plain spacing.
TEST_F(CardDragTest, AHeldCardIsLiftedAndSetDownOnEveryDrop) {
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    CardBehaviour* eight = Card(R::Eight, S::Hearts);
    Deal(0, {nine, eight});
    Deal(3, {Card(R::Ten, S::Hearts)});
    ASSERT_TRUE(LooksSetDown(nine));
    for (const bool onTarget : {false, true}) {
        SCOPED_TRACE(onTarget ? "dropped on pile four" : "sent back home");
        const Vec2 press = Screen(nine->transform().position() + Vec3{0, 0.9f, 0});
        Finger(InputEventType::PointerDown, press);
        Finger(InputEventType::PointerMove, press + Vec2{0, 30});
        EXPECT_TRUE(LooksLifted(nine));
        const Vec3 to = onTarget ? tableau->GetLastPositionInHolder(Pile::holderFour) : Vec3{0, -6, 0};
        Finger(InputEventType::PointerMove, Screen(to + Vec3{0, 0.9f, 0}));
        Finger(InputEventType::PointerUp, Screen(to + Vec3{0, 0.9f, 0}));
        EXPECT_TRUE(LooksSetDown(nine));
        Settle();
        EXPECT_TRUE(LooksSetDown(nine));
        EXPECT_EQ(Pile(onTarget ? 3 : 0).back(), eight);
        const float step = nine->transform().position().y - eight->transform().position().y;
        EXPECT_NEAR(step, PlayingCardsManager::UnlockedStep(tableau->ratio, true), 1e-4f);
    }
    EXPECT_EQ(moves, 1);
}

// A new deal while a card is held sets it down.
TEST_F(CardDragTest, ACardHeldWhenTheTableIsClearedIsSetDown) {
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    Deal(0, {nine});
    const Vec2 press = Screen(nine->transform().position());
    Finger(InputEventType::PointerDown, press);
    Finger(InputEventType::PointerMove, press + Vec2{0, 30});
    ASSERT_TRUE(nine->IsLifted());
    helper->ForgetMoves();
    EXPECT_TRUE(LooksSetDown(nine));
    engine::EventSystem::CancelPress();
}

struct ForgivingCase {
    const char* name;
    bool forgiving;
    Vec3 offset;              // from pile four's next slot
    bool blackTenOnPileFour;  // pile four then takes no black nine
    int expectedPile;         // where the nine lies afterwards (0: sent back home)
};

void PrintTo(const ForgivingCase& c, std::ostream* os) {
    *os << c.name;
}

class ForgivingDropTest : public CardDragTest, public ::testing::WithParamInterface<ForgivingCase> {};

// Piles four and five both end in a red ten (unless pile four's is black); the nine of spades is
// let go below them, outside both drop boxes.
TEST_P(ForgivingDropTest, AMissedDropGoesToTheLegalPlaceItOverlapsMost) {
    const ForgivingCase c = GetParam();
    forgivingDrop = c.forgiving;
    CardBehaviour* nine = Card(R::Nine, S::Spade);
    Deal(0, {nine});
    Deal(3, {c.blackTenOnPileFour ? Card(R::Ten, S::Clubs) : Card(R::Ten, S::Hearts)});
    Deal(4, {Card(R::Ten, S::Diamonds)});
    const Vec3 slot = tableau->GetLastPositionInHolder(Pile::holderFour);
    DragTo(nine, slot + c.offset);
    Settle();
    EXPECT_EQ(Pile(c.expectedPile).back(), nine);
    EXPECT_EQ(moves, c.expectedPile == 0 ? 0 : 1);
    EXPECT_NEAR(nine->transform().position().y, nine->targetPositionCards.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drops, ForgivingDropTest,
                         ::testing::Values(ForgivingCase{"OffKeepsTheDropBox", false, {0.5f, -1.2f, 0}, 0, 0},
                                           ForgivingCase{"MostlyOverPileFour", true, {0.5f, -1.2f, 0}, 0, 3},
                                           ForgivingCase{"MostlyOverPileFive", true, {1.08f, -1.2f, 0}, 0, 4},
                                           ForgivingCase{
                                               "TheIllegalPileIsPassedOver", true, {0.5f, -1.2f, 0}, 1, 4},
                                           ForgivingCase{"NoOverlapGoesHome", true, {0.5f, -4.0f, 0}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Single cards may land on a foundation the same way; a run never does.
TEST_F(CardDragTest, AForgivingDropTakesAFoundationForASingleCard) {
    forgivingDrop = true;
    CardBehaviour* ace = Card(R::One, S::Hearts);
    Deal(6, {ace});
    const Vec3 place = foundations->GetLastPositionInHolder(Enums::ResultManager::holderTwo);
    DragTo(ace, place + Vec3{0.3f, -1.3f, 0});
    Settle();
    ASSERT_EQ(Foundation(1).size(), 1u);
    EXPECT_EQ(Foundation(1).back(), ace);
    EXPECT_EQ(moves, 1);
}

}  // namespace
