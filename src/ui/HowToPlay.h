// How to play: a tabbed dialog of four pages (the goal, the tableau, the stock, the score), each a
// scroll view of short paragraphs with pictures made of the game's own cards. It is made fresh
// each time it opens and destroyed when it closes (the popup manager does both).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/ShowTap.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

class HowToPlay : public ShowTap {
public:
    struct Page {
        std::string tab;                 // the tab's caption
        std::string title;               // the page's heading
        std::string text;                // its paragraphs
        std::vector<std::string> cards;  // the picture: card sprite names, "back" for a face-down card
    };
    static const std::vector<Page>& Pages();

    std::vector<engine::GameObject*> tab;         // one page object per tab
    std::vector<engine::ui::ScrollView*> scroll;  // one scroll view per page
    std::vector<engine::ui::Text*> pageTexts;     // the paragraphs of each page

    static HowToPlay* Build(engine::Transform* canvas);

    virtual void OnShow(std::function<void()> onClose);
    virtual void OnTabClick(int tapID);
    void OnHide() override;
    void ActiveTap(int tapID);
    // The page on screen.
    int ActivePage() const;

    std::string Title() const override { return "How to play"; }
    std::string Text() const override;
    void Relayout(bool portrait) override;

private:
    using DialogPopup::OnShow;
    struct PageLayout {
        engine::ui::RectTransform* content;
        engine::ui::RectTransform* picture;
        engine::ui::RectTransform* text;
    };
    std::vector<PageLayout> layouts_;
};
