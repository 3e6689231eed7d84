// The leaderboard screen's opener, closer and registrations.
#include "ui/LeaderBoardControl.h"

#include "engine/GameObject.h"
#include "flow/TimeSystem.h"
#include "services/AuthenUser.h"
#include "services/HostedLeaderBoard.h"
#include "services/WinProofLog.h"
#include "ui/FlatCalendar.h"
#include "ui/FlatCalendar_Data.h"
#include "ui/LeaderBoard.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

// Creates the leaderboard's services and screen, and connects the ways of opening it. Requests
// arrive through TouchEventSystem's signal or the hooks given to UIPopupManager, and both end in
// ShowLeaderBoard, which pauses the deal's clock before showing the screen. Hide runs the caller's
// callback, closes the screen and lets the clock go on after a delay. Without a canvas no screen
// is built, and showing or hiding does nothing.
LeaderBoardControl* LeaderBoardControl::Build(engine::Transform* canvas) {
    engine::GameObject::Create("HostedLeaderBoard")->AddComponent<HostedLeaderBoard>();
    engine::GameObject::Create("AuthenUser")->AddComponent<AuthenUser>();
    engine::GameObject::Create("WinProofLog")->AddComponent<WinProofLog>();
    auto* control = engine::GameObject::Create("LeaderBoardControl")->AddComponent<LeaderBoardControl>();
    if (canvas) control->leaderBoard = LeaderBoard::Build(canvas);
    return control;
}

void LeaderBoardControl::Awake() {
    Singleton::Awake();
    // A duplicate stops here, so one request does not open the screen twice.
    if (!IsInstance()) return;
    if (TouchEventSystem* touch = TouchEventSystem::Instance())
        connections_ += touch->leaderBoardRequested.Connect(
            [this](const std::string& type, std::function<void()> onHide) { ShowLeaderBoard(type, onHide); });
}

void LeaderBoardControl::Start() {
    if (UIPopupManager* popups = UIPopupManager::Instance()) {
        popups->leaderBoard.open = [this] { ShowLeaderBoard("daily", nullptr); };
        popups->leaderBoard.isOpen = [this] { return IsShown(); };
        popups->leaderBoard.close = [this] { Hide(); };
    }
    // The daily board follows the calendar's selected day while the calendar is shown.
    if (HostedLeaderBoard* boards = HostedLeaderBoard::Instance())
        boards->calendarDate = []() -> std::optional<engine::DateTime> {
            FlatCalendar_Data* data = FlatCalendar_Data::Instance();
            // Without a shown calendar and a selected day there is no date to give, and the empty
            // result says so. The function captures nothing, so it does not depend on this object
            // staying alive.
            if (!data || !data->flatCalendar || !data->flatCalendar->IsShown() || !data->timeSelect)
                return std::nullopt;
            return engine::DateTime::Make(data->timeSelect->year, data->timeSelect->month,
                                          data->timeSelect->day);
        };
}

void LeaderBoardControl::OnDestroy() {
    // The hooks capture this object, so they are cleared before it goes.
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->leaderBoard = {};
    Singleton::OnDestroy();
}

bool LeaderBoardControl::IsShown() const {
    return leaderBoard && leaderBoard->IsOpen();
}

void LeaderBoardControl::ShowLeaderBoard(const std::string& type, std::function<void()> onHide) {
    if (!leaderBoard) return;
    // Replaces any earlier callback, also with an empty one, so a callback left from a previous
    // opening cannot run for this one.
    onHide_ = std::move(onHide);
    if (TimeSystem* clock = TimeSystem::Instance()) clock->SetPause();
    leaderBoard->OnShowLeaderBoard(type);
}

void LeaderBoardControl::Hide() {
    if (!IsShown()) return;
    if (onHide_) {
        // Moved out and cleared before the call, so it runs once even if the callback comes back
        // into Hide. The screen still counts as open at this point.
        auto action = std::move(onHide_);
        onHide_ = nullptr;
        action();
    }
    leaderBoard->OnHide();
    // The deal's clock goes on once the screen has gone, unless another dialog is still up.
    Invoke("ResumeClock", kResumeSeconds, [] {
        // Checked when the delay ends, not when it starts, so a dialog opened in between keeps the
        // clock paused.
        if (DialogPopup::OpenDialogs().empty())
            if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
    });
}

void LeaderBoardControl::ChangePortTrait() {
    if (leaderBoard) leaderBoard->Relayout(true);
}

void LeaderBoardControl::ChangeLandCape() {
    if (leaderBoard) leaderBoard->Relayout(false);
}
