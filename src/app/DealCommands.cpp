// Driver commands "newdeal" and "testdeal" and the state fields "deal" and "winrate". "newdeal" deals as the
// game's own buttons do: it sets what the mode dialog or the replay button sets and calls the
// game controller's restart, so the deal comes from the mode's own source (a shuffle, the
// winning folder of the target, the chosen day's file, the level's file, or the replayed record).
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/FirstDealWait.h"
#include "app/HeadlessDriver.h"
#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "engine/Tween.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/Helper.h"
#include "progress/Contains.h"
#include "ui/Testmanager.h"

namespace app {
namespace {

using nlohmann::json;

// Seconds allowed for each of NewDeal's two waits, first for the table's opening deal and then for
// the new one. The second wait's error text spells out "5 s", so change them together.
constexpr double kDealTimeout = 5.0;

// The deal is laid out: Playing, the deal-start routine over and no card still sliding.
bool Dealt() {
    // NewDeal polls this while frames run. A missing manager or table counts as not dealt yet, so
    // the polling goes on until its time limit.
    const GameManager* manager = GameManager::Instance();
    const GamePlay* play = GamePlay::Instance();
    if (!manager || !play || !manager->IsGameReady() || play->IsDealStarting()) return false;
    // Without a card pool there is nothing to slide, and the deal counts as laid out.
    if (PoolSystem* pool = PoolSystem::Instance())
        for (CardBehaviour* card : pool->GetAllCards())
            if (card && engine::Tweens::IsTweening(&card->transform())) return false;
    return true;
}

// What the mode dialog (and the level map) set before the restart when the mode changes.
void EnterMode(GameManager& manager, Enums::ModePlay mode) {
    // Kept because the cases below depend on the mode being left, which the last line overwrites.
    const Enums::ModePlay before = manager.ModeGamePlay;
    switch (mode) {
        case Enums::ModePlay::RandomMode:
            // Vegas switches timing off, so leaving it switches timing back on. Coming from
            // another mode, the setting stays as it was.
            if (before == Enums::ModePlay::VegasMode) Contains::SetIsTimeMode(true);
            break;
        case Enums::ModePlay::WiningMode:
            // Winning deals and levels both end the cumulative Vegas score, unlike random and
            // daily deals, which leave that setting alone.
            Contains::SetIsvegasCumulative(false);
            if (before == Enums::ModePlay::VegasMode) Contains::SetIsTimeMode(true);
            break;
        case Enums::ModePlay::VegasMode:
            Contains::SetIsTimeMode(false);
            // Without the cumulative setting the score starts at -52. With it, the score starts at
            // 0 on coming from another mode and would carry on if the mode were Vegas already.
            // NewDeal calls this only on a change of mode, so there a cumulative game starts at 0.
            if (!Contains::IsvegasCumulative())
                Contains::Score = -52;
            else if (before != Enums::ModePlay::VegasMode)
                Contains::Score = 0;
            break;
        case Enums::ModePlay::Daily:
            Contains::SetIsTimeMode(true);
            break;
        case Enums::ModePlay::Level:
            Contains::SetIsvegasCumulative(false);
            break;
        default:
            break;
    }
    manager.ModeGamePlay = mode;
}

// Null without a table. A path, folder or file that the deal's source did not fill in is null as
// well, while "failed" is left out entirely unless it has text.
json DealJson() {
    const GamePlay* play = GamePlay::Instance();
    if (!play) return nullptr;
    const DealInfo& info = play->dealer.sources.info;
    json deal = {{"source", info.source},
                 {"path", info.path.empty() ? json() : json(info.path)},
                 {"folder", info.folder ? json(*info.folder) : json()},
                 {"file", info.file ? json(*info.file) : json()},
                 {"lastDealWin", Contains::lastDealWin()}};
    if (!info.failed.empty()) deal["failed"] = info.failed;
    return deal;
}

// Target and bounds are both worked out for the current level. "stored" tells only whether a win
// rate is saved, not its value.
json WinrateJson() {
    if (!GamePlay::Instance()) return nullptr;
    const int level = Contains::Level();
    const Streak streak = Contains::UserStreak();
    const LevelCaculate bounds = Helper::GetLevelPercent(level);
    return {{"target", Helper::GetCurrentWinrate(level)},
            {"stored", Contains::CurrentWinrate().has_value()},
            {"level", level},
            {"streak",
             {{"winstreak", streak.winstreak},
              {"loseStreak", streak.loseStreak},
              {"drawStreak", streak.drawStreak}}},
            {"bounds",
             {{"maxWinrate", bounds.maxWinrate},
              {"minWinrate", bounds.minWinrate},
              {"winRateToReset", bounds.winRateToReset}}}};
}

// Checks the replay, mode and draw fields, sets what the matching button would set, restarts the
// game and, unless told not to, runs frames until the cards lie still.
json NewDeal(const json& cmd) {
    if (!GamePlay::Instance() || !GameManager::Instance())
        throw DriverError("the table does not exist yet (wait for the GamePlay scene)");
    WaitForFirstDeal(kDealTimeout);
    // Fetched again because the wait lets the game run, and the table may have gone in the
    // meantime.
    GamePlay* play = GamePlay::Instance();
    GameManager* manager = GameManager::Instance();
    if (!play || !manager) throw DriverError("the table went away while waiting for its first deal");

    const bool replay = DriverArgs::Bool(cmd, "replay", false);
    std::optional<Enums::ModePlay> mode;
    if (cmd.contains("mode")) {
        const std::string name = DriverArgs::String(cmd, "mode");
        mode = Enums::Parse<Enums::ModePlay>(name);
        // None is a valid name of the enum but no mode to deal in, so it is refused like an
        // unknown one.
        if (!mode || *mode == Enums::ModePlay::None)
            throw DriverError("unknown mode '" + name +
                              "' (RandomMode, WiningMode, VegasMode, Daily, Level)");
        if (replay) throw DriverError("a replay repeats the last deal in its mode; leave 'mode' out");
    }
    std::optional<int> draw;
    if (cmd.contains("draw")) {
        // The range check lets 2 through, so it is ruled out separately.
        draw = static_cast<int>(DriverArgs::Integer(cmd, "draw", 1, 3));
        if (*draw != 1 && *draw != 3) throw DriverError("field 'draw' must be 1 or 3");
    }

    // Nothing is set until mode and draw have both passed their checks, so a bad value in either
    // leaves the game as it was. The card setting and the difficulty must agree: 3 goes with Hard,
    // 1 with Easy. This applies to a replay too.
    if (draw) {
        Contains::SetIs3Card(*draw == 3);
        manager->ModeDificult = *draw == 3 ? Enums::DificultMode::Hard : Enums::DificultMode::Easy;
    }
    if (replay) {
        play->start_game_btn = Enums::StartBtnGame::replay_redeal;
        play->isReplay = true;
    } else if (mode && *mode != manager->ModeGamePlay) {
        play->start_game_btn = Enums::StartBtnGame::mode_button;
        EnterMode(*manager, *mode);
    } else {
        play->start_game_btn = Enums::StartBtnGame::new_deal;
    }
    // Set before the call, as PlayDaily does for the calendar.
    manager->stateGame = Enums::StateGame::ReStart;
    play->RetartAllgame();

    // With {nowait: true} no frame is run here, so the state, score and deal below are those right
    // after the restart call.
    if (!DriverArgs::Bool(cmd, "nowait", false) &&
        !HeadlessDriver::Current()->AdvanceUntil(Dealt, kDealTimeout))
        throw DriverError("the deal did not reach Playing within 5 s");
    const HeadlessDriver* driver = HeadlessDriver::Current();
    // The manager is looked up anew for "state" because frames may have run since; if it is gone
    // the state is null.
    json answer = {
        {"time", driver->Time()},
        {"frame", driver->Frame()},
        {"state", GameManager::Instance() ? json(std::string(Enums::Name(GameManager::Instance()->stateGame)))
                                          : json()},
        {"score", Contains::Score},
        {"moves", Contains::Moves}};
    answer["deal"] = DealJson();
    return answer;
}

// The developer panel's winning-deal override fields, as a developer would type them.
json TestDeal(const json& cmd) {
    // Fills the fields only; dealing takes a separate "newdeal". Both are written on each call and
    // an absent one counts as empty, so {id} alone also clears the text.
    Testmanager* panel = Testmanager::Instance();
    if (!panel) throw DriverError("there is no developer panel");
    const std::string id = DriverArgs::String(cmd, "id", "");
    const std::string text = DriverArgs::String(cmd, "text", "");
    panel->SetDeveloperDeal(id, text);
    return {{"id", id}, {"text", text}};
}

// As in the other command files, initialising the constant registers the commands and state
// fields, and a call that returns false ends the chain.
const bool registered =
    DriverCommands::Register("testdeal", TestDeal,
                             "fill the developer panel's winning-deal fields: {id} (\"57/12\") and {text} "
                             "(a JSON deal record); empty turns the override off") &&
    DriverCommands::Register("newdeal", NewDeal,
                             "deal as the game does, from the source of {mode} with {draw} 1 or 3, or "
                             "{replay}:true to repeat the last deal; answers once Playing") &&
    DriverState::AddProvider("deal", DealJson) && DriverState::AddProvider("winrate", WinrateJson);

}  // namespace
}  // namespace app
