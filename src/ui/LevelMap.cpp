// The level map dialog: its pages, the paging view, the arrows and caption, and the level step of
// a won level deal.
#include "ui/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "core/Enums.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "ui/DialogParts.h"
#include "ui/MapPage.h"
#include "ui/SlotMapItem.h"
#include "ui/StartupArt.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Portrait: six rows of four stops, the caption between the arrows below them.
constexpr Vec2 kPortraitPanel{960, 1560};
// The height is exactly six rows: 6 x 165 + 5 x 34 = 1160. A change of cell size or spacing has to
// be matched here. Four columns take 762 of the 900 width.
constexpr Vec2 kPortraitView{900, 1160};
constexpr float kPortraitViewTop = -185;
constexpr float kPortraitCell = 165;
constexpr float kPortraitSpacing = 34;
// Distance of each arrow's centre from the panel's middle. The arrow's inner edge is at 240, clear
// of the caption, which reaches 150 to each side.
constexpr float kPortraitArrowX = 300;
constexpr float kPortraitFooterY = 100;
// Landscape: four rows of six, the arrows at the panel's sides and the caption below.
constexpr Vec2 kLandscapePanel{1500, 1000};
// Exactly four rows high: 4 x 134 + 3 x 34 = 638. The six columns take 974 of the 1160 width.
constexpr Vec2 kLandscapeView{1160, 638};
constexpr float kLandscapeViewTop = -190;
constexpr float kLandscapeCell = 134;
constexpr float kLandscapeSpacing = 34;
// Measured from the panel's side to the arrow's centre, so the arrow covers 40 to 160 of the 170
// units left beside the pages.
constexpr float kLandscapeArrowInset = 100;
constexpr float kLandscapeFooterY = 66;
constexpr float kArrowSize = 120;
constexpr Vec2 kCaptionSize{300, 80};

eui::RectTransform* Rect(GameObject* object) {
    return eui::RectTransform::Of(object);
}

void Press() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
}

// A round blue arrow; the next-page one is the previous one turned round. Its caption ("Previous",
// "Next") is a hidden text, so the driver can press it by name while the player sees the arrow.
eui::Button* Arrow(engine::Transform* parent, const std::string& caption, bool mirrored) {
    GameObject* object = DialogParts::Element(caption, parent);
    Rect(object)->Place({0.5f, 0}, {0, 0}, {kArrowSize, kArrowSize});
    auto* face = object->AddComponent<eui::Image>(Color::Hex(0x2b6fd0));
    face->SetSprite("UI/Control/button_round_blue");
    face->SetCornerRadius(kArrowSize / 2);
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(face);
    GameObject* glyph = DialogParts::Element("Glyph", &object->transform());
    Rect(glyph)->Stretch(26, 30, 26, 22);
    auto* image = glyph->AddComponent<eui::Image>(Color::White());
    image->SetSprite("UI/Icon/back");
    image->SetPreserveAspect(true);
    // The glyph lies over the button's face and must not take the press meant for it.
    image->SetRaycastTarget(false);
    if (mirrored) glyph->transform().SetLocalRotation(180);
    GameObject* hidden = DialogParts::Element("Caption", &object->transform());
    hidden->AddComponent<eui::Text>(caption, 10)->SetRaycastTarget(false);
    hidden->SetActive(false);
    return button;
}

}  // namespace

// Builds the empty dialog and connects it to the popup manager and the touch system. The pages are
// not made here: the first OnShow starts BuildPages for them.
LevelMap* LevelMap::Build() {
    GameObject* canvasObject = StartupArt::CreateCanvas("LevelMapCanvas", kCanvasOrder);
    canvasObject->GetComponent<eui::Canvas>()->SetMatchWidthOrHeight(0.5f);
    GameObject* background = nullptr;
    GameObject* dialog = DialogParts::Dialog("LevelMap", &canvasObject->transform(), &background);
    GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();

    auto* map = dialog->AddComponent<LevelMap>();
    current_ = map;
    map->panel_ = panel;
    map->backGround = background;
    map->root = p;

    eui::Text* title = DialogParts::Label(p, "Title", {0.5f, 1}, {0, -90}, {700, 90}, 62, true);
    title->SetText(kTitle);
    map->titleObject_ = title->gameObject();
    DialogParts::CloseCross(p)->AddListener([map] { map->OnHide(); });

    map->viewport_ = DialogParts::Element("Pages", p);
    Rect(map->viewport_)->Place({0.5f, 1}, {0.5f, 1}, {0, kPortraitViewTop}, kPortraitView);
    map->scrollSnap = map->viewport_->AddComponent<eui::PageView>();
    // The whole viewport takes the swipe, between the stops too.
    map->viewport_->AddComponent<eui::Image>(Color(0, 0, 0, 0));
    GameObject* content = DialogParts::Element("Content", &map->viewport_->transform());
    map->rootPage = &content->transform();
    // Swipes and arrow presses both end in a page change of the paging view, so this one listener
    // keeps the caption and the arrows right for either.
    map->scrollSnap->AddListener([map](int page) { map->OnChangeEvent(page); });

    map->txtPage = DialogParts::Label(p, "Page", {0.5f, 0}, {0, kPortraitFooterY}, kCaptionSize, 48, true);
    map->btnPrevious = Arrow(p, "Previous", false);
    map->btnnext = Arrow(p, "Next", true);
    map->btnPrevious->AddListener([map] { map->OnPrevious(); });
    map->btnnext->AddListener([map] { map->OnNext(); });
    panel->SetActive(false);

    // Fills the popup manager's level map slot with three functions: show, ask whether open, and
    // hide. They look the map up through Current() when called rather than keeping a pointer, and
    // do nothing if there is none.
    if (UIPopupManager* popups = UIPopupManager::Instance())
        popups->levelMap = {[] {
                                if (LevelMap* m = Current()) m->OnShow();
                            },
                            [] { return Current() && Current()->IsOpen(); },
                            [] {
                                if (LevelMap* m = Current(); m && m->IsOpen()) m->OnHide();
                            }};
    // The request goes through the popup manager instead of opening the map directly. The
    // connection is kept in connections_ so that OnDestroy can drop it.
    if (TouchEventSystem* touch = TouchEventSystem::Instance())
        map->connections_ += touch->levelMapRequested.Connect([] {
            if (UIPopupManager* popups = UIPopupManager::Instance()) popups->TouchLevelMap();
        });
    return map;
}

