// Driver commands of the table: deal a given deal, tap or drag a card, press the stock or a
// dialog's button, and the table's fields of the state answer (mode, draw count, score, moves,
// every pile with its cards, and the open dialogs). Taps, drags and presses go through the
// platform's pointer events at the points a finger would touch, and, unless "nowait" is set,
// the command answers once the cards have come to rest.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DriverArgs.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/DriverState.h"
#include "app/FirstDealWait.h"
#include "app/HeadlessDriver.h"
#include "app/HudDriverCommands.h"
#include "app/TableFinger.h"
#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "progress/Contains.h"
#include "ui/DialogPopup.h"
#include "ui/TableLayout.h"

namespace app {
namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

constexpr double kSettleTimeout = 3.0;
constexpr double kDealTimeout = 5.0;
// Screen and world coordinates beyond this are typos; they are refused before the cast to float.
constexpr double kMaxCoordinate = 1e6;
// Finger steps of a drag, after the move that starts it.
constexpr int kDragSteps = 6;

HeadlessDriver& Driver() {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    return *driver;
}

void Send(const InputEvent& e) {
    engine::App* game = engine::App::Current();
    if (!game) throw DriverError("no game is running");
    game->PushEvent(e);
    Driver().StepFrames(1);
}

void Pointer(InputEventType type, Vec2 p) {
    Send(InputEvent::Pointer(type, p));
}

struct Table {
    PlayingCardsManager* tableau;
    ResultCardsManager* foundations;
    HidenCardsManager* stock;
    HelperCardsManager* helper;
    GamePlay* play;
    GameManager* manager;
};

bool HasTable() {
    return PlayingCardsManager::Instance() && ResultCardsManager::Instance() &&
           HidenCardsManager::Instance() && HelperCardsManager::Instance() && GamePlay::Instance() &&
           GameManager::Instance();
}

Table RequireTable() {
    if (!HasTable()) throw DriverError("the table does not exist yet (wait for the GamePlay scene)");
    return {PlayingCardsManager::Instance(), ResultCardsManager::Instance(), HidenCardsManager::Instance(),
            HelperCardsManager::Instance(),  GamePlay::Instance(),           GameManager::Instance()};
}

const engine::Camera& RequireCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) throw DriverError("no camera");
    return *camera;
}

// No card slides or flips and no dialog moves: a move and everything it set off are done.
bool Settled() {
    return TableFinger::AtRest();
}

void WaitUnlessAsked(const json& cmd) {
    if (DriverArgs::Bool(cmd, "nowait", false)) return;
    // One frame first, so completion actions started by the last event have run.
    Driver().StepFrames(1);
    Driver().AdvanceUntil(Settled, kSettleTimeout);
}

json Timing() {
    return {{"time", Driver().Time()}, {"frame", Driver().Frame()}};
}

CardBehaviour* FindCard(const std::string& name) {
    if (PoolSystem* pool = PoolSystem::Instance())
        for (CardBehaviour* card : pool->GetAllCards())
            if (card && card->GetSpriteName() == name) return card;
    throw DriverError("no card '" + name + "' (names like \"7_Hearts\", \"K_Spade\", \"1_Clubs\")");
}

Vec3 TouchPoint(const CardBehaviour* card) {
    return TableFinger::OnCard(card);
}

// The card's touch point on screen, checked against what a finger there would hit.
Vec2 CardScreenPoint(const CardBehaviour* card) {
    const Vec2 p = RequireCamera().WorldToScreenPoint(TouchPoint(card));
    engine::GameObject* hit = engine::EventSystem::Raycast(p);
    if (!hit || !hit->transform().IsChildOf(&card->transform()))
        throw DriverError("card '" + card->GetSpriteName() + "' is covered by '" +
                          (hit ? hit->name : std::string("nothing")) + "' where a finger would touch it");
    return p;
}

json CardJson(const CardBehaviour* card) {
    return {{"name", card->GetSpriteName()},
            {"n", GamePlay::CardNumber(card)},
            {"up", card->IsUnlocked()},
            {"x", card->targetPositionCards.x},
            {"y", card->targetPositionCards.y}};
}

json CardsJson(const std::vector<CardBehaviour*>& cards) {
    json list = json::array();
    for (const CardBehaviour* card : cards) list.push_back(CardJson(card));
    return list;
}

