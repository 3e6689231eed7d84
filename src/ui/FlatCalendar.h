// The daily challenge calendar: a month of 37 cells (weeks from Monday) where today and the
// earlier days of the month can be chosen, solved days show a star, and the month's progress
// fills a bar with trophy marks at 10, 20 and all days. Only the current month and the one before
// it can be shown. The dialog holds a portrait and a landscape copy of everything, kept in step;
// the one that fits the screen is shown.
//
// The calendar is the view; FlatCalendar_Data connects it to the game (the opener's actions,
// Play, the leaderboard, the chosen date) and DailyEventStore holds the solved days. While the
// reward sequence runs (DailyAnim) the month arrows and Play are ignored and close only runs the
// close action. Every date rule compares with engine::DateTime::Now(), the local clock service.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "progress/DailyEventStore.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class DateSlot;
class TropphyAnim;

class FlatCalendar : public DialogPopup {
public:
    static constexpr int max_day_slots = 37;
    // Seconds the trophy step's bars take to grow, and its wait when no trophy is due.
    static constexpr float kBarSeconds = 1.0f;

    struct TimeObj {
        int year = 1;
        int month = 1;
        int day = 1;
        int totalDays = 31;
        std::string dayOfWeek;  // of the selected day: "Friday"
        int dayOffset = 0;      // cell index of the month's first day: Monday 0 ... Sunday 6
        bool operator==(const TimeObj&) const = default;
    };

    // One orientation's copy of the dialog.
    struct LayoutView {
        engine::GameObject* root = nullptr;
        std::vector<DateSlot*> slots;  // cell 1 first
        engine::ui::Button* btn_nextMonth = nullptr;
        engine::ui::Button* btn_PriviousMonth = nullptr;
        engine::ui::Text* label_month = nullptr;
        engine::ui::Text* label_dayOfWeek = nullptr;
        engine::ui::Slider* sl = nullptr;
        engine::ui::Text* totalStartMonth = nullptr;
        engine::ui::Text* txtStartProgress = nullptr;
        engine::ui::Text* txtResolved = nullptr;
        engine::ui::Text* txtPlay = nullptr;
        engine::GameObject* leaderBoadSloved = nullptr;
        engine::GameObject* leaderBoardUnSloved = nullptr;
        engine::GameObject* startSloved = nullptr;
        engine::GameObject* startUnSlove = nullptr;
        std::array<engine::ui::RectTransform*, 3> trophy{};
        engine::ui::RectTransform* totalStart = nullptr;  // where the reward star ends its flight
        TropphyAnim* tropphyAnim = nullptr;
        engine::ui::Button* btnPlay = nullptr;
        engine::ui::Button* btnLeaderBoard = nullptr;
        engine::ui::Button* btnClose = nullptr;
        engine::ui::Button* btnToday = nullptr;
    };
    static constexpr int kPortrait = 0;
    static constexpr int kLandscape = 1;

    std::array<LayoutView, 2> layouts;
    TimeObj currentTime;
    std::function<void(const TimeObj&)> onDaySelected;
    std::function<void(int)> onEventsSelected;
    std::function<void(const TimeObj&)> onMonthChanged;
    std::function<void()> onNowday;
    std::function<void()> onTrophyFinish;

    // Builds the dialog (hidden) under a screen-space canvas of its own and returns it.
    static FlatCalendar* Build(engine::Transform* canvas);
    static FlatCalendar* Current() { return current_; }

    void Awake() override;
    void OnDestroy() override;

    // The popup manager's operations on the calendar: open it with the opener's play and close
    // actions (canhide false for the reward sequence), close it, and whether close may hide it.
    void Show(std::function<void()> onClick, std::function<void()> onClose, bool canhide);
    void Hide();
    bool IsCanHide() const;
    // On screen (including while it slides in).
    bool IsShown() const;
    // For the driver's list of dialogs: the shown month and the selected day's caption.
    std::string Title() const override { return MonthCaption(); }
    std::string Text() const override { return DayCaption(); }
    // The layout in use: 0 portrait, 1 landscape.
    int ActiveLayout() const { return activeLayout_; }
    void ShowLayout(int layout);

    void initFlatCalendar();
    void updateCalendar();
    void markSelectionDay(int day);
    void unmarkSelctionDay(int day);
    void populateAllSlot();
    void UpdateText();
    void UpdateTropphyText();

    bool CheckUnlockEvent(int year, int month, int day) const;
    void addEvent(int year, int month, int day, const DailyEventStore::EventObj& ev);
    DailyEventStore::DayList getEventList(int year, int month, int day) const;
    int GetNumberEventMonth(int year, int month) const;
    // Screen centre of the cell of that day of the shown month; nullopt when there is none.
    std::optional<engine::Vec2> GetslotPosition(int day) const;
    DateSlot* SlotOfDay(int day, int layout) const;

    void evtListener_NextMonth();
    void evtListener_PreviousMonth();
    void evtListener_DaySelected(const DateSlot& cell);
    void evtListener_GoToNowday();

    void DoTrophy(std::function<void()> finish);

    // The month arrows' rule: next when a month on is still before now, previous while the shown
    // date is not before now less a month.
    bool NextMonthEnabled() const;
    bool PreviousMonthEnabled() const;
    std::string ProgressText() const;
    std::string StateText() const;
    std::string PlayText() const;
    std::string DayCaption() const;
    std::string MonthCaption() const;

    static TimeObj MakeTime(int year, int month, int day);
    static engine::DateTime DateOf(const TimeObj& t);
    // Later than now 1, equal 0, earlier -1.
    static int CompareWithNow(const engine::DateTime& date);
    static const char* MonthName(int month);
    // Cell number (1..37) from a cell's name "Slot_N", 0 when it is not one.
    static int CellNumber(const std::string& name);

private:
    // One month on (1) or back (-1); the 1st of that month becomes the selection.
    void ChangeMonth(int step);
    engine::Routine TrophyStep();
    static inline FlatCalendar* current_ = nullptr;
    int activeLayout_ = kPortrait;
    std::function<void()> trophyFinish_;
};
