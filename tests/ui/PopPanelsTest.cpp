// The small presentation pieces: the punch panel pops in and shrinks away, and the folding bar
// fades its pieces and takes its buttons away and back.
#include <gtest/gtest.h>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/OnOffBar.h"
#include "ui/ShowUIPop.h"

namespace {

// Builds small object trees by hand, wires them to a ShowUIPop or an OnOffBar, and checks colours,
// scale and active flags once the animation is over. Element gives each object the RectTransform
// it is laid out with, under a parent if one is passed. The full waits use the component's own
// duration constant plus two frames, so they follow a change of that constant.
engine::GameObject* Element(const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->AddComponent<engine::ui::RectTransform>();
    return object;
}

class PopPanelsTest : public FrameTest {};

TEST_F(PopPanelsTest, ThePunchPanelPopsInAndShrinksAway) {
    engine::GameObject* root = Element("Root");
    engine::GameObject* panel = Element("Panel", root);
    auto* fade = Element("Fade", root)->AddComponent<engine::ui::Image>(engine::Color(0, 0, 0, 0));
    auto* pop = root->AddComponent<ShowUIPop>();
    pop->root = root;
    pop->rootpunch = &panel->transform();
    pop->bgfade = fade;
    // The panel starts switched off with a clear background, so that both the showing and the fade
    // have to come from OnShow.
    root->SetActive(false);

    pop->OnShow();
    EXPECT_TRUE(pop->IsShown());
    Step(FramesFor(ShowUIPop::kSeconds) + 2);
    EXPECT_NEAR(fade->color().a, ShowUIPop::kBackgroundAlpha, 0.01);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);

    pop->OnHide();
    // IsShown answers for the request, not for the animation: it turns false at once, before any
    // frame of the shrink has run.
    EXPECT_FALSE(pop->IsShown());
    // Shown again before it has shrunk away: it stays, at full size.
    Step(FramesFor(ShowUIPop::kSeconds / 2));
    // The wait that follows is longer than the rest of the interrupted shrink. If OnShow left that
    // hide running, its end would switch the root off before the checks.
    pop->OnShow();
    Step(FramesFor(ShowUIPop::kSeconds) + 2);
    EXPECT_TRUE(pop->IsShown());
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);

    pop->OnHide();
    Step(FramesFor(ShowUIPop::kSeconds) + 2);
    // Once the shrink is over both objects are off, the punched panel as well as the root.
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PopPanelsTest, TheBarFoldsItsPiecesAwayAndBringsThemBack) {
    engine::GameObject* barObject = Element("Bar");
    auto* image = Element("Image", barObject)->AddComponent<engine::ui::Image>(engine::Color::White());
    auto* text = Element("Text", barObject)->AddComponent<engine::ui::Text>("Leaderboard", 30);
    auto* button = Element("Button", barObject)->AddComponent<engine::ui::Button>();
    engine::GameObject* extra = Element("Extra", barObject);
    engine::GameObject* up = Element("Up", barObject);
    engine::GameObject* down = Element("Down", barObject);
    auto* bar = barObject->AddComponent<OnOffBar>();
    bar->bar = &barObject->transform();
    bar->imageFade = {image};
    bar->fadeText = {text};
    bar->btnLeaderBoard = {button};
    bar->objDisable = {extra};
    bar->upArrow = up;
    bar->DownArrow = down;

    struct Case {
        const char* what;
        void (OnOffBar::*act)();
        bool visible;
    };
    // The cases share one bar and run in order, each starting from the state the last one left.
    // OnOffClick toggles, so the same call first folds and then unfolds; BarOff and BarOn name
    // their direction.
    const Case cases[] = {{"folded by a tap", &OnOffBar::OnOffClick, false},
                          {"unfolded by a tap", &OnOffBar::OnOffClick, true},
                          {"folded from code", &OnOffBar::BarOff, false},
                          {"unfolded from code", &OnOffBar::BarOn, true}};
    for (const Case& c : cases) {
        (bar->*c.act)();
        Step(FramesFor(OnOffBar::kFadeSeconds) + 2);
        EXPECT_EQ(bar->isHide, !c.visible) << c.what;
        EXPECT_NEAR(image->color().a, c.visible ? 1 : 0, 0.01) << c.what;
        EXPECT_NEAR(text->color().a, c.visible ? 1 : 0, 0.01) << c.what;
        EXPECT_EQ(button->gameObject()->activeSelf(), c.visible) << c.what;
        // A button must be both active and interactable again after unfolding, so the two are
        // checked apart.
        EXPECT_EQ(button->interactable(), c.visible) << c.what;
        EXPECT_EQ(extra->activeSelf(), c.visible) << c.what;
        // The arrows are opposites: the up arrow shows while the bar is folded, the down arrow
        // while it is open.
        EXPECT_EQ(up->activeSelf(), !c.visible) << c.what;
        EXPECT_EQ(down->activeSelf(), c.visible) << c.what;
    }
}

}  // namespace
