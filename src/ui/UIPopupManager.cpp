// The popup manager: opens and closes every dialog, keeps their open flags, applies the back key
// and shows the toast line.
#include "ui/UIPopupManager.h"

#include "core/TableEvents.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "progress/DataSystem.h"
#include "services/ReviewGame.h"
#include "ui/DailyAnim.h"
#include "ui/FlatCalendar.h"
#include "ui/GameLoosePopup.h"
#include "ui/GamePlayDialog.h"
#include "ui/GameWinPopup.h"
#include "ui/HowToPlay.h"
#include "ui/LevelManager.h"
#include "ui/MessagePopup.h"
#include "ui/RateUs.h"
#include "ui/TouchEventSystem.h"
#include "ui/UserStatictics.h"
#include "ui/YesNoPopup.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// Builds the permanent popup pieces, then answers requests to open or close dialogs. An opener
// records that its dialog is up and hands it a callback into this object; closing comes back
// through that callback, which clears the flag and, for messages and ratings, runs the caller's
// stored action. When the back key is pressed, the flags and the dialogs' own states are gathered
// into one snapshot, and the actions decided from it run through the closing methods. Build has to
// run before BuildTableDialogs, which takes its canvas from the manager.
constexpr engine::Vec2 kNotiSize{900, 110};
constexpr float kNotiLift = 220;  // above the HUD's bottom bar
constexpr Color kNotiColour = Color(0.1f, 0.1f, 0.1f, 0.85f);

// The RectTransform is added here because callers fetch it straight afterwards to place the
// object.
GameObject* Element(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

void PlayPress() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
}

// Does nothing in a scene without a TimeSystem.
void ResumeClock() {
    if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
}

}  // namespace

UIPopupManager* UIPopupManager::Build(engine::Transform* canvas) {
    YesNoPopup* yesNo = YesNoPopup::Build(canvas);

    GameObject* noti = Element("Noti", canvas);
    noti->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0, kNotiLift}, kNotiSize);
    auto* panel = noti->AddComponent<eui::Image>(kNotiColour);
    // Half the height, 110 / 2 = 55, turns the short sides into full half circles.
    panel->SetCornerRadius(kNotiSize.y / 2);
    // A toast tells, it takes no touch: the table under it stays playable.
    panel->SetRaycastTarget(false);

    GameObject* message = Element("TxtNotiMess", &noti->transform());
    message->GetComponent<eui::RectTransform>()->Stretch(30, 8, 30, 8);
    auto* text = message->AddComponent<eui::Text>("", 34);
    text->SetColor(Color::White());
    text->SetAlignment(eui::TextAnchor::MiddleCenter);
    text->SetWrap(true);
    text->SetBestFit(true, 20);
    text->SetRaycastTarget(false);
    noti->SetActive(false);

    // The manager lives on an object of its own, not under the canvas, so reordering or hiding the
    // canvas's children leaves it running.
    auto* manager = GameObject::Create("UIPopupManager")->AddComponent<UIPopupManager>();
    manager->PopupYesNo = yesNo;
    manager->rootLayerPopup = canvas;
    manager->noti = noti;
    manager->txtNotiMess = text;
    manager->ht = [](engine::Transform* parent) { return HowToPlay::Build(parent); };
    manager->rateus = [](engine::Transform* parent) { return RateUs::Build(parent); };
    return manager;
}

void UIPopupManager::BuildTableDialogs() {
    // Without a manager there is no canvas to build on, so a call made before Build changes
    // nothing.
    UIPopupManager* manager = Instance();
    if (!manager || !manager->rootLayerPopup) return;
    engine::Transform* canvas = manager->rootLayerPopup;
    GameWinPopup::Build(canvas);
    GameLoosePopup::Build(canvas);
    GamePlayDialog::Build(canvas);
    // Questions and messages are asked over the end-of-deal dialogs, and the toast over all.
    if (MessagePopup* message = manager->Message()) message->gameObject()->transform().SetAsLastSibling();
    // The order of these calls matters: each one moves its object past the ones moved before it,
    // so the toast must come last and the question after the message.
    if (manager->PopupYesNo) manager->PopupYesNo->gameObject()->transform().SetAsLastSibling();
    if (manager->noti) manager->noti->transform().SetAsLastSibling();
}

