// Pointer routing: hit order, bubbling, the drag threshold, the click-then-end-drag order,
// first pointer only, and the back key.
#include "EngineTestSupport.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/PointerEvents.h"
#include "engine/SpriteRenderer.h"

namespace {
using engine::EventSystem;
using engine::GameObject;
using engine::InputEvent;
using engine::InputEventType;
using engine::PointerEventData;
using engine::Rect;
using engine::Vec2;
using Journal = std::vector<std::string>;

// A screen rectangle that claims pointer hits.
class HitBox : public engine::Component {
public:
    // Hits are given directly in screen pixels, so routing can be tested without a camera or
    // sprite. Keeping the shape apart from the handlers lets a test put them on different objects.
    explicit HitBox(Rect r) : rect(r) {}
    bool IsRaycastTarget() const override { return true; }
    bool HitTest(Vec2 p) const override { return rect.Contains(p); }
    Rect rect;
};

// Every pointer handler, journalled as "<tag>:<event>".
class AllHandlers : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    AllHandlers(Journal* j, std::string t) : journal(j), tag(std::move(t)) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData& e) override {
        Note("drag");
        // Overwritten by each drag event, so a test sees the delta of the latest move.
        lastDelta = e.delta;
    }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }
    void Note(const char* what) { journal->push_back(tag + ":" + what); }
    Journal* journal;
    std::string tag;
    Vec2 lastDelta;
};

// Has no drag handler, so a drag that starts on it bubbles up to a parent that has one.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit ClickOnly(Journal* j) : journal(j) {}
    void OnPointerClick(const PointerEventData&) override { journal->push_back("button:click"); }
    Journal* journal;
};

// Has no click handler, so a plain tap on a child leaves nothing from it in the journal.
class DragOnly : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    explicit DragOnly(Journal* j) : journal(j) {}
    void OnBeginDrag(const PointerEventData&) override { journal->push_back("scroll:begin"); }
    void OnDrag(const PointerEventData&) override { journal->push_back("scroll:drag"); }
    void OnEndDrag(const PointerEventData&) override { journal->push_back("scroll:end"); }
    Journal* journal;
};

class EventSystemTest : public enginetest::EngineTest {
protected:
    // The tag serves as both object name and journal prefix, so journal lines can be traced back
    // to their object.
    GameObject* Card(const std::string& tag, Rect r, engine::Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(tag, parent);
        o->AddComponent<HitBox>(r);
        o->AddComponent<AllHandlers>(&journal, tag);
        return o;
    }
    // These helpers deliver the event at once, so the journal can be checked without stepping a
    // frame.
    void Press(Vec2 p) { EventSystem::SimulatePointer(InputEventType::PointerDown, p); }
    void Move(Vec2 p) { EventSystem::SimulatePointer(InputEventType::PointerMove, p); }
    void Release(Vec2 p) { EventSystem::SimulatePointer(InputEventType::PointerUp, p); }
};

TEST_F(EventSystemTest, TapGivesDownUpClick) {
    Card("card", {100, 100, 50, 80});
    Press({120, 120});
    // The pointer has moved (5, 4), about 6.4 px, and the default threshold is 10.
    Move({125, 124});  // under the threshold
    Release({125, 124});
    EXPECT_EQ(journal, (Journal{"card:down", "card:up", "card:click"}));
}

TEST_F(EventSystemTest, DragStartsAtTheThresholdAndEndsAfterTheClickWhenReleasedOverTheCard) {
    struct Case {
        float distance;
        bool drags;
    };
    // The threshold is inclusive: 9.9 px is still a tap and 10 px is a drag.
    for (Case c : {Case{9.9f, false}, Case{10.0f, true}, Case{40.0f, true}}) {
        SCOPED_TRACE(c.distance);
        journal.clear();
        GameObject* card = Card("card", {0, 0, 200, 200});
        Press({50, 50});
        Move({50 + c.distance, 50});
        Release({50 + c.distance, 50});
        if (c.drags) {
            // One move past the threshold gives both begin and the first drag. The release is
            // still over the card, so the click fires too, and end comes last so that a click
            // handler runs while the drag is still open.
            EXPECT_EQ(journal,
                      (Journal{"card:down", "card:begin", "card:drag", "card:up", "card:click", "card:end"}));
        } else {
            EXPECT_EQ(journal, (Journal{"card:down", "card:up", "card:click"}));
        }
        // The old card has to be gone before the next round, or two cards would overlap under the
        // pointer. The step lets the destruction take effect.
        GameObject::Destroy(card);
        Step(1);
    }
}

