// The game's parts on the table's hub: the game controller answers the table's queries while it
// lives and not after, and a part that is gone is never called back by a signal it listened to.
#include <gtest/gtest.h>

#include "flow/FlowTable.h"

namespace {

class TableHubTest : public FlowTable {};

TEST_F(TableHubTest, TheControllerAnswersWhileItLivesAndItsListenersGoWithIt) {
    Contains::Moves = 0;
    EXPECT_TRUE(TableEvents::Ask().IsGameReady());
    TableEvents::Raise(&TableEvents::moveCounted);
    EXPECT_EQ(Contains::Moves, 1);

    engine::GameObject::Destroy(play->gameObject());
    Step();
    // The neutral answers again: nobody may act on a table without its controller.
    EXPECT_FALSE(TableEvents::Ask().IsGameReady());
    // Its listeners went with it: nothing counts the move, and nothing reaches the dead object.
    TableEvents::Raise(&TableEvents::moveCounted);
    TableEvents::Raise(&TableEvents::winCheck);
    TableEvents::Raise(&TableEvents::relayoutRequested);
    EXPECT_EQ(Contains::Moves, 1);
    // The same for the listeners of its systems (end of deal, hints).
    for (const auto* signal : {&hub->winCheck, &hub->noMoveCheck, &hub->foundationLanded, &hub->deckPassed,
                               &hub->hintCleared, &hub->idleHintDue})
        EXPECT_EQ(signal->ListenerCount(), 0u);
    TableEvents::Raise(&TableEvents::noMoveCheck);
    TableEvents::Raise(&TableEvents::foundationLanded);
    TableEvents::Raise(&TableEvents::deckPassed);
    TableEvents::Raise(&TableEvents::hintCleared);
    TableEvents::Raise(&TableEvents::idleHintDue);
}

TEST_F(TableHubTest, TheClockAndTheUndoStopListeningWhenTheyGo) {
    engine::GameObject::Destroy(clock->gameObject());
    engine::GameObject::Destroy(undo->gameObject());
    Step();
    EXPECT_EQ(hub->clockStart.ListenerCount(), 0u);
    EXPECT_EQ(hub->cardRecorded.ListenerCount(), 0u);
    EXPECT_EQ(hub->cardMoved.ListenerCount(), 0u);
    stock->DoShowingLockedCards();  // records a turn: nobody left to hear it, and no crash
}

}  // namespace

namespace {

TEST_F(TableHubTest, ACardSlidesForTheSettingsStoresSlideTime) {
    // The store's slide time reaches the cards through the table's answers.
    struct Restore {
        ~Restore() { Contains::DurationMoving = 0.2f; }
    } restore;
    Contains::DurationMoving = 0.5f;
    CardBehaviour* card = Card("KS");
    card->MovingToPosition({3, 3, 0}, false, nullptr);
    Step(FramesFor(0.3));
    EXPECT_TRUE(engine::Tweens::IsTweening(&card->transform()));
    Step(FramesFor(0.25));
    EXPECT_FALSE(engine::Tweens::IsTweening(&card->transform()));
    // The slide sets the world position through the parent's transform, which may round off the
    // last bit, depending on where the card started.
    const engine::Vec3 at = card->transform().position();
    EXPECT_NEAR(at.x, 3, 1e-5);
    EXPECT_NEAR(at.y, 3, 1e-5);
    EXPECT_NEAR(at.z, 0, 1e-5);
}

}  // namespace
