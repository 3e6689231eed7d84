// The how-to-play dialog: its pages, tabs and pictures.
#include "ui/HowToPlay.h"

#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/DialogParts.h"
#include "ui/TabOnOff.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// Builds the help dialog from a fixed table of pages and switches between them by tab. Build turns
// each entry of Pages() into a tab button and a scrollable page, and appends its parts to parallel
// lists, so one index means the same page in all of them. Opening the dialog or tapping a tab ends
// in ActiveTap, which shows one page and hides the rest. Relayout places the same pieces again for
// portrait or landscape, and ActivePage and Text read back what is selected.
constexpr engine::Vec2 kPortraitPanel{960, 1500};
constexpr engine::Vec2 kLandscapePanel{1500, 980};
constexpr float kTop = 150;  // title band
constexpr float kTabsHeight = 90;
constexpr float kCardWidth = 150, kCardHeight = 210;
constexpr float kPictureHeight = 250;
constexpr float kPictureWidth = 720;
constexpr float kHeadingHeight = 80;
// Fixed heights for the paragraphs, not measured from the text: a longer page text needs a larger
// value here, as the scrollable height is computed from it.
constexpr float kTextHeight = 900;
constexpr float kLandscapeTextWidth = 640;
constexpr float kLandscapeTextHeight = 640;

// Page entries name cards by the sprite's file name, so "7_Spade" becomes
// "Skin/theme_0/card/7_Spade". Only "back" is different, as card backs are kept in another folder.
std::string CardSprite(const std::string& name) {
    return name == "back" ? "Skin/CardBack/back_0" : "Skin/theme_0/card/" + name;
}

}  // namespace

// The table is created on the first call and lives until the program ends, so the returned
// reference stays valid. The order of entries is the order of the tabs, and the first one is shown
// on opening. The scoring figures in the texts are plain words, so a change to the scoring rules
// has to be repeated here by hand.
const std::vector<HowToPlay::Page>& HowToPlay::Pages() {
    static const std::vector<Page> pages = {
        {"Goal",
         "Build the four foundations",
         "Move all 52 cards onto the four foundations at the top of the table, one foundation for "
         "each suit, from the ace up to the king.\n\nAn ace can start an empty foundation; the next "
         "card of the same suit goes on top. Tap a card to send it to the first place that takes it, "
         "or drag it there yourself.\n\nThe deal is won when every card is home.",
         {"1_Hearts", "2_Hearts", "3_Hearts", "4_Hearts"}},
        {"Tableau",
         "Seven piles",
         "The seven piles below the foundations are built down, alternating red and black: a red "
         "six goes on a black seven.\n\nA face-up run moves together, from any of its cards. When "
         "the last face-up card leaves a pile, the card under it turns up.\n\nOnly a king, or a run "
         "that starts with a king, goes into an empty pile.",
         {"7_Spade", "6_Hearts", "5_Clubs", "4_Diamonds"}},
        {"Stock",
         "The stock and the waste",
         "Tap the stock to turn one card onto the waste (three cards in three-card play). The top "
         "card of the waste can be played onto the tableau or a foundation.\n\nWhen the stock is "
         "empty, tap its place to turn the waste back over and go through it again. Vegas limits "
         "how often you may do so.\n\nStuck? The hint button shows a move, and undo takes one back.",
         {"back", "back", "12_Diamonds", "9_Clubs"}},
        {"Score",
         "Scoring and modes",
         "A card to the tableau scores 5, a card to a foundation 10 (15 straight from the waste). "
         "Turning the waste over costs 20 in one-card play, undo costs 2, and in time mode every "
         "10 seconds cost 2.\n\nA win in time mode adds a bonus of 700000 divided by the seconds "
         "taken.\n\nVegas starts at -52 and pays 5 for each card on a foundation. Winning deals can "
         "always be won; the daily deal is the same for everyone each day.",
         {"13_Spade", "13_Hearts", "13_Diamonds", "13_Clubs"}},
    };
    return pages;
}

