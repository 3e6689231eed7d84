// Buttons pressed through the event system on the headless host: clicks, press feedback, the
// greyed state, transparency groups, captions for the driver, and which element a tap reaches
// when elements overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/EventSystem.h"
#include "engine/PointerEvents.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using engine::Color;
using engine::EventSystem;
using engine::GameObject;
using engine::InputEventType;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectMask;
using engine::ui::Text;

namespace {

// Presses buttons and sprites by sending pointer events to the event system at screen positions,
// then checks click counters, tints and recorded events. Coordinates are pixels from the top left
// of a 1080 x 1920 screen, and an element's position is relative to its parent. Hit-testing
// follows draw order, so sorting order, canvases, masks and transparency groups all decide who
// receives a tap. The fixture's canvas is made before any object of a test, which the overlap
// tests rely on when they set hierarchy order against draw order.
class ButtonTest : public uitest::HeadlessUiTest {
protected:
    ButtonTest() { canvas = MakeCanvas(); }

    // A 200 x 100 button at (left, top) with a caption and a click counter.
    Button* MakeButton(const char* name, float left, float top, const std::string& caption, int* clicks,
                       engine::Component* parent = nullptr) {
        // With a parent given, left and top count from that parent's corner and not from the
        // canvas.
        Image* face = MakeImage(name, parent ? parent : canvas, left, top, 200, 100, Color::White());
        auto* button = face->gameObject()->AddComponent<Button>();
        Text* label = Element("Label", face, 0, 0, 200, 100)->AddComponent<Text>(caption, 30);
        // The label covers the whole face, so it is taken out of hit-testing and taps meet the
        // face that carries the button.
        label->SetRaycastTarget(false);
        // The listener keeps the raw pointer, so the counter must outlive every press of the
        // button.
        if (clicks) button->AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Down and up come at the same point with no frame between them, so a click must not depend on
    // a frame passing while the button is held.
    void Tap(Vec2 point) {
        EventSystem::SimulatePointer(InputEventType::PointerDown, point);
        EventSystem::SimulatePointer(InputEventType::PointerUp, point);
    }

    engine::ui::Canvas* canvas;
};

TEST_F(ButtonTest, ATapClicksOnceWithFeedbackWhileHeld) {
    int clicks = 0;
    Button* button = MakeButton("Ok", 100, 100, "OK", &clicks);
    Step();
    // The left edge 100 plus half of 200 gives 200, and the top edge 100 plus half of 100 gives
    // 150.
    Vec2 centre = button->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    EXPECT_EQ(centre, Vec2(200, 150));

    EventSystem::SimulatePointer(InputEventType::PointerDown, centre);
    EXPECT_TRUE(button->pressed());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, button->pressedScale);
    EXPECT_EQ(button->targetGraphic()->stateTint(), button->pressedColor);
    // Pressing down gives the feedback only; the click waits for the release.
    EXPECT_EQ(clicks, 0);
    EventSystem::SimulatePointer(InputEventType::PointerUp, centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);
    EXPECT_EQ(button->targetGraphic()->stateTint(), button->normalColor);

    // The button spans x 100 to 300, so 350 misses it at the same height.
    Tap({350, 150});  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonDoesNotClick) {
    int clicks = 0;
    MakeButton("Ok", 100, 100, "OK", &clicks);
    Step();
    EventSystem::SimulatePointer(InputEventType::PointerDown, {200, 150});
    // The pointer leaves the button before the release, and a click needs the release to land on
    // the button as well.
    EventSystem::SimulatePointer(InputEventType::PointerMove, {600, 800});
    EventSystem::SimulatePointer(InputEventType::PointerUp, {600, 800});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NotInteractableButtonsAreGreyedAndIgnoreTaps) {
    int clicks = 0;
    Button* button = MakeButton("Undo", 100, 100, "Undo", &clicks);
    button->SetInteractable(false);
    Step();
    EXPECT_EQ(button->targetGraphic()->stateTint(), button->disabledColor);
    Tap({200, 150});
    // Pressing from code is refused just as a tap is, and the false result tells the caller so.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
}

// The flag is set on the bar, an ancestor, and the button's own flag is never touched.
// IsInteractable, the tint and the taps must all take the group into account, and setting the
// group back is enough to revive the button.
TEST_F(ButtonTest, AGroupThatIsNotInteractableDisablesEveryButtonBelowIt) {
    int clicks = 0;
    GameObject* bar = Element("Bar", canvas, 0, 0, 1080, 400);
    auto* group = bar->AddComponent<CanvasGroup>();
    Button* button =
        MakeButton("Hint", 100, 100, "Hint", &clicks, bar->GetComponent<engine::ui::RectTransform>());
    group->SetInteractable(false);
    Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->targetGraphic()->stateTint(), button->disabledColor);
    Tap({200, 150});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Step();
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonAddedBeforeItsFaceStillUsesIt) {
    GameObject* object = Element("Hint", canvas, 100, 100, 200, 100);
    // The button is added while the object has no graphic yet, so the target graphic cannot be
    // settled for good at that moment; the Image that follows must still be found and take the
    // disabled tint.
    auto* button = object->AddComponent<Button>();
    Image* face = object->AddComponent<Image>(Color::White());
    button->SetInteractable(false);
    EXPECT_EQ(button->targetGraphic(), face);
    EXPECT_EQ(face->stateTint(), button->disabledColor);
}