void UIPopupManager::Start() {
    if (engine::Prefs::TakeCannotSaveNotice()) ShowNoti(kCannotSaveText);
}

void UIPopupManager::Update() {
    if (engine::Input::BackPressed()) OnBackKey();
}

MessagePopup* UIPopupManager::Message() const {
    // A popup assigned to the field wins. Otherwise the current one is looked up on each call, so
    // a message dialog built after the manager is still found. The result can be null, and callers
    // check for it.
    return messagePopup ? messagePopup : MessagePopup::Current();
}

// --- Messages and questions ---

void UIPopupManager::ShowMessage(int spriID, const std::string& title, const std::string& message,
                                 std::function<void()> onClose, const std::string& btnText,
                                 bool isCloseAble) {
    MessagePopup* popup = Message();
    // With no message dialog the request is dropped before any state changes: the flag stays as it
    // was and onClose is not called.
    if (!popup) return;
    // A message over a message takes its place: the first caller's action is never called.
    CloseMess = std::move(onClose);
    // Raised before the popup is shown, so the back key counts the message as open from the start.
    // OnCloseMessage and OnForceCloseMess lower it.
    isShowMessage = true;
    popup->OnShowMessage(
        spriID, title, message, [this] { OnCloseMessage(); }, btnText, isCloseAble);
}

void UIPopupManager::OnCloseMessage() {
    // Lowered before the action runs. If the action shows another message, that one raises the
    // flag again and it stays raised.
    isShowMessage = false;
    if (CloseMess) {
        // Runs from a copy because the action may call ShowMessage, which assigns CloseMess;
        // replacing a std::function while it is executing would destroy the code's own captures.
        auto action = CloseMess;
        action();
    }
}

void UIPopupManager::OnForceCloseMess() {
    // The back key's way out of a message. The stored CloseMess is not called from this method,
    // unlike in OnCloseMessage.
    isShowMessage = false;
    if (MessagePopup* popup = Message()) popup->OnHide();
}

void UIPopupManager::ShowYesNo(int spriID, const std::string& title, const std::string& message,
                               const std::string& btnYes, const std::string& btnNo,
                               std::function<void()> onYes, std::function<void()> onNo) {
    PlayPress();
    // Both answers go straight to the dialog; the manager stores neither and keeps no flag for
    // questions, which is why IsShowYesNoPopup asks the dialog itself.
    if (PopupYesNo)
        PopupYesNo->OnShowYesNo(spriID, title, message, btnYes, btnNo, std::move(onYes), std::move(onNo));
}

bool UIPopupManager::IsShowYesNoPopup() const {
    return PopupYesNo && PopupYesNo->IsShowing();
}

void UIPopupManager::CloseNo() {
    // Leaving a question with the back key goes through the No button's handler, so it counts as
    // an answer and not just as hiding the dialog.
    if (PopupYesNo) PopupYesNo->OnNoClick();
}

void UIPopupManager::ShowQuit() {
    // Cancel needs no action of its own, hence the null onNo.
    ShowYesNo(0, "Notice!", kQuitText, "Quit", "Cancel", &UIPopupManager::OnYesQuit, nullptr);
}

namespace {
bool CanInterac() {
    // A scene without a GamePlay counts as not taking touches, so the three openers below do
    // nothing there.
    const GamePlay* play = GamePlay::Instance();
    return play && play->deal.IsCanInterac;
}
}  // namespace

void UIPopupManager::ShowSetting() {
    if (CanInterac()) gameSetting.Open();
}

void UIPopupManager::TouchLevelMap() {
    if (CanInterac()) levelMap.Open();
}

void UIPopupManager::TouchBtnMission() {
    if (CanInterac()) uiMission.Open();
}

void UIPopupManager::ShowReview() {
    if (ReviewGame* review = ReviewGame::Instance()) review->CallReviewGame();
}

void UIPopupManager::OnYesQuit() {
    PlayPress();
    engine::AppServices::RequestQuit();
}

