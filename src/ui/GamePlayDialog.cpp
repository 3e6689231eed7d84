// The mode dialog.
#include "ui/GamePlayDialog.h"

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/SolutionPlayer.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "ui/DialogParts.h"
#include "ui/FlatCalendar.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;

namespace {

constexpr engine::Vec2 kPortraitPanel{900, 1000};
constexpr engine::Vec2 kLandscapePanel{1500, 800};
// With gaps of 40, two columns take 2 * 380 + 40 = 800 of the 900 wide portrait panel, and three
// take 3 * 380 + 2 * 40 = 1220 of the 1500 wide landscape one.
constexpr engine::Vec2 kButtonSize{380, 130};

// This helper and the ones below look their singleton up on each call and do nothing when it is
// missing; Mode then answers None, which matches no playable mode.
void ResumeClock() {
    if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
}

void CanInteract() {
    if (GamePlay* play = GamePlay::Instance()) play->deal.IsCanInterac = true;
}

Enums::ModePlay Mode() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->ModeGamePlay : Enums::ModePlay::None;
}

void SetMode(Enums::ModePlay mode) {
    if (GameManager* manager = GameManager::Instance()) manager->ModeGamePlay = mode;
}

void SetStartButton(Enums::StartBtnGame why) {
    if (GamePlay* play = GamePlay::Instance()) play->start_game_btn = why;
}

}  // namespace

// Creates the mode buttons at a dummy position and leaves their places to Relayout, which is why
// btnModes has to be filled before the call at the end.
GamePlayDialog* GamePlayDialog::Build(engine::Transform* canvas) {
    engine::GameObject* background = nullptr;
    engine::GameObject* dialog = DialogParts::Dialog("GamePlayDialog", canvas, &background);
    engine::GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    auto* popup = dialog->AddComponent<GamePlayDialog>();
    popup->backGround = background;
    popup->root = p;
    DialogParts::Badge(p, "UI/Icon/play", engine::Color::Hex(0x2f9a44), {0.5f, 1}, {0, -100}, 120);
    DialogParts::Label(p, "Title", {0.5f, 1}, {0, -225}, {760, 80}, 58, true)->SetText(kTitle);
    popup->content_ = DialogParts::Label(p, "Content", {0.5f, 1}, {0, -310}, {780, 80}, 38, false);
    popup->content_->SetText(kText);
    DialogParts::CloseCross(p)->AddListener([popup] { popup->ClickHide(); });
    struct Choice {
        const char* name;
        const char* caption;
        const char* tone;
        void (GamePlayDialog::*action)();
    };
    // The order here is the order on screen, row by row from the top left. Portrait pairs NewDeal
    // with Replay, Random with Winning and Vegas with Daily; landscape puts the first three in the
    // top row.
    const Choice choices[] = {
        {"NewDeal", kNewDeal, "green", &GamePlayDialog::OnNewDeal},
        {"Replay", kReplay, "orange", &GamePlayDialog::OnReplay},
        {"Random", kRandom, "blue", &GamePlayDialog::RandomDeal},
        {"Winning", kWinning, "blue", &GamePlayDialog::OnWinningDeal},
        {"Vegas", kVegas, "blue", &GamePlayDialog::OnVeGasDeal},
        {"Daily", kDaily, "blue", &GamePlayDialog::OnDailyChallenger},
    };
    for (const Choice& choice : choices) {
        eui::Button* button = DialogParts::PillButton(p, choice.name, choice.tone, choice.caption, {0.5f, 0},
                                                      {0, 0}, kButtonSize);
        // Copied out so that the listener keeps the member pointer itself and not a reference into
        // the local array, which is gone once Build returns.
        auto action = choice.action;
        button->AddListener([popup, action] { (popup->*action)(); });
        popup->btnModes.push_back(button->gameObject());
    }
    // The rewind offer: a bar under the mode buttons while the deal is no longer winnable.
    eui::Button* rewind =
        DialogParts::PillButton(p, "Rewind", "orange", kRewind, {0.5f, 0}, {0, 24}, {700, 80});
    rewind->AddListener([popup] { popup->OnRewind(); });
    popup->rewind_ = rewind->gameObject();
    // Switched off before Relayout, which reads the bar's active state to choose the spacing.
    popup->rewind_->SetActive(false);
    popup->Relayout(true);
    return popup;
}

// The bar's own active state serves as the memory of the last answer, so text and layout are
// touched only when the offer changes. A closed dialog is not followed; the first update after
// opening catches up.
void GamePlayDialog::Update() {
    DialogPopup::Update();
    if (!rewind_ || !IsOpen()) return;
    const bool offer = SolutionPlayer::CanRewind();
    if (rewind_->activeSelf() == offer) return;
    rewind_->SetActive(offer);
    if (content_) content_->SetText(offer ? kRewindText : kText);
    // The mode buttons close up to make room for the bar, and spread again when it goes.
    Relayout(IsPortraitScreen());
    // Comes after Relayout, which has just set the panel's size anew.
    FitToSafeArea();
}

