// The deal's start and end events and their parameters.
#include "ui/DealAnalytics.h"

#include <exception>

#include "core/Enums.h"
#include "core/HidenCardsManager.h"
#include "core/ParameterName.h"
#include "core/TableEvents.h"
#include "engine/DateTime.h"
#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/Helper.h"
#include "flow/TimeSystem.h"
#include "flow/UndoSystem.h"
#include "progress/Contains.h"
#include "ui/TouchEventSystem.h"

namespace {

using DealData = ParameterName::DealData;

// Whether this run of the application has sent an end event yet.
struct RunState {
    // Kept in the engine context rather than in the component, so it outlasts a DealAnalytics
    // object that is destroyed and made again.
    bool isShoot1timeOpen = false;
};

RunState& Run() {
    return engine::EngineContext::Current().Get<RunState>();
}

int64_t Flag(bool value) {
    return value ? 1 : 0;
}

void Add(HostedAnalytic::Parameters& list, DealData name, engine::AnalyticsValue value) {
    list.emplace_back(ParameterName::Name(name), std::move(value));
}

std::string ModeName() {
    const GameManager* manager = GameManager::Instance();
    return manager ? std::string(Enums::Name(manager->ModeGamePlay)) : std::string("Other");
}

bool IsMode(Enums::ModePlay mode) {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->ModeGamePlay == mode;
}

int64_t WinRate() {
    return Helper::GetCurrentWinrate(Contains::Level());
}

// With no stock manager this gives 0, which GameResult reports as "noplay".
int StockTaps() {
    const HidenCardsManager* stock = HidenCardsManager::Instance();
    return stock ? stock->counthint : 0;
}

}  // namespace

void DealAnalytics::Awake() {
    Singleton::Awake();
    // Only the singleton instance subscribes; a second connected object would send each event
    // twice.
    if (!IsInstance()) return;
    TableEvents* hub = TableEvents::Instance();
    if (!hub) return;
    connections_ += hub->dealStarted.Connect([this] {
        // The counters cover one deal, so they are cleared as each new one starts and hold their
        // values until its end event has read them.
        ResetAnalyCount();
        AnalyticStartData();
    });
    // The argument becomes the quit_game parameter: 0 when the deal is left, 1 when the
    // application quits.
    connections_ += hub->dealLeft.Connect([this] { AnalyticEndGame(0); });
    connections_ += hub->won.Connect([this](int, int, const std::string&) { ++countWin; });
    connections_ += hub->noMove.Connect([this] { ++countNomove; });
}

void DealAnalytics::OnDestroy() {
    // The connections are dropped before the base class runs its own teardown, and only by the
    // object that made them.
    if (IsInstance()) connections_.Clear();
    Singleton::OnDestroy();
}

void DealAnalytics::OnApplicationQuit() {
    if (IsInstance()) AnalyticEndGame(1);
}

void DealAnalytics::ResetAnalyCount() {
    countWin = countNomove = 0;
}

HostedAnalytic::Parameters DealAnalytics::StartParameters() const {
    HostedAnalytic::Parameters list;
    list.reserve(10);
    Add(list, DealData::mode_name, ModeName());
    // The start event carries a deal id only in WiningMode; the end event uses EndDealId, which
    // also covers daily deals.
    Add(list, DealData::id_deal,
        IsMode(Enums::ModePlay::WiningMode) ? Contains::lastDealWin() : std::string());
    Add(list, DealData::win_rate_deal, WinRate());
    Add(list, DealData::three_card, Flag(Contains::Is3Card()));
    Add(list, DealData::timer_mode, Flag(Contains::IsTimeMode()));
    Add(list, DealData::vegas_cumul, Flag(Contains::IsvegasCumulative()));
    Add(list, DealData::id_card_back, int64_t{Contains::CardBackID()});
    Add(list, DealData::id_card_face, int64_t{Contains::CardFaceID()});
    Add(list, DealData::id_bg, int64_t{Contains::ThemeID()});
    const GamePlay* play = GamePlay::Instance();
    Add(list, DealData::start_game_btn,
        std::string(Enums::Name(play ? play->start_game_btn : Enums::StartBtnGame::other)));
    return list;
}

