// The themes dialog and the application of a chosen look to the table.
#include "ui/ThemePopup.h"

#include "core/CardBehaviour.h"
#include "core/CardDataTable.h"
#include "core/HostedAnalytic.h"
#include "core/PoolSystem.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "progress/ThemeItems.h"
#include "ui/DialogParts.h"
#include "ui/HudSystem.h"
#include "ui/ItemCardSlot.h"
#include "ui/ItemsTheme.h"
#include "ui/TouchEventSystem.h"

namespace eui = engine::ui;

namespace {

constexpr engine::Vec2 kPortraitPanel{980, 1400};
constexpr engine::Vec2 kLandscapePanel{1500, 900};
// Three cells and their gaps fill a portrait page exactly: the panel's 980 less 40 at each side
// leaves 900, and the third cell runs from 620 to 900.
constexpr engine::Vec2 kCell{280, 220};
constexpr float kGap = 20;
constexpr int kColumns = 3;
constexpr float kTop = 170;
constexpr float kTabsHeight = 110;
// The position in this array is the tab number. RowOf, the tab buttons and the click handler in
// BuildSlotRow use the same order, so they must change together.
constexpr const char* kKinds[3] = {ThemeItems::kCardFace, ThemeItems::kCardBack, ThemeItems::kCardBackGround};

// The popup built last; its destructor clears it.
ThemePopup* current = nullptr;

void PlayPress() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
}

// Offset from the content's top left corner, with y going down as a negative number. Index 4 is
// column 1, row 1: x = 20 + 300 = 320, y = -(20 + 240) = -260.
engine::Vec2 CellPosition(size_t index) {
    const float col = static_cast<float>(index % kColumns);
    const float row = static_cast<float>(index / kColumns);
    return {kGap + col * (kCell.x + kGap), -(kGap + row * (kCell.y + kGap))};
}

// A scroll view filling the page below its top, with a content rect items go into.
engine::Transform* ScrollPage(engine::Transform* page, float top, eui::ScrollView** view) {
    engine::GameObject* viewport = DialogParts::Element("Viewport", page);
    viewport->GetComponent<eui::RectTransform>()->Stretch(40, 50, 40, top);
    auto* scroll = viewport->AddComponent<eui::ScrollView>();
    engine::GameObject* content = DialogParts::Element("Content", &viewport->transform());
    auto* rect = content->GetComponent<eui::RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    // A provisional height of four rows, 4 * 240 = 960 units; FitContent sets the real one once
    // the items are known.
    rect->SetOffsets({0, -4 * (kCell.y + kGap)}, {0, 0});
    scroll->SetContent(rect);
    if (view) *view = scroll;
    return &content->transform();
}

void ClearChildren(engine::Transform* root) {
    if (!root) return;
    // Destruction waits for the end of the frame; switched off now, the old views are gone at once.
    const std::vector<engine::Transform*> children = root->children();
    for (engine::Transform* child : children) {
        child->gameObject()->SetActive(false);
        engine::GameObject::Destroy(child->gameObject());
    }
}

// Sets the content's height to whole rows, rounding up: 7 items give (7 + 2) / 3 = 3 rows and 20 +
// 3 * 240 = 740 units. With no items only the gap of 20 remains.
void FitContent(engine::Transform* content, size_t items) {
    if (!content) return;
    const float rows = static_cast<float>((items + kColumns - 1) / kColumns);
    if (auto* rect = eui::RectTransform::Of(content->gameObject()))
        rect->SetOffsets({0, -(kGap + rows * (kCell.y + kGap))}, {0, 0});
}

}  // namespace

// The face set applied last, shared by all popups. Starting at 0 means set 0 counts as already
// applied.
int ThemePopup::lastcardface = 0;

ThemePopup::~ThemePopup() {
    // Only the popup that is still current clears the pointer, so destroying an older one leaves a
    // newer one reachable.
    if (current == this) current = nullptr;
}

ThemePopup* ThemePopup::Current() {
    return current;
}