std::string GamePlayDialog::Text() const {
    return content_ ? content_->plainText() : kText;
}

// The offer is asked for again here, because it may have lapsed since the last Update drew the
// bar.
void GamePlayDialog::OnRewind() {
    if (!IsOpen() || !SolutionPlayer::CanRewind()) return;
    ClickHide();
    if (SolutionPlayer* player = SolutionPlayer::Instance()) player->Rewind();
}

// Hands the touch system a bare pointer to state_, a member of this dialog, so OnDestroy has to
// take it back. Without a touch system nothing is connected and the dialog opens only by a direct
// InitPopup call.
void GamePlayDialog::Start() {
    TouchEventSystem* touch = TouchEventSystem::Instance();
    if (!touch) return;
    touch->dialogState = &state_;
    connections_ += touch->playDialogRequested.Connect(
        [this](std::function<void()> onClose) { InitPopup(std::move(onClose)); });
    connections_ += touch->playDialogHidden.Connect([this] { HidePopup(); });
}

void GamePlayDialog::OnDestroy() {
    TouchEventSystem* touch = TouchEventSystem::Instance();
    // Cleared only while it is still ours, so that a state registered later by another dialog is
    // left alone.
    if (touch && touch->dialogState == &state_) touch->dialogState = nullptr;
    connections_.Clear();
}

// Reads isShowwing and not IsOpen, so the answer changes exactly where InitPopup, HidePopup and
// OnDailyChallenger set the flag.
bool GamePlayDialog::State::IsShowingPlay() const {
    return dialog_.isShowwing;
}

bool GamePlayDialog::State::IsCalendarActive() const {
    const UIPopupManager* popups = UIPopupManager::Instance();
    return popups && popups->IsCalendarShown();
}

// The ShowOnlyLevel here is matched by a HideLevel on each way out: HidePopup, StartNewDeal and
// OnDailyChallenger.
void GamePlayDialog::InitPopup(std::function<void()> onClose) {
    isShowwing = true;
    OnShow(std::move(onClose), true);
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowOnlyLevel();
    HostedAnalytic::LogEvent(EventName::EVName::display_mode_scrn);
}

// Deals with whatever the caller has put in place, so the start reason, mode, score and replay
// flag must be set before the call. The restart precedes HidePopup, which starts a deal of its own
// if the game still counts as ended.
void GamePlayDialog::StartNewDeal() {
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    if (manager && play) {
        manager->stateGame = Enums::StateGame::ReStart;
        play->RetartAllgame();
    }
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->HideLevel();
    HidePopup();
    ResumeClock();
}

// Sets no mode, so the deal stays in the current one.
void GamePlayDialog::OnNewDeal() {
    if (!IsOpen()) return;
    StartNewDeal();
}

void GamePlayDialog::OnReplay() {
    if (!IsOpen()) return;
    SetStartButton(Enums::StartBtnGame::replay_redeal);
    // Must be set before StartNewDeal, which restarts at once.
    if (GamePlay* play = GamePlay::Instance()) play->isReplay = true;
    StartNewDeal();
    HostedAnalytic::LogEvent(EventName::EVName::tap_replay_mode_btn);
}

void GamePlayDialog::RandomDeal() {
    if (!IsOpen()) return;
    SetStartButton(Enums::StartBtnGame::mode_button);
    // Vegas plays without the clock; leaving it brings the clock back.
    if (Mode() == Enums::ModePlay::VegasMode) Contains::SetIsTimeMode(true);
    // Written only after the check above, which needs the mode being left. Coming from a mode
    // other than Vegas, the clock setting is not touched.
    SetMode(Enums::ModePlay::RandomMode);
    StartNewDeal();
    HostedAnalytic::LogEvent(EventName::EVName::tap_random_btn);
}

void GamePlayDialog::OnWinningDeal() {
    if (!IsOpen()) return;
    SetStartButton(Enums::StartBtnGame::mode_button);
    // Ends a running Vegas total: with the flag off, the next Vegas deal from this dialog starts
    // at -52 again.
    Contains::SetIsvegasCumulative(false);
    if (Mode() == Enums::ModePlay::VegasMode) Contains::SetIsTimeMode(true);
    SetMode(Enums::ModePlay::WiningMode);
    StartNewDeal();
    HostedAnalytic::LogEvent(EventName::EVName::tap_winning_btn);
}

void GamePlayDialog::OnVeGasDeal() {
    if (!IsOpen()) return;
    SetStartButton(Enums::StartBtnGame::mode_button);
    Contains::SetIsTimeMode(false);
    // Vegas starts at -52; with cumulative scores it starts at 0 coming from another mode and
    // carries the running score on from one Vegas deal to the next.
    if (!Contains::IsvegasCumulative())
        Contains::Score = -52;
    else if (Mode() != Enums::ModePlay::VegasMode)
        Contains::Score = 0;
    // Has to follow the score choice, which compares with the mode being left. Set earlier, a
    // player coming from Random with cumulative scores would seem to be in Vegas already and keep
    // the old score instead of starting at 0.
    SetMode(Enums::ModePlay::VegasMode);
    StartNewDeal();
    HostedAnalytic::LogEvent(EventName::EVName::tap_vegas_btn);
}

