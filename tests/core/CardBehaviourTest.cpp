// The card object on stepped frames: the flip, the slide, the shake, the face and back images,
// and what the card tells the game controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/CardDataTable.h"
#include "core/FrameTest.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace {

// Positions here come out of interpolated slides and parent offsets, so each axis is compared with
// a small tolerance instead of exactly.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Each test starts from the same rest state: a face-down queen of diamonds, in use on the board,
// with the flip from Init already finished. Without that rest, a width measured after UnlockCard
// could belong to the earlier flip.
class CardObjectTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        queen = CardDataProperties(Enums::CardType::Diamonds, Enums::CardVariables::Queen,
                                   "Skin/theme_0/card/Q_Diamonds");
        card = CardBehaviour::BuildCardObject(nullptr)->GetComponent<CardBehaviour>();
        ASSERT_NE(card, nullptr);
        card->Init(&queen, Enums::CardBoard::CardUse, false);
        Step(FramesFor(0.5));  // let the first flip end
    }

    // Reads the width of the face image, a child of the card, because the flip squeezes that
    // image.
    float FaceScaleX() const { return card->cardUI.UICards->transform().localScale().x; }

    // Init is handed the address of this record and GetDataCard answers with such a pointer, so
    // the record is a member and not a local of SetUp.
    CardDataProperties queen;
    CardBehaviour* card = nullptr;
};

TEST_F(CardObjectTest, FlipSqueezesToHalfWidthHalfwayAndEndsAtFullWidthOnTime) {
    card->UnlockCard(true);
    std::vector<float> scales;
    // A step is 1/60 s and scales[i] is the width after frame i + 1, so scales[3] and scales[4]
    // are frames 4 and 5, either side of the turn at 4.5 frames.
    for (int frame = 1; frame <= 9; ++frame) {
        Step();
        scales.push_back(FaceScaleX());
    }
    // 0.075 s falls between frames 4 and 5: both sit just above half width, the narrowest point.
    const float narrowest = *std::min_element(scales.begin(), scales.end());
    // A straight line from 1 to 0.5 over 4.5 frames would still be at about 0.556 on frame 4, so
    // this tolerance also requires the motion to ease into the halfway point.
    EXPECT_NEAR(narrowest, 0.5f, 0.03f);
    EXPECT_EQ(narrowest, std::min(scales[3], scales[4]));
    EXPECT_GT(scales[0], scales[2]);
    EXPECT_LT(scales[6], scales[8]);
    EXPECT_NEAR(scales[8], 1.0f, 1e-3f);  // 0.15 s
    Step();
    EXPECT_FLOAT_EQ(FaceScaleX(), 1.0f);
}

TEST_F(CardObjectTest, ASecondTurnRestartsTheFlip) {
    card->UnlockCard(true);
    Step(3);
    card->UnlockCard(true);
    // Seven frames after the first call but four after the second: a restarted flip is close to
    // its narrowest here.
    Step(4);
    // Had the first flip gone on it would be near full width again by now.
    EXPECT_LT(FaceScaleX(), 0.6f);
    // Four and five frames make the nine (0.15 s) of a whole flip counted from the second call.
    Step(5);
    EXPECT_NEAR(FaceScaleX(), 1.0f, 1e-3f);
}

TEST_F(CardObjectTest, FaceUpShowsTheRecordAndFaceDownTheBackEveryTime) {
    std::vector<std::string> events;
    // The handlers read the card's state as the event fires, so "bad" would mean that the event
    // came before the state changed.
    engine::Connection locked = hub->cardLocked.Connect(
        [&](CardBehaviour& c) { events.push_back(c.IsUnlocked() ? "bad" : "locked"); });
    engine::Connection unlocked = hub->cardUnlocked.Connect(
        [&](CardBehaviour& c) { events.push_back(c.IsUnlocked() ? "unlocked" : "bad"); });

    card->UnlockCard(true);
    EXPECT_TRUE(card->IsUnlocked());
    // No frame has been stepped since UnlockCard: the images change within the call, not when the
    // flip reaches its middle.
    EXPECT_EQ(card->cardUI.UICards->sprite(), "Skin/theme_0/card/Q_Diamonds");
    EXPECT_EQ(card->cardUI.UICardsParrent->sprite(), "Skin/theme_0/card/Q_Diamonds");
    EXPECT_EQ(card->cardUI.UICards->fallbackLabel(), "Q\u2666");

    // No game controller yet: the default back of style 0.
    card->UnlockCard(false);
    EXPECT_EQ(card->cardUI.UICards->sprite(), "Skin/CardBack/back_0");
    Step(FramesFor(0.5));

    // Turning a face-down card down again replays the flip and shows the chosen back.
    struct ChosenBack : TableQueries {
        std::string CardBackSprite() const override { return "Skin/CardBack/back_4"; }
    } chosen;
    hub->SetQueries(&chosen);
    card->UnlockCard(false);
    EXPECT_EQ(card->cardUI.UICards->sprite(), "Skin/CardBack/back_4");
    Step(FramesFor(0.075));
    EXPECT_LT(FaceScaleX(), 0.6f);
    // Three calls give three events; turning a card that is already face down still reports
    // "locked".
    EXPECT_EQ(events, (std::vector<std::string>{"unlocked", "locked", "locked"}));
    hub->SetQueries(nullptr);  // the answers go out of scope before the table does
}

