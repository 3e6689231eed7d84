// The daily calendar's view: its two layouts, the grid, the captions, the month arrows and the
// trophy step of the reward sequence.
#include "ui/FlatCalendar.h"

#include <algorithm>
#include <cstdlib>

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/DailyAnim.h"
#include "ui/DateSlot.h"
#include "ui/FlatCalendar_Data.h"
#include "ui/TropphyAnim.h"

namespace eui = engine::ui;
using engine::Color;
using engine::DateTime;
using engine::GameObject;
using engine::Vec2;

namespace {

// kInk is the default colour of Label. The others go through AddImage, which uses them only when
// the sprite name is empty; with a sprite the image is white and the picture keeps its own
// colours.
constexpr Color kPanelColour = Color::Hex(0xfdf8ee);
constexpr Color kInk = Color::Hex(0x2b2b2b);
constexpr Color kCellColour = Color::Hex(0xe9dfc9);
constexpr Color kSelectColour = Color::Hex(0xf0a830);
constexpr Color kFutureColour = Color::Hex(0xc9c4ba);
constexpr Color kStarColour = Color::Hex(0xf5c542);
constexpr Color kGreen = Color::Hex(0x2f9a44);

GameObject* Element(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

// The callers use the result unchecked, which holds because every object they pass was made by
// Element, and Element adds the rect.
eui::RectTransform* Rect(GameObject* object) {
    return object->GetComponent<eui::RectTransform>();
}

// Unlike the text of DialogParts, this one sets neither wrapping nor best fit, so the font size
// and the rect have to be chosen to suit the longest string.
eui::Text* AddText(GameObject* object, const std::string& value, int size, bool bold, Color colour) {
    auto* text = object->AddComponent<eui::Text>(value, size);
    text->SetBold(bold);
    text->SetColor(colour);
    text->SetAlignment(eui::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// The colour fills the rect while there is no sprite; a sprite is drawn as it is (untinted).
eui::Image* AddImage(GameObject* object, const std::string& sprite, Color colour, float radius = 0) {
    auto* image = object->AddComponent<eui::Image>(sprite.empty() ? colour : Color::White());
    image->SetSprite(sprite);
    if (radius > 0) image->SetCornerRadius(radius);
    return image;
}

// An empty caption creates no child at all, and the font size is then unused. When there is a
// caption, its label is the first child of the button; BuildLayout relies on that to find the text
// of the Play button.
eui::Button* AddButton(GameObject* object, const std::string& sprite, Color colour, float radius,
                       const std::string& caption, int fontSize) {
    auto* image = AddImage(object, sprite, colour, radius);
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(image);
    if (!caption.empty()) {
        GameObject* label = Element("Caption", &object->transform());
        Rect(label)->Stretch();
        AddText(label, caption, fontSize, true, Color::White());
    }
    return button;
}

// A picture that takes no touch, placed by anchor, position and size.
GameObject* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                    Color colour, Vec2 anchor, Vec2 position, Vec2 size, float radius = 0) {
    GameObject* object = Element(name, parent);
    Rect(object)->Place(anchor, {0.5f, 0.5f}, position, size);
    AddImage(object, sprite, colour, radius)->SetRaycastTarget(false);
    return object;
}

eui::Text* Label(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                 int fontSize, bool bold, Color colour = kInk) {
    GameObject* object = Element(name, parent);
    Rect(object)->Place(anchor, {0.5f, 0.5f}, position, size);
    return AddText(object, "", fontSize, bold, colour);
}

// The number goes into the object's name and CellNumber reads it back on a tap, so the "Slot_"
// prefix must stay the same in both. The number is the cell's place in the grid, not the day: the
// day depends on the month's first weekday and is set later by populateAllSlot.
DateSlot* BuildCell(int number, engine::Transform* grid, Vec2 position, Vec2 size) {
    GameObject* cell = Element("Slot_" + std::to_string(number), grid);
    Rect(cell)->Place({0, 1}, {0.5f, 0.5f}, position, size);
    // The whole cell takes the tap; its looks are the five children below.
    auto* hit = cell->AddComponent<eui::Image>(Color(1, 1, 1, 0));
    auto* button = cell->AddComponent<eui::Button>();
    button->SetTargetGraphic(hit);
    // Each picture is 10 smaller than its cell, which leaves a gap of 10 between neighbours: a 130
    // by 120 cell shows a 120 by 110 tile.
    const Vec2 inner{size.x - 10, size.y - 10};
    auto* slot = cell->AddComponent<DateSlot>();
    slot->iconBg = Picture("IconBg", &cell->transform(), "UI/Calendar/cell_normal", kCellColour, {0.5f, 0.5f},
                           {0, 0}, inner, 18);
    slot->selectItem = Picture("SelectItem", &cell->transform(), "UI/Calendar/cell_selected", kSelectColour,
                               {0.5f, 0.5f}, {0, 0}, inner, 18);
    slot->disableItem = Picture("DisableItem", &cell->transform(), "UI/Daily/cell_future", kFutureColour,
                                {0.5f, 0.5f}, {0, 0}, inner, 18);
    // The cell pictures are square tiles: their rounded corners keep their size.
    for (GameObject* look : {slot->iconBg, slot->selectItem, slot->disableItem})
        look->GetComponent<eui::Image>()->SetBorders({14, 14, 14, 14});
    // The star takes four fifths of the cell's shorter side: 96 in the portrait cells of 130 by
    // 120, 80 in the landscape cells of 120 by 100.
    const float star = std::min(size.x, size.y) * 0.8f;
    slot->start = Picture("Start", &cell->transform(), "UI/Badge/star_filled", kStarColour, {0.5f, 0.5f},
                          {0, 0}, {star, star});
    slot->txtDay = Label("TxtDay", &cell->transform(), {0.5f, 0.5f}, {0, 0}, inner, 44, true);
    // The calendar is looked up at the moment of the tap, so a cell holds no pointer to it and a
    // tap does nothing when there is no current one.
    button->AddListener([slot] {
        if (FlatCalendar* calendar = FlatCalendar::Current()) calendar->evtListener_DaySelected(*slot);
    });
    slot->DisableSlot();
    return slot;
}

// Placement of one layout's parts, in canvas units of its panel.
struct Arrangement {
    Vec2 panel;
    Vec2 gridOrigin;  // top-left of the grid, from the panel's top-left
    Vec2 cell;
    Vec2 infoCentre;  // the captions, bar and buttons are centred on this x, from the panel's top
    float infoTop;
    float infoWidth;
};

// Most parts are anchored at the panel's top left corner with y pointing up, so everything below
// the top edge has a negative y. The function only creates and places the parts; Build connects
// the buttons, except for the cells, which connect themselves.
FlatCalendar::LayoutView BuildLayout(const std::string& name, engine::Transform* parent,
                                     const Arrangement& a) {
    FlatCalendar::LayoutView view;
    GameObject* panel = Element(name, parent);
    Rect(panel)->Place({0.5f, 0.5f}, {0, 0}, a.panel);
    AddImage(panel, "UI/Control/panel_dialog", kPanelColour, 36)->SetBorders({40, 40, 40, 40});
    view.root = panel;
    engine::Transform* p = &panel->transform();

    // The month line: arrows either side of the month's name, over the grid.
    const float gridWidth = a.cell.x * 7;
    // The month line lies 150 above the grid's top edge. In portrait the grid starts 350 down,
    // which gives -200; in landscape it starts 250 down, which gives -100.
    const float monthY = -a.gridOrigin.y + 150;
    const float gridCentre = a.gridOrigin.x + gridWidth / 2;
    // The arrows are 100 wide and centred 60 from the grid's sides, so each ends 110 in. Taking
    // 260 off the width starts the name 130 in, which leaves 20 free on either side.
    view.label_month = Label("LabelMonth", p, {0, 1}, {gridCentre, monthY}, {gridWidth - 260, 90}, 58, true);
    GameObject* previous = Element("BtnPreviousMonth", p);
    Rect(previous)->Place({0, 1}, {0.5f, 0.5f}, {a.gridOrigin.x + 60, monthY}, {100, 100});
    view.btn_PriviousMonth = AddButton(previous, "UI/Daily/arrow_left", kGreen, 50, "", 0);
    GameObject* next = Element("BtnNextMonth", p);
    Rect(next)->Place({0, 1}, {0.5f, 0.5f}, {a.gridOrigin.x + gridWidth - 60, monthY}, {100, 100});
    view.btn_nextMonth = AddButton(next, "UI/Daily/arrow_right", kGreen, 50, "", 0);

    // The week starts on Monday, matching the dayOffset of MakeTime, where Monday is 0. The two
    // have to change together, or the days would stand under the wrong headings.
    static const char* kWeekdays[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    for (int i = 0; i < 7; ++i) {
        eui::Text* head = Label(std::string("Weekday_") + kWeekdays[i], p, {0, 1},
                                {a.gridOrigin.x + a.cell.x * (i + 0.5f), -a.gridOrigin.y + 45},
                                {a.cell.x, 60}, 34, true, Color::Hex(0x7a6f5d));
        head->SetText(kWeekdays[i]);
    }
    GameObject* grid = Element("Grid", p);
    // Six rows are needed: a month of 31 days that starts on a Sunday has an offset of 6, so its
    // last day has index 36, in the sixth row. The pivot at the top left lets the cells be placed
    // from the grid's own corner.
    Rect(grid)->Place({0, 1}, {0, 1}, {a.gridOrigin.x, -a.gridOrigin.y}, {gridWidth, a.cell.y * 6});
    for (int n = 1; n <= FlatCalendar::max_day_slots; ++n) {
        const int index = n - 1;
        // The remainder by 7 gives the column and the whole quotient the row, with half a cell
        // added to reach the centre. Cell 9 has index 8, so column 1 and row 1, which in portrait
        // is (195, -180).
        const Vec2 position{a.cell.x * (index % 7 + 0.5f), -a.cell.y * (index / 7 + 0.5f)};
        view.slots.push_back(BuildCell(n, &grid->transform(), position, a.cell));
    }

    // The selected day and the month's progress.
    const float x = a.infoCentre.x;
    // From here y steps down one line at a time. In portrait the lines lie at 1150, 1220, 1320,
    // 1390 and 1490 from the top, so the 120 high Play button ends at 1550 in a panel of 1560. A
    // line added or moved here shifts all those after it.
    float y = -a.infoTop;
    view.label_dayOfWeek = Label("LabelDay", p, {0, 1}, {x, y}, {a.infoWidth, 70}, 48, true);
    y -= 70;
    view.txtResolved = Label("TxtResolved", p, {0, 1}, {x, y}, {a.infoWidth, 56}, 38, false);
    // The filled and the empty star share one spot; markSelectionDay shows one and hides the
    // other. The two stars on the leaderboard button work the same way.
    view.startSloved =
        Picture("StartSloved", p, "UI/Badge/star_filled", kStarColour, {0, 1}, {x - 150, y}, {56, 56});
    view.startUnSlove =
        Picture("StartUnSlove", p, "UI/Badge/star_empty", kFutureColour, {0, 1}, {x - 150, y}, {56, 56});
    y -= 100;

    GameObject* bar = Element("Progress", p);
    // The 140 taken off, with the shift of 50 to the left, makes room for the counter. In portrait
    // the bar is 760 wide and runs from 70 to 830, and the counter's 120 wide rect starts at 860.
    const float barWidth = a.infoWidth - 140;
    Rect(bar)->Place({0, 1}, {0.5f, 0.5f}, {x - 50, y}, {barWidth, 36});
    AddImage(bar, "UI/Control/bar_track", Color::Hex(0xd8cdb4), 18)->SetRaycastTarget(false);
    GameObject* fill = Element("Fill", &bar->transform());
    // The fill is anchored and pivoted at the bar's left edge and starts with no width, so it
    // grows to the right as the slider's value rises.
    Rect(fill)->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 36});
    AddImage(fill, "UI/Control/bar_fill_gold", kSelectColour, 18)->SetRaycastTarget(false);
    view.sl = bar->AddComponent<eui::Slider>();
    // The slider only displays progress: the player can't drag it, and its value comes from
    // UpdateTropphyText and from the tween in DoTrophy.
    view.sl->interactable = false;
    view.sl->SetFillRect(Rect(fill));
    view.txtStartProgress =
        Label("TxtStartProgress", p, {0, 1}, {x + barWidth / 2 + 40, y}, {120, 56}, 38, true);
    view.totalStart = Rect(Element("TotalStart", p));
    view.totalStart->Place({0, 1}, {0.5f, 0.5f}, {x + barWidth / 2 + 40, y + 60}, {10, 10});
    // Trophy marks at 10 and 20 days (their share of a 31-day month) and at the month's end.
    const float marks[3] = {10.0f / 31, 20.0f / 31, 1.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* mark = Picture("Trophy_" + std::to_string(i), &bar->transform(),
                                   TropphyAnim::kCups[static_cast<size_t>(i)], kStarColour, {marks[i], 0.5f},
                                   {0, 0}, {64, 64});
        view.trophy[static_cast<size_t>(i)] = Rect(mark);
    }
    y -= 70;
    view.totalStartMonth =
        Label("TotalStartMonth", p, {0, 1}, {x, y}, {a.infoWidth, 40}, 28, false, Color::Hex(0x7a6f5d));
    y -= 100;

    GameObject* play = Element("BtnPlay", p);
    Rect(play)->Place({0, 1}, {0.5f, 0.5f}, {x - 70, y}, {380, 120});
    view.btnPlay = AddButton(play, "UI/Control/button_pill_green", kGreen, 60, "Play", 46);
    // This takes the first child, so it depends on the caption being non-empty and on nothing
    // being added to the button before its label. markSelectionDay rewrites this text to "Redeal"
    // for a solved day.
    view.txtPlay = play->transform().children().front()->gameObject()->GetComponent<eui::Text>();
    GameObject* leader = Element("BtnLeaderBoard", p);
    Rect(leader)->Place({0, 1}, {0.5f, 0.5f}, {x + 200, y}, {120, 120});
    view.btnLeaderBoard = AddButton(leader, "UI/Control/button_round_blue", Color::Hex(0x3b6fb6), 60, "", 0);
    Picture("Icon", &leader->transform(), "UI/Icon/leaderboard", Color::White(), {0.5f, 0.5f}, {0, 0},
            {70, 70});
    view.leaderBoadSloved = Picture("LeaderSloved", &leader->transform(), "UI/Badge/star_filled", kStarColour,
                                    {1, 1}, {-10, -10}, {44, 44});
    view.leaderBoardUnSloved = Picture("LeaderUnSloved", &leader->transform(), "UI/Badge/star_empty",
                                       kFutureColour, {1, 1}, {-10, -10}, {44, 44});

    // The button lies over the right end of the sixth row. No day is ever hidden by it: the
    // highest index a month can reach is 36, which is only the second cell of that row, while the
    // button covers the last two columns.
    GameObject* today = Element("BtnToday", p);
    Rect(today)->Place({0, 1}, {0.5f, 0.5f},
                       {a.gridOrigin.x + gridWidth - 90, -a.gridOrigin.y - a.cell.y * 5.5f}, {170, 80});
    view.btnToday = AddButton(today, "UI/Control/button_pill_blue", Color::Hex(0x3b6fb6), 40, "Today", 34);

    GameObject* cross = Element("BtnClose", p);
    Rect(cross)->Place({1, 1}, {0.5f, 0.5f}, {-55, -55}, {80, 80});
    view.btnClose = AddButton(cross, "UI/Control/button_round_red", Color::Hex(0xd2383f), 45, "", 0);
    Picture("Icon", &cross->transform(), "UI/Icon/close", Color::White(), {0.5f, 0.5f}, {0, 0}, {56, 56});

    view.tropphyAnim = TropphyAnim::Build(p);
    return view;
}

}  // namespace

// Both layouts are built at once under one "Panels" object, which serves as the root. Opening and
// closing therefore switch a single object, while ShowLayout chooses between the two panels inside
// it.
FlatCalendar* FlatCalendar::Build(engine::Transform* canvas) {
    GameObject* dialog = Element("FlatCalendar", canvas);
    Rect(dialog)->Stretch();
    GameObject* background = Element("Background", &dialog->transform());
    Rect(background)->Stretch();
    background->AddComponent<eui::Image>(Color(0, 0, 0, 0.55f));
    background->SetActive(false);

    GameObject* panels = Element("Panels", &dialog->transform());
    Rect(panels)->Stretch();
    // In portrait the captions go below the grid, which ends at 350 + 6 * 120 = 1070, with the
    // captions from 1150. In landscape they go beside it: the grid ends at 60 + 7 * 120 = 900 and
    // the captions start at 1330 - 340 = 990.
    const Arrangement portrait{{1000, 1560}, {45, 350}, {130, 120}, {500, 0}, 1150, 900};
    const Arrangement landscape{{1720, 980}, {60, 250}, {120, 100}, {1330, 0}, 300, 680};

    auto* calendar = dialog->AddComponent<FlatCalendar>();
    calendar->backGround = background;
    calendar->root = &panels->transform();
    calendar->layouts[kPortrait] = BuildLayout("Portrait", &panels->transform(), portrait);
    calendar->layouts[kLandscape] = BuildLayout("LandCape", &panels->transform(), landscape);
    // The month and today buttons keep a plain pointer to the calendar, which lives on the dialog
    // object above them. Play, leaderboard and close look up FlatCalendar_Data at each press
    // instead and do nothing when there is none.
    for (LayoutView& view : calendar->layouts) {
        view.btn_nextMonth->AddListener([calendar] { calendar->evtListener_NextMonth(); });
        view.btn_PriviousMonth->AddListener([calendar] { calendar->evtListener_PreviousMonth(); });
        view.btnToday->AddListener([calendar] { calendar->evtListener_GoToNowday(); });
        view.btnPlay->AddListener([] {
            if (FlatCalendar_Data* data = FlatCalendar_Data::Instance()) data->OnPlayClick();
        });
        view.btnLeaderBoard->AddListener([] {
            if (FlatCalendar_Data* data = FlatCalendar_Data::Instance()) data->OnShowLeaderBoard();
        });
        view.btnClose->AddListener([] {
            if (FlatCalendar_Data* data = FlatCalendar_Data::Instance()) data->ClickHideFlatData();
        });
    }
    calendar->ShowLayout(kPortrait);
    panels->SetActive(false);
    return calendar;
}

void FlatCalendar::Awake() {
    current_ = this;
}

void FlatCalendar::OnDestroy() {
    // A newer calendar may already have taken over as the current one by the time an older one is
    // destroyed; the test keeps the older one from clearing it.
    if (current_ == this) current_ = nullptr;
}

// ---- Opening and closing -------------------------------------------------------------------

void FlatCalendar::Show(std::function<void()> onClick, std::function<void()> onClose, bool canhide) {
    // The press sound is only for an opening that comes with a click action. The test has to stay
    // ahead of the call below, which moves onClick away.
    if (onClick) TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    // The close cross shows only on a calendar the player may close (not the reward sequence's,
    // where it would do nothing).
    for (LayoutView& layout : layouts)
        if (layout.btnClose) layout.btnClose->gameObject()->SetActive(canhide);
    if (FlatCalendar_Data* data = FlatCalendar_Data::Instance())
        data->OnShowFlatData(std::move(onClick), std::move(onClose), canhide);
    HostedAnalytic::LogEvent(EventName::EVName::display_daily_scrn);
}

void FlatCalendar::Hide() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    FlatCalendar_Data* data = FlatCalendar_Data::Instance();
    // With no data object there is nothing else to take the calendar down, so that case is handled
    // below together with the calendar that can't be dismissed.
    if (data) data->OnHideFlatData();
    // A calendar that may not be dismissed by the player is taken down here at once.
    if (!data || !data->iscanhide) {
        if (backGround) backGround->SetActive(false);
        if (root) root->gameObject()->SetActive(false);
    }
}