void GamePlayDialog::OnDailyChallenger() {
    if (!IsOpen()) return;
    UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups || !FlatCalendar::Current()) {
        // A table without a calendar deals the chosen (or today's) daily deal at once.
        OnDailyClickPlay();
        return;
    }
    // The calendar is shown before this dialog hides, so that the close action run by OnHide
    // already finds it on screen.
    popups->ShowFlatData([this] { OnDailyClickPlay(); }, [this] { CloseDaily(); }, true);
    // HidePopup is not used on this path, so its clock, interaction, hiding and level steps are
    // done here one by one, leaving out its new deal over a finished game.
    ResumeClock();
    CanInteract();
    // The calendar takes over: this dialog goes without dealing (its close action sees the
    // calendar on screen).
    isShowwing = false;
    OnHide();
    popups->HideLevel();
    HostedAnalytic::LogEvent(EventName::EVName::tap_daily_btn);
}

// Has no IsOpen check, because as the calendar's play action it runs after this dialog has closed.
// Mode and clock are set before StartNewDeal, as for the other modes.
void GamePlayDialog::OnDailyClickPlay() {
    SetStartButton(Enums::StartBtnGame::mode_button);
    UIPopupManager* popups = UIPopupManager::Instance();
    if (popups && popups->IsCalendarShown()) popups->HideFlatData();
    Contains::SetIsTimeMode(true);
    SetMode(Enums::ModePlay::Daily);
    StartNewDeal();
    HostedAnalytic::LogEvent(EventName::EVName::tap_daily_btn);
}

// Does nothing while the calendar is still up; once it is gone, the touch system decides what
// follows.
void GamePlayDialog::CloseDaily() {
    const UIPopupManager* popups = UIPopupManager::Instance();
    if (popups && popups->IsCalendarShown()) return;
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->StartDealEndGame();
}

// The play button's close request comes straight here, without the sound and the IsOpen check of
// ClickHide.
void GamePlayDialog::HidePopup() {
    ResumeClock();
    CanInteract();
    OnHide();
    UIPopupManager* popups = UIPopupManager::Instance();
    if (popups) popups->HideLevel();
    const GameManager* manager = GameManager::Instance();
    // Closing over a finished deal starts another, unless the calendar has taken over.
    // StartNewDeal calls this method again, so the restart must leave IsGameEnd false, or the two
    // would call each other without end.
    if (manager && manager->IsGameEnd() && !state_.IsCalendarActive()) {
        SetStartButton(Enums::StartBtnGame::other);
        StartNewDeal();
    }
    // Cleared last, so IsShowingPlay still answers true while OnHide runs.
    isShowwing = false;
}

void GamePlayDialog::ClickHide() {
    if (!IsOpen()) return;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_close);
    HidePopup();
    ResumeClock();
}

void GamePlayDialog::Relayout(bool portrait) {
    // While the rewind bar shows, the buttons close up above it (the panel keeps its size: the
    // level bar sits just above it).
    const bool rewindShown = rewind_ && rewind_->activeSelf();
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
    if (auto* text = content_ ? eui::RectTransform::Of(content_->gameObject()) : nullptr)
        text->SetSizeDelta({portrait ? 780.0f : 1200.0f, 80});
    // Portrait: two columns of three; landscape: three columns of two.
    const int columns = portrait ? 2 : 3;
    const float gapX = kButtonSize.x + 40, gapY = kButtonSize.y + (rewindShown ? 20 : 40);
    // The bar reaches from 24 to 104, so the lowest row rises from 100 to 140. In portrait the
    // tighter spacing keeps the top row where it was: 100 + 2 * 170 and 140 + 2 * 150 are both
    // 440.
    const float base = rewindShown ? 140 : 100;
    // Rounds up so that a part-filled row counts: six buttons give (6 + 1) / 2 = 3 rows in
    // portrait and (6 + 2) / 3 = 2 in landscape.
    const int rows = static_cast<int>((btnModes.size() + columns - 1) / columns);
    for (size_t i = 0; i < btnModes.size(); ++i) {
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Centres the columns on the panel's middle: -210 and 210 for two columns, -420, 0 and 420
        // for three.
        const float x = (column - (columns - 1) / 2.0f) * gapX;
        // The pivot follows the anchor: y is the button's bottom edge above the panel's.
        const float y = base + (rows - 1 - row) * gapY;
        if (auto* button = eui::RectTransform::Of(btnModes[i])) button->Place({0.5f, 0}, {x, y}, kButtonSize);
    }
}
