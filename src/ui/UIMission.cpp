// The missions panel: its two tabs, the rows of missions and achievements and their buttons.
#include "ui/UIMission.h"

#include <algorithm>

#include "core/Enums.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/Helper.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "progress/MissionManager.h"
#include "ui/DialogParts.h"
#include "ui/LevelManager.h"
#include "ui/StartupArt.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kPortraitPanel{960, 1560};
// Holds two columns of rows: 860 + 20 + 860 = 1740 of the 1800.
constexpr Vec2 kLandscapePanel{1800, 1000};
constexpr Vec2 kRowSize{860, 210};
constexpr float kRowGap = 16;
// Below the tabs (their top edge at -200, 100 high).
constexpr float kListTop = -315;
constexpr float kLandscapeListTop = -315;
// Landscape rows stand closer, three to a column.
constexpr float kLandscapeRowGap = 8;
// Where the right-hand part of a row starts (its button, the reward, the stars).
constexpr float kRightZone = 620;
// Starting at kRightZone the button ends at 620 + 220 = 840, which leaves 20 of the row's 860.
constexpr Vec2 kButtonSize{220, 96};
// Taken once off the screen's height and once off its width, not per side.
constexpr float kFitMargin = 40;
constexpr Vec2 kBarSize{470, 30};
constexpr Color kBlue = Color::Hex(0xdcecfb);  // a row that counts or can be claimed
constexpr Color kDark = Color::Hex(0xc9ccd3);  // a row that is done
constexpr Color kFill = Color::Hex(0x2f7fd0);
constexpr Color kFillDone = Color::Hex(0x7b8494);
constexpr Color kMuted = Color::Hex(0x55606e);
constexpr Color kStar = Color::Hex(0xf2b01e);
// The achievements' icons, by iconID.
constexpr const char* kIcons[] = {"new_deal", "trophy", "star", "missions", "levelmap"};

// Callers use the result unchecked, so the object must already have a RectTransform.
eui::RectTransform* Rect(GameObject* object) {
    return object->GetComponent<eui::RectTransform>();
}

void Press() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
}

eui::Text* RowText(engine::Transform* parent, const std::string& name, Vec2 position, Vec2 size, int fontSize,
                   bool bold, Color colour, eui::TextAnchor alignment) {
    // Anchored to the middle of the row's left edge: x counts from that edge and y from the row's
    // centre line, so the description at 40 stands above it and the progress text at -72 below.
    eui::Text* text = DialogParts::Label(parent, name, {0, 0.5f}, position, size, fontSize, bold);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    return text;
}

// Opens a new deal in the named mode; a name that is none of the five opens a random deal.
void PlayMode(const std::string& type) {
    // The fallback: it stays when the loop finds no name equal to the type, so an unknown or empty
    // type still opens a deal.
    Enums::EnumMission which = Enums::EnumMission::PlayRandomMode;
    for (int i = 0; i <= 4; ++i)
        if (Enums::Name(static_cast<Enums::EnumMission>(i)) == type)
            which = static_cast<Enums::EnumMission>(i);
    engine::Log::Info(std::string(Enums::Name(which)));
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    if (!manager || !play) return;
    // Read before ModeGamePlay is overwritten below; the score and the timer both depend on which
    // mode is being left.
    const bool fromVegas = manager->ModeGamePlay == Enums::ModePlay::VegasMode;
    Enums::ModePlay mode = Enums::ModePlay::RandomMode;
    switch (which) {
        case Enums::EnumMission::PlayWinningMode:
            mode = Enums::ModePlay::WiningMode;
            break;
        case Enums::EnumMission::PlayVegasMode:
            mode = Enums::ModePlay::VegasMode;
            break;
        case Enums::EnumMission::PlayDailyMode:
            mode = Enums::ModePlay::Daily;
            break;
        case Enums::EnumMission::PlayLevel:
            mode = Enums::ModePlay::Level;
            break;
        default:
            break;
    }
    // The same settings the mode dialog's buttons make: Vegas plays untimed from its start score.
    if (mode == Enums::ModePlay::VegasMode) {
        Contains::SetIsTimeMode(false);
        // Without the cumulative option each Vegas deal starts at -52. With it, the score starts
        // at 0 on arrival from another mode and is left as it stands when the last mode was Vegas
        // too.
        if (!Contains::IsvegasCumulative())
            Contains::Score = -52;
        else if (!fromVegas)
            Contains::Score = 0;
    } else {
        // A winning, daily or level deal switches the cumulative option off; a random deal leaves
        // it as it is.
        if (mode != Enums::ModePlay::RandomMode) Contains::SetIsvegasCumulative(false);
        // Vegas switched the timer off, so leaving it switches the timer on again. Daily is timed
        // whatever came before; otherwise the player's setting stays.
        if (fromVegas || mode == Enums::ModePlay::Daily) Contains::SetIsTimeMode(true);
    }
    // Start button, mode and state are set before RetartAllgame, so the restart finds them in
    // place.
    play->start_game_btn = Enums::StartBtnGame::mode_button;
    manager->ModeGamePlay = mode;
    manager->stateGame = Enums::StateGame::ReStart;
    play->RetartAllgame();
}

