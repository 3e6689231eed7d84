// Every dialog drawn with the longest texts it can hold, on a portrait and a landscape screen:
// each text fits its own rect (it wraps and shrinks, never spills), no two texts overlap, every
// text and button lies inside its panel, and the panel inside the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/DialogPopup.h"
#include "ui/GameLoosePopup.h"
#include "ui/GamePlayDialog.h"
#include "ui/GameWinPopup.h"
#include "ui/HowToPlay.h"
#include "ui/MessagePopup.h"
#include "ui/RateUs.h"
#include "ui/YesNoPopup.h"

namespace {

namespace eui = engine::ui;

// The parameter of the suite: one screen size, which also gives each run its name.
struct Screen {
    int width, height;
};

// Builds each dialog alone on an empty canvas, without the game scene, once per screen size. The
// tests fill a dialog and open it, and ExpectFits then measures what was really drawn.
class DialogTextFitTest : public uitest::HeadlessUiTest, public ::testing::WithParamInterface<Screen> {
protected:
    // The base class needs the screen size before the canvas is made. A match of 0.5 weighs width
    // and height alike, so that neither orientation decides the scale alone.
    DialogTextFitTest() : HeadlessUiTest(GetParam().width, GetParam().height) {
        canvas = MakeCanvas("PopupCanvas", 100);
        canvas->SetMatchWidthOrHeight(0.5f);
    }

    // Starts at the object itself and climbs to the root. Scrolled content may rightly reach
    // beyond the panel, so it is left out of the panel and overlap checks.
    static bool UnderScrollView(const engine::Transform* t) {
        for (; t; t = t->parent())
            if (t->gameObject()->GetComponent<eui::ScrollView>()) return true;
        return false;
    }
    // Allows one unit of rounding on each side: with an outer edge at 10, an inner edge at 9.5
    // passes and one at 8.5 does not.
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        const float slack = 1;
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
               inner.x + inner.width <= outer.x + outer.width + slack &&
               inner.y + inner.height <= outer.y + outer.height + slack;
    }
    // Here the slack forgives contact: two rects count as overlapping only when they share more
    // than one unit on both axes. If one ends at 100, a neighbour starting at 99.5 passes and one
    // starting at 98 does not.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        const float slack = 1;
        return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
               b.y + slack < a.y + a.height;
    }
    static std::string Show(const engine::Rect& r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
               " x " + std::to_string(r.height) + ")";
    }

    // Draws the dialog at rest and checks its texts and buttons.
    void ExpectFits(DialogPopup& dialog, const std::string& what) {
        // The entry animation has to end before anything is measured. The redraw and the pixel
        // read that follow make the text really get drawn, which its rendered size depends on.
        Step(60);
        app.RequestRedraw();
        Step();
        Pixel(0, 0);  // the headless host draws on demand
        // A fatal failure leaves only this helper, so the calling test goes on to its next dialog.
        ASSERT_TRUE(dialog.IsOpen()) << what;
        // Both rects are in canvas coordinates, so they can be compared directly whatever the
        // screen's size in pixels.
        const engine::Rect screen = eui::RectTransform::Of(canvas->gameObject())->CanvasRect();
        const engine::Rect panel = eui::RectTransform::Of(dialog.root->gameObject())->CanvasRect();
        EXPECT_TRUE(Inside(panel, screen))
            << what << ": panel " << Show(panel) << " off screen " << Show(screen);
        int texts = 0;
        std::vector<std::pair<std::string, engine::Rect>> placedTexts;
        // Held in a std::function because it calls itself for the children. An inactive object
        // ends the walk for its whole subtree, so hidden pages and buttons are not measured.
        std::function<void(engine::Transform&)> visit = [&](engine::Transform& t) {
            if (!t.gameObject()->activeInHierarchy()) return;
            auto* rect = eui::RectTransform::Of(t.gameObject());
            if (auto* text = t.gameObject()->GetComponent<eui::Text>(); text && !text->text().empty()) {
                ++texts;
                const engine::Vec2 size = rect->size();
                const engine::Vec2 drawn = text->renderedSize();
                // A text that was never drawn has no size and would pass both upper limits below,
                // so this check has to come with them.
                EXPECT_GT(drawn.x, 0) << what << ": '" << text->plainText() << "' was not drawn";
                EXPECT_LE(drawn.x, size.x + 1) << what << ": '" << text->plainText() << "' is too wide";
                EXPECT_LE(drawn.y, size.y + 1) << what << ": '" << text->plainText() << "' is too tall";
                // Scrolled texts are still measured against their own rects above; they are only
                // kept out of the overlap check.
                if (!UnderScrollView(&t)) placedTexts.push_back({text->plainText(), rect->CanvasRect()});
            }
            const bool placed =
                t.gameObject()->GetComponent<eui::Text>() || t.gameObject()->GetComponent<eui::Button>();
            if (placed && rect && !UnderScrollView(&t)) {
                EXPECT_TRUE(Inside(rect->CanvasRect(), panel))
                    << what << ": '" << t.gameObject()->name << "' " << Show(rect->CanvasRect())
                    << " leaves the panel " << Show(panel);
            }
            for (engine::Transform* child : t.children()) visit(*child);
        };
        visit(*dialog.root);
        // At least two texts must have been seen, or an empty or hidden panel would pass without a
        // single check.
        EXPECT_GT(texts, 1) << what;
        // Starting the inner loop after i compares each pair once and never a text with itself:
        // four texts give six pairs.
        for (size_t i = 0; i < placedTexts.size(); ++i)
            for (size_t j = i + 1; j < placedTexts.size(); ++j)
                EXPECT_FALSE(Overlap(placedTexts[i].second, placedTexts[j].second))
                    << what << ": '" << placedTexts[i].first << "' " << Show(placedTexts[i].second)
                    << " overlaps '" << placedTexts[j].first << "' " << Show(placedTexts[j].second);
    }

    engine::Transform* Root() { return &canvas->transform(); }
    eui::Canvas* canvas = nullptr;
};

