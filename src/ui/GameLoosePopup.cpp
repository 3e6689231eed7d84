// The no-moves dialog.
#include "ui/GameLoosePopup.h"

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/SolutionPlayer.h"
#include "progress/Contains.h"
#include "ui/DialogParts.h"
#include "ui/FlatCalendar.h"
#include "ui/GameWinPopup.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;

namespace {

// Relayout swaps only the width between these two: the height is 800 in both, so with the offers
// up the panel measures 900 x 1050 or 1200 x 1050.
constexpr engine::Vec2 kPortraitPanel{900, 800};
constexpr engine::Vec2 kLandscapePanel{1200, 800};
// The panel grows by this much while the winnable check's offers are shown between the text and
// the deal buttons.
constexpr float kOffersHeight = 250;

// Both singletons are looked up before anything is written, so when one is missing the start
// reason and the state stay as they were. Both have to be set before the restart is called, as it
// runs on them.
void Restart(Enums::StartBtnGame why) {
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    if (!manager || !play) return;
    play->start_game_btn = why;
    manager->stateGame = Enums::StateGame::ReStart;
    play->RetartAllgame();
}

}  // namespace

// Builds the dialog in its portrait size. The listeners hold the bare popup pointer, which stays
// good as long as the dialog that owns both it and the buttons does.
GameLoosePopup* GameLoosePopup::Build(engine::Transform* canvas) {
    engine::GameObject* background = nullptr;
    engine::GameObject* dialog = DialogParts::Dialog("GameLoosePopup", canvas, &background);
    engine::GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    auto* popup = dialog->AddComponent<GameLoosePopup>();
    popup->backGround = background;
    popup->root = p;
    DialogParts::Badge(p, "UI/Icon/info", engine::Color::Hex(0xd2383f), {0.5f, 1}, {0, -110}, 120);
    DialogParts::Label(p, "Title", {0.5f, 1}, {0, -240}, {760, 80}, 58, true)->SetText(kTitle);
    popup->content_ = DialogParts::Label(p, "Content", {0.5f, 1}, {0, -335}, {780, 180}, 40, false);
    popup->content_->SetText(kText);
    // The winnable check's offers, above the two deal buttons; hidden until they apply.
    eui::Button* rewind =
        DialogParts::PillButton(p, "Rewind", "blue", kRewind, {0.5f, 0}, {0, 365}, {760, 96});
    rewind->AddListener([popup] { popup->OnRewind(); });
    popup->rewind_ = rewind->gameObject();
    eui::Button* solution =
        DialogParts::PillButton(p, "ShowSolution", "green", kShowSolution, {0.5f, 0}, {0, 250}, {760, 96});
    solution->AddListener([popup] { popup->OnShowSolution(); });
    popup->showSolution_ = solution->gameObject();
    // Both offers start hidden to agree with offers_ being false; RefreshOffers lays the panel out
    // again only when that flag flips.
    popup->rewind_->SetActive(false);
    popup->showSolution_->SetActive(false);
    DialogParts::PillButton(p, "Replay", "orange", kReplay, {0.5f, 0}, {-210, 100}, {360, 120})
        ->AddListener([popup] { popup->OnReplay(); });
    DialogParts::PillButton(p, "NewDeal", "green", kNewDeal, {0.5f, 0}, {210, 100}, {360, 120})
        ->AddListener([popup] { popup->OnNewDeal(); });
    DialogParts::CloseCross(p)->AddListener([popup] { popup->OnHide(); });
    return popup;
}

void GameLoosePopup::Awake() {
    // The no-moves event brings no close action, so closing the dialog afterwards just leaves the
    // table as it is.
    connections_ += TableEvents::Listen(&TableEvents::noMove, [this] { InitGameLoose(nullptr); });
    // A deal started some other way takes the dialog down without its actions.
    connections_ += TableEvents::Listen(&TableEvents::dealStarted, [this] {
        if (!IsOpen()) return;
        RemoveAction();
        OnHide();
    });
}

void GameLoosePopup::OnDestroy() {
    // The handlers capture this, so they must not outlive the popup.
    connections_.Clear();
}