TEST_F(ButtonTest, CaptionsAreThePlainTextOfTheLabel) {
    int quits = 0, cancels = 0;
    // The captions carry markup on purpose: lookup works on the visible words, so a driver asks
    // for "Quit" and not for the tagged text.
    MakeButton("Yes", 100, 100, "<b>Quit</b>", &quits);
    Button* cancel = MakeButton("No", 400, 100, "<color=#ff0000>Cancel</color>", &cancels);
    Step();
    EXPECT_EQ(cancel->caption(), "Cancel");
    ASSERT_EQ(Button::FindByCaption("Quit"), GameObject::Find("Yes")->GetComponent<Button>());
    EXPECT_TRUE(Button::FindByCaption("Cancel")->Press());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(Button::FindByCaption("Close"), nullptr);
    // An inactive button is left out of the lookup, so a driver cannot press something that is not
    // on screen.
    cancel->gameObject()->SetActive(false);
    EXPECT_EQ(Button::FindByCaption("Cancel"), nullptr);
}

TEST_F(ButtonTest, AListenerMayRemoveTheListenersWhileTheyRun) {
    int later = 0;
    Button* button = MakeButton("Once", 100, 100, "Once", nullptr);
    // The first tap removes both listeners while they are running, yet the second one still gets
    // its call; the second tap finds none left. The counter therefore ends at 1, and the press
    // must not walk a list that a listener can empty under it.
    button->AddListener([button] { button->RemoveAllListeners(); });
    button->AddListener([&later] { ++later; });
    Tap({200, 150});
    Tap({200, 150});
    EXPECT_EQ(later, 1);
}

// Below covers x 100 to 300 and y 100 to 200; Above covers x 150 to 350 and y 120 to 220. The
// point (200, 150) lies in both and (120, 110) in Below alone.
TEST_F(ButtonTest, TheTopmostElementTakesTheTap) {
    int below = 0, above = 0;
    MakeButton("Below", 100, 100, "Below", &below);
    MakeButton("Above", 150, 120, "Above", &above);  // later sibling: drawn over the first
    Tap({200, 150});                                 // inside both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({120, 110});  // only the first
    EXPECT_EQ(below, 1);
}

TEST_F(ButtonTest, AGroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    int below = 0, above = 0;
    MakeButton("Below", 100, 100, "Below", &below);
    GameObject* overlay = Element("Overlay", canvas, 0, 0, 1080, 1920);
    overlay->AddComponent<Image>(Color(0, 0, 0, 0.5f));  // a dimmer over everything
    auto* group = overlay->AddComponent<CanvasGroup>();
    MakeButton("Above", 150, 120, "Above", &above, overlay->GetComponent<engine::ui::RectTransform>());

    // Being half transparent does not let the tap through; the dimmer's image still counts as a
    // hit.
    Tap({120, 110});  // the dimmer blocks
    EXPECT_EQ(below, 0);
    // The setting covers the group's own image and everything beneath it, so the button inside the
    // overlay stops taking taps too, although it is still drawn on top.
    group->SetBlocksRaycasts(false);
    Tap({120, 110});
    EXPECT_EQ(below, 1);
    Tap({200, 150});  // the upper button lets it through as well
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 0);
}

// The viewport shows y 100 to 300 and the row, at 100 + 150, spans y 250 to 350. A tap at 330 is
// inside the row but outside the mask and must miss; one at 280 is inside both.
TEST_F(ButtonTest, ContentOutsideAMaskCannotBeTapped) {
    int clicks = 0;
    Image* viewport = MakeImage("Viewport", canvas, 100, 100, 200, 200, Color::White());
    viewport->SetRaycastTarget(false);
    viewport->gameObject()->AddComponent<RectMask>();
    MakeButton("Row", 0, 150, "Row", &clicks, viewport);  // screen y 250..350: its lower half is out of view
    Tap({200, 330});                                      // below the viewport
    EXPECT_EQ(clicks, 0);
    Tap({200, 280});
    EXPECT_EQ(clicks, 1);
}

// Counts the pointer events a card receives.
class CardProbe : public engine::Component,
                  public engine::IPointerClickHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const engine::PointerEventData&) override {
        // Consecutive drag events are folded into one entry, so the expected sequence does not
        // depend on how many moves a gesture has.
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(const engine::PointerEventData&) override { events.push_back("end"); }
    std::vector<std::string> events;
};