TEST_F(CardObjectTest, InitAndUpdateStyleKeepWhatTheyShould) {
    card->IsDrag = true;
    card->Init(&queen, Enums::CardBoard::CardHint, true);
    EXPECT_FALSE(card->IsDrag);
    EXPECT_TRUE(card->IsUnlocked());
    EXPECT_FALSE(card->IsCardOnBoard());

    CardDataProperties otherQueen(Enums::CardType::Diamonds, Enums::CardVariables::Queen,
                                  "Skin/theme_1/card/Q_Diamonds");
    card->UpdateStyle(&otherQueen);
    // Compared by address: the card must now point at the new record, while its face-up state and
    // board use stay as Init left them.
    EXPECT_EQ(card->GetDataCard(), &otherQueen);
    EXPECT_TRUE(card->IsUnlocked());
    EXPECT_FALSE(card->IsCardOnBoard());
    EXPECT_EQ(card->cardUI.UICards->sprite(), "Skin/theme_1/card/Q_Diamonds");
    // The name leaves out the folder, so it reads the same under theme_0 and theme_1.
    EXPECT_EQ(card->GetSpriteName(), "Q_Diamonds");
}

TEST_F(CardObjectTest, SlideTakesPointTwoSecondsAndCompletesARunningSlideFirst) {
    card->transform().SetPosition({0, 0, 0});
    int firstDone = 0, secondDone = 0;
    engine::Vec3 whereFirstEnded;
    card->MovingToPosition({4, 0, 0}, false, [&] {
        ++firstDone;
        whereFirstEnded = card->transform().position();
    });
    Step(3);
    const engine::Vec3 midway = card->transform().position();
    EXPECT_GT(midway.x, 0.5f);
    EXPECT_LT(midway.x, 4.0f);

    // The first slide's callback runs inside this call, which is why the checks below need no step
    // in between.
    card->MovingToPosition({4, -6, 0}, false, [&] { ++secondDone; });
    // The first slide jumped to its end and reported at once.
    EXPECT_EQ(firstDone, 1);
    ExpectNear(whereFirstEnded, {4, 0, 0});

    // One frame short of the full time the second slide must not have reported; the two steps
    // after it cross the end with a frame to spare.
    Step(FramesFor(0.2) - 1);
    EXPECT_EQ(secondDone, 0);
    Step(2);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
    ExpectNear(card->transform().position(), {4, -6, 0});
}

TEST_F(CardObjectTest, LocalSlideEndsAtTheLocalPositionUnderItsPile) {
    engine::GameObject* pile = engine::GameObject::Create("Pile");
    pile->transform().SetPosition({-3, 5, 0});
    card->transform().SetParent(&pile->transform());
    card->MovingToPosition({0, -0.7f, 0}, true);
    Step(FramesFor(0.25));
    // The target is relative to the pile at (-3, 5), so the world height is 5 - 0.7 = 4.3.
    ExpectNear(card->transform().localPosition(), {0, -0.7f, 0});
    ExpectNear(card->transform().position(), {-3, 4.3f, 0});
}

TEST_F(CardObjectTest, ErrorShakeRunsForPointOneSecondAfterTheLastCall) {
    std::vector<Enums::SoundIndex> sounds;
    engine::Connection sound = hub->soundRequested.Connect([&](Enums::SoundIndex s) { sounds.push_back(s); });

    // The argument decides whether the error sound is requested; the shake itself runs either way.
    card->DoErrorChoise(false);
    EXPECT_TRUE(card->animation.IsRotation);
    EXPECT_TRUE(sounds.empty());
    Step(3);
    card->DoErrorChoise(true);  // the pending reset moves to 0.1 s from now
    EXPECT_EQ(sounds, std::vector<Enums::SoundIndex>{Enums::SoundIndex::Error});
    // Seven frames (about 0.117 s) after the first call its own reset would be past due, but only
    // four (about 0.067 s) have gone since the second, so the shake must still be on.
    Step(4);
    EXPECT_TRUE(card->animation.IsRotation);
    Step(FramesFor(0.1));
    EXPECT_FALSE(card->animation.IsRotation);
    EXPECT_EQ(card->cardUI.UICards->transform().localRotation(), 0.0f);
}

TEST_F(CardObjectTest, SuitEffectAppearsAtTheSlot) {
    std::vector<std::pair<Enums::EffectType, engine::Vec3>> shown;
    engine::Connection effect = hub->effectRequested.Connect(
        [&](Enums::EffectType e, engine::Vec3 at) { shown.emplace_back(e, at); });
    // The effect is placed at the card's target slot, which is set apart from its transform here
    // to tell the two positions apart.
    card->targetPositionCards = {1.5f, 2.5f, 0};
    card->CallEffect();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, Enums::EffectType::Diamon);
    EXPECT_EQ(shown[0].second, engine::Vec3(1.5f, 2.5f, 0));

    // A default record names no suit effect to show, so the count stays at the one from the queen.
    CardDataProperties blank;
    card->Init(&blank, Enums::CardBoard::CardUse, false);
    card->CallEffect();
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
