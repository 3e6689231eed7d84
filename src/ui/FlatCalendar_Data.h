// The daily calendar's manager in the table scene: it owns the calendar dialog, connects it to
// the game and holds the dialog's buttons. Its opener gives a play action and a close action;
// Play (blocked without internet) stores the chosen day under "TimeChoose" and runs the play
// action, which deals that day's deal. It also records solved days (AddEvent) for the win
// dialog and the reward sequence, and switches the calendar's layout with the screen.
//
// "TimeChoose" holds the chosen date as "yyyy-MM-dd" (engine::DateTime::ToDateText, read back
// with engine::DateTime::Parse); absent or unreadable, it means today.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "ui/FlatCalendar.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

class FlatCalendar_Data : public engine::Singleton<FlatCalendar_Data> {
public:
    static constexpr const char* kTimeChoose = "TimeChoose";
    static constexpr const char* kNoInternetTitle = "Notice!";
    static constexpr const char* kNoInternetText = "This feature needs to connect to the internet!";
    // Seconds after opening before the selection and the progress are drawn again.
    static constexpr float kShowRefreshSeconds = 0.2f;
    // Sorting orders of the calendar's canvas and of the reward sequence's layer: under the
    // message and win dialogs (100), so the internet notice shows over the calendar.
    static constexpr int kCalendarCanvasOrder = 90;
    static constexpr int kDailyAnimCanvasOrder = 95;

    FlatCalendar* flatCalendar = nullptr;
    engine::GameObject* portrait = nullptr;
    engine::GameObject* LandCape = nullptr;
    std::function<void()> OnDailyClickPlay;
    std::function<void()> OncloseCalenda;
    engine::ui::RectTransform* totalStartPortrait = nullptr;
    engine::ui::RectTransform* totalStartLandCape = nullptr;
    engine::ui::RectTransform* tranTotalStart = nullptr;
    bool iscanhide = true;
    std::optional<FlatCalendar::TimeObj> timeSelect;
    // The layer the reward sequence's star is made under.
    engine::Transform* rootDaily = nullptr;

    // The table scene's daily calendar: the calendar's canvas and dialog, the reward layer, this
    // manager, and the hand-over of a won daily deal to the reward sequence.
    static FlatCalendar_Data* BuildInScene();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnShowFlatData(std::function<void()> onDailyClickPlay, std::function<void()> onCloseCalenda,
                        bool canhide);
    void OnPlayClick();
    void OnShowLeaderBoard();
    void ClickHideFlatData();
    void OnHideFlatData();

    // Appends a record for that local date and saves the store at once.
    static void AddEvent(const engine::DateTime& time, bool isUnlock, int score);
    // The win dialog's settlement of a won daily deal: a record for the chosen day with the final
    // score, when a day was chosen ("TimeChoose" not empty).
    static void RecordDailyWin(int score);
    // The date in "TimeChoose", today when it is absent or unreadable.
    static engine::DateTime ChosenDate();
    static std::string TimeChooseText(const engine::DateTime& date);
    // Whether the chosen date is solved: a won daily deal plays the reward sequence when not.
    static bool IsChosenDateSolved();

    void UpdateCalenda();
    void UpdateNotShowData();
    void UpdateTrophy(std::function<void()> finish);
    void ChangePortrait();
    void ChangeLandCape();
    std::optional<engine::Vec2> GetslotPosition(const engine::DateTime& date) const;
    bool CheckUnlockEvent(int year, int month, int day) const;
    engine::ui::RectTransform* GetPosTotalStartPosition() const { return tranTotalStart; }
    // Shows today again, as at the scene's start (the driver's clock uses it when moved).
    void ResetToToday();

private:
    void dayUpdated(const FlatCalendar::TimeObj& t);
    void eventsDiscovered(int count);
    void monthUpdated(const FlatCalendar::TimeObj& t);
    void backHome();
    engine::Connection dailyWins_;
    int orientation_ = -1;
};