// --- The level bar and the statistics store ---

void UIPopupManager::ShowOnlyLevel() {
    if (LevelManager* level = LevelManager::Instance()) level->ShowOnLyLevel();
}

void UIPopupManager::HideLevel() {
    if (LevelManager* level = LevelManager::Instance()) level->OnHideExp();
}

void UIPopupManager::AddExp(int exp, std::function<void()> onFinish) {
    // The level bar runs onFinish when its award has played; without one there is nothing to wait for.
    if (LevelManager* level = LevelManager::Instance())
        level->AddExp(exp, std::move(onFinish));
    else if (onFinish)
        onFinish();
}

void UIPopupManager::AddExp(int exp) {
    // The one-argument form has no finish callback and uses the level bar's quiet award. Without a
    // level bar the experience is not added here.
    if (LevelManager* level = LevelManager::Instance()) level->AddExpQuiet(exp);
}

void UIPopupManager::AddNewDeal(int /*type*/) {
    // The statistics store counts a deal as played from the table's own report (dealCounted), so
    // forwarding here as well would count each deal twice.
}

void UIPopupManager::Finish1Round(int type, int score, int time, int move) {
    if (DataSystem* data = DataSystem::Instance()) data->Finish1Round(type, score, time, move);
}

void UIPopupManager::LooseRound(int type) {
    if (DataSystem* data = DataSystem::Instance()) data->LooseRound(type);
}

void UIPopupManager::OnShowStatictic() {
    // The dialog is asked directly, so a second request while it is up neither opens another nor
    // replaces its callbacks.
    if (UserStatictics::IsShown()) return;
    // Set before Open and taken back below if no dialog results, since otherwise the back key
    // would try to close something that is not there. The callback clears it when the dialog
    // closes by itself.
    isShowStatictic = true;
    UserStatictics* dialog = UserStatictics::Open([this] { isShowStatictic = false; });
    if (!dialog) {
        isShowStatictic = false;
        return;
    }
    // The dialog leaves the confirmation to the manager: onYes is its own erase step and runs only
    // if the question is answered with Erase.
    dialog->confirmReset = [this](std::function<void()> onYes) {
        const UserStatictics* open = UserStatictics::Current();
        // The tab is read when the question is asked, not when the dialog opened, so the caption
        // names the mode the player is looking at now.
        const int tab = open ? open->currentTab : 0;
        // Keeps the index inside kModeCaptions: a tab of -1 or of kModes falls back to caption 0,
        // while 0 to kModes - 1 are used as they are.
        const char* caption =
            DataSystem::kModeCaptions[static_cast<size_t>(tab < 0 || tab >= DataSystem::kModes ? 0 : tab)];
        ShowYesNo(2, "Notice!",
                  std::string("Do you want to erase the statistics of the <b>") + caption + "</b> mode?",
                  "Erase", "Cancel", std::move(onYes), nullptr);
    };
}

void UIPopupManager::OnCloseStatictic() {
    isShowStatictic = false;
    UserStatictics::Close();
}

// --- How-to-play and rating, made fresh on each opening ---

void UIPopupManager::OnShowHowToPlay() {
    // The flag check stops a second copy, whose pointer would overwrite cache and leave the first
    // one with nobody to destroy it.
    if (isShowHowToplay || !ht || !rootLayerPopup) return;
    isShowHowToplay = true;
    cache = ht(rootLayerPopup);
    if (cache) cache->OnShow([this] { OnCloseHowto(); });
}

void UIPopupManager::OnCloseHowto() {
    isShowHowToplay = false;
    // Reached from the dialog's own close callback and from the back key. Clearing cache
    // afterwards makes a repeated call harmless.
    if (cache) GameObject::Destroy(cache->gameObject());
    cache = nullptr;
}