// Pays a collected reward: the experience in the collecting transaction, then the message.
void Paid(int reward) {
    // A claim that paid nothing gives no message and no redraw.
    if (reward <= 0) return;
    if (LevelManager* level = LevelManager::Instance())
        if (!level->IsAwardRunning() && level->IsBarShown()) level->UILevel();
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowGiftMessage(reward);
}

}  // namespace

// Puts the new values into the caller's batch instead of storing them itself, so the experience is
// written together with the claim that earned it. The claim handlers pass this function to the
// manager.
void UIMission::AddExpTo(engine::PreferenceStore::Batch& batch, int exp) {
    const int level = Contains::Level();
    const int threshold = Helper::GetEXPLevel(level);
    const int total = Contains::CurrentExp() + exp;
    // Reaching the threshold exactly is enough for the next level, and the rest carries over: with
    // a threshold of 100, 90 held and 30 earned, the level rises by one and 20 remain.
    if (total >= threshold)
        batch.SetInt("CurentLevel", level + 1).SetInt("CurrentExp", total - threshold);
    else
        batch.SetInt("CurrentExp", total);
}

// Creates the canvas, the dialog, both tabs and the rows, and returns the panel inactive.
// ShowMission then opens it. The manager's lists must be filled by now, because BuildRows makes
// one row per entry and Refresh adds none later.
UIMission* UIMission::Build() {
    GameObject* canvasObject = StartupArt::CreateCanvas("MissionCanvas", kCanvasOrder);
    canvasObject->GetComponent<eui::Canvas>()->SetMatchWidthOrHeight(0.5f);
    GameObject* background = nullptr;
    GameObject* dialog = DialogParts::Dialog("UIMission", &canvasObject->transform(), &background);
    GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();

    eui::Text* title = DialogParts::Label(p, "Title", {0.5f, 1}, {0, -90}, {800, 90}, 62, true);
    title->SetText(kTitle);
    eui::Button* cross = DialogParts::CloseCross(p);

    auto* popup = dialog->AddComponent<UIMission>();
    // The canvas is kept because it is the top of what was built here; CloseNow destroys it and
    // everything under it goes along.
    popup->canvas_ = canvasObject;
    popup->panel_ = panel;
    popup->backGround = background;
    popup->root = p;
    cross->AddListener([popup] { popup->OnClose(); });

    for (int i = 0; i < 2; ++i) {
        eui::Button* tab =
            DialogParts::PillButton(p, std::string("Tab") + std::to_string(i), "grey", kTabCaptions[i],
                                    {0.5f, 1}, {(i ? 1.0f : -1.0f) * 215, -200}, {410, 100});
        GameObject* marker = DialogParts::Element("On", &tab->gameObject()->transform());
        Rect(marker)->Place({0.5f, 0}, {0, 4}, {300, 10});
        StartupArt::AddImage(marker, kFill, 5);
        popup->tabMarkers[i] = marker;
        tab->AddListener([popup, i] { popup->ClickTap(i); });
    }
    popup->missionList = DialogParts::Element("Missions", p);
    // Both lists cover the whole panel, one over the other. Switching tabs activates one and
    // deactivates the other, and the rows can use the same positions in either.
    Rect(popup->missionList)->Stretch();
    popup->archievementList = DialogParts::Element("Achievements", p);
    Rect(popup->archievementList)->Stretch();
    popup->BuildRows();
    panel->SetActive(false);
    return popup;
}