void DealAnalytics::AnalyticStartData() {
    // A standard exception raised while building or sending the event is reported here, so it does
    // not travel back into the dealStarted signal.
    try {
        HostedAnalytic::LogEvent(EventName::EVName::display_start_game_scrn, StartParameters());
    } catch (const std::exception& e) {
        HostedAnalytic::CrashException(std::string("deal start analytics: ") + e.what());
    }
}

// The order of the tests decides the result. Zero stock taps give "noplay" whatever the other
// counts are. One no-move and one win give "draw", while the same no-move without a win gives
// "lose". With neither, kLoseTaps separates "other" from "lose2".
std::string DealAnalytics::GameResult(int stockTaps, int noMoves, int wins) {
    if (stockTaps == 0) return "noplay";
    if (noMoves > 0) return wins >= 1 ? "draw" : "lose";
    if (wins >= 1) return "win";
    return stockTaps < kLoseTaps ? "other" : "lose2";
}

std::string DealAnalytics::EndDealId() {
    if (IsMode(Enums::ModePlay::WiningMode)) return Contains::lastDealWin();
    if (IsMode(Enums::ModePlay::Daily)) {
        const std::optional<engine::DateTime> day = engine::DateTime::Parse(Contains::TimeChoose());
        // Daily deals are numbered by day of the year: 1 February is day 32 and gives "10032". A
        // date that cannot be parsed counts as day 1 and gives "10001".
        return std::to_string(10000 + (day ? day->DayOfYear() : 1));
    }
    return "other";
}

HostedAnalytic::Parameters DealAnalytics::EndParameters(int id) const {
    // The taps are read once, so game_result and stock_card in one event agree. Counters whose
    // system is absent are sent as 0.
    const int taps = StockTaps();
    const UndoSystem* undo = UndoSystem::Instance();
    const TouchEventSystem* touch = TouchEventSystem::Instance();
    const TimeSystem* clock = TimeSystem::Instance();
    HostedAnalytic::Parameters list;
    list.reserve(15);
    Add(list, DealData::mode_name, ModeName());
    Add(list, DealData::id_deal, EndDealId());
    Add(list, DealData::win_rate_deal, WinRate());
    Add(list, DealData::game_result, GameResult(taps, countNomove, countWin));
    Add(list, DealData::three_card, Flag(Contains::Is3Card()));
    Add(list, DealData::timer_mode, Flag(Contains::IsTimeMode()));
    Add(list, DealData::vegas_cumul, Flag(Contains::IsvegasCumulative()));
    Add(list, DealData::no_move_count, int64_t{countNomove});
    Add(list, DealData::undo_count, int64_t{undo ? undo->undoCount : 0});
    Add(list, DealData::hint_count, int64_t{touch ? touch->hintCount : 0});
    Add(list, DealData::time, int64_t{clock ? clock->GetTotalTimeInt() : 0});
    Add(list, DealData::scores, int64_t{Contains::Score});
    Add(list, DealData::moves, int64_t{Contains::Moves});
    Add(list, DealData::quit_game, int64_t{id});
    Add(list, DealData::stock_card, int64_t{taps});
    return list;
}

void DealAnalytics::AnalyticEndGame(int id) {
    if (!GameManager::Instance()) return;
    try {
        // One list serves up to three events, so they all carry the same figures.
        const HostedAnalytic::Parameters list = EndParameters(id);
        HostedAnalytic::LogEvent(EventName::EVName::display_end_game_scrn, list);
        // Sent once per engine context. The flag is set before the call, so a failure while
        // sending does not cause a repeat at the next deal's end.
        if (!Run().isShoot1timeOpen) {
            Run().isShoot1timeOpen = true;
            HostedAnalytic::LogEvent(EventName::EVName::display_firstgame_end_game_scrn, list);
        }
        // This mark lives in the preferences and so survives a restart, unlike the run flag above.
        // If an earlier event throws, the mark stays unset and the next deal's end tries again.
        if (engine::Prefs::GetInt(kFirstEndKey, 0) == 0) {
            engine::Prefs::SetInt(kFirstEndKey, 1);
            HostedAnalytic::LogEvent(EventName::EVName::display_first_end_game_scrn, list);
        }
    } catch (const std::exception& e) {
        HostedAnalytic::CrashException(std::string("deal end analytics: ") + e.what());
    }
}