void UIPopupManager::ShowRateUS(std::function<void()> onButtonClick, std::function<void()> onClose) {
    if (!rateus || !rootLayerPopup) return;
    // A second rating dialog would leave the first one's copy behind.
    if (cacheRateUS) GameObject::Destroy(cacheRateUS->gameObject());
    CloseRateUs = std::move(onClose);
    isShowrateus = true;
    cacheRateUS = rateus(rootLayerPopup);
    if (!cacheRateUS) return;
    // The dialog ends in one of two ways. The rating button records the rating, runs the caller's
    // action and takes the copy down after a delay; closing goes through OnCloseRateUS, which runs
    // the caller's close action and destroys the copy at once.
    cacheRateUS->OnShow(
        [this, onButtonClick = std::move(onButtonClick)] {
            // Stored before the caller's action runs, so that action already finds the rating
            // recorded.
            engine::Prefs::SetInt("rating", 1);
            if (onButtonClick) onButtonClick();
            StartCoroutine(TearDownRateUs());
        },
        [this] { OnCloseRateUS(); });
}

engine::Routine UIPopupManager::TearDownRateUs() {
    // The back key stops counting the dialog as open here, although the copy stays in place for
    // another half second.
    isShowrateus = false;
    RateUs* copy = cacheRateUS;
    co_await engine::WaitSeconds(kRateUsTeardownSeconds);
    // During the wait the copy may have been closed or replaced by a newer dialog. Comparing the
    // pointers without following them destroys the copy only if it is still the live one.
    if (copy && copy == cacheRateUS) {
        GameObject::Destroy(copy->gameObject());
        cacheRateUS = nullptr;
    }
    CloseRateUs = nullptr;
}

void UIPopupManager::OnCloseRateUS() {
    if (CloseRateUs) {
        // Copied for the same reason as in OnCloseMessage: the action may assign CloseRateUs while
        // it runs.
        auto action = CloseRateUs;
        action();
    }
    if (cacheRateUS) GameObject::Destroy(cacheRateUS->gameObject());
    cacheRateUS = nullptr;
    isShowrateus = false;
}

// --- The daily calendar (arrives with the calendar feature) ---

// The calendar plays the press sound and logs its opening itself.
void UIPopupManager::ShowFlatData(std::function<void()> onClick, std::function<void()> onClose, bool onHide) {
    FlatCalendar* calendar = FlatCalendar::Current();
    // Leaves before the flag is raised, so a scene without a calendar never reports one as open
    // through this path. Neither callback is called in that case.
    if (!calendar) return;
    isShowflatdata = true;
    calendar->Show(std::move(onClick), std::move(onClose), onHide);
}

void UIPopupManager::HideFlatData() {
    isShowflatdata = false;
    if (FlatCalendar* calendar = FlatCalendar::Current()) calendar->Hide();
}

bool UIPopupManager::IsCanHide() const {
    const FlatCalendar* calendar = FlatCalendar::Current();
    // With no calendar there is nothing that could refuse to hide, so the answer is true.
    return !calendar || calendar->IsCanHide();
}

bool UIPopupManager::IsCalendarShown() const {
    // The calendar also opens and closes itself (its close button, the reward sequence), so its
    // own state is the answer; the flag only covers a scene without one.
    const FlatCalendar* calendar = FlatCalendar::Current();
    return calendar ? calendar->IsShown() : isShowflatdata;
}

void UIPopupManager::ShowDailyAnim(std::function<void()> processFinish) {
    isShowDailyAnim = true;
    DailyAnim::Play([this, processFinish = std::move(processFinish)] {
        // Cleared before processFinish, so whatever that callback opens or checks finds the
        // animation over.
        isShowDailyAnim = false;
        if (processFinish) processFinish();
    });
}

// --- The toast line and the reward message ---

void UIPopupManager::ShowNoti(const std::string& mes) {
    if (!noti || !txtNotiMess) return;
    txtNotiMess->SetText(mes);
    engine::Transform& t = noti->transform();
    // Flattened to zero height before it is activated, so the banner never appears at full size
    // for a moment before it opens.
    t.SetLocalScale({1, 0, 1});
    noti->SetActive(true);
    // Only the vertical scale is animated, from 0 to 1; the setter reads the current scale back
    // and replaces y alone.
    engine::Tweens::To(
        &t, [&t] { return t.localScale().y; },
        [&t](float y) {
            engine::Vec3 s = t.localScale();
            s.y = y;
            t.SetLocalScale(s);
        },
        1.0f, kNotiOpenSeconds)
        .SetOwner(noti);  // ends with the toast's object, never outlives it
    StartCoroutine(HideNotiLater());
}