void UIMission::BuildRows() {
    // Without a manager the panel is built with no rows, and the later loops over them simply do
    // nothing.
    const MissionManager* missions = MissionManager::Instance();
    if (!missions) return;
    // Positions are of the left edges (a row's pieces are anchored at its left): the texts and
    // the bar on the left, the button (or the reward in its place) and the stars on the right.
    auto makeRow = [](engine::Transform* list, bool achievement) {
        Row row;
        row.object = DialogParts::Element("Row", list);
        // A provisional place at the top; PlaceRows sets the real one once the orientation is
        // known.
        Rect(row.object)->Place({0.5f, 1}, {0, 0}, kRowSize);
        row.background = StartupArt::AddImage(row.object, kBlue, 28);
        engine::Transform* t = &row.object->transform();
        // An achievement's texts begin at 150 to clear its badge, which takes the first 130. The
        // description is then 620 - 150 - 20 = 450 wide, against 560 in a mission row.
        const float left = achievement ? 150 : 40;
        row.description = RowText(t, "Description", {left, 40}, {kRightZone - left - 20, 80}, 40, true,
                                  DialogParts::kInk, eui::TextAnchor::MiddleLeft);
        GameObject* bar = DialogParts::Element("Bar", t);
        Rect(bar)->Place({0, 0.5f}, {left, -30}, {kRightZone - left - 30, kBarSize.y});
        StartupArt::AddImage(bar, Color(0, 0, 0, 0.12f), kBarSize.y / 2);
        GameObject* fill = DialogParts::Element("Fill", &bar->transform());
        Rect(fill)->Stretch();
        row.fill = StartupArt::AddImage(fill, kFill, kBarSize.y / 2);
        // A filled image shows the part given by SetFillAmount, so progress changes without
        // resizing the bar.
        row.fill->SetType(eui::ImageType::Filled);
        row.progress =
            RowText(t, "Progress", {left, -72}, {300, 50}, 32, false, kMuted, eui::TextAnchor::MiddleLeft);
        return row;
    };
    for (size_t i = 0; i < missions->todaymisson.mission.size(); ++i) {
        Row row = makeRow(&missionList->transform(), false);
        engine::Transform* t = &row.object->transform();
        // Play, Claim and Done share one place; FillMission keeps exactly one of them active.
        row.play =
            DialogParts::PillButton(t, "Play", "blue", "Play", {0, 0.5f}, {kRightZone, -25}, kButtonSize);
        row.claim =
            DialogParts::PillButton(t, "Claim", "green", "Claim", {0, 0.5f}, {kRightZone, -25}, kButtonSize);
        row.done =
            DialogParts::PillButton(t, "Done", "grey", "Done", {0, 0.5f}, {kRightZone, -25}, kButtonSize);
        row.done->SetInteractable(false);
        row.rewardMark = RowText(t, "Reward", {kRightZone, 62}, {kButtonSize.x, 44}, 32, true, kFill,
                                 eui::TextAnchor::MiddleCenter);
        // The listeners hold the index and not the row, because the row is copied into a vector
        // that may still move its elements. Row i must therefore stay entry i of the manager's
        // list.
        row.play->AddListener([this, i] { OnPlayClick(i); });
        row.claim->AddListener([this, i] { OnClaimClick(i); });
        missionRows.push_back(row);
    }
    for (size_t i = 0; i < missions->archievementData.achievements.size(); ++i) {
        Row row = makeRow(&archievementList->transform(), true);
        engine::Transform* t = &row.object->transform();
        const int icon = missions->archievementData.achievements[i].iconID;
        // An iconID outside the table takes the nearest end: -1 gives the first icon and 7 the
        // last.
        DialogParts::Badge(t, std::string("UI/Icon/") + kIcons[std::clamp(icon, 0, 4)], kFill, {0, 0.5f},
                           {20, 0}, 110);
        row.claim = DialogParts::PillButton(t, "Collect", "green", "Collect", {0, 0.5f}, {kRightZone, -25},
                                            kButtonSize);
        // Stands where the Collect button stands, so FillArchievement shows one or the other.
        row.rewardMark = RowText(t, "Reward", {kRightZone, -25}, {kButtonSize.x, 60}, 32, true, kFill,
                                 eui::TextAnchor::MiddleCenter);
        for (int s = 0; s < Archievement::kTiers; ++s) {
            GameObject* star = DialogParts::Element("Star", t);
            // One star per tier, 36 apart: x is 628, 664, 700 and so on. The pale disc always
            // shows; its Filled child is switched on for a collected tier.
            Rect(star)->Place({0, 0.5f}, {kRightZone + 8 + s * 36.0f, 60}, {30, 30});
            StartupArt::AddImage(star, Color(0, 0, 0, 0.15f), 15);
            GameObject* filled = DialogParts::Element("Filled", &star->transform());
            Rect(filled)->Stretch();
            StartupArt::AddImage(filled, kStar, 15);
            row.stars.push_back(filled);
        }
        row.claim->AddListener([this, i] { OnClickGift(i); });
        archievementRows.push_back(row);
    }
}

