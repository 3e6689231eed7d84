// Driver commands for scripts that play with real fingers (the browser test's touch events)
// rather than through the driver's own pointer events: where a finger must go down on a card
// and lift to drop it on a pile, where the stock is, and a wait for the table to come to rest
// after such a gesture. They only look; the gesture itself comes from outside.
#include <optional>
#include <string>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/HeadlessDriver.h"
#include "app/TableFinger.h"
#include "core/CardBehaviour.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "flow/GamePlay.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

const engine::Camera& Camera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) throw DriverError("no camera");
    return *camera;
}

void RequireTable() {
    if (!PlayingCardsManager::Instance() || !ResultCardsManager::Instance() ||
        !HidenCardsManager::Instance() || !PoolSystem::Instance())
        throw DriverError("the table does not exist yet (wait for the GamePlay scene)");
}

// By name ("7_Hearts") or card number ("n": 0 to 51).
CardBehaviour* FindCard(const json& cmd) {
    const bool byNumber = cmd.contains("n");
    const int number = byNumber ? static_cast<int>(DriverArgs::Integer(cmd, "n", 0, 51)) : -1;
    const std::string name = byNumber ? std::string() : DriverArgs::String(cmd, "card");
    for (CardBehaviour* card : PoolSystem::Instance()->GetAllCards()) {
        if (!card) continue;
        if (byNumber ? GamePlay::CardNumber(card) == number : card->GetSpriteName() == name) return card;
    }
    throw DriverError(byNumber ? "no card number " + std::to_string(number) : "no card '" + name + "'");
}

// The next free place of a pile or foundation, in world units.
Vec3 Slot(const json& to) {
    if (!to.is_object()) throw DriverError("field 'to' must be {\"tableau\":n} or {\"foundation\":n}");
    if (to.contains("tableau")) {
        const int p =
            static_cast<int>(DriverArgs::Integer(to, "tableau", 0, PlayingCardsManager::kPiles - 1));
        return PlayingCardsManager::Instance()->GetLastPositionInHolder(PlayingCardsManager::PileAt(p));
    }
    if (to.contains("foundation")) {
        const int f =
            static_cast<int>(DriverArgs::Integer(to, "foundation", 0, ResultCardsManager::kFoundations - 1));
        return ResultCardsManager::Instance()->GetLastPositionInHolder(ResultCardsManager::FoundationAt(f));
    }
    throw DriverError("field 'to' must name a tableau pile or a foundation");
}

json Point(Vec2 p) {
    return {p.x, p.y};
}

// {"card":…} or {"n":…}: "at", the screen point to put the finger on (refused when something
// else lies there); with "to", also "drop", where to lift it so that the card lands in the
// target's next free place (the card keeps its offset from the finger while dragged).
// {"stock":true}: "at", the stock's place.
json TouchPoint(const json& cmd) {
    RequireTable();
    if (DriverArgs::Bool(cmd, "stock", false)) {
        HidenCardsManager* stock = HidenCardsManager::Instance();
        if (!stock->TransformCardsHidden) throw DriverError("the stock has no place on the table");
        return {{"ok", true},
                {"at", Point(Camera().WorldToScreenPoint(stock->TransformCardsHidden->position()))}};
    }
    const CardBehaviour* card = FindCard(cmd);
    const Vec3 finger = TableFinger::OnCard(card);
    const Vec2 at = Camera().WorldToScreenPoint(finger);
    engine::GameObject* hit = engine::EventSystem::Raycast(at);
    if (!hit || !hit->transform().IsChildOf(&card->transform()))
        throw DriverError("card '" + card->GetSpriteName() + "' is covered by '" +
                          (hit ? hit->name : std::string("nothing")) + "' where a finger would touch it");
    json answer = {{"ok", true}, {"card", card->GetSpriteName()}, {"at", Point(at)}};
    if (cmd.contains("to")) {
        const Vec3 offset = finger - card->transform().position();
        answer["drop"] = Point(Camera().WorldToScreenPoint(Slot(cmd["to"]) + offset));
    }
    return answer;
}

// Runs frames until no card moves and no dialog moves ({"timeout":S}, default 3 s); one frame
// first, so what the last touch set off has begun.
json Settle(const json& cmd) {
    RequireTable();
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    const double timeout = cmd.contains("timeout")
                               ? DriverArgs::Number(cmd, "timeout", 0, HeadlessDriver::kMaxAdvanceSeconds)
                               : 3.0;
    driver->StepFrames(1);
    const bool settled = driver->AdvanceUntil(TableFinger::AtRest, timeout);
    return {{"ok", settled}, {"time", driver->Time()}, {"frame", driver->Frame()}};
}

const bool registered =
    DriverCommands::Register("touchpoint", TouchPoint,
                             "where a finger goes down on {card} (or {n}) and lifts to drop it {to} a pile; "
                             "or the {stock}") &&
    DriverCommands::Register("settle", Settle, "runs frames until the table is at rest ({timeout} s)");

}  // namespace
}  // namespace app