json TableauJson() {
    if (!HasTable()) return nullptr;
    json piles = json::array();
    for (int p = 0; p < PlayingCardsManager::kPiles; ++p)
        piles.push_back(
            CardsJson(PlayingCardsManager::Instance()->GetCardHolder(PlayingCardsManager::PileAt(p))));
    return piles;
}

json FoundationsJson() {
    if (!HasTable()) return nullptr;
    json piles = json::array();
    for (int f = 0; f < ResultCardsManager::kFoundations; ++f)
        piles.push_back(
            CardsJson(ResultCardsManager::Instance()->GetCards(ResultCardsManager::FoundationAt(f))));
    return piles;
}

json DialogsJson() {
    json list = json::array();
    for (DialogPopup* dialog : DialogPopup::OpenDialogs())
        list.push_back({{"name", dialog->gameObject()->name},
                        {"title", dialog->Title()},
                        {"text", dialog->Text()},
                        {"buttons", dialog->ButtonCaptions()}});
    return list;
}

json TableAnswer() {
    json answer = Timing();
    answer["state"] = std::string(Enums::Name(GameManager::Instance()->stateGame));
    answer["score"] = Contains::Score;
    answer["moves"] = Contains::Moves;
    return answer;
}

// A deal: the given card numbers in deal-file order, or a shuffle, in a mode and draw count,
// through the controller's restart.
json Deal(const json& cmd) {
    RequireTable();
    // The table's own first deal would replace one asked for before it has begun.
    WaitForFirstDeal(kDealTimeout);
    Table t = RequireTable();
    std::optional<std::vector<int>> given;
    if (cmd.contains("deskcode")) {
        const json& code = DriverArgs::Array(cmd, "deskcode");
        std::vector<int> numbers;
        if (code.size() != 52) throw DriverError("field 'deskcode' must hold 52 card numbers");
        for (const json& n : code)
            numbers.push_back(
                static_cast<int>(DriverArgs::IntegerValue(n, "each card number in 'deskcode'", 0, 51)));
        if (!GamePlay::IsDeskCode(numbers))
            throw DriverError("field 'deskcode' must hold each card number 0 to 51 exactly once");
        given = numbers;
    }
    const std::string modeName = DriverArgs::String(
        cmd, "mode",
        std::string(Enums::Name(t.manager->ModeGamePlay == Enums::ModePlay::None ? Enums::ModePlay::RandomMode
                                                                                 : t.manager->ModeGamePlay)));
    const auto mode = Enums::Parse<Enums::ModePlay>(modeName);
    if (!mode || *mode == Enums::ModePlay::None)
        throw DriverError("unknown mode '" + modeName +
                          "' (RandomMode, WiningMode, VegasMode, Daily, Level)");
    const int draw = static_cast<int>(DriverArgs::Integer(cmd, "draw", 1, 3, Contains::Is3Card() ? 3 : 1));
    if (draw != 1 && draw != 3) throw DriverError("field 'draw' must be 1 or 3");

    // Set only once every field has been accepted, so a refused command leaves the next deal alone.
    // Without card numbers the deal is a shuffle whatever the mode.
    t.play->testDeskCode = given;
    t.play->dealer.testShuffle = !given;
    t.manager->ModeGamePlay = *mode;
    Contains::SetIs3Card(draw == 3);
    t.manager->ModeDificult = draw == 3 ? Enums::DificultMode::Hard : Enums::DificultMode::Easy;
    t.play->start_game_btn = Enums::StartBtnGame::new_deal;
    t.manager->stateGame = Enums::StateGame::ReStart;
    t.play->RetartAllgame();

    if (DriverArgs::Bool(cmd, "nowait", false)) return TableAnswer();
    const bool playing = Driver().AdvanceUntil(
        [] { return GameManager::Instance() && GameManager::Instance()->IsGameReady() && Settled(); },
        kDealTimeout);
    if (!playing) throw DriverError("the deal did not reach Playing within 5 s");
    return TableAnswer();
}

