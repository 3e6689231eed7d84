// The interactive widgets driven by pointer events and game-time frames: toggles, sliders,
// scroll views (drag, fling, elastic ends), paging, grids and the text field.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

using engine::Color;
using engine::EventSystem;
using engine::GameObject;
using engine::InputEvent;
using engine::InputEventType;
using engine::Rect;
using engine::Vec2;
using engine::ui::GridLayout;
using engine::ui::Image;
using engine::ui::PageView;
using engine::ui::RectTransform;
using engine::ui::ScrollView;
using engine::ui::Slider;
using engine::ui::Text;
using engine::ui::TextInput;
using engine::ui::Toggle;

namespace {

// Feeds pointer, wheel, key and text events to widgets on a canvas and checks their values, layout
// and callbacks. Input takes one of two paths: through the App's queue, where it waits for the
// next frame, or straight into the EventSystem, where the effect can be read at once. Pointer
// positions are screen pixels with y growing downwards, while rect positions have y growing
// upwards. The scroll and page fixtures build their widget tree on top of this one and run a frame
// before the test body starts.
class WidgetTest : public uitest::HeadlessUiTest {
protected:
    WidgetTest() {
        canvas = MakeCanvas();
        // Set explicitly so that the gestures below don't depend on a default: a press has to
        // travel this far before it counts as a drag.
        EventSystem::SetDragThreshold(10);
    }