TEST_F(ButtonTest, WorldSpritesTakeTapsAndDragsInsideTheirTurnedQuad) {
    // 96 px per world unit; the origin is the screen centre (540, 960).
    GameObject* card = GameObject::Create("Card");
    card->transform().SetPosition({0, 0, 0});
    card->transform().SetRotation(90);  // 1.5 wide, 2.1 tall, turned on its side
    card->AddComponent<engine::SpriteRenderer>("", Vec2{1.5f, 2.1f});
    auto* probe = card->AddComponent<CardProbe>();

    Tap({540 + 90, 960});  // inside the turned card (half width 1.05 * 96 = 100 px), outside the upright one
    EXPECT_EQ(probe->events, std::vector<std::string>{"click"});
    probe->events.clear();
    // Turned on its side the card reaches 0.75 * 96 = 72 px above and below its centre, so 90 px
    // down misses it; upright it would reach 100 px. Testing an unrotated box would get both taps
    // wrong.
    Tap({540, 960 + 90});  // inside the upright card only
    EXPECT_TRUE(probe->events.empty());

    EventSystem::SimulatePointer(InputEventType::PointerDown, {540, 960});
    EventSystem::SimulatePointer(InputEventType::PointerMove, {600, 900});
    EventSystem::SimulatePointer(InputEventType::PointerMove, {560, 950});
    EventSystem::SimulatePointer(InputEventType::PointerUp, {560, 950});
    // The release is still over the card, so a click arrives even after a drag, and it arrives
    // before the end of the drag. A handler that treats both must tell them apart itself.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"begin", "drag", "click", "end"}));
}

TEST_F(ButtonTest, AButtonOverACardTakesTheTap) {
    GameObject* card = GameObject::Create("Card");
    card->AddComponent<engine::SpriteRenderer>("", Vec2{4, 4});
    auto* probe = card->AddComponent<CardProbe>();
    int clicks = 0;
    // The canvas was made before the card; a canvas created later sits over it in the hierarchy too.
    auto* hud = MakeCanvas("HUD", 1);
    MakeButton("Undo", 440, 910, "Undo", &clicks, hud);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(probe->events.empty());
    // The card is 4 units or 384 px high, reaching 192 px below the centre, so 150 px down is
    // still on it, while the button ends at y 1010, 50 px down.
    Tap({540, 960 + 150});  // off the button, on the card
    EXPECT_EQ(probe->events, std::vector<std::string>{"click"});
}

TEST_F(ButtonTest, TapsReachWhatIsDrawnOnTopNotWhatComesLastInTheHierarchy) {
    // Two cards at one place: the first made is sorted above the second.
    GameObject* top = GameObject::Create("Top");
    // The creation order is the reverse of the sorting order, so a hit test that went by the
    // hierarchy would pick the wrong card.
    top->AddComponent<engine::SpriteRenderer>("", Vec2{2, 2})->SetSortingOrder(10);
    auto* topProbe = top->AddComponent<CardProbe>();
    GameObject* under = GameObject::Create("Under");
    under->AddComponent<engine::SpriteRenderer>("", Vec2{2, 2})->SetSortingOrder(1);
    auto* underProbe = under->AddComponent<CardProbe>();
    Tap({540, 960});
    EXPECT_EQ(topProbe->events, std::vector<std::string>{"click"});
    EXPECT_TRUE(underProbe->events.empty());

    // The canvas (made before the cards) is drawn over them, so its button takes the tap.
    int clicks = 0;
    MakeButton("Menu", 440, 910, "Menu", &clicks);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Still the one click from the earlier tap: the button's tap did not also reach the card
    // beneath.
    EXPECT_EQ(topProbe->events.size(), 1u);

    // Between canvases the sorting order decides too.
    int overlayClicks = 0;
    auto* overlay = MakeCanvas("Overlay", 5);
    MakeButton("Close", 440, 910, "Close", &overlayClicks, overlay);
    auto* later = MakeCanvas("Later", 0);  // last in the hierarchy, drawn under the overlay
    // It shares its counter with the Menu button, so the counter staying at 1 shows that neither
    // of them took the tap meant for Close.
    MakeButton("Hidden", 440, 910, "Hidden", &clicks, later);
    Tap({540, 960});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DrawOrderPutsCanvasesOverTheWorldAndSortsSprites) {
    auto* table = GameObject::Create("Table");
    auto* front = GameObject::Create("Front", &table->transform());
    // Front is made before Back under the same parent, so sibling order alone would draw it first;
    // its sorting order of 3 must move it later.
    front->AddComponent<engine::SpriteRenderer>("", Vec2{2, 2})->SetSortingOrder(3);
    auto* back = GameObject::Create("Back", &table->transform());
    back->AddComponent<engine::SpriteRenderer>("", Vec2{2, 2});
    std::vector<GameObject*> order =
        engine::Renderer::ObjectsInDrawOrder(engine::SceneManager::RootsInDrawOrder());
    // An index in the draw list: the larger it is, the later the object is drawn and the nearer
    // the top it appears.
    auto position = [&](const char* name) {
        return std::find(order.begin(), order.end(), GameObject::Find(name)) - order.begin();
    };
    EXPECT_LT(position("Back"), position("Front"));
    EXPECT_LT(position("Front"), position("Canvas"));  // the canvas was created before the table
}

}  // namespace