json Tap(const json& cmd) {
    if (!cmd.contains("card")) {
        // A tap at a screen point.
        const Vec2 p{static_cast<float>(DriverArgs::Number(cmd, "x", -kMaxCoordinate, kMaxCoordinate)),
                     static_cast<float>(DriverArgs::Number(cmd, "y", -kMaxCoordinate, kMaxCoordinate))};
        Pointer(InputEventType::PointerDown, p);
        Pointer(InputEventType::PointerUp, p);
        WaitUnlessAsked(cmd);
        json answer = HasTable() ? TableAnswer() : Timing();
        answer["x"] = p.x;
        answer["y"] = p.y;
        return answer;
    }
    RequireTable();
    CardBehaviour* card = FindCard(DriverArgs::String(cmd, "card"));
    const Vec2 p = CardScreenPoint(card);
    Pointer(InputEventType::PointerDown, p);
    Pointer(InputEventType::PointerUp, p);
    WaitUnlessAsked(cmd);
    json answer = TableAnswer();
    answer["x"] = p.x;
    answer["y"] = p.y;
    return answer;
}

// The target's slot in the table as it is now: looked up afresh at each call, since a frame may
// have replaced the table.
Vec3 DragTarget(const json& to) {
    const Table t = RequireTable();
    if (!to.is_object())
        throw DriverError("field 'to' must be {\"tableau\":n}, {\"foundation\":n} or {\"world\":[x,y]}");
    if (to.contains("tableau")) {
        const int p =
            static_cast<int>(DriverArgs::Integer(to, "tableau", 0, PlayingCardsManager::kPiles - 1));
        return t.tableau->GetLastPositionInHolder(PlayingCardsManager::PileAt(p));
    }
    if (to.contains("foundation")) {
        const int f =
            static_cast<int>(DriverArgs::Integer(to, "foundation", 0, ResultCardsManager::kFoundations - 1));
        return t.foundations->GetLastPositionInHolder(ResultCardsManager::FoundationAt(f));
    }
    if (to.contains("world")) {
        const json& w = to["world"];
        if (!w.is_array() || w.size() != 2) throw DriverError("'world' must be [x, y]");
        const json point{{"x", w[0]}, {"y", w[1]}};
        return {static_cast<float>(DriverArgs::Number(point, "x", -kMaxCoordinate, kMaxCoordinate)),
                static_cast<float>(DriverArgs::Number(point, "y", -kMaxCoordinate, kMaxCoordinate)), 0};
    }
    throw DriverError("field 'to' must name a tableau pile, a foundation or a world point");
}

// Counts the scene loads while it lives: a command that sees one knows the table and every card
// it looked up before are gone.
class SceneLoadWatch {
public:
    SceneLoadWatch()
        : id_(engine::SceneManager::AddSceneLoadedListener([this](engine::Scene*) { ++loads_; })) {}
    ~SceneLoadWatch() { engine::SceneManager::RemoveSceneLoadedListener(id_); }
    SceneLoadWatch(const SceneLoadWatch&) = delete;
    SceneLoadWatch& operator=(const SceneLoadWatch&) = delete;
    bool Loaded() const { return loads_ > 0; }

private:
    int id_;
    int loads_ = 0;
};

// A drag holds no table or card pointer across a frame: each frame may load a scene (the
// developer panel's "Reload table") that frees them, so the card is found again by its name
// after every step.
json Drag(const json& cmd) {
    RequireTable();
    const std::string name = DriverArgs::String(cmd, "card");
    FindCard(name);
    const json& to = DriverArgs::Object(cmd, "to");
    DragTarget(to);  // refuse a bad target before the finger goes down
    const Vec2 start = CardScreenPoint(FindCard(name));
    const SceneLoadWatch watch;
    Vec2 finger = start;
    auto step = [&](InputEventType type, Vec2 p) {
        Pointer(type, p);
        finger = p;
        if (!watch.Loaded()) return;
        // The finger comes up where nothing of the new table is, so it taps nothing there.
        if (type != InputEventType::PointerUp) Pointer(InputEventType::PointerUp, {-1000, -1000});
        throw DriverError("the table was reloaded during the drag of '" + name + "'; the card was let go");
    };
    step(InputEventType::PointerDown, start);
    // Past the drag threshold, straight down, so the drag begins on this card.
    const float threshold = engine::EventSystem::dragThreshold() + 2;
    step(InputEventType::PointerMove, {start.x, start.y + threshold});
    // The target's slot once the drag has begun: picking a card up finishes the moves still
    // sliding, which may hand a run over to the target pile.
    const Vec3 target = DragTarget(to);
    // The card keeps its offset from the finger: the finger ends where the card lands minus it.
    const Vec3 fingerEnd = target - FindCard(name)->pointer;
    const Vec2 end =
        engine::EventSystem::CurrentDragged() ? RequireCamera().WorldToScreenPoint(fingerEnd) : start;
    const Vec2 from = finger;
    for (int i = 1; i <= kDragSteps; ++i) {
        const float f = static_cast<float>(i) / kDragSteps;
        step(InputEventType::PointerMove, {from.x + (end.x - from.x) * f, from.y + (end.y - from.y) * f});
    }
    const Vec3 released = FindCard(name)->transform().position();
    step(InputEventType::PointerUp, end);
    WaitUnlessAsked(cmd);
    json answer = TableAnswer();
    answer["released"] = {released.x, released.y};
    return answer;
}

