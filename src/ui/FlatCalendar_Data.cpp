// The daily calendar's manager: openers' actions, Play, the leaderboard, close, the chosen date
// and the reward hand-over of a won daily deal.
#include "ui/FlatCalendar_Data.h"

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Reachability.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/TimeSystem.h"
#include "progress/DailyEventStore.h"
#include "ui/DailyAnim.h"
#include "ui/TableLayout.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;
using engine::DateTime;
using engine::GameObject;

namespace {

GameObject* CanvasObject(const std::string& name, int order) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<eui::RectTransform>();
    auto* canvas = object->AddComponent<eui::Canvas>();
    canvas->SetSortingOrder(order);
    // Halfway between fitting the width and fitting the height, so the same canvas scales
    // acceptably in portrait and in landscape.
    canvas->SetMatchWidthOrHeight(0.5f);
    return object;
}

// Reached only when the calendar really gives way: after Play has started its action, or after a
// close that was allowed to hide. Without a TimeSystem nothing happens.
void ResumeClock() {
    if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
}

}  // namespace

FlatCalendar_Data* FlatCalendar_Data::BuildInScene() {
    GameObject* canvas = CanvasObject("DailyCanvas", kCalendarCanvasOrder);
    FlatCalendar* calendar = FlatCalendar::Build(&canvas->transform());
    GameObject* layer = CanvasObject("DailyAnimCanvas", kDailyAnimCanvasOrder);

    auto* data = GameObject::Create("FlatCalendar_Data")->AddComponent<FlatCalendar_Data>();
    // These links are set after AddComponent, so Awake must not count on flatCalendar. Start does,
    // and they have to be in place before it runs.
    data->flatCalendar = calendar;
    data->portrait = calendar->layouts[FlatCalendar::kPortrait].root;
    data->LandCape = calendar->layouts[FlatCalendar::kLandscape].root;
    data->totalStartPortrait = calendar->layouts[FlatCalendar::kPortrait].totalStart;
    data->totalStartLandCape = calendar->layouts[FlatCalendar::kLandscape].totalStart;
    // Portrait is only the starting value; ChangePortrait and ChangeLandCape repoint it whenever
    // the orientation changes.
    data->tranTotalStart = data->totalStartPortrait;
    data->rootDaily = &layer->transform();
    return data;
}

void FlatCalendar_Data::Awake() {
    Singleton::Awake();
    // An object that is not the singleton instance does not subscribe, so one won deal is answered
    // once.
    if (!IsInstance()) return;
    // A won daily deal: a day not yet solved plays its reward before the win dialog.
    dailyWins_ = TableEvents::Listen(&TableEvents::dailyRewardRequested, [](std::function<void()> then) {
        // The answer comes from the stored wins, so this event has to arrive before RecordDailyWin
        // stores the day; afterwards the reward is skipped and the continuation runs directly.
        if (!IsChosenDateSolved()) {
            if (UIPopupManager* popups = UIPopupManager::Instance())
                popups->ShowDailyAnim(std::move(then));
            else
                DailyAnim::Play(std::move(then));
        } else if (then)
            then();
    });
}

void FlatCalendar_Data::OnDestroy() {
    // Asked before the base class's OnDestroy, while this object can still be recognised as the
    // instance that subscribed.
    if (IsInstance()) dailyWins_.Disconnect();
    Singleton::OnDestroy();
}

void FlatCalendar_Data::Start() {
    if (!flatCalendar) return;
    flatCalendar->initFlatCalendar();
    flatCalendar->onDaySelected = [this](const FlatCalendar::TimeObj& t) { dayUpdated(t); };
    flatCalendar->onEventsSelected = [this](int count) { eventsDiscovered(count); };
    flatCalendar->onMonthChanged = [this](const FlatCalendar::TimeObj& t) { monthUpdated(t); };
    flatCalendar->onNowday = [this] { backHome(); };
    ResetToToday();
    // Called directly so that the layout is settled here instead of waiting for the next frame.
    Update();
}