// Creates all pages at once, and showing one later only switches objects on and off. In each round
// of the loop every list must get exactly one entry, otherwise a tab would open one page and
// scroll or read another.
HowToPlay* HowToPlay::Build(engine::Transform* canvas) {
    GameObject* background = nullptr;
    GameObject* dialog = DialogParts::Dialog("HowToPlay", canvas, &background);
    GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    auto* popup = dialog->AddComponent<HowToPlay>();
    popup->backGround = background;
    popup->root = p;

    DialogParts::Label(p, "Title", {0.5f, 1}, {0, -80}, {700, 80}, 56, true)->SetText("How to play");
    DialogParts::CloseCross(p)->AddListener([popup] { popup->OnHide(); });

    GameObject* tabs = DialogParts::Element("Tabs", p);
    tabs->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0, -kTop - kTabsHeight / 2},
                                                    {880, kTabsHeight});
    const std::vector<Page>& pages = Pages();
    // The 880 units are shared evenly: four pages get 220 each, drawn 208 wide, with tab 1 running
    // from 226 to 434 and tab 2 starting at 446. A fifth page would shrink the slots to 176.
    const float tabWidth = 880.0f / pages.size();
    for (size_t i = 0; i < pages.size(); ++i) {
        GameObject* tabObject = DialogParts::Element("Tab" + std::to_string(i), &tabs->transform());
        // Placed by their left edges (the pivot follows the anchor), 12 units apart.
        tabObject->GetComponent<eui::RectTransform>()->Place({0, 0.5f}, {tabWidth * i + 6, 0},
                                                             {tabWidth - 12, kTabsHeight - 10});
        auto* button = tabObject->AddComponent<eui::Button>();
        auto* face = tabObject->AddComponent<TabOnOff>();
        // Both looks of the tab are made as full-size children and handed to TabOnOff as its on
        // and off objects.
        for (bool on : {true, false}) {
            GameObject* side = DialogParts::Element(on ? "On" : "Off", &tabObject->transform());
            side->GetComponent<eui::RectTransform>()->Stretch();
            auto* image = side->AddComponent<eui::Image>(on ? Color::Hex(0xf0a027) : Color::Hex(0xe6dcc8));
            image->SetSprite(on ? "UI/Control/tab_on" : "UI/Control/tab_off");
            image->SetBorders({22, 20, 22, 20});
            image->SetCornerRadius(30);
            if (on)
                face->objOn = side;
            else
                face->objOff = side;
        }
        // Has to follow the loop above, which fills objOff. The button keeps this one image as its
        // target whichever look is showing.
        button->SetTargetGraphic(face->objOff->GetComponent<eui::Image>());
        GameObject* caption = DialogParts::Element("Caption", &tabObject->transform());
        caption->GetComponent<eui::RectTransform>()->Stretch(8, 4, 8, 4);
        eui::Text* text = DialogParts::AddText(caption, 36, true, DialogParts::kInk);
        text->SetWrap(false);
        text->SetText(pages[i].tab);
        // The listener captures this copy by value, since the loop counter has moved on by the
        // time a tab is tapped.
        const int id = static_cast<int>(i);
        button->AddListener([popup, id] { popup->OnTabClick(id); });
        popup->listTab.push_back(face);

        // The page: a scroll view over a column of heading, picture and paragraphs.
        GameObject* page = DialogParts::Element("Page" + std::to_string(i), p);
        // The last inset is 150 + 90 + 40 = 280 units from the panel's top; with 60 at the bottom
        // a portrait page is 1160 high.
        page->GetComponent<eui::RectTransform>()->Stretch(50, 60, 50, kTop + kTabsHeight + 40);
        auto* view = page->AddComponent<eui::ScrollView>();
        GameObject* content = DialogParts::Element("Content", &page->transform());
        auto* contentRect = content->GetComponent<eui::RectTransform>();
        // The content is anchored to the top edge across the full width, so the negative lower
        // offset is its height: 80 + 250 + 900 = 1230. That is 70 more than the portrait page
        // shows, and this remainder is what can be scrolled.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetOffsets({0, -(kHeadingHeight + kPictureHeight + kTextHeight)}, {0, 0});
        view->SetContent(contentRect);
        DialogParts::Label(&content->transform(), "Heading", {0.5f, 1}, {0, -5}, {820, 70}, 46, true)
            ->SetText(pages[i].title);
        GameObject* picture = DialogParts::Element("Picture", &content->transform());
        picture->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0, -kHeadingHeight},
                                                           {kPictureWidth, kPictureHeight});
        const size_t n = pages[i].cards.size();
        for (size_t c = 0; c < n; ++c) {
            GameObject* card = DialogParts::Element("Card", &picture->transform());
            // Centres the row around the middle of the picture for any number of cards. Four cards
            // stand at -270, -90, 90 and 270, so with their width of 150 they reach 345 to each
            // side and fit the 720 of the picture. An empty list skips the loop and leaves the
            // picture blank.
            card->GetComponent<eui::RectTransform>()->Place(
                {0.5f, 0.5f}, {(static_cast<float>(c) - (n - 1) / 2.0f) * (kCardWidth + 30), 0},
                {kCardWidth, kCardHeight});
            auto* image = card->AddComponent<eui::Image>(Color::White());
            image->SetSprite(CardSprite(pages[i].cards[c]));
            image->SetPreserveAspect(true);
            image->SetCornerRadius(12);
            image->SetRaycastTarget(false);
        }
        GameObject* paragraphs = DialogParts::Element("Text", &content->transform());
        // The paragraphs get their position and size from Relayout, which finds them through
        // layouts_.
        eui::Text* body = DialogParts::AddText(paragraphs, 38, false, DialogParts::kInk);
        body->SetAlignment(eui::TextAnchor::UpperLeft);
        body->SetText(pages[i].text);
        popup->tab.push_back(page);
        popup->layouts_.push_back({contentRect, picture->GetComponent<eui::RectTransform>(),
                                   paragraphs->GetComponent<eui::RectTransform>()});
        popup->scroll.push_back(view);
        popup->pageTexts.push_back(body);
    }
    return popup;
}