engine::ui::Button* DialogButton(const std::string& caption) {
    const auto open = DialogPopup::OpenDialogs();
    if (open.empty()) throw DriverError("no dialog is open");
    DialogPopup* top = open.back();
    std::vector<engine::ui::Button*> found;
    for (engine::ui::Button* button : engine::ui::Button::All())
        if (button->gameObject()->activeInHierarchy() && button->IsInteractable() && top->root &&
            button->transform().IsChildOf(top->root) && button->caption() == caption)
            return button;
    std::string list;
    for (const auto& c : top->ButtonCaptions()) list += (list.empty() ? "" : ", ") + c;
    throw DriverError("the dialog '" + top->gameObject()->name + "' has no button '" + caption +
                      "' (buttons: " + (list.empty() ? "none" : list) + ")");
}

engine::ui::Button* ButtonByCaption(const std::string& caption) {
    engine::ui::Button* best = nullptr;
    int bestRank = -1;
    const auto order = engine::ui::Canvas::AllInDrawOrder();
    std::vector<std::string> seen;
    for (engine::ui::Button* button : engine::ui::Button::All()) {
        if (!button->gameObject()->activeInHierarchy() || !button->IsInteractable()) continue;
        if (button->caption() != caption) {
            const std::string text = button->caption();
            if (!text.empty() && std::find(seen.begin(), seen.end(), text) == seen.end())
                seen.push_back(text);
            continue;
        }
        auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
        auto it = std::find(order.begin(), order.end(), rect ? rect->canvas() : nullptr);
        const int rank = it == order.end() ? 0 : static_cast<int>(it - order.begin());
        if (rank >= bestRank) {
            best = button;
            bestRank = rank;
        }
    }
    if (!best) {
        // As the basic press says it: the captions that could be pressed.
        std::string list;
        for (const std::string& text : seen) list += (list.empty() ? "" : ", ") + text;
        throw DriverError("no button '" + caption +
                          "' can be pressed (buttons: " + (list.empty() ? "none" : list) + ")");
    }
    return best;
}

// Taps the button's centre as a finger would; the point tapped.
// A dialog's buttons fly with its panel while it slides in (a whole screen in 0.4 s): a tap then
// lands where the button was a frame before and misses, though the driver would answer that it
// pressed. So a button on a sliding panel is tapped once the panel has stopped (at most 2 s).
void WaitForPanelToSettle(const engine::ui::Button* button) {
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) return;
    auto sliding = [button] {
        for (DialogPopup* dialog : DialogPopup::OpenDialogs())
            if (dialog->root && button->transform().IsChildOf(dialog->root) &&
                engine::Tweens::IsTweening(dialog->root))
                return true;
        return false;
    };
    if (sliding()) driver->AdvanceUntil([&] { return !sliding(); }, 2.0);
}

Vec2 TapButton(engine::ui::Button* button, const std::string& caption) {
    WaitForPanelToSettle(button);
    auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rect) throw DriverError("button '" + caption + "' has no rect to tap");
    const Vec2 centre = rect->ScreenCenter();
    engine::GameObject* hit = engine::EventSystem::Raycast(centre);
    if (!hit || !hit->transform().IsChildOf(&button->transform()))
        throw DriverError("button '" + caption + "' is covered by '" +
                          (hit ? hit->name : std::string("nothing")) + "'");
    Pointer(InputEventType::PointerDown, centre);
    Pointer(InputEventType::PointerUp, centre);
    return centre;
}