void FlatCalendar_Data::ResetToToday() {
    if (!flatCalendar) return;
    // The old day must be unmarked while currentTime still holds it; once the date is replaced,
    // its highlight could no longer be found from here.
    flatCalendar->unmarkSelctionDay(flatCalendar->currentTime.day);
    const DateTime today = DateTime::Today();
    flatCalendar->currentTime = FlatCalendar::MakeTime(today.Year(), today.Month(), today.Day());
    flatCalendar->updateCalendar();
    flatCalendar->markSelectionDay(flatCalendar->currentTime.day);
}

void FlatCalendar_Data::Update() {
    const int orientation = TableLayout::IsPortraitView() ? 0 : 1;
    // Runs every frame but redraws only on a turn. With orientation_ at 0, a landscape view gives
    // 1, which is stored and switches the layout; the next frame compares 1 with 1 and returns.
    if (orientation == orientation_) return;
    orientation_ = orientation;
    if (orientation == 0)
        ChangePortrait();
    else
        ChangeLandCape();
}

void FlatCalendar_Data::ChangePortrait() {
    if (!flatCalendar) return;
    flatCalendar->ShowLayout(FlatCalendar::kPortrait);
    UpdateCalenda();
    tranTotalStart = totalStartPortrait;
}

void FlatCalendar_Data::ChangeLandCape() {
    if (!flatCalendar) return;
    flatCalendar->ShowLayout(FlatCalendar::kLandscape);
    UpdateCalenda();
    tranTotalStart = totalStartLandCape;
}

void FlatCalendar_Data::OnShowFlatData(std::function<void()> onDailyClickPlay,
                                       std::function<void()> onCloseCalenda, bool canhide) {
    OnDailyClickPlay = std::move(onDailyClickPlay);
    OncloseCalenda = std::move(onCloseCalenda);
    iscanhide = canhide;
    if (!flatCalendar) return;
    // The qualified call runs the base class's version directly, bypassing any override in
    // FlatCalendar.
    flatCalendar->DialogPopup::OnShow(nullptr, canhide);
    // Drawn at once too, so the first frame shows today's state even if the date moved on.
    flatCalendar->updateCalendar();
    // The second drawing waits kShowRefreshSeconds, so the calendar pointer is tested again when
    // it runs.
    Invoke("ShowFlatData", kShowRefreshSeconds, [this] {
        if (!flatCalendar) return;
        flatCalendar->markSelectionDay(flatCalendar->currentTime.day);
        UpdateCalenda();
        flatCalendar->UpdateTropphyText();
        // Replaces any choice left from an earlier opening, so Play starts the day that is marked
        // now.
        timeSelect = flatCalendar->currentTime;
    });
}

void FlatCalendar_Data::OnPlayClick() {
    if (DailyAnim::IsRunning() || !flatCalendar) return;
    // Tested before anything changes: offline, the dialog stays open, no date is saved and the
    // opener's action does not run.
    if (!engine::Reachability::IsReachable()) {
        TableEvents::Raise(&TableEvents::messageRequested, 0, std::string(kNoInternetTitle),
                           std::string(kNoInternetText), std::string("Close"), true);
        return;
    }
    flatCalendar->DialogPopup::OnHide();
    if (!OnDailyClickPlay) return;
    // timeSelect is empty until a day or month is picked or the delayed refresh has run; until
    // then the calendar's own date is used.
    const FlatCalendar::TimeObj chosen = timeSelect.value_or(flatCalendar->currentTime);
    const DateTime date = FlatCalendar::DateOf(chosen);
    // Read before the action runs, so the logged event tells a replay of a solved day from a first
    // try by the state at the tap.
    const bool solved = flatCalendar->CheckUnlockEvent(chosen.year, chosen.month, chosen.day);
    // Saved before the action starts, because RecordDailyWin and the reward check later find the
    // day being played through this preference alone.
    engine::Prefs::SetString(kTimeChoose, TimeChooseText(date));
    // A copy is called, so the action may open the calendar again and replace the member while it
    // is running.
    auto play = OnDailyClickPlay;
    play();
    HostedAnalytic::LogEvent(solved ? EventName::EVName::tap_redeal_daily_btn
                                    : EventName::EVName::tap_play_daily_btn);
    ResumeClock();
}