void LevelMap::OnDestroy() {
    connections_.Clear();
    // Cleared only if it still points here: a map built later may already have taken its place.
    if (current_ == this) current_ = nullptr;
    DialogPopup::OnDestroy();
}

// Moves on to the next level after a win. Winning level 5 with 5 as the furthest moves both values
// to 6; replaying level 3 then only moves the choice to 4. At the last level nothing changes.
void LevelMap::AdvanceAfterWin() {
    const int chosen = Contains::LevelChoose();
    if (chosen >= kLastLevel) return;
    const int current = Contains::CurrentMap();
    Contains::SetLevelChoose(chosen + 1);
    if (chosen == current) Contains::SetCurrentMap(current + 1);
}

void LevelMap::OnShow() {
    // The pages are built once. A later show only refreshes them, and a show while the building
    // still runs does neither, since BuildPages finishes by itself.
    if (!isIsnit && !building_.IsRunning())
        building_ = StartCoroutine(BuildPages());
    else if (isIsnit)
        UPdateItem();
    // Back to the deal when the map goes: its clock runs again unless another dialog holds it.
    DialogPopup::OnShow(
        [this] {
            // This map may still be in the list of open dialogs at this point, so it is passed
            // over; any other open dialog keeps the clock stopped.
            for (const DialogPopup* open : DialogPopup::OpenDialogs())
                if (open != this) return;
            if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
        },
        true);
    // Until the pages are built this leaves both arrows switched off.
    UpdateArrows();
}

void LevelMap::OnHide() {
    Press();
    DialogPopup::OnHide();
}

// Makes the pages over several frames, one page per frame, so that opening the map does not stall
// on all levels at once. Empty pages come first, so the view can already turn to the current one,
// and the slots follow.
engine::Routine LevelMap::BuildPages() {
    listMap.clear();
    totalPage = PageCount(totallevel, numberItemPerPage);
    for (int p = 0; p < totalPage; ++p) {
        listMap.push_back(MapPage::Create(rootPage));
        co_await engine::NextFrame();
    }
    // Sizes the viewport and the pages before the paging view receives them and is asked to turn
    // to a page.
    OnChangeLayout(portrait_);
    scrollSnap->SetContent(Rect(rootPage->gameObject()));
    GoToPage();
    co_await engine::NextFrame();
    for (int p = 0; p < totalPage; ++p) {
        // Levels count from 1. With 24 stops to a page, the page with index 1 starts at 25 and
        // ends at 48; the last page stops at totallevel even if it is not full.
        const int first = p * numberItemPerPage + 1;
        listMap[static_cast<size_t>(p)]->AddSlots(first, std::min(totallevel, first + numberItemPerPage - 1));
        co_await engine::NextFrame();
    }
    // The caption of the page shown: the routine turned to the current level's page before the
    // slots were made.
    isIsnit = true;
    // Has to come after isIsnit is set, because UpdateArrows, called from there, keeps the arrows
    // off until then.
    OnChangeEvent(Page());
    // The first layout ran on pages without slots; this one arranges the slots added since.
    OnChangeLayout(portrait_);
}

// Progress may have changed since the last show, so the existing pages are refreshed and the view
// returns to the current level's page.
void LevelMap::UPdateItem() {
    for (MapPage* page : listMap) page->Refresh();
    GoToPage();
}