// Builds the frame and both pages once, without items. OnShow fills the pack page and OnTabClick
// fills a tab's row, so both rely on the pointers set here.
ThemePopup* ThemePopup::Build(engine::Transform* canvas) {
    engine::GameObject* background = nullptr;
    engine::GameObject* dialog = DialogParts::Dialog("ThemePopup", canvas, &background);
    engine::GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    auto* popup = dialog->AddComponent<ThemePopup>();
    popup->backGround = background;
    popup->root = p;
    DialogParts::Label(p, "Title", {0.5f, 1}, {0, -80}, {700, 90}, 60, true)->SetText(kTitle);
    eui::Button* cross = DialogParts::CloseCross(p);
    cross->AddListener([popup] { popup->HideThemPopup(); });

    // The pack page.
    popup->templatePopup = DialogParts::Element("Packs", p);
    popup->templatePopup->GetComponent<eui::RectTransform>()->Stretch();
    popup->rootThem = ScrollPage(&popup->templatePopup->transform(), kTop, nullptr);

    // The custom page: the tab bar over one scroll view whose content is the tab's row.
    popup->CusTomPopup = DialogParts::Element("Custom", p);
    popup->CusTomPopup->GetComponent<eui::RectTransform>()->Stretch();
    popup->navibar = DialogParts::Element("Tabs", &popup->CusTomPopup->transform());
    popup->navibar->GetComponent<eui::RectTransform>()->Stretch(40, 0, 40, kTop);
    // The tabs are anchored at 0, 0.5 and 1 of the bar's width and shifted by 20, 0 and -20, which
    // moves the outer two inwards. They are stored in tab order, as OnTabClick indexes them.
    for (int i = 0; i < 3; ++i) {
        eui::Button* tab = DialogParts::PillButton(
            &popup->navibar->transform(), std::string("Tab") + kTabCaptions[i], "blue", kTabCaptions[i],
            {static_cast<float>(i) / 2, 1}, {(1 - i) * 20.0f, 0}, {280, 90});
        tab->AddListener([popup, i] { popup->OnTabClick(i); });
        popup->tabs.push_back(tab);
    }
    engine::Transform* rows =
        ScrollPage(&popup->CusTomPopup->transform(), kTop + kTabsHeight, &popup->scrollCustom);
    // The three rows share the scroll view; the tab shown points it at its own.
    popup->rootCardFace = rows;
    // The other two rows are made next to the first one, under the same viewport, and start
    // switched off. They get no height here; FitContent gives it when their tab is built.
    for (engine::Transform** row : {&popup->rootCardBack, &popup->rootCardBackGround}) {
        engine::GameObject* content = DialogParts::Element("Content", rows->parent());
        auto* rect = content->GetComponent<eui::RectTransform>();
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        content->SetActive(false);
        *row = &content->transform();
    }
    popup->CusTomPopup->SetActive(false);
    // The HUD's themes button opens it with its close action; the back key closes it.
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) {
        // The handlers capture the popup as a raw pointer, so the connections are kept in the
        // popup's own links_.
        popup->links_.push_back(touch->themeDialogRequested.Connect(
            [popup](std::function<void()> onClose) { popup->OnShow(std::move(onClose), true); }));
        popup->links_.push_back(touch->themeDialogHidden.Connect([popup] {
            // Without this check, a request to hide a closed dialog would still play the closing
            // sound and let the clock run.
            if (popup->isShowwing) popup->HideThemPopup();
        }));
        popup->links_.push_back(touch->themeLayoutRefreshed.Connect([popup] { popup->ReFreshUI(); }));
    }
    current = popup;
    return popup;
}

// --- Applying ---

void ThemePopup::UpdateCardStyle(int id) {
    if (id == lastcardface) return;
    lastcardface = id;
    CardDataTable::ApplyFaceSet(id);
}

// Saves the choice, loads the set, then gives each pool card its entry. The cards are updated even
// when the set was already loaded, which ChangeCardback depends on. Without a style or a pool the
// choice is still saved.
void ThemePopup::ChangeCardFace(int id) {
    Contains::SetCardFaceID(id);
    UpdateCardStyle(id);
    CardStyle* style = CardDataTable::FindStyle(0);
    PoolSystem* pool = PoolSystem::Instance();
    if (!style || !pool) return;
    for (CardBehaviour* card : pool->GetAllCards()) {
        const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
        if (!data) continue;
        const std::optional<int> number = CardDataTable::CardNumber(data->cardValue, data->cardType);
        // A card that has no number, or one beyond the end of the style's list, keeps its present
        // look.
        if (number && *number < static_cast<int>(style->cardsData.size()))
            card->UpdateStyle(&style->cardsData[*number]);
    }
}