void FlatCalendar_Data::OnShowLeaderBoard() {
    if (!iscanhide) return;
    HostedAnalytic::LogEvent(EventName::EVName::tap_leaderboard_daily_btn);
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) {
        touch->DisPlayLeaderBoard("daily", nullptr);
        return;
    }
    // Reached only without a TouchEventSystem; if the network is reachable as well, the tap has no
    // visible result.
    if (!engine::Reachability::IsReachable())
        TableEvents::Raise(&TableEvents::messageRequested, 0, std::string(kNoInternetTitle),
                           std::string(kNoInternetText), std::string("Close"), true);
}

void FlatCalendar_Data::ClickHideFlatData() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    OnHideFlatData();
}

void FlatCalendar_Data::OnHideFlatData() {
    // Runs even when hiding is refused, and from a copy, since the action may set a new
    // OncloseCalenda.
    if (OncloseCalenda) {
        auto close = OncloseCalenda;
        close();
    }
    if (!iscanhide || !flatCalendar) return;
    flatCalendar->DialogPopup::OnHide();
    // Only closing asks for this deal; Play leaves the dealing to the opener's action.
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->StartNewDealNomal();
    ResumeClock();
}

void FlatCalendar_Data::AddEvent(const DateTime& time, bool isUnlock, int score) {
    DailyEventStore::EventObj ev;
    ev.isFinish = isUnlock;
    ev.score = score;
    DailyEventStore::Shared().addEvent(time.Year(), time.Month(), time.Day(), ev);
}

void FlatCalendar_Data::RecordDailyWin(int score) {
    // With no saved choice, ChosenDate would fall back to today and the win would be credited to a
    // day nobody picked.
    if (engine::Prefs::GetString(kTimeChoose, "").empty()) return;
    AddEvent(ChosenDate(), true, score);
}

// The text must stay readable by DateTime::Parse, or ChosenDate silently returns today instead of
// the saved day.
std::string FlatCalendar_Data::TimeChooseText(const DateTime& date) {
    return date.ToDateText();
}

DateTime FlatCalendar_Data::ChosenDate() {
    const std::string text = engine::Prefs::GetString(kTimeChoose, "");
    if (!text.empty())
        if (auto date = DateTime::Parse(text)) return date->Date();
    return DateTime::Today();
}

// Looks at the date saved by the last Play, not at the selection in the dialog, so browsing other
// days does not alter the answer.
bool FlatCalendar_Data::IsChosenDateSolved() {
    const DateTime date = ChosenDate();
    return DailyEventStore::Shared().CheckUnlockEvent(date.Year(), date.Month(), date.Day());
}

void FlatCalendar_Data::UpdateCalenda() {
    if (!flatCalendar) return;
    flatCalendar->populateAllSlot();
    flatCalendar->UpdateText();
}

void FlatCalendar_Data::UpdateNotShowData() {
    UpdateCalenda();
}

// Without a calendar the continuation runs at once, so a waiting sequence still goes on.
void FlatCalendar_Data::UpdateTrophy(std::function<void()> finish) {
    if (flatCalendar)
        flatCalendar->DoTrophy(std::move(finish));
    else if (finish)
        finish();
}

// Only the day number is passed on, so the date has to lie in the shown month: 12 April and 12 May
// give the same cell.
std::optional<engine::Vec2> FlatCalendar_Data::GetslotPosition(const DateTime& date) const {
    return flatCalendar ? flatCalendar->GetslotPosition(date.Day()) : std::nullopt;
}

bool FlatCalendar_Data::CheckUnlockEvent(int year, int month, int day) const {
    return DailyEventStore::Shared().CheckUnlockEvent(year, month, day);
}

void FlatCalendar_Data::dayUpdated(const FlatCalendar::TimeObj& t) {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    timeSelect = t;
}

void FlatCalendar_Data::eventsDiscovered(int count) {
    engine::Log::Info("You have selected a day with: " + std::to_string(count) + "events");
}

// A month change also moves the choice, to the 1st of the new month: going back from 15 May and
// pressing Play saves 1 April.
void FlatCalendar_Data::monthUpdated(const FlatCalendar::TimeObj& t) {
    timeSelect = t;
}

void FlatCalendar_Data::backHome() {
    engine::Log::Info("You have come back at home");
}