void LevelMap::GoToPage() {
    if (!scrollSnap) return;
    scrollSnap->SetPage(PageOfLevel(Contains::CurrentMap(), numberItemPerPage), false);
    // Called directly so that the caption and arrows are right even if the view was already on
    // that page and reports no change.
    OnChangeEvent(scrollSnap->currentPage());
}

void LevelMap::OnChangeEvent(int ev) {
    // Pages count from 0 inside and from 1 for the player: page 0 of 5 reads "1/5".
    if (txtPage) txtPage->SetText(std::to_string(ev + 1) + "/" + std::to_string(totalPage));
    UpdateArrows();
}

// Neither this nor OnNext checks the range; UpdateArrows switches off the arrow that would lead
// past the first or last page.
void LevelMap::OnPrevious() {
    Press();
    if (scrollSnap) scrollSnap->SetPage(scrollSnap->currentPage() - 1);
}

void LevelMap::OnNext() {
    Press();
    if (scrollSnap) scrollSnap->SetPage(scrollSnap->currentPage() + 1);
}

void LevelMap::UpdateArrows() {
    const int page = Page();
    if (btnPrevious) btnPrevious->SetInteractable(isIsnit && page > 0);
    // With 5 pages, Next works on pages 0 to 3 and is off on page 4.
    if (btnnext) btnnext->SetInteractable(isIsnit && page + 1 < totalPage);
}

int LevelMap::Page() const {
    return scrollSnap ? scrollSnap->currentPage() : 0;
}

// Works out the page from where the content stands, whereas Page returns the number the paging
// view holds.
int LevelMap::ShownPage() const {
    const eui::RectTransform* content = scrollSnap ? scrollSnap->content() : nullptr;
    if (!content) return 0;
    const float width = eui::RectTransform::Of(scrollSnap->gameObject())->LocalRect().width;
    // The width is the divisor below, so a viewport without a size yet counts as page 0.
    if (width <= 0) return 0;
    // The content moves left as pages advance, hence the minus sign. With a width of 900, a
    // position of -1800 gives page 2, and -1300 rounds to page 1.
    const int page = static_cast<int>(std::lround(-content->anchoredPosition().x / width));
    // The inner limit keeps the upper bound at 0 when there are no pages, as clamp needs a range
    // that is not reversed.
    return std::clamp(page, 0, std::max(0, totalPage - 1));
}

int LevelMap::Columns() const {
    return portrait_ ? kPortraitColumns : kLandscapeColumns;
}

std::string LevelMap::Caption() const {
    return txtPage ? txtPage->plainText() : "";
}

// Lays the dialog out for one orientation. It also works before the pages exist: the choice is
// kept in portrait_, and BuildPages applies it again once there is something to arrange.
void LevelMap::OnChangeLayout(bool portrait) {
    portrait_ = portrait;
    Rect(panel_)->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
    Rect(titleObject_)->Place({0.5f, 1}, {0, portrait ? -90.0f : -70.0f}, {700, 90});
    Rect(viewport_)->Place({0.5f, 1}, {0.5f, 1}, {0, portrait ? kPortraitViewTop : kLandscapeViewTop},
                           portrait ? kPortraitView : kLandscapeView);
    for (MapPage* page : listMap) {
        if (portrait)
            page->Arrange(kPortraitColumns, kPortraitCell, kPortraitSpacing);
        else
            page->Arrange(kLandscapeColumns, kLandscapeCell, kLandscapeSpacing);
    }
    // Arrow gives both buttons only a provisional place; their real ones depend on the orientation
    // and are set here.
    auto* previous = Rect(btnPrevious->gameObject());
    auto* next = Rect(btnnext->gameObject());
    const Vec2 arrow{kArrowSize, kArrowSize};
    if (portrait) {
        previous->Place({0.5f, 0}, {0.5f, 0.5f}, {-kPortraitArrowX, kPortraitFooterY}, arrow);
        next->Place({0.5f, 0}, {0.5f, 0.5f}, {kPortraitArrowX, kPortraitFooterY}, arrow);
        Rect(txtPage->gameObject())->Place({0.5f, 0}, {0, kPortraitFooterY}, kCaptionSize);
    } else {
        // Level with the middle of the pages.
        const float y = kLandscapePanel.y / 2 + kLandscapeViewTop - kLandscapeView.y / 2;
        // Here y is 500 - 190 - 319 = -9, just below the panel's middle, from which these side
        // anchors measure.
        previous->Place({0, 0.5f}, {0.5f, 0.5f}, {kLandscapeArrowInset, y}, arrow);
        next->Place({1, 0.5f}, {0.5f, 0.5f}, {-kLandscapeArrowInset, y}, arrow);
        Rect(txtPage->gameObject())->Place({0.5f, 0}, {0, kLandscapeFooterY}, kCaptionSize);
    }
    // The grids and the paging view take the new sizes now rather than at the next drawn frame,
    // so the page shown stays in view from the turn on.
    eui::Canvas::ForceUpdateCanvases();
}
