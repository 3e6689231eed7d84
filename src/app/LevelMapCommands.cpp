// Driver command and state field of the level map: "levelmap" opens it as the HUD's levels button
// does, turns its pages, presses its arrows and taps a level's stop; the "levelmap" state field
// reports what it shows and the stored levels.
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/HeadlessDriver.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "progress/Contains.h"
#include "ui/LevelMap.h"
#include "ui/MapPage.h"
#include "ui/SlotMapItem.h"
#include "ui/TouchEventSystem.h"

namespace app {
namespace {

using nlohmann::json;

// Opens, pages and taps the level map through its own buttons and paging view, stepping frames
// after each action until the map rests. LevelMapCommand takes its fields in a fixed order (open
// or close, page, arrow, tap), so one command can combine them; a DriverError in a later step
// leaves the earlier ones done. LevelMapState builds the closing answer and also serves as the
// registered state field. The timeout bounds both the wait for the map and the wait for a tapped
// level's deal, and their error texts spell out the 5 s themselves.
constexpr double kSettleTimeout = 5.0;

// Throws instead of handing back null, so the callers below use the reference without a check.
HeadlessDriver& Driver() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    return *driver;
}

const char* LookName(SlotMapItem::Look look) {
    switch (look) {
        case SlotMapItem::Look::Locked:
            return "locked";
        case SlotMapItem::Look::Played:
            return "played";
        case SlotMapItem::Look::Current:
            return "current";
    }
    return "";
}

// Null means there is no map. Before the pages are built only the first four fields are given,
// because the rest read the pages and the paging view.
json LevelMapState() {
    const LevelMap* map = LevelMap::Current();
    if (!map) return nullptr;
    json state = {{"open", map->IsOpen()},
                  {"built", map->IsBuilt()},
                  {"currentLevel", Contains::CurrentMap()},
                  {"chosen", Contains::LevelChoose()}};
    if (!map->IsBuilt()) return state;
    // The page in view: where the pages lie, not only the page the paging view aims at.
    state["page"] = map->ShownPage();
    state["pageCount"] = map->totalPage;
    state["caption"] = map->Caption();
    state["layout"] = map->IsPortraitLayout() ? "portrait" : "landscape";
    state["columns"] = map->Columns();
    json slots = json::array();
    // A negative page would become a huge size_t, so the single bound check below rejects it too
    // and slots stays an empty array.
    const size_t page = static_cast<size_t>(map->ShownPage());
    if (page < map->listMap.size())
        for (const SlotMapItem* slot : map->listMap[page]->items)
            slots.push_back({{"level", slot->MapID}, {"look", LookName(slot->look())}});
    state["slots"] = slots;
    // Where the pages are on screen (pixels, top-left origin), for a script's swipe.
    const engine::Rect view = engine::ui::RectTransform::Of(map->scrollSnap->gameObject())->ScreenRect();
    state["viewport"] = {view.x, view.y, view.width, view.height};
    return state;
}

// The entrance or exit has ended, the pages are built and no page is sliding.
bool Settled(const LevelMap* map) {
    // A missing map counts as settled, so a wait ends if there is nothing left to wait for.
    if (!map) return true;
    if (map->root && engine::Tweens::IsTweening(map->root)) return false;
    // An open map must also have its pages; a closed one that was never built passes.
    if (map->IsOpen() && !map->IsBuilt()) return false;
    const engine::ui::PageView* view = map->scrollSnap;
    const engine::ui::RectTransform* content = view ? view->content() : nullptr;
    // Page p rests with the content at x = -p * width, so the sum below is the distance still to
    // slide. With a width of 800 and page 2, rest is -1600 + 1600 = 0, while x = -1590 gives 10
    // and the wait goes on. Half a unit of tolerance absorbs rounding.
    if (content && map->IsBuilt()) {
        const float width = engine::ui::RectTransform::Of(view->gameObject())->LocalRect().width;
        const float shown = content->anchoredPosition().x + width * static_cast<float>(view->currentPage());
        if (shown > 0.5f || shown < -0.5f) return false;
    }
    return true;
}

// One frame runs before the first test, so what the caller has just started is not judged before
// the game has had a frame to act on it.
void Settle(LevelMap* map) {
    Driver().StepFrames(1);
    if (!Driver().AdvanceUntil([map] { return Settled(map); }, kSettleTimeout))
        throw DriverError("the level map did not settle within 5 s");
}

LevelMap& OpenMap() {
    LevelMap* map = LevelMap::Current();
    if (!map || !map->IsOpen())
        throw DriverError("the level map is not open (open it with {\"cmd\":\"levelmap\"})");
    return *map;
}

// True once both flow objects exist, the game is ready and no deal is starting; TapLevel polls it
// after the press.
bool Dealt() {
    const GameManager* manager = GameManager::Instance();
    const GamePlay* play = GamePlay::Instance();
    return manager && play && manager->IsGameReady() && !play->IsDealStarting();
}

// Brings the level's page into view, presses its stop and waits first for the deal, then for the
// map to come to rest.
json TapLevel(LevelMap& map, int level) {
    const int page = LevelMap::PageOfLevel(level, map.numberItemPerPage);
    // The argument check only limits the level to kLastLevel; the built list may be shorter, and
    // while it is empty every level ends here.
    if (page >= static_cast<int>(map.listMap.size()))
        throw DriverError("the map has no level " + std::to_string(level));
    if (map.Page() != page) {
        map.scrollSnap->SetPage(page, false);
        Driver().StepFrames(1);
    }
    // Levels count from 1 and slots from 0: with 20 items a page, level 20 gives index 19 and
    // level 21 gives index 0 of its page.
    SlotMapItem* slot = map.listMap[static_cast<size_t>(page)]
                            ->items[static_cast<size_t>((level - 1) % map.numberItemPerPage)];
    // Read before the press, so the verdict rests on the stop as it was tapped, whatever the press
    // changes.
    const bool locked = slot->look() == SlotMapItem::Look::Locked;
    // A locked stop is pressed as well, so the map reacts as it would to a finger; only then does
    // the command fail.
    slot->button->Press();
    Driver().StepFrames(1);
    if (locked)
        throw DriverError("level " + std::to_string(level) + " is locked: the highest unlocked level is " +
                          std::to_string(Contains::CurrentMap()) + " (the map shows \"" +
                          SlotMapItem::kLockedText + "\")");
    if (!Driver().AdvanceUntil(Dealt, kSettleTimeout))
        throw DriverError("the level's deal did not reach Playing within 5 s");
    Settle(&map);
    return {{"level", level}};
}

json LevelMapCommand(const json& cmd) {
    LevelMap* map = LevelMap::Current();
    if (!map) throw DriverError("the table's level map does not exist yet");
    json answer;
    // Without either key this is true, so {"page":2} opens the map before turning it.
    // {"open":false} closes the map just as {"close":true} does.
    const bool open = DriverArgs::Bool(cmd, "open", !cmd.contains("close"));
    if (DriverArgs::Bool(cmd, "close", false) || !open) {
        // An already closed map is not hidden again, but Settle still runs, to let an exit under
        // way finish.
        if (map->IsOpen()) map->OnHide();
        Settle(map);
    } else if (!map->IsOpen()) {
        // As the HUD's levels button: the sound, the map (only while the table takes touches), the event.
        if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->TouchLevelBtn();
        Settle(map);
        if (!map->IsOpen()) throw DriverError("the level map did not open (the table takes no touches now)");
    }
    if (cmd.contains("page")) {
        LevelMap& shown = OpenMap();
        // Pages count from 0, so the highest accepted value is one below totalPage.
        shown.scrollSnap->SetPage(static_cast<int>(DriverArgs::Integer(cmd, "page", 0, shown.totalPage - 1)));
        Settle(map);
    }
    if (cmd.contains("arrow")) {
        LevelMap& shown = OpenMap();
        const std::string arrow = DriverArgs::String(cmd, "arrow");
        engine::ui::Button* button = arrow == "next"       ? shown.btnnext
                                     : arrow == "previous" ? shown.btnPrevious
                                                           : nullptr;
        if (!button) throw DriverError("field 'arrow' must be next or previous");
        // The result of the press is reported, not turned into an error.
        answer["pressed"] = button->Press();
        Settle(map);
    }
    // Runs after page and arrow, and TapLevel turns to the level's own page, so a tap does not
    // depend on them.
    if (cmd.contains("tap")) {
        LevelMap& shown = OpenMap();
        answer.update(
            TapLevel(shown, static_cast<int>(DriverArgs::Integer(cmd, "tap", 1, LevelMap::kLastLevel))));
    }
    // Time, frame and state are read after all waits, so they describe the same moment.
    answer["time"] = Driver().Time();
    answer["frame"] = Driver().Frame();
    answer["levelmap"] = LevelMapState();
    return answer;
}

// Initialising this constant does the registering, before any command can look it up by name; the
// state field is added only if the command's registration returned true.
const bool registered =
    DriverCommands::Register("levelmap", LevelMapCommand,
                             "open the level map as the levels button does ({close}:true closes it), "
                             "turn to {page} (from 0), press an {arrow} next or previous, {tap} a level's "
                             "stop (a locked level is refused); answers levelmap") &&
    DriverState::AddProvider("levelmap", LevelMapState);

}  // namespace
}  // namespace app