void GameLoosePopup::InitGameLoose(std::function<void()> onClose) {
    // Told once while it is up: a second check of the same table records no second loss.
    if (IsOpen()) return;
    // Update follows the offers only while the dialog is open, so they may be stale here and are
    // settled before it shows.
    RefreshOffers();
    OnShow(std::move(onClose), true);
    HostedAnalytic::LogEvent(EventName::EVName::display_nomove_scrn);
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->LooseRound(GameWinPopup::Category());
}

// Runs on every frame while the dialog is open, so each setter is called only on a change. The
// layout follows the two offers together: when the rewind appears alone the panel grows by 250,
// and when the solution joins it later only its button is switched on, since offers_ is already
// true.
void GameLoosePopup::RefreshOffers() {
    const bool rewind = SolutionPlayer::CanRewind();
    const bool show = SolutionPlayer::CanShow();
    if (rewind_ && rewind_->activeSelf() != rewind) rewind_->SetActive(rewind);
    if (showSolution_ && showSolution_->activeSelf() != show) showSolution_->SetActive(show);
    // The cost line belongs to the rewind alone; an offered solution without a rewind leaves the
    // plain text.
    const std::string text = rewind ? std::string(kText) + "\n" + kRewindCost : std::string(kText);
    if (content_ && content_->text() != text) content_->SetText(text);
    if (offers_ != (rewind || show)) {
        offers_ = rewind || show;
        Relayout(IsPortraitScreen());
    }
}

void GameLoosePopup::Update() {
    DialogPopup::Update();
    if (IsOpen()) RefreshOffers();
}

std::string GameLoosePopup::Text() const {
    return content_ ? content_->plainText() : kText;
}

// The dialog goes first, so the steps are taken back on an uncovered table.
void GameLoosePopup::OnRewind() {
    if (!IsOpen()) return;
    OnHide();
    if (SolutionPlayer* player = SolutionPlayer::Instance()) player->Rewind();
}

void GameLoosePopup::OnShowSolution() {
    if (!IsOpen()) return;
    OnHide();
    if (SolutionPlayer* player = SolutionPlayer::Instance()) player->Show();
}

void GameLoosePopup::OnReplay() {
    if (!IsOpen()) return;
    // Has to be set before Restart, which deals at once.
    if (GamePlay* play = GamePlay::Instance()) play->isReplay = true;
    OnHide();
    Restart(Enums::StartBtnGame::replay_redeal);
}

// In daily mode the player picks a day in the calendar first, and the deal waits for its play
// action; without a calendar the daily deal starts directly. Other modes restart in place.
void GameLoosePopup::OnNewDeal() {
    if (!IsOpen()) return;
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->ModeGamePlay == Enums::ModePlay::Daily) {
        OnHide();
        UIPopupManager* popups = UIPopupManager::Instance();
        if (popups && FlatCalendar::Current())
            popups->ShowFlatData([this] { OnDailyClickPlay(); },
                                 [] {
                                     if (TouchEventSystem* touch = TouchEventSystem::Instance())
                                         touch->StartDealEndGame();
                                 },
                                 true);
        else
            OnDailyClickPlay();
        // Keeps a daily game from falling through to the new_deal restart below; its own restart
        // carries mode_button instead.
        return;
    }
    OnHide();
    Restart(Enums::StartBtnGame::new_deal);
}

// The clock setting and the mode are written before Restart, so that the new deal starts under
// them.
void GameLoosePopup::OnDailyClickPlay() {
    UIPopupManager* popups = UIPopupManager::Instance();
    if (popups && popups->IsCalendarShown()) popups->HideFlatData();
    Contains::SetIsTimeMode(true);
    if (GameManager* manager = GameManager::Instance()) manager->ModeGamePlay = Enums::ModePlay::Daily;
    Restart(Enums::StartBtnGame::mode_button);
    if (popups) popups->HideLevel();
}

// Only the panel is resized. The text hangs from its top edge and the buttons stand on its bottom
// edge, so the extra height opens up between them, where the offers go.
void GameLoosePopup::Relayout(bool portrait) {
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta((portrait ? kPortraitPanel : kLandscapePanel) +
                           engine::Vec2{0, offers_ ? kOffersHeight : 0});
}