TEST_F(EventSystemTest, ReleasedAwayFromTheDraggedCardEndsTheDragWithoutAClick) {
    GameObject* card = Card("card", {0, 0, 100, 100});
    Press({50, 50});
    Move({80, 50});
    // Well outside the card, yet it still gets the drag: once begun, a drag stays with its object
    // and is not looked up again by position.
    Move({300, 300});  // the card does not follow in this test
    Release({300, 300});
    EXPECT_EQ(journal, (Journal{"card:down", "card:begin", "card:drag", "card:drag", "card:up", "card:end"}));
    // The release also clears the dragged object, not just the handlers' view of it.
    EXPECT_EQ(EventSystem::CurrentDragged(), nullptr);
    (void)card;
}

TEST_F(EventSystemTest, DragDeltaIsSincePreviousMove) {
    GameObject* card = Card("card", {0, 0, 500, 500});
    Press({10, 10});
    Move({30, 10});
    Move({35, 17});
    // From (30, 10) to (35, 17) is (5, 7); measured from the press it would be (25, 7).
    EXPECT_EQ(card->GetComponent<AllHandlers>()->lastDelta, (Vec2{5, 7}));
    EXPECT_EQ(EventSystem::CurrentDragged(), card);
    Release({35, 17});
}

TEST_F(EventSystemTest, TopmostInDrawOrderWinsAndEventsBubbleToTheNearestHandler) {
    Card("below", {0, 0, 100, 100});
    // Its own box cannot be hit at (50, 50), so events reach the pile only by bubbling up from the
    // face.
    GameObject* pile = Card("pile", {500, 500, 1, 1});  // hit box elsewhere
    GameObject* face = GameObject::Create("face", &pile->transform());
    face->AddComponent<HitBox>(Rect{0, 0, 100, 100});  // no handlers: they come from the parent
    Press({50, 50});
    Release({50, 50});
    // The face is drawn over "below" and takes the hit. The search for a handler then climbs its
    // parents and does not drop to the object underneath.
    EXPECT_EQ(journal, (Journal{"pile:down", "pile:up", "pile:click"}));
}

TEST_F(EventSystemTest, SortingOrderDecidesWhichOverlappingObjectIsOnTop) {
    GameObject* dragged = Card("dragged", {0, 0, 100, 100});
    Card("resting", {0, 0, 100, 100});
    auto* sprite = dragged->AddComponent<engine::SpriteRenderer>();
    sprite->SetRaycastTarget(false);  // the hit box decides the shape here
    // With equal sorting orders the object created later is on top.
    EXPECT_EQ(EventSystem::Raycast({50, 50})->name, "resting");
    // Raising the order brings the older object to the front.
    sprite->SetSortingOrder(5);
    EXPECT_EQ(EventSystem::Raycast({50, 50}), dragged);
}

TEST_F(EventSystemTest, RaycastTargetWithoutHandlersBlocksWhatIsBelow) {
    Card("card", {0, 0, 100, 100});
    GameObject* blocker = GameObject::Create("overlay");
    blocker->AddComponent<HitBox>(Rect{0, 0, 1000, 1000});
    Press({50, 50});
    Release({50, 50});
    // The overlay is hit and the press ends there: with no handler on it or above it, the event is
    // dropped and not passed to the card below.
    EXPECT_TRUE(journal.empty());
    blocker->SetActive(false);  // inactive objects are not hit
    Press({50, 50});
    Release({50, 50});
    EXPECT_EQ(journal, (Journal{"card:down", "card:up", "card:click"}));
}

