// The win dialog: the settlement of a won deal and its buttons.
#include "ui/GameWinPopup.h"

#include <cmath>

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "progress/MissionManager.h"
#include "services/HostedLeaderBoard.h"
#include "ui/DialogParts.h"
#include "ui/FlatCalendar.h"
#include "ui/FlatCalendar_Data.h"
#include "ui/LevelMap.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// Builds the win dialog and carries a won deal from the table's event to the next deal. Build
// makes the objects once and leaves them for later wins; Awake then listens for wins and for new
// deals. A win goes through InitGameWin, which fills the texts and books the results, and
// ShowPopupWin follows when the experience award has finished. winSerial_ ties that delayed
// opening to its own win, so a newer win or deal cancels it. The button handlers close the dialog
// and restart the table, while callbacks handed to other screens find the dialog again through
// Current().
constexpr engine::Vec2 kPortraitPanel{900, 1150};
constexpr engine::Vec2 kLandscapePanel{1400, 900};
constexpr engine::Vec2 kStatSize{700, 110};
constexpr const char* kParticleTimer = "HideParticial";

// Without a game manager the mode is None, which matches no mode-specific branch in the
// settlement, so such a win gets neither the daily nor the level steps.
Enums::ModePlay Mode() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->ModeGamePlay : Enums::ModePlay::None;
}

// Needs both the manager and the table; if either is absent nothing changes, not even the state.
// The state is set before the call so that the restart already runs under ReStart.
void Restart() {
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    if (!manager || !play) return;
    manager->stateGame = Enums::StateGame::ReStart;
    play->RetartAllgame();
}

// One line of the result: its name on the left, its value on the right.
eui::Text* StatLine(engine::Transform* panel, const std::string& name, GameObject** line) {
    *line = DialogParts::Element(name, panel);
    (*line)->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0, 0}, kStatSize);
    auto* plate = (*line)->AddComponent<eui::Image>(Color::Hex(0xf1e7d3));
    plate->SetSprite("UI/Control/panel_item");
    plate->SetBorders({16, 16, 16, 16});
    plate->SetCornerRadius(20);
    plate->SetRaycastTarget(false);
    // The name must be added before the value, because Relayout finds them as children 0 and 1 of
    // the line. In portrait the name spans 40 to 340 of the 700 units and the value 340 to 660, so
    // the two boxes meet without overlapping.
    eui::Text* label =
        DialogParts::Label(&(*line)->transform(), "Name", {0, 0.5f}, {40, 0}, {300, 80}, 42, false);
    label->SetText(name);
    eui::Text* value =
        DialogParts::Label(&(*line)->transform(), "Value", {1, 0.5f}, {-40, 0}, {320, 80}, 48, true);
    value->SetAlignment(eui::TextAnchor::MiddleRight);
    return value;
}

}  // namespace