engine::Routine UIPopupManager::HideNotiLater() {
    co_await engine::WaitSeconds(kNotiShownSeconds);
    // The toast's text is left in place; NotiShown therefore checks that the object is active
    // before it returns the text.
    if (noti) noti->SetActive(false);
}

std::string UIPopupManager::NotiShown() const {
    return noti && noti->activeSelf() && txtNotiMess ? txtNotiMess->text() : std::string();
}

void UIPopupManager::ShowGift(int vl) {
    // Shows the message and also pays: ShowGift(50) announces 50 exp and awards 50 quietly. A
    // caller that has stored the experience itself must use ShowGiftMessage, or the reward is paid
    // twice.
    ShowGiftMessage(vl);
    AddExp(vl);
}

void UIPopupManager::ShowGiftMessage(int vl) {
    ShowMessage(
        1, "Reward!", "Congratulations! \nYou earn " + std::to_string(vl) + " exp", [this] { GiftFinish(); },
        "OK", true);
}

void UIPopupManager::GiftFinish() {
    // Runs as the reward message's close action, so the deal's clock is set running again once the
    // player dismisses it.
    ResumeClock();
    engine::Log::Info("gift finish");
}

// --- The back key ---

BackKeyOrder::Open UIPopupManager::OpenFlags() const {
    // The answers come from three places: flags kept here, dialogs asked directly, and the
    // registered isOpen functions, which count as closed while unset. A new dialog needs a field
    // filled here and a case in OnBackKey to be closed by the key.
    BackKeyOrder::Open open;
    open.message = isShowMessage;
    open.yesNo = IsShowYesNoPopup();
    open.rateUs = isShowrateus;
    open.statistic = isShowStatictic;
    open.leaderBoard = leaderBoard.IsOpen();
    open.howToPlay = isShowHowToplay;
    // Without a touch system, theme and mode keep the defaults of BackKeyOrder::Open.
    if (const TouchEventSystem* touch = TouchEventSystem::Instance()) {
        open.theme = touch->isShowTheme;
        open.mode = touch->IsShowingPlay();
    }
    open.setting = gameSetting.IsOpen();
    open.calendar = IsCalendarShown();
    open.calendarCanHide = IsCanHide();
    // Either source is enough: the flag covers a run started through ShowDailyAnim until its
    // callback, and IsRunning also covers one started elsewhere.
    open.dailyAnim = isShowDailyAnim || DailyAnim::IsRunning();
    open.mission = uiMission.IsOpen();
    open.levelMap = levelMap.IsOpen();
    return open;
}

void UIPopupManager::OnBackKey() {
    using Action = BackKeyOrder::Action;
    // The flags are read once, before the loop, so closing one dialog does not alter which actions
    // follow in the same press.
    for (Action action : BackKeyOrder::Decide(OpenFlags())) {
        TouchEventSystem* touch = TouchEventSystem::Instance();
        switch (action) {
            case Action::ShowQuit:
                engine::Log::Info("not show anything");
                ShowQuit();
                break;
            case Action::ForceCloseMessage:
                OnForceCloseMess();
                break;
            case Action::CloseNo:
                CloseNo();
                break;
            case Action::CloseRateUs:
                OnCloseRateUS();
                break;
            case Action::CloseStatistic:
                OnCloseStatictic();
                break;
            case Action::CloseLeaderBoard:
                leaderBoard.Close();
                break;
            case Action::CloseHowToPlay:
                OnCloseHowto();
                break;
            case Action::CloseTheme:
                if (touch) touch->CallThemClose();
                break;
            case Action::CloseMode:
                if (touch) touch->ClosePlayButton();
                break;
            case Action::CloseSetting:
                gameSetting.Close();
                break;
            case Action::CloseCalendar:
                HideFlatData();
                break;
            case Action::CloseMission:
                CloseMission();
                break;
            case Action::CloseLevelMap:
                levelMap.Close();
                break;
        }
    }
}