TEST_F(EventSystemTest, DragHandledByAParentTakesThePressFromTheChildsClick) {
    GameObject* scroll = GameObject::Create("scroll");
    scroll->AddComponent<HitBox>(Rect{0, 0, 1000, 1000});
    scroll->AddComponent<DragOnly>(&journal);
    GameObject* button = GameObject::Create("button", &scroll->transform());
    button->AddComponent<HitBox>(Rect{0, 0, 100, 100});
    button->AddComponent<ClickOnly>(&journal);
    struct Case {
        float distance;
        Journal expected;
    };
    // At 40 px the release at (50, 90) is still inside the button's 100 px box. The click is
    // missing because the parent took over the press, not because the pointer left the button.
    // When the same object handles both drag and click, the click stays.
    const Case cases[] = {{0, {"button:click"}}, {40, {"scroll:begin", "scroll:drag", "scroll:end"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The button and scroll area are reused, so just the journal is reset between rounds.
        journal.clear();
        Press({50, 50});
        Move({50, 50 + c.distance});
        Release({50, 50 + c.distance});
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventSystemTest, OnlyTheFirstPointerCounts) {
    Card("a", {0, 0, 100, 100});
    Card("b", {200, 0, 100, 100});
    EventSystem::SimulatePointer(InputEventType::PointerDown, {50, 50}, 0);
    // The second finger comes and goes entirely within the first one's press. b gets nothing, and
    // the second finger's release must not end the press on a.
    EventSystem::SimulatePointer(InputEventType::PointerDown, {250, 50}, 1);
    EventSystem::SimulatePointer(InputEventType::PointerUp, {250, 50}, 1);
    EventSystem::SimulatePointer(InputEventType::PointerUp, {50, 50}, 0);
    EXPECT_EQ(journal, (Journal{"a:down", "a:up", "a:click"}));
}

TEST_F(EventSystemTest, ASecondDownOfTheSamePointerEndsTheLostPressWithoutAClick) {
    Card("card", {0, 0, 100, 100});
    Press({50, 50});
    Move({80, 50});
    // The old press is closed first, with up and end, before the new down. It gets no click even
    // though the pointer is over the card, because the user never completed that tap.
    Press({20, 20});  // the release of the first press never arrived
    Release({20, 20});
    EXPECT_EQ(journal, (Journal{"card:down", "card:begin", "card:drag", "card:up", "card:end", "card:down",
                                "card:up", "card:click"}));
}

TEST_F(EventSystemTest, DestroyedPressTargetGetsNothingMore) {
    GameObject* card = Card("card", {0, 0, 100, 100});
    Press({50, 50});
    GameObject::Destroy(card);
    // The step completes the destruction while the press is still open. The release must then find
    // no target, not call into a dead component.
    Step(1);
    Release({50, 50});
    EXPECT_EQ(journal, (Journal{"card:down"}));
}

TEST_F(EventSystemTest, PushedEventsGoThroughTheSamePathOnTheNextFrame) {
    Card("card", {0, 0, 100, 100});
    app.PushEvent(InputEvent::Pointer(InputEventType::PointerDown, {50, 50}));
    app.PushEvent(InputEvent::Pointer(InputEventType::PointerUp, {50, 50}));
    // Pushed events wait in the App's queue until the next frame, unlike simulated ones. Both are
    // then handled in that one frame, in the order they were pushed.
    EXPECT_TRUE(journal.empty());
    Step(1);
    EXPECT_EQ(journal, (Journal{"card:down", "card:up", "card:click"}));
}

TEST_F(EventSystemTest, BackIsPressedForExactlyTheFrameItArrives) {
    // Records one value per frame in Update, so the vector's index is the frame number.
    class BackWatcher : public engine::Component {
    public:
        void Update() override { seen.push_back(engine::Input::BackPressed()); }
        std::vector<bool> seen;
    };
    auto* watcher = GameObject::Create("manager")->AddComponent<BackWatcher>();
    Step(1);
    app.PushEvent(InputEvent::Of(InputEventType::Back));
    // The first of these frames sees the key and the second shows that it has been cleared without
    // a release event.
    Step(2);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