// Each opening starts at the first page, whichever was read last. ActiveTap is called directly and
// not through OnTabClick, so no tab press is heard on opening.
void HowToPlay::OnShow(std::function<void()> onClose) {
    DialogPopup::OnShow(std::move(onClose), true);
    ActiveTap(0);
}

// Passes the id to the tabs, then shows the page with that index and hides the others. An id
// outside the list hides all pages; ActivePage then gives -1 and Text an empty string.
void HowToPlay::ActiveTap(int tapID) {
    ClickTap(tapID);
    for (size_t i = 0; i < tab.size(); ++i)
        if (tab[i]) tab[i]->SetActive(static_cast<int>(i) == tapID);
    // The id is checked here because it is used as an index, while the loop above only compares
    // it. Position 1 is the top, so a page that was scrolled down earlier starts from its heading
    // again.
    if (tapID >= 0 && tapID < static_cast<int>(scroll.size()) && scroll[tapID])
        scroll[tapID]->SetVerticalNormalizedPosition(1);
}

// The tap handler proper: the press sound belongs to the player's tap, and the switch itself is
// shared with OnShow.
void HowToPlay::OnTabClick(int tapID) {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    ActiveTap(tapID);
}

// The closing sound is raised before the base class takes the dialog down; the close cross comes
// through here as well.
void HowToPlay::OnHide() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_close);
    DialogPopup::OnHide();
}

// Finds the page by its own active flag, so no separate index has to be kept in step with
// ActiveTap. If several were active, the lowest index would win.
int HowToPlay::ActivePage() const {
    for (size_t i = 0; i < tab.size(); ++i)
        if (tab[i] && tab[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

// Returns the paragraphs of the active page only, without its heading or tab caption.
std::string HowToPlay::Text() const {
    const int page = ActivePage();
    return page >= 0 && page < static_cast<int>(pageTexts.size()) ? pageTexts[page]->plainText() : "";
}

// Changes the panel and every page, hidden ones included, so switching tabs after a rotation needs
// no further layout.
void HowToPlay::Relayout(bool portrait) {
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
    // Portrait: heading, picture and paragraphs in one column; landscape: the picture on the left
    // and the paragraphs beside it. The pivot of each piece follows its anchor.
    for (const PageLayout& page : layouts_) {
        if (portrait) {
            page.content->SetOffsets({0, -(kHeadingHeight + kPictureHeight + kTextHeight)}, {0, 0});
            page.picture->Place({0.5f, 1}, {0, -kHeadingHeight}, {kPictureWidth, kPictureHeight});
            page.text->Place({0.5f, 1}, {0, -kHeadingHeight - kPictureHeight}, {820, kTextHeight});
        } else {
            // The picture no longer adds to the height because it stands beside the text: 80 + 640
            // = 720. The landscape page shows 980 - 60 - 280 = 640 of it.
            page.content->SetOffsets({0, -(kHeadingHeight + kLandscapeTextHeight)}, {0, 0});
            // Picture and text sit at opposite edges of a page 1500 - 100 = 1400 units wide; 720
            // and 640 leave 40 between them. The extra 60 sets the picture lower than the first
            // line of text.
            page.picture->Place({0, 1}, {0, -kHeadingHeight - 60}, {kPictureWidth, kPictureHeight});
            page.text->Place({1, 1}, {0, -kHeadingHeight}, {kLandscapeTextWidth, kLandscapeTextHeight});
        }
    }
}