// Sizes the panel for the orientation, moves the existing rows and fits the whole to the screen.
// It can be run again at any time, since nothing is built here.
void UIMission::PlaceRows() {
    const Vec2 panel = landscape_ ? kLandscapePanel : kPortraitPanel;
    Rect(panel_)->SetSizeDelta(panel);
    auto place = [this](std::vector<Row>& rows) {
        // Rounded up, so the left column takes the odd row: five rows give 3 on the left and 2 on
        // the right. In portrait there is a single column.
        const size_t perColumn = landscape_ ? (rows.size() + 1) / 2 : rows.size();
        for (size_t i = 0; i < rows.size(); ++i) {
            const size_t column = perColumn ? i / perColumn : 0;
            const size_t line = perColumn ? i % perColumn : i;
            // Column centres lie at -440 and +440, half a row plus 10 from the middle.
            const float x = landscape_ ? (column ? 1.0f : -1.0f) * (kRowSize.x / 2 + 10) : 0;
            const float top = landscape_ ? kLandscapeListTop : kListTop;
            const float gap = landscape_ ? kLandscapeRowGap : kRowGap;
            // Each line goes down by row height plus gap. In landscape that is 218, so the lines
            // are at -315, -533 and -751.
            const float y = top - static_cast<float>(line) * (kRowSize.y + gap);
            Rect(rows[i].object)->Place({0.5f, 1}, {x, y}, kRowSize);
        }
    };
    place(missionRows);
    place(archievementRows);
    // A short screen scales the panel down so that it fits.
    const engine::Rect area = Rect(gameObject())->LocalRect();
    // Never above 1, so a large screen does not enlarge the panel. In landscape a screen area 720
    // high gives (720 - 40) / 1000 = 0.68, unless the width asks for less.
    const float scale =
        std::min({1.0f, (area.height - kFitMargin) / panel.y, (area.width - kFitMargin) / panel.x});
    // An area no larger than the margin, such as one not laid out yet, gives zero or less; the
    // former scale then stays.
    if (scale > 0) root->SetLocalScale({scale, scale, 1});
}