// Saves the back, then applies the saved face again: the face set is unchanged, but this pass
// calls UpdateStyle on the cards once more.
void ThemePopup::ChangeCardback(int id) {
    Contains::SetCardBackID(id);
    ChangeCardFace(Contains::CardFaceID());
}

// With a HUD the whole change is left to it; without one only the chosen id is stored.
void ThemePopup::UpdateTheme(int id) {
    if (HudSystem* hud = HudSystem::Instance())
        hud->UpdateTheme(id);
    else
        Contains::SetThemeID(id);
}

void ThemePopup::HideHint() {
    if (GamePlay* play = GamePlay::Instance()) play->DisableHintGame();
}

// --- The dialog ---

void ThemePopup::OnShow(std::function<void()> onCloseAction, bool isCloseable) {
    isShowwing = true;
    HostedAnalytic::LogEvent(EventName::EVName::display_themes_scrn);
    BuildPackRow();
    templatePopup->SetActive(true);
    CusTomPopup->SetActive(false);
    // -1 stands for the pack page; SlotViews and TapItem read it that way.
    currentTab = -1;
    DialogPopup::OnShow(std::move(onCloseAction), isCloseable);
}

// The common way out for the cross, the hide request and OnHide. It also takes the clock out of
// its pause.
void ThemePopup::HideThemPopup() {
    isShowwing = false;
    if (TimeSystem* clock = TimeSystem::Instance()) clock->isPlause = false;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_close);
    // The base version is named explicitly: a plain OnHide() would reach the override below, which
    // calls this method again without end.
    DialogPopup::OnHide();
}

void ThemePopup::OnHide() {
    HideThemPopup();
}

// The custom page opens on its first tab, the card faces.
void ThemePopup::SwitchCardPopup() {
    CusTomPopup->SetActive(true);
    templatePopup->SetActive(false);
    OnTabClick(0);
}

engine::Transform* ThemePopup::RowOf(int tab) const {
    return tab == 0 ? rootCardFace : tab == 1 ? rootCardBack : rootCardBackGround;
}

// Shows one row and hides the others, then fills it. The shown tab's button is disabled, so it
// cannot be pressed again. Numbers outside 0 to 2 are ignored.
void ThemePopup::OnTabClick(int tapID) {
    if (tapID < 0 || tapID > 2) return;
    currentTab = tapID;
    for (int i = 0; i < 3; ++i) {
        RowOf(i)->gameObject()->SetActive(i == tapID);
        if (i < static_cast<int>(tabs.size())) tabs[i]->SetInteractable(i != tapID);
    }
    BuildSlotRow(tapID);
    if (scrollCustom) {
        // The row is handed over after BuildSlotRow has set its height. Position 1 is the top, so
        // each tab starts at its first item.
        scrollCustom->SetContent(eui::RectTransform::Of(RowOf(tapID)->gameObject()));
        scrollCustom->SetVerticalNormalizedPosition(1);
    }
}

// Starts from an empty row each time, so repeated openings do not pile up duplicate packs.
void ThemePopup::BuildPackRow() {
    ClearChildren(rootThem);
    const std::vector<ThemeData>& packs = ThemeItems::themeData();
    for (size_t i = 0; i < packs.size(); ++i)
        ItemsTheme::Build(rootThem, CellPosition(i), kCell)
            ->InitTheme(packs[i], [this](const ThemeData& theme) { OnThemClick(theme); });
    FitContent(rootThem, packs.size());
}

// Builds the views for one tab; the click handler keeps the tab number and uses it to choose what
// the slot changes.
void ThemePopup::BuildSlotRow(int tab) {
    engine::Transform* row = RowOf(tab);
    ClearChildren(row);
    const std::string kind = kKinds[tab];
    const std::vector<CardSlot>& slots = ThemeItems::SlotsOf(kind);
    for (size_t i = 0; i < slots.size(); ++i)
        ItemCardSlot::Build(row, CellPosition(i), kCell)
            ->InitCard(kind, slots[i], [this, tab](const CardSlot& slot) {
                if (tab == 0)
                    OnCardFaceClick(slot);
                else if (tab == 1)
                    OnCardbackClick(slot);
                else
                    OnCardbackGroundClick(slot);
            });
    FitContent(row, slots.size());
}

void ThemePopup::ReFreshUI() {
    Relayout(IsPortraitScreen());
}