// Creates the whole hierarchy under the canvas and returns the component that drives it. Parts
// that depend on the win start inactive: the sparkles wait for ShowPopupWin, the leaderboard
// button for InitGameWin.
GameWinPopup* GameWinPopup::Build(engine::Transform* canvas) {
    GameObject* background = nullptr;
    GameObject* dialog = DialogParts::Dialog("GameWinPopup", canvas, &background);
    GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    auto* popup = dialog->AddComponent<GameWinPopup>();
    popup->backGround = background;
    popup->root = p;

    // The celebration: sparkles around the badge, twinkling while they are on.
    GameObject* particles = DialogParts::Element("Particles", p);
    particles->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0, -110}, {600, 200});
    const engine::Vec2 spots[] = {{-230, 40}, {-150, -60}, {150, -60}, {230, 40}, {-60, 80}, {60, 80}};
    for (const engine::Vec2& spot : spots) {
        GameObject* sparkle = DialogParts::Element("Sparkle", &particles->transform());
        sparkle->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, spot, {56, 56});
        auto* image = sparkle->AddComponent<eui::Image>(Color::Hex(0xffd34d));
        image->SetSprite("UI/Effect/sparkle");
        image->SetRaycastTarget(false);
    }
    particles->SetActive(false);
    popup->particial = particles;

    DialogParts::Badge(p, "UI/Icon/trophy", Color::Hex(0xf0a830), {0.5f, 1}, {0, -110}, 130);
    DialogParts::Label(p, "Title", {0.5f, 1}, {0, -250}, {800, 90}, 64, true)->SetText(kTitle);
    // The order in stats_ is the order on screen: index 0 is the top line in portrait and the left
    // box in landscape.
    popup->txtScore = StatLine(p, "Score", &popup->stats_[0]);
    popup->txtMoves = StatLine(p, "Moves", &popup->stats_[1]);
    popup->txtTimes = StatLine(p, "Time", &popup->stats_[2]);
    popup->txtBonus = DialogParts::Label(p, "Bonus", {0.5f, 0}, {0, 250}, {800, 60}, 36, false);
    popup->txtBonus->SetColor(Color::Hex(0x2f7d3c));

    eui::Button* modes =
        DialogParts::PillButton(p, "Modes", "blue", kModes, {0.5f, 0}, {-210, 110}, {360, 120});
    eui::Button* next =
        DialogParts::PillButton(p, "NewDeal", "green", kNewDeal, {0.5f, 0}, {210, 110}, {360, 120});
    // The captions are kept because each settlement writes them again; the green button reads
    // differently after a win in the level mode.
    popup->txtbtnCancle = modes->gameObject()->GetComponentInChildren<eui::Text>(true);
    popup->txtBtnNewLevel = next->gameObject()->GetComponentInChildren<eui::Text>(true);
    modes->AddListener([popup] { popup->OpenMode(); });
    next->AddListener([popup] { popup->OnNewDeal(); });

    // The leaderboard: a round button in the top left corner, captioned for the driver only.
    GameObject* board = DialogParts::Element("LeaderBoard", p);
    board->GetComponent<eui::RectTransform>()->Place({0, 1}, {70, -70}, {100, 100});
    auto* face = board->AddComponent<eui::Image>(Color::Hex(0x2b6fd0));
    face->SetSprite("UI/Control/button_round_blue");
    face->SetCornerRadius(50);
    auto* boardButton = board->AddComponent<eui::Button>();
    boardButton->SetTargetGraphic(face);
    GameObject* glyph = DialogParts::Element("Glyph", &board->transform());
    // Insets of 22 on each side leave the glyph 56 x 56 inside the 100 x 100 button.
    glyph->GetComponent<eui::RectTransform>()->Stretch(22, 22, 22, 22);
    auto* glyphImage = glyph->AddComponent<eui::Image>(Color::White());
    glyphImage->SetSprite("UI/Icon/leaderboard");
    glyphImage->SetPreserveAspect(true);
    glyphImage->SetRaycastTarget(false);
    GameObject* caption = DialogParts::Element("Caption", &board->transform());
    caption->AddComponent<eui::Text>(kLeaderBoard, 10)->SetRaycastTarget(false);
    caption->SetActive(false);
    boardButton->AddListener([popup] { popup->ShowLeaderBoard(); });
    board->SetActive(false);
    popup->leaderboard = board;
    // Comes last because it reads root and the three stat lines, and gives those lines their first
    // real positions.
    popup->Relayout(true);
    return popup;
}

// Publishes this dialog as the current one and subscribes to the table. Both handlers capture
// this, so the connections are kept as a member and cleared in OnDestroy.
void GameWinPopup::Awake() {
    current_ = this;
    connections_ += TableEvents::Listen(
        &TableEvents::won,
        [this](int score, int moves, const std::string& time) { InitGameWin(score, moves, time); });
    // A deal started some other way (the developer panel, the driver) takes the dialog down
    // without its actions: the deal it tells of is gone.
    connections_ += TableEvents::Listen(&TableEvents::dealStarted, [this] {
        // A win still playing its award before the dialog opens opens nothing now.
        ++winSerial_;
        if (!IsOpen()) return;
        HideParticial();
        RemoveAction();
        OnHide();
    });
}