// One panel at a time: a second call returns the one that is already there. GetMission has to come
// before Build, which makes the rows from the manager's lists.
UIMission* UIMission::ShowMission() {
    if (current_) return current_;
    if (MissionManager* missions = MissionManager::Instance()) missions->GetMission();
    UIMission* popup = Build();
    current_ = popup;
    popup->OnShow(nullptr, true);
    return popup;
}

// The ordinary way out, with sound and exit; the panel is destroyed by CloseNow when the exit has
// ended. A panel that is not open is left alone.
void UIMission::Close() {
    if (current_ && current_->IsOpen()) current_->OnHide();
}

// Destroys the panel at once, without an exit. It is also the close action that OnShow registers.
void UIMission::CloseNow() {
    if (!current_) return;
    UIMission* popup = current_;
    // Forgotten before it is destroyed, so ShowMission builds a new panel from here on.
    current_ = nullptr;
    GameObject::Destroy(popup->canvas_ ? popup->canvas_ : popup->gameObject());
    bool another = false;
    // This panel may still be in the list of open dialogs, so it is not counted. The clock starts
    // again only if no other dialog is open.
    for (const DialogPopup* open : DialogPopup::OpenDialogs()) another = another || open != popup;
    if (!another)
        if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
}

void UIMission::OnDestroy() {
    // Covers a panel that goes without CloseNow. The comparison keeps the destruction of an old
    // panel from clearing a newer one.
    if (current_ == this) current_ = nullptr;
    DialogPopup::OnDestroy();
}

// Both arguments are ignored: this panel always closes through CloseNow and can always be closed.
// The rows are filled before the base class shows it.
void UIMission::OnShow(std::function<void()>, bool) {
    Refresh();
    // The panel goes when its exit ends.
    DialogPopup::OnShow([] { CloseNow(); }, true);
    // The first tab is set directly and not through ClickTap, which would play the press sound on
    // opening.
    currentTab = 0;
    missionList->SetActive(true);
    archievementList->SetActive(false);
    for (int i = 0; i < 2; ++i) tabMarkers[i]->SetActive(i == 0);
}

void UIMission::OnHide() {
    Press();
    DialogPopup::OnHide();
}

void UIMission::Relayout(bool portrait) {
    landscape_ = !portrait;
    PlaceRows();
}

void UIMission::ClickTap(int tabID) {
    Press();
    // Anything but 0 means the achievements, so currentTab stays a valid index for the captions.
    currentTab = tabID == 0 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        if (tabMarkers[i]) tabMarkers[i]->SetActive(i == currentTab);
    missionList->SetActive(currentTab == 0);
    archievementList->SetActive(currentTab == 1);
    Refresh();
}

void UIMission::Refresh() {
    // Must come before the fills, which read the manager's lists and nothing else.
    if (MissionManager* missions = MissionManager::Instance()) missions->RefreshMirrors();
    for (size_t i = 0; i < missionRows.size(); ++i) FillMission(i);
    for (size_t i = 0; i < archievementRows.size(); ++i) FillArchievement(i);
}

void UIMission::FillMission(size_t i) {
    const MissionManager* missions = MissionManager::Instance();
    if (!missions || i >= missions->todaymisson.mission.size()) return;
    engine::Log::Info("Init mission");
    const Mission& m = missions->todaymisson.mission[i];
    Row& row = missionRows[i];
    row.description->SetText(m.descriptions);
    row.progress->SetText(std::to_string(m.current) + "/" + std::to_string(m.require));
    row.rewardMark->SetText("+" + std::to_string(m.reward) + " EXP");
    // A mission that requires nothing gets a full bar instead of a division by zero, and it counts
    // as reached below.
    row.fill->SetFillAmount(m.require > 0 ? static_cast<float>(m.current) / static_cast<float>(m.require)
                                          : 1);
    // Three states that exclude each other: 2 of 5 shows Play, 5 of 5 not yet rewarded shows
    // Claim, and rewarded shows Done in the dark colours.
    const bool counting = m.current < m.require;
    const bool done = !counting && m.isRerawd;
    row.play->gameObject()->SetActive(counting);
    row.claim->gameObject()->SetActive(!counting && !done);
    row.done->gameObject()->SetActive(done);
    row.background->SetColor(done ? kDark : kBlue);
    row.fill->SetColor(done ? kFillDone : kFill);
}