json Press(const json& cmd) {
    if (!cmd.contains("button")) {
        const std::string caption = DriverArgs::String(cmd, "caption");
        const Vec2 at = TapButton(ButtonByCaption(caption), caption);
        WaitUnlessAsked(cmd);
        json answer = HasTable() ? TableAnswer() : Timing();
        answer["pressed"] = caption;
        answer["x"] = at.x;
        answer["y"] = at.y;
        return answer;
    }
    const std::string button = DriverArgs::String(cmd, "button");
    const std::string dialogPrefix = "dialog:";
    // A stock tap inside the recycle guard is swallowed; the answer says whether the stock moved.
    std::optional<bool> stockTurned;
    if (button.rfind(dialogPrefix, 0) == 0) {
        const std::string caption = button.substr(dialogPrefix.size());
        TapButton(DialogButton(caption), caption);
    } else if (button == "stock") {
        Table t = RequireTable();
        if (!t.stock->TransformCardsHidden) throw DriverError("the stock has no place on the table");
        const Vec2 p = RequireCamera().WorldToScreenPoint(t.stock->TransformCardsHidden->position());
        engine::GameObject* hit = engine::EventSystem::Raycast(p);
        if (hit != t.stock->gameObject())
            throw DriverError("the stock is covered by '" + (hit ? hit->name : std::string("nothing")) + "'");
        const auto before = std::make_pair(t.stock->cardsUsingLock, t.stock->cardUsingUnlock);
        Pointer(InputEventType::PointerDown, p);
        Pointer(InputEventType::PointerUp, p);
        stockTurned = HidenCardsManager::Instance() &&
                      before != std::make_pair(HidenCardsManager::Instance()->cardsUsingLock,
                                               HidenCardsManager::Instance()->cardUsingUnlock);
    } else if (IsHudButton(button)) {
        PressHudButton(button);
    } else {
        throw DriverError(
            "unknown button '" + button +
            "' (stock, dialog:<caption>, or a HUD button: hint, undo, autocomplete, play, levels, "
            "themes, settings, missions, leaderboard)");
    }
    WaitUnlessAsked(cmd);
    json answer = HasTable() ? TableAnswer() : Timing();
    answer["pressed"] = button;
    if (stockTurned) answer["turned"] = *stockTurned;
    return answer;
}

json ModeField() {
    if (!GameManager::Instance()) return nullptr;
    return std::string(Enums::Name(GameManager::Instance()->ModeGamePlay));
}

json DrawField() {
    if (!GameManager::Instance()) return nullptr;
    return GameManager::Instance()->ModeDificult == Enums::DificultMode::Hard ? 3 : 1;
}

// "tap" and "press" take the table's forms (a card, a named table button) as well as the plain
// ones (a screen point, a caption), so they take the place of the basic commands.
const bool registered =
    DriverCommands::Register(
        "deal", Deal,
        "deal {deskcode} (52 card numbers in deal-file order; a shuffle without) in {mode} "
        "with {draw} 1 or 3; answers once Playing") &&
    DriverCommands::Register("tap", Tap,
                             "tap {card} (\"7_Hearts\") where a finger would, or the point {x},{y}") &&
    DriverCommands::Register(
        "drag", Drag, "drag {card} to {to}: {\"tableau\":n}, {\"foundation\":n} or {\"world\":[x,y]}") &&
    DriverCommands::Register(
        "press", Press,
        "press {button}: stock, or dialog:<caption> on the topmost dialog; or any button by "
        "{caption}") &&
    DriverState::AddProvider("mode", ModeField) && DriverState::AddProvider("draw", DrawField) &&
    DriverState::AddProvider("score", [] { return HasTable() ? json(Contains::Score) : json(); }) &&
    DriverState::AddProvider("moves", [] { return HasTable() ? json(Contains::Moves) : json(); }) &&
    DriverState::AddProvider("tableau", TableauJson) &&
    DriverState::AddProvider("foundations", FoundationsJson) &&
    DriverState::AddProvider(
        "stock",
        [] { return HasTable() ? CardsJson(HidenCardsManager::Instance()->cardsUsingLock) : json(); }) &&
    DriverState::AddProvider(
        "waste",
        [] { return HasTable() ? CardsJson(HidenCardsManager::Instance()->cardUsingUnlock) : json(); }) &&
    DriverState::AddProvider("dialogs", DialogsJson);

}  // namespace
}  // namespace app