// The message is refilled while still open, the second time with a long deal name that has few
// places to break. The question may open over it, because only the tree under the given dialog is
// measured.
TEST_P(DialogTextFitTest, TheMessageAndQuestionDialogsHoldTheirLongestTexts) {
    MessagePopup* message = MessagePopup::Build(Root());
    message->OnShowMessage(
        2, "Unlock Theme",
        "Change the mode, the level of difficulty may change. This deal won't be recorded!", nullptr, "Close",
        true);
    ExpectFits(*message, "message");
    message->OnShowMessage(0, "Notice!", "Can't find deal JsonData/Daily/desk1_10032 for the day 31/12/2026",
                           nullptr, "Close", true);
    ExpectFits(*message, "message with a deal name");

    YesNoPopup* question = YesNoPopup::Build(Root());
    question->OnShowYesNo(1, "Notice!", "Do you want to erase the statistics of the <b>Vegas</b> mode?",
                          "Erase", "Cancel", nullptr, nullptr);
    ExpectFits(*question, "question");
}

// The texts are put straight into the win dialog, so their length does not depend on a settled
// win.
TEST_P(DialogTextFitTest, TheEndOfDealAndModeDialogsHoldTheirLongestTexts) {
    GameWinPopup* win = GameWinPopup::Build(Root());
    // The highest score with the largest bonus, the longest clock and the level mode's caption.
    win->txtScore->SetText("799999");
    win->txtMoves->SetText("99999");
    win->txtTimes->SetText("99:59:59");
    win->txtBonus->SetText("Time bonus +700000");
    win->txtBtnNewLevel->SetText(GameWinPopup::kNextLevel);
    // Not every win shows this button, so it is switched on to measure the fullest layout.
    win->leaderboard->SetActive(true);
    win->ShowPopupWin();
    ExpectFits(*win, "win");

    GameLoosePopup* loose = GameLoosePopup::Build(Root());
    loose->OnShow(nullptr, true);
    ExpectFits(*loose, "no moves");

    GamePlayDialog* modes = GamePlayDialog::Build(Root());
    modes->OnShow(nullptr, true);
    ExpectFits(*modes, "modes");

    RateUs* rate = RateUs::Build(Root());
    rate->OnShow(nullptr, nullptr);
    ExpectFits(*rate, "rating");
}

// One open dialog is taken through its pages. Each pass measures the page just chosen, and the
// loop follows the page list, so a page added there is checked too.
TEST_P(DialogTextFitTest, EveryHowToPlayPageHoldsItsText) {
    HowToPlay* help = HowToPlay::Build(Root());
    help->OnShow(nullptr);
    for (size_t page = 0; page < HowToPlay::Pages().size(); ++page) {
        help->ActiveTap(static_cast<int>(page));
        ExpectFits(*help, "how to play, page " + HowToPlay::Pages()[page].tab);
    }
}

// Every test above runs once in portrait and once in landscape, under names ending in 1080x1920
// and 1920x1080.
INSTANTIATE_TEST_SUITE_P(Screens, DialogTextFitTest,
                         ::testing::Values(Screen{1080, 1920}, Screen{1920, 1080}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