void GameWinPopup::OnDestroy() {
    // Clears the pointer only if it still refers to this dialog, so destroying an older one does
    // not unregister its successor.
    if (current_ == this) current_ = nullptr;
    connections_.Clear();
}

// Vegas is tested before the difficulty, so a hard Vegas deal counts as 2 and not as 1. Without a
// manager the result is 0.
int GameWinPopup::Category() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return 0;
    if (manager->ModeGamePlay == Enums::ModePlay::VegasMode) return 2;
    return manager->ModeDificult == Enums::DificultMode::Hard ? 1 : 0;
}

// Adds a score bonus to a base for the mode and caps the sum at 400. With 10000 points in the
// winning mode the root is 39 (10000 to the power 0.4 is about 39.8), the linear part is 2000 /
// 400 = 5, and the award is 85 + 44 = 129.
int GameWinPopup::ExpAward(Enums::ModePlay mode, int score) {
    const int base = mode == Enums::ModePlay::WiningMode ? 85 : mode == Enums::ModePlay::Daily ? 300 : 65;
    // The power is taken in single precision; a negative score has none and adds nothing.
    const float power = std::pow(static_cast<float>(score), 0.4f);
    const int root = std::isfinite(power) ? static_cast<int>(power) : 0;
    // Below 8000 the linear part is negative and eats into the root, but never into the base. With
    // 1000 points, 15 - 17 gives -2, which becomes 0, so the mode's base is paid unchanged.
    const int bonus = std::max(0, root + (score - 8000) / 400);
    return std::min(400, base + bonus);
}

// Settles the win in a fixed order: the final score is stored first, since the records, the award
// and the statistics below read it back from Contains::Score.
void GameWinPopup::InitGameWin(int score, int move, const std::string& time) {
    // A deal the game solved for the player counts nowhere: the dialog says so, awards nothing.
    if (const GamePlay* play = GamePlay::Instance(); play && play->deal.isSolutionShown) {
        if (leaderboard) leaderboard->SetActive(false);
        if (txtScore) txtScore->SetText(std::to_string(score));
        if (txtMoves) txtMoves->SetText(std::to_string(move));
        if (txtTimes) txtTimes->SetText(Contains::IsTimeMode() ? time : "00:00");
        if (txtBonus) txtBonus->SetText(kSolvedForYou);
        if (txtbtnCancle) txtbtnCancle->SetText(kModes);
        if (txtBtnNewLevel) txtBtnNewLevel->SetText(kNewDeal);
        // Invalidates the callback of an earlier win whose award may still be playing, so that it
        // cannot open the dialog a second time.
        ++winSerial_;
        ShowPopupWin();
        return;
    }
    HostedLeaderBoard::SignInIfNeeded();
    const Enums::ModePlay mode = Mode();
    if (leaderboard)
        leaderboard->SetActive(mode == Enums::ModePlay::WiningMode || mode == Enums::ModePlay::Daily);
    if (txtMoves) txtMoves->SetText(std::to_string(move));
    const TimeSystem* clock = TimeSystem::Instance();
    const int elapsed = clock ? clock->GetTotalTimeInt() : 0;
    // The bonus is not passed in separately; it is recovered as the difference. A score of 5000
    // shown as 12000 gives "Time bonus +7000", and equal values leave the line empty.
    const int shown = GamePlay::GetWinScore(score, elapsed);
    if (txtTimes) txtTimes->SetText(Contains::IsTimeMode() ? time : "00:00");
    if (txtBonus) txtBonus->SetText(shown > score ? "Time bonus +" + std::to_string(shown - score) : "");
    // With cumulative Vegas scoring the stored running score stays as it is, and the steps below
    // use that one, while the dialog still shows this deal's own result.
    if (!Contains::IsvegasCumulative()) Contains::Score = shown;
    // The HUD shows the final score with the dialog, not a frame later.
    TableEvents::Raise(&TableEvents::scoreShown);

    // A daily win records the chosen day ("TimeChoose") as won in the calendar; the day's and the
    // winning deal's leaderboard records follow.
    if (mode == Enums::ModePlay::Daily) FlatCalendar_Data::RecordDailyWin(Contains::Score);
    HostedLeaderBoard::SettleWin(mode, Contains::Score, move, elapsed);

    if (txtbtnCancle) txtbtnCancle->SetText(kModes);
    if (txtBtnNewLevel) txtBtnNewLevel->SetText(kNewDeal);
    if (mode == Enums::ModePlay::Level) {
        // The level advances during settlement and not on the button tap, so the progress does not
        // depend on which button the player picks.
        LevelMap::AdvanceAfterWin();
        if (txtBtnNewLevel) txtBtnNewLevel->SetText(kNextLevel);
    }
    if (txtScore) txtScore->SetText(std::to_string(shown));

    UIPopupManager* popups = UIPopupManager::Instance();
    // Without a popup manager there is no award to wait for, so the dialog opens at once, and the
    // award, the round statistics and the mission count are passed over.
    if (!popups) {
        ShowPopupWin();
        return;
    }
    // The callback keeps its own copy of the serial and compares it with the member when the award
    // ends; a win or deal in between has raised the member.
    const long serial = ++winSerial_;
    popups->AddExp(ExpAward(mode, Contains::Score), [this, serial] {
        if (serial == winSerial_) ShowPopupWin();
    });
    popups->Finish1Round(Category(), Contains::Score, elapsed, Contains::Moves);
    // The mode's daily mission and achievement count the win.
    if (MissionManager* missions = MissionManager::Instance()) missions->CountWin(mode);
}