    // Through the App, as the host delivers it (Input sees it too), processed in the next frame.
    void Tap(Vec2 p) {
        // Press and release arrive within the same frame and still have to count as a full tap.
        app.PushEvent(InputEvent::Pointer(InputEventType::PointerDown, p));
        app.PushEvent(InputEvent::Pointer(InputEventType::PointerUp, p));
        Step();
    }
    // Presses at from, moves to `to` in `steps` frames, releases there.
    void Drag(Vec2 from, Vec2 to, int steps) {
        EventSystem::SimulatePointer(InputEventType::PointerDown, from);
        Step();
        // Counting from 1 puts the last move exactly on `to`. The distance per frame is the length
        // divided by `steps`, which decides whether a gesture is slow or a fling: 300 px in 10
        // steps is 30 px a frame, 100 px in 2 is 50.
        for (int i = 1; i <= steps; ++i) {
            EventSystem::SimulatePointer(InputEventType::PointerMove,
                                         from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        // No frame runs after the release, so a caller can read the position before any coasting
        // or snapping begins.
        EventSystem::SimulatePointer(InputEventType::PointerUp, to);
    }
    RectTransform* RectOf(engine::Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

    engine::ui::Canvas* canvas;
};

TEST_F(WidgetTest, ToggleFlipsOnTapShowsItsObjectsAndReportsTheValue) {
    Image* face = MakeImage("Sound", canvas, 100, 100, 200, 100, Color::White());
    auto* toggle = face->gameObject()->AddComponent<Toggle>();
    GameObject* on = Element("On", face, 0, 0, 50, 50);
    GameObject* off = Element("Off", face, 100, 0, 50, 50);
    toggle->SetGraphics(on, off);
    std::vector<bool> seen;
    toggle->AddListener([&](bool value) { seen.push_back(value); });
    // Checked before any tap or frame: handing over the two objects must already bring them in
    // line with the current value.
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    Tap({200, 150});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    Tap({200, 150});
    toggle->SetIsOn(true, false);  // loading a setting: silent
    // Two entries for three changes: the silent one updates the objects but does not reach the
    // listener.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(WidgetTest, SliderFollowsThePressAndTheDrag) {
    Image* track = MakeImage("Volume", canvas, 100, 100, 800, 60, Color::White());
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Of(Element("Fill", track, 0, 0, 0, 0));
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->AddListener([&](float v) { seen.push_back(v); });

    // The track spans x from 100 to 900, so 300 is 200 / 800 = 0.25. The press alone sets the
    // value, with no movement needed.
    EventSystem::SimulatePointer(InputEventType::PointerDown, {300, 130});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EventSystem::SimulatePointer(InputEventType::PointerMove, {700, 140});
    EventSystem::SimulatePointer(InputEventType::PointerMove, {1000, 140});  // past the end
    EventSystem::SimulatePointer(InputEventType::PointerUp, {1000, 140});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The fill shows the value through its right anchor, as a fraction of the track, so it needs
    // no size of its own.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    // An assertion rather than an expectation, because front() on an empty vector is undefined.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen.front(), 0.25f);

    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    // 0.33 of the range 0 to 10 is 3.3, rounded to 3. The fill then has to show 0.3, the rounded
    // value, and not the 0.33 that was pressed.
    EventSystem::SimulatePointer(InputEventType::PointerDown, {100 + 800 * 0.33f, 130});
    EventSystem::SimulatePointer(InputEventType::PointerUp, {100 + 800 * 0.33f, 130});
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_NEAR(fill->anchorMax().x, 0.3f, 1e-5f);
}

class ScrollTest : public WidgetTest {
protected:
    ScrollTest() {
        // A 600 x 500 viewport at (100, 100) over a 2000-tall list whose first row is a button.
        GameObject* viewport = Element("List", canvas, 100, 100, 600, 500);
        scroll = viewport->AddComponent<ScrollView>();
        content = Element("Content", viewport->GetComponent<RectTransform>(), 0, 0, 600, 2000)
                      ->GetComponent<RectTransform>();
        // Replaces the fixed corner placement from Element: the content is stretched across the
        // viewport's width and hangs from its top edge, so a size delta of 0 means full width.
        // With the pivot on the top edge too, an anchored y of 0 is the top of the list.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        content->gameObject()->AddComponent<Image>(Color(0.2f, 0.2f, 0.2f));
        Image* row = MakeImage("Row", content, 0, 0, 600, 100, Color::White());
        row->gameObject()->AddComponent<engine::ui::Button>()->AddListener([this] { ++rowClicks; });
        scroll->SetContent(content);
        Step();
    }
    // Distance scrolled down the list: 0 at the top, 2000 - 500 = 1500 at the bottom, negative
    // when pulled past the top.
    float Y() const { return content->anchoredPosition().y; }
    ScrollView* scroll;
    RectTransform* content;
    int rowClicks = 0;
};

TEST_F(ScrollTest, DragMovesTheContentWithTheFingerAndTapsStillReachRows) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Tap({400, 150});
    EXPECT_EQ(rowClicks, 1);

    Drag({400, 500}, {400, 200}, 10);  // slowly up by 300 px
    // The full 300 px are expected, so the 10 px spent on reaching the drag threshold must not be
    // lost.
    EXPECT_NEAR(Y(), 300, 0.5f);
    EXPECT_EQ(rowClicks, 1) << "a drag is not a tap";
}

TEST_F(ScrollTest, AFlingCoastsToAStopWithinTheEnds) {
    Drag({400, 550}, {400, 450}, 2);  // fast: 50 px a frame
    // Position at the moment of release, before the fling has had a frame to act.
    float released = Y();
    Step(10);
    float coasting = Y();
    EXPECT_GT(coasting, released + 20) << "keeps moving after the release";
    // Ten seconds to come to rest. The velocity must then be exactly zero, so a speed that only
    // keeps shrinking would fail.
    Step(600);
    float stopped = Y();
    Step(30);
    EXPECT_FLOAT_EQ(Y(), stopped);
    EXPECT_LE(stopped, 1500.0f);  // the content's bottom never rises above the viewport's
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
}

TEST_F(ScrollTest, OverscrollAtTheTopSpringsBack) {
    Drag({400, 200}, {400, 500}, 10);  // pulling the top down
    EXPECT_LT(Y(), 0);
    // Following the finger one to one would give -300; the content has to lag behind it.
    EXPECT_GT(Y(), -300) << "resists past the end";
    // Two seconds for the spring, which must settle on 0 itself and not just close to it.
    Step(120);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollTest, TheWheelScrollsOnlyTheViewUnderThePointer) {
    auto wheel = [&](Vec2 at, float steps) {
        app.PushEvent(InputEvent::Pointer(InputEventType::PointerMove, at));  // as the window host reports it
        // A negative step scrolls down the list, so -2 raises Y by two wheel steps within a single
        // frame.
        InputEvent e = InputEvent::Pointer(InputEventType::Scroll, at);
        e.scroll = {0, steps};
        app.PushEvent(e);
        Step();
    };
    wheel({400, 300}, -2);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(Y(), 2 * scroll->wheelStep);
    // The view ends at x = 700, so 900 misses it and Y has to stay as it was.
    wheel({900, 300}, -2);  // beside the view
    EXPECT_FLOAT_EQ(Y(), 2 * scroll->wheelStep);
    // Y stands at two steps, so five steps back overshoot the top by three.
    wheel({400, 300}, 5);  // back past the top: springs back to it
    Step(120);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromTopToBottom) {
    scroll->SetVerticalNormalizedPosition(0);
    // The normalized scale runs against Y: 1 is the top and 0 the bottom, so Y = (1 - n) * 1500,
    // and 0.5 gives 750.
    EXPECT_FLOAT_EQ(Y(), 1500);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Y(), 750);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

class PageTest : public WidgetTest {
protected:
    PageTest() {
        GameObject* view = Element("Map", canvas, 0, 200, 1080, 1200);
        pages = view->AddComponent<PageView>();
        RectTransform* content =
            Element("Pages", view->GetComponent<RectTransform>(), 0, 0, 0, 0)->GetComponent<RectTransform>();
        // The pages are created with no size; placing and sizing them is left to the PageView.
        for (int i = 0; i < 3; ++i) {
            Element("Page", content, 0, 0, 0, 0)
                ->AddComponent<Image>(Color(0.1f * static_cast<float>(i), 0, 0));
        }
        pages->SetContent(content);
        pages->AddListener([this](int page) { changes.push_back(page); });
        Step();
    }
    // Moving on shifts the content to the left, so page n rests at -1080 * n.
    float X() const { return pages->content()->anchoredPosition().x; }
    PageView* pages;
    std::vector<int> changes;
};

TEST_F(PageTest, ADragPastTheTurnFractionSnapsToTheNextPage) {
    EXPECT_EQ(pages->pageCount(), 3);
    // 400 / 1080 is about 0.37 of a page. At 20 px a frame the distance, rather than a flick, is
    // meant to turn the page.
    Drag({800, 800}, {400, 800}, 20);  // 400 px of 1080, slowly
    // The new page counts from the release on, while the content is still sliding towards it.
    EXPECT_EQ(pages->currentPage(), 1);
    Step(20);  // longer than the snap
    EXPECT_FLOAT_EQ(X(), -1080);
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(PageTest, AShortSlowDragSnapsBack) {
    // 100 px clears the drag threshold but is only about 0.09 of a page. Returning to the same
    // page must not be reported as a change.
    Drag({800, 800}, {700, 800}, 20);
    EXPECT_EQ(pages->currentPage(), 0);
    Step(20);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(PageTest, PagesAreLaidOutSideBySideAndSetPageClamps) {
    // The last valid index is 2. With false the jump is immediate, so the position is read without
    // running a frame.
    pages->SetPage(5, false);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_FLOAT_EQ(X(), -2160);
    RectTransform* third =
        pages->content()->transform().GetChild(2)->gameObject()->GetComponent<RectTransform>();
    // Measured from the content's own left edge, which leaves the content's pivot out of the
    // result.
    EXPECT_FLOAT_EQ(third->LocalRect().x - pages->content()->LocalRect().x, 2160);
    EXPECT_FLOAT_EQ(third->LocalRect().width, 1080);
}

TEST_F(WidgetTest, GridPlacesCellsInRowsAndFitsItsHeight) {
    GameObject* gridObject = Element("Levels", canvas, 0, 0, 340, 10);
    auto* grid = gridObject->AddComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->paddingLeft = 5;
    grid->paddingTop = 5;
    grid->fitHeight = true;
    // Cells start at 1 x 1, so a width of 100 later on can only come from the layout.
    for (int i = 0; i < 7; ++i) Element("Cell", gridObject->GetComponent<RectTransform>(), 0, 0, 1, 1);
    grid->ApplyLayout();
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing: 345 / 110
    // = 3.1, cut to 3.
    EXPECT_EQ(grid->ColumnCount(), 3);  // (340 - 5 + 10) / 110
    RectTransform* gridRect = gridObject->GetComponent<RectTransform>();
    // Seven cells in three columns need three rows: 5 + 150 + 20 = 175, in place of the height of
    // 10 it was created with.
    EXPECT_FLOAT_EQ(gridRect->size().y, 5 + 3 * 50 + 2 * 10);
    // Index 4 in three columns is row 1, column 1, counting from 0.
    Rect fifth =
        gridObject->transform().GetChild(4)->gameObject()->GetComponent<RectTransform>()->LocalRect();
    Rect box = gridRect->LocalRect();
    EXPECT_FLOAT_EQ(fifth.x - box.x, 5 + 110);                                 // second column
    // Local y grows upwards, so the distance from the top is taken between the two upper edges, y
    // + height.
    EXPECT_FLOAT_EQ((box.y + box.height) - (fifth.y + fifth.height), 5 + 60);  // second row from the top
    EXPECT_FLOAT_EQ(fifth.width, 100);
}

TEST_F(WidgetTest, TextFieldTakesTypingWhileFocused) {
    Image* box = MakeImage("Name", canvas, 100, 100, 600, 80, Color::White());
    auto* field = box->gameObject()->AddComponent<TextInput>();
    Text* shown = Element("Shown", box, 0, 0, 600, 80)->AddComponent<Text>();
    Text* hint = Element("Hint", box, 0, 0, 600, 80)->AddComponent<Text>("Your name");
    field->SetTextComponent(shown);
    field->SetPlaceholder(hint);
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.push_back([&](const std::string& s) { ended.push_back(s); });
    EXPECT_TRUE(hint->gameObject()->activeSelf());

    auto type = [&](const std::string& text) {
        InputEvent e = InputEvent::Of(InputEventType::TextInput);
        e.text = text;
        app.PushEvent(e);
        Step();
    };
    // Text that arrives without focus is dropped, not kept for later: it must not show up after
    // the tap either.
    type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap({400, 140});
    EXPECT_TRUE(field->focused());
    type("Zoë ");
    // "Zoë " is 4 characters but 5 bytes in UTF-8. Two more characters fit, giving "Zoë Ki"; a
    // limit in bytes would stop after the K.
    type("Kingsley");  // the limit is 6 characters, not bytes
    EXPECT_EQ(field->text(), "Zoë Ki");
    app.PushEvent(InputEvent::KeyEvent(engine::Keys::kBackspace, true));
    Step();
    EXPECT_EQ(field->text(), "Zoë K");
    // A starts-with test: while the field has focus, the shown text may carry something after the
    // typed text. Once the edit has ended, the two must match exactly.
    EXPECT_EQ(shown->text().rfind("Zoë K", 0), 0u);
    app.PushEvent(InputEvent::KeyEvent(engine::Keys::kReturn, true));
    Step();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(shown->text(), "Zoë K");
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë K"});

    Tap({400, 140});
    // The box covers x 100 to 700 and y 100 to 180, so this lands outside. The end is reported a
    // second time although the text did not change.
    Tap({900, 900});  // a tap elsewhere ends the edit too
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