void ThemePopup::OnThemClick(const ThemeData& theme) {
    // Pack 0 carries no look to apply: it is the entry that leads to the custom page.
    if (theme.themPackID == 0) {
        HostedAnalytic::LogEvent(EventName::EVName::tap_cust_btn);
        SwitchCardPopup();
        return;
    }
    PlayPress();
    // Loads the face set early, so the same call inside ChangeCardFace finds it current and
    // returns.
    UpdateCardStyle(theme.cardFaceID);
    HideHint();
    ChangeCardFace(theme.cardFaceID);
    UpdateTheme(theme.themeID);
    // ChangeCardback reads the face id back from the saved settings. ChangeCardFace has stored the
    // pack's face by now, so the last pass over the cards uses the new face and the new back.
    ChangeCardback(theme.CardBackID);
    HostedAnalytic::LogEvent(EventName::EVName::tap_set_themes_btn, "id_set_themes_btn", theme.themPackID);
}

void ThemePopup::OnCardFaceClick(const CardSlot& slot) {
    PlayPress();
    // The hint is put away before the cards change their faces.
    HideHint();
    ChangeCardFace(slot.cardSlotID);
    HostedAnalytic::LogEvent(EventName::EVName::tap_card_face_btn, "id_card_face_btn", slot.cardSlotID);
}

void ThemePopup::OnCardbackClick(const CardSlot& slot) {
    PlayPress();
    ChangeCardback(slot.cardSlotID);
    HostedAnalytic::LogEvent(EventName::EVName::tap_card_back_btn, "id_card_back_btn", slot.cardSlotID);
}

void ThemePopup::OnCardbackGroundClick(const CardSlot& slot) {
    PlayPress();
    UpdateTheme(slot.cardSlotID);
    HostedAnalytic::LogEvent(EventName::EVName::tap_background_btn, "id_bg_btn", slot.cardSlotID);
}

// Returns the packs that can be tapped now, and nothing while the custom page is showing. Inactive
// views are skipped because ClearChildren leaves the old ones under the row until the end of the
// frame.
std::vector<ItemsTheme*> ThemePopup::PackViews() const {
    std::vector<ItemsTheme*> views;
    if (rootThem && templatePopup->activeSelf())
        for (engine::Transform* child : rootThem->children())
            if (auto* view = child->gameObject()->GetComponent<ItemsTheme>())
                if (child->gameObject()->activeSelf()) views.push_back(view);
    return views;
}

std::vector<ItemCardSlot*> ThemePopup::SlotViews() const {
    std::vector<ItemCardSlot*> views;
    // On the pack page no tab is chosen, so there is no row to look into.
    if (currentTab < 0) return views;
    for (engine::Transform* child : RowOf(currentTab)->children())
        if (auto* view = child->gameObject()->GetComponent<ItemCardSlot>())
            if (child->gameObject()->activeSelf()) views.push_back(view);
    return views;
}

// Taps an item by kind and id through the view's own click, so the same handlers run as for a
// player's tap. It turns to the right page or tab first and stays there even if the id is not
// found, in which case it returns false.
bool ThemePopup::TapItem(const std::string& kind, int id) {
    if (kind == "pack") {
        // Coming back from the custom page, the packs are rebuilt and the page shown before the
        // search, since PackViews finds nothing on a hidden page.
        if (currentTab >= 0) {
            BuildPackRow();
            CusTomPopup->SetActive(false);
            templatePopup->SetActive(true);
            currentTab = -1;
        }
        for (ItemsTheme* view : PackViews())
            if (view->theme.themPackID == id) {
                view->OnSlotClick();
                return true;
            }
        return false;
    }
    for (int tab = 0; tab < 3; ++tab) {
        if (kind != kKinds[tab]) continue;
        if (currentTab < 0) {
            CusTomPopup->SetActive(true);
            templatePopup->SetActive(false);
        }
        // A tab already open is not built again; its present views are used.
        if (currentTab != tab) OnTabClick(tab);
        for (ItemCardSlot* view : SlotViews())
            if (view->card.cardSlotID == id) {
                view->OnSlotClick();
                return true;
            }
    }
    return false;
}

// Only the panel's size changes with the orientation. The stretched pages follow it, while the
// items keep their three fixed columns.
void ThemePopup::Relayout(bool portrait) {
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
}