bool FlatCalendar::IsCanHide() const {
    const FlatCalendar_Data* data = FlatCalendar_Data::Instance();
    return data && data->iscanhide;
}

bool FlatCalendar::IsShown() const {
    return root && root->gameObject()->activeInHierarchy();
}

// Any value other than kLandscape counts as portrait, so activeLayout_ is always a valid index
// into layouts. Nothing has to be redrawn on a switch, because the drawing methods fill both
// layouts each time.
void FlatCalendar::ShowLayout(int layout) {
    activeLayout_ = layout == kLandscape ? kLandscape : kPortrait;
    for (int i = 0; i < 2; ++i)
        if (layouts[static_cast<size_t>(i)].root)
            layouts[static_cast<size_t>(i)].root->SetActive(i == activeLayout_);
}

// ---- Dates ---------------------------------------------------------------------------------

const char* FlatCalendar::MonthName(int month) {
    static constexpr const char* kNames[12] = {"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

// The day is brought into the month instead of being refused: day 31 asked of a 30-day month
// becomes 30. The lower limit of 1 on the upper bound keeps the clamp's range valid even for a
// month length of 0.
FlatCalendar::TimeObj FlatCalendar::MakeTime(int year, int month, int day) {
    TimeObj t;
    t.year = year;
    t.month = month;
    t.totalDays = DateTime::DaysInMonth(year, month);
    t.day = std::clamp(day, 1, std::max(1, t.totalDays));
    // Both dates may come back empty for an invalid year or month; the offset is then 0 and the
    // weekday an empty string. For a valid month the offset turns a week counted from Sunday into
    // one from Monday: Sunday is (0 + 6) % 7 = 6, Monday (1 + 6) % 7 = 0.
    const auto first = DateTime::Make(year, month, 1);
    const auto selected = DateTime::Make(year, month, t.day);
    // Monday 0 ... Sunday 6.
    t.dayOffset = first ? (static_cast<int>(first->DayOfWeek()) + 6) % 7 : 0;
    t.dayOfWeek = selected ? selected->WeekdayName() : "";
    return t;
}

DateTime FlatCalendar::DateOf(const TimeObj& t) {
    return DateTime::Make(t.year, t.month, t.day).value_or(DateTime());
}

// Now includes the time of day while the calendar's dates stand at midnight, so today normally
// gives -1 and gives 0 only at midnight itself. Callers therefore test for "not later than now" or
// for 1, and must not take 0 to mean today.
int FlatCalendar::CompareWithNow(const DateTime& date) {
    const DateTime now = DateTime::Now();
    return date > now ? 1 : (date == now ? 0 : -1);
}

// Zero means that the name is not a cell's: the prefix differs, nothing follows it, or what
// follows is not a number. "Slot_12" gives 12.
int FlatCalendar::CellNumber(const std::string& name) {
    if (name.size() <= 5 || name.compare(0, 5, "Slot_") != 0) return 0;
    return std::atoi(name.c_str() + 5);
}

// ---- Drawing -------------------------------------------------------------------------------

void FlatCalendar::initFlatCalendar() {
    // The date is set and the store loaded before the drawing, since updateCalendar reads the
    // month from currentTime and the solved days from the store.
    const DateTime today = DateTime::Today();
    currentTime = MakeTime(today.Year(), today.Month(), today.Day());
    DailyEventStore::Shared().Load();
    updateCalendar();
    markSelectionDay(currentTime.day);
}

// This works from the selected day, which is today or the first of a month whenever this class
// calls updateCalendar. With now at 10 April, 1 March leads to 1 April, which is past, so the
// arrow is on; 1 April leads to 1 May, so it is off.
bool FlatCalendar::NextMonthEnabled() const {
    return CompareWithNow(DateOf(currentTime).AddMonths(1)) == -1;
}

// The player can go back one month from the present one. With now at 10 April the limit is 10
// March: 1 April lies after it, so the arrow is on, and the step to 1 March lands before it, which
// turns the arrow off.
bool FlatCalendar::PreviousMonthEnabled() const {
    return !(DateOf(currentTime) < DateTime::Now().AddMonths(-1));
}

void FlatCalendar::updateCalendar() {
    const bool next = NextMonthEnabled();
    const bool previous = PreviousMonthEnabled();
    for (LayoutView& view : layouts) {
        if (view.btn_nextMonth) view.btn_nextMonth->SetInteractable(next);
        if (view.btn_PriviousMonth) view.btn_PriviousMonth->SetInteractable(previous);
    }
    // This repaints all cells and so wipes the selected look; UpdateText then marks the selected
    // day again. UpdateText also sets the bar's range to the month's length before
    // UpdateTropphyText gives it a value.
    populateAllSlot();
    UpdateText();
    UpdateTropphyText();
}

// Turns a day into its cell by adding the month's offset. In a month that starts on a Wednesday
// the offset is 2, so day 1 is index 2, the third cell. A day outside the current month or an
// unknown layout gives null, which the callers use as their range check.
DateSlot* FlatCalendar::SlotOfDay(int day, int layout) const {
    if (day < 1 || day > currentTime.totalDays || layout < 0 || layout > 1) return nullptr;
    const std::vector<DateSlot*>& slots = layouts[static_cast<size_t>(layout)].slots;
    const int index = currentTime.dayOffset + day - 1;
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(index)] : nullptr;
}

void FlatCalendar::populateAllSlot() {
    // All cells are switched off first, so those that held a day of the previous month and hold
    // none in this one don't keep it.
    for (LayoutView& view : layouts)
        for (DateSlot* slot : view.slots) slot->DisableSlot();
    for (int d = 1; d <= currentTime.totalDays; ++d) {
        const auto date = DateTime::Make(currentTime.year, currentTime.month, d);
        const bool playable = date && CompareWithNow(*date) <= 0;
        const bool solved = CheckUnlockEvent(currentTime.year, currentTime.month, d);
        for (int layout = 0; layout < 2; ++layout) {
            DateSlot* slot = SlotOfDay(d, layout);
            if (!slot) continue;
            slot->SetDay(d);
            // The normal look is set first and the solved look after it, the same order as in
            // unmarkSelctionDay, so a cell looks the same whichever of the two painted it.
            slot->SetNomalSlot(playable);
            if (solved) slot->SetAchieveSlot();
        }
    }
}

// Marks the day without clearing the earlier selection and without changing currentTime, so a
// caller that moves the selection calls unmarkSelctionDay first. Both layouts get the same texts
// and stars. A day outside the month changes nothing.
void FlatCalendar::markSelectionDay(int day) {
    if (!SlotOfDay(day, kPortrait)) return;
    const bool solved = CheckUnlockEvent(currentTime.year, currentTime.month, day);
    for (int layout = 0; layout < 2; ++layout) {
        LayoutView& view = layouts[static_cast<size_t>(layout)];
        if (DateSlot* slot = SlotOfDay(day, layout)) slot->MarkSelectionDay(solved);
        if (view.txtResolved) view.txtResolved->SetText(solved ? "Sloved" : "Unsloved");
        if (view.txtPlay) view.txtPlay->SetText(solved ? "Redeal" : "Play");
        if (view.leaderBoadSloved) view.leaderBoadSloved->SetActive(solved);
        if (view.startSloved) view.startSloved->SetActive(solved);
        if (view.leaderBoardUnSloved) view.leaderBoardUnSloved->SetActive(!solved);
        if (view.startUnSlove) view.startUnSlove->SetActive(!solved);
        if (view.label_dayOfWeek)
            view.label_dayOfWeek->SetText(std::string(MonthName(currentTime.month)) + " " +
                                          std::to_string(day));
    }
}

// Paints the cell again from the date and the store, as populateAllSlot does. It has to run while
// currentTime still holds the month in which the day was selected, because the cell is found
// through that month's offset.
void FlatCalendar::unmarkSelctionDay(int day) {
    const auto date = DateTime::Make(currentTime.year, currentTime.month, day);
    if (!date) return;
    const bool playable = CompareWithNow(*date) <= 0;
    const bool solved = CheckUnlockEvent(currentTime.year, currentTime.month, day);
    for (int layout = 0; layout < 2; ++layout) {
        DateSlot* slot = SlotOfDay(day, layout);
        if (!slot) continue;
        slot->SetNomalSlot(playable);
        if (solved) slot->SetAchieveSlot();
    }
}

void FlatCalendar::UpdateText() {
    for (LayoutView& view : layouts) {
        if (view.label_month) view.label_month->SetText(MonthName(currentTime.month));
        if (view.sl) view.sl->SetRange(0, static_cast<float>(currentTime.totalDays));
        if (view.totalStartMonth) view.totalStartMonth->SetText(std::to_string(currentTime.totalDays));
    }
    markSelectionDay(currentTime.day);
}

void FlatCalendar::UpdateTropphyText() {
    const int n = GetNumberEventMonth(currentTime.year, currentTime.month);
    for (LayoutView& view : layouts) {
        if (view.sl) view.sl->SetValue(static_cast<float>(n), false);
        if (view.txtStartProgress) view.txtStartProgress->SetText(ProgressText());
    }
}

std::string FlatCalendar::ProgressText() const {
    return std::to_string(GetNumberEventMonth(currentTime.year, currentTime.month)) + "/" +
           std::to_string(currentTime.totalDays);
}

// This and the three captions below read the text back from the layout in view, so they return
// what is on the screen and not a value worked out again. A missing text gives an empty string.
std::string FlatCalendar::StateText() const {
    const LayoutView& view = layouts[static_cast<size_t>(activeLayout_)];
    return view.txtResolved ? view.txtResolved->text() : "";
}

std::string FlatCalendar::PlayText() const {
    const LayoutView& view = layouts[static_cast<size_t>(activeLayout_)];
    return view.txtPlay ? view.txtPlay->text() : "";
}

std::string FlatCalendar::DayCaption() const {
    const LayoutView& view = layouts[static_cast<size_t>(activeLayout_)];
    return view.label_dayOfWeek ? view.label_dayOfWeek->text() : "";
}

std::string FlatCalendar::MonthCaption() const {
    const LayoutView& view = layouts[static_cast<size_t>(activeLayout_)];
    return view.label_month ? view.label_month->text() : "";
}

// ---- The store -----------------------------------------------------------------------------

bool FlatCalendar::CheckUnlockEvent(int year, int month, int day) const {
    return DailyEventStore::Shared().CheckUnlockEvent(year, month, day);
}

void FlatCalendar::addEvent(int year, int month, int day, const DailyEventStore::EventObj& ev) {
    DailyEventStore::Shared().addEvent(year, month, day, ev);
}

DailyEventStore::DayList FlatCalendar::getEventList(int year, int month, int day) const {
    return DailyEventStore::Shared().getEventList(year, month, day);
}

int FlatCalendar::GetNumberEventMonth(int year, int month) const {
    return DailyEventStore::Shared().GetNumberEventMonth(year, month);
}

// The position comes from the layout in view, so it changes when the screen turns and should be
// asked for when it is needed. It is empty for a day that is not in the current month.
std::optional<Vec2> FlatCalendar::GetslotPosition(int day) const {
    const DateSlot* slot = SlotOfDay(day, activeLayout_);
    if (!slot) return std::nullopt;
    const auto* rect = slot->gameObject()->GetComponent<eui::RectTransform>();
    return rect ? std::optional<Vec2>(rect->ScreenCenter()) : std::nullopt;
}

// ---- The player's taps ---------------------------------------------------------------------

void FlatCalendar::evtListener_NextMonth() {
    ChangeMonth(1);
}

void FlatCalendar::evtListener_PreviousMonth() {
    ChangeMonth(-1);
}

// The step must be 1 or -1, since the wrap below handles only months 13 and 0. Nothing happens
// while the daily animation runs, so the month can't change under it.
void FlatCalendar::ChangeMonth(int step) {
    if (DailyAnim::IsRunning()) return;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    // The old selection is cleared before currentTime changes; afterwards the same day number
    // would point to a cell of the new month.
    unmarkSelctionDay(currentTime.day);
    // Months wrap over the year's end: December on to January of the next year, and back.
    int month = currentTime.month + step;
    int year = currentTime.year;
    if (month == 13) {
        month = 1;
        year += 1;
    } else if (month == 0) {
        month = 12;
        year -= 1;
    }
    currentTime = MakeTime(year, month, 1);
    updateCalendar();
    markSelectionDay(1);
    // The callback comes last, when the new month is already drawn and selected.
    if (onMonthChanged) onMonthChanged(currentTime);
}

void FlatCalendar::evtListener_DaySelected(const DateSlot& cell) {
    const int number = CellNumber(cell.gameObject()->name);
    const int day = cell.DayShown();
    // Cells outside the month show no day and are ignored here; a day still to come is turned away
    // by the date check that follows.
    if (number < 1 || day < 1) return;
    const auto date = DateTime::Make(currentTime.year, currentTime.month, day);
    if (!date || CompareWithNow(*date) == 1) return;
    unmarkSelctionDay(currentTime.day);
    // Only the day changes, so the old and the new cell are the only ones repainted, and the
    // arrows and the month's progress stay as they are.
    currentTime = MakeTime(currentTime.year, currentTime.month, day);
    markSelectionDay(day);
    if (onDaySelected) onDaySelected(currentTime);
    const int count = static_cast<int>(getEventList(currentTime.year, currentTime.month, day).size());
    // The day callback runs for each accepted tap, this one only when the day has entries in the
    // store.
    if (count > 0 && onEventsSelected) onEventsSelected(count);
}

void FlatCalendar::evtListener_GoToNowday() {
    unmarkSelctionDay(currentTime.day);
    const DateTime today = DateTime::Today();
    currentTime = MakeTime(today.Year(), today.Month(), today.Day());
    updateCalendar();
    markSelectionDay(currentTime.day);
    if (onNowday) onNowday();
}

// ---- The trophy step of the reward sequence ------------------------------------------------

void FlatCalendar::DoTrophy(std::function<void()> finish) {
    trophyFinish_ = std::move(finish);
    const float n = static_cast<float>(GetNumberEventMonth(currentTime.year, currentTime.month));
    for (LayoutView& view : layouts) {
        eui::Slider* slider = view.sl;
        if (!slider) continue;
        engine::Tweens::To(
            slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v, false); },
            n, kBarSeconds)
            .SetOwner(gameObject());
    }
    StartCoroutine(TrophyStep());
}