void GameWinPopup::ShowPopupWin() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::win_screen);
    if (particial) particial->SetActive(true);
    // Drops a timer left from an earlier opening, which would otherwise switch the new sparkles
    // off before their 5 seconds are over.
    CancelInvoke(kParticleTimer);
    Invoke(kParticleTimer, kParticleSeconds, [this] { HideParticial(); });
    OnShow(nullptr, true);
    HostedAnalytic::LogEvent(EventName::EVName::display_win_anim_scrn);
}

void GameWinPopup::HideParticial() {
    // The timer goes together with the sparkles, since a button can hide them well before the time
    // is up. Calling this again when they are already off changes nothing.
    CancelInvoke(kParticleTimer);
    if (particial) particial->SetActive(false);
}

void GameWinPopup::ShowBGAgain() {
    if (backGround) backGround->SetActive(true);
}

// Does nothing unless the dialog is open. Outside the daily mode it marks the start as a new deal
// and restarts; in the daily mode the calendar comes first, so the player can choose a day.
void GameWinPopup::OnNewDeal() {
    if (!IsOpen()) return;
    HideParticial();
    HostedAnalytic::LogEvent(EventName::EVName::tap_newdeal_win_btn);
    OnHide();
    if (Mode() == Enums::ModePlay::Daily) {
        UIPopupManager* popups = UIPopupManager::Instance();
        // Two outcomes are handed to the calendar: playing a day leads to OnDailyClickPlay, the
        // other callback to StartDealEndGame. If the calendar is not available, the daily deal
        // starts directly.
        if (popups && FlatCalendar::Current())
            popups->ShowFlatData(
                [] {
                    if (GameWinPopup* popup = GameWinPopup::Current()) popup->OnDailyClickPlay();
                },
                [] {
                    if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->StartDealEndGame();
                },
                true);
        else
            OnDailyClickPlay();
        return;
    }
    if (GamePlay* play = GamePlay::Instance()) play->start_game_btn = Enums::StartBtnGame::new_deal;
    Restart();
}

// Closes the dialog without restarting the table; what follows is left to the play button's
// dialog.
void GameWinPopup::OpenMode() {
    if (!IsOpen()) return;
    HideParticial();
    HostedAnalytic::LogEvent(EventName::EVName::tap_mode_win_btn);
    OnHide();
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->ShowPlayButton();
}