void UIMission::FillArchievement(size_t i) {
    const MissionManager* missions = MissionManager::Instance();
    if (!missions || i >= missions->archievementData.achievements.size()) return;
    const Archievement& a = missions->archievementData.achievements[i];
    Row& row = archievementRows[i];
    const int target = a.Target();
    row.description->SetText(MissionManager::Describe(a));
    // Once every tier is collected the count stops at the target: 130 of 100 reads 100/100. Before
    // that the true progress is shown, even beyond the target.
    const int shown = a.AllCollected() ? std::min(a.progress, target) : a.progress;
    row.progress->SetText(std::to_string(shown) + "/" + std::to_string(target));
    row.fill->SetFillAmount(target > 0 ? static_cast<float>(a.progress) / static_cast<float>(target) : 1);
    const bool collectable = missions->CanCollect(i);
    row.claim->gameObject()->SetActive(collectable);
    row.rewardMark->gameObject()->SetActive(!collectable);
    row.rewardMark->SetText(a.AllCollected() ? "All done" : "+" + std::to_string(a.reward) + " EXP");
    row.background->SetColor(a.AllCollected() ? kDark : kBlue);
    row.fill->SetColor(a.AllCollected() ? kFillDone : kFill);
    // currentArchievement is the number of stars lit: 2 lights the first two.
    for (int s = 0; s < static_cast<int>(row.stars.size()); ++s)
        row.stars[s]->SetActive(s < a.currentArchievement);
}

void UIMission::OnPlayClick(size_t mission) {
    engine::Log::Info("click play");
    MissionManager* missions = MissionManager::Instance();
    if (!missions || mission >= missions->todaymisson.mission.size()) return;
    // A copy, so the check and the mode name below do not depend on what closing the panel sets
    // off.
    const Mission m = missions->todaymisson.mission[mission];
    OnHide();
    // Checked again at the tap, since the row may be older than the data. A mission already
    // reached or rewarded just closes the panel.
    if (!m.isRerawd && m.current < m.require) PlayMode(m.type);
}

void UIMission::OnClaimClick(size_t mission) {
    MissionManager* missions = MissionManager::Instance();
    if (!missions) return;
    Press();
    // The manager decides whether anything is due and returns the amount; AddExpTo adds the
    // experience to its batch. The row is redrawn before the message appears.
    const int reward = missions->ClaimMission(mission, &UIMission::AddExpTo);
    FillMission(mission);
    Paid(reward);
}

void UIMission::OnClickGift(size_t achievement) {
    MissionManager* missions = MissionManager::Instance();
    if (!missions) return;
    Press();
    const int reward = missions->CollectArchievement(achievement, &UIMission::AddExpTo);
    // Redraws the stars, the target and the choice between button and reward text from what the
    // manager now holds.
    FillArchievement(achievement);
    Paid(reward);
}

// The open tab as plain text: its caption, then a line per row with description, progress and the
// buttons on show, such as a line ending in "2/5 Play".
std::string UIMission::Text() const {
    std::string text = kTabCaptions[currentTab];
    const std::vector<Row>& rows = currentTab == 0 ? missionRows : archievementRows;
    for (const Row& row : rows) {
        text += "\n" + row.description->plainText() + " " + row.progress->plainText();
        // Achievement rows never get a play or done button, hence the null checks.
        if (row.claim && row.claim->gameObject()->activeSelf()) text += " " + row.claim->caption();
        if (row.play && row.play->gameObject()->activeSelf()) text += " Play";
        if (row.done && row.done->gameObject()->activeSelf()) text += " Done";
    }
    return text;
}