engine::Routine FlatCalendar::TrophyStep() {
    // Waits exactly as long as the bar moves, so the counter's text changes when the bar arrives.
    co_await engine::WaitSeconds(kBarSeconds);
    UpdateTropphyText();
    const int n = GetNumberEventMonth(currentTime.year, currentTime.month);
    // A cup is earned only when the count is exactly 10, exactly 20 or the whole month: 10 of 30
    // gives cup 0, 20 gives 1, 30 gives 2, while 11 leaves -1 and plays none. The index serves
    // both the animation and the mark on the bar.
    int trophy = -1;
    if (n == 20)
        trophy = 1;
    else if (n == 10)
        trophy = 0;
    else if (n == currentTime.totalDays)
        trophy = 2;
    // The step keeps its own copy, so the action stays the same through the cup's animation or the
    // wait below, even if trophyFinish_ is replaced meanwhile.
    auto finish = trophyFinish_;
    if (trophy >= 0) {
        TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Trophy);
        if (n == 20) engine::Log::Info("co zo day ko?1");
        LayoutView& view = layouts[static_cast<size_t>(activeLayout_)];
        if (view.tropphyAnim) {
            view.tropphyAnim->PlayAnim(trophy, view.trophy[static_cast<size_t>(trophy)], [finish] {
                if (finish) finish();
            });
            // The animation now has the finish action, so the routine ends here; going on would
            // run it a second time.
            co_return;
        }
    }
    // With no cup to show, or no animation in this layout, the full bar stays in view for a second
    // and the sequence then goes on. Both ways out lead to finish, so the caller isn't left
    // waiting.
    co_await engine::WaitSeconds(1.0f);
    if (finish) finish();
}