// Only the background is switched off and OnHide is not called, so the win dialog still counts as
// open behind the leaderboard. The callback brings the background back, looking the dialog up
// again because it may be gone by then.
void GameWinPopup::ShowLeaderBoard() {
    if (backGround) backGround->SetActive(false);
    HostedAnalytic::LogEvent(EventName::EVName::tap_leaderboard_win_btn);
    if (TouchEventSystem* touch = TouchEventSystem::Instance())
        touch->DisPlayLeaderBoard("play", [] {
            if (GameWinPopup* popup = GameWinPopup::Current()) popup->ShowBGAgain();
        });
}

// Reached from the calendar's play callback or straight from OnNewDeal, hence the check whether a
// calendar is shown. Time mode and the daily mode are both set before Restart, so the new deal
// starts under them.
void GameWinPopup::OnDailyClickPlay() {
    if (GamePlay* play = GamePlay::Instance()) play->start_game_btn = Enums::StartBtnGame::mode_button;
    HideParticial();
    UIPopupManager* popups = UIPopupManager::Instance();
    if (popups && popups->IsCalendarShown()) popups->HideFlatData();
    Contains::SetIsTimeMode(true);
    if (GameManager* manager = GameManager::Instance()) manager->ModeGamePlay = Enums::ModePlay::Daily;
    Restart();
    if (popups) popups->HideLevel();
}

// Gives the dialog's content as plain lines: score, moves, time, and a fourth line only when the
// bonus text is not empty. That line also carries the note of a deal solved for the player.
std::string GameWinPopup::Text() const {
    std::string text = "Score " + (txtScore ? txtScore->plainText() : "") + "\nMoves " +
                       (txtMoves ? txtMoves->plainText() : "") + "\nTime " +
                       (txtTimes ? txtTimes->plainText() : "");
    if (txtBonus && !txtBonus->text().empty()) text += "\n" + txtBonus->plainText();
    return text;
}

// May be called any number of times, as it sets absolute positions and sizes and not changes to
// the current ones. Needs root to be set.
void GameWinPopup::Relayout(bool portrait) {
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
    // Portrait: the three lines stacked; landscape: side by side, each a third of the width.
    // The pivot of each piece follows its anchor: a portrait line holds its name at the left edge
    // and its value at the right; a landscape box holds the name above the value.
    for (int i = 0; i < 3; ++i) {
        auto* line = stats_[i] ? eui::RectTransform::Of(stats_[i]) : nullptr;
        if (!line) continue;
        if (portrait) {
            // The lines start at -400, -535 and -670; at 110 units high they are 25 apart.
            line->Place({0.5f, 1}, {0, -400.0f - i * 135.0f}, kStatSize);
        } else {
            // The boxes sit at -440, 0 and 440; at 420 units wide they are 20 apart and span 1300
            // of the panel's 1400.
            line->Place({0.5f, 1}, {(i - 1) * 440.0f, -420}, {420, 150});
        }
        auto* label = eui::RectTransform::Of(stats_[i]->transform().children()[0]->gameObject());
        auto* value = eui::RectTransform::Of(stats_[i]->transform().children()[1]->gameObject());
        if (portrait) {
            label->Place({0, 0.5f}, {40, 0}, {300, 80});
            value->Place({1, 0.5f}, {-40, 0}, {320, 80});
        } else {
            // Name and value share the 150 units of the box exactly: 15 above, 60 for each, 15
            // below.
            label->Place({0.5f, 1}, {0, -15}, {380, 60});
            value->Place({0.5f, 0}, {0, 15}, {380, 60});
        }
        label->gameObject()->GetComponent<eui::Text>()->SetAlignment(
            portrait ? eui::TextAnchor::MiddleLeft : eui::TextAnchor::MiddleCenter);
        value->gameObject()->GetComponent<eui::Text>()->SetAlignment(
            portrait ? eui::TextAnchor::MiddleRight : eui::TextAnchor::MiddleCenter);
    }
}
