// The developer panel's contents and actions.
#include "ui/Testmanager.h"

#include <algorithm>
#include <utility>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/PoolSystem.h"
#include "core/ResultCardsManager.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "flow/AutoPlay.h"
#include "flow/DealSources.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/SolutionPlayer.h"
#include "progress/Contains.h"
#include "ui/StartupArt.h"

using engine::Color;
using engine::GameObject;
namespace eui = engine::ui;

namespace {

// One developer action: the caption both labels its button and serves as its key, since adding,
// removing and running all search by caption.
struct Action {
    std::string caption;
    std::function<void()> run;
};

// The list is a local static, built on first use, so a feature can add an action before the panel
// exists or even during static initialisation. Callers get the list itself, so an iterator or
// reference into it does not survive an addition or removal.
std::vector<Action>& Actions() {
    static std::vector<Action> actions;
    return actions;
}

constexpr float kButtonHeight = 110;
constexpr float kButtonGap = 18;
constexpr float kColumnWidth = 460;
// Distance of each column's centre from the middle. The centres are 490 apart, so 460-wide buttons
// leave a gap of 30, and both columns together take 950 of the list's 960 units.
constexpr float kColumnOffset = 245;
// Relies on the function keys having consecutive codes.
constexpr int kToggleKey = engine::Keys::kF1 + 1;  // F2

// Places the button by its top centre, so y is zero or negative going down from the parent's top
// edge. It is always centred horizontally; callers that want another column move it afterwards.
eui::Button* AddButton(engine::Transform* parent, const std::string& caption, float y, float width,
                       std::function<void()> onClick) {
    GameObject* object = StartupArt::CreateElement("Button " + caption, parent);
    object->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, y}, {width, kButtonHeight});
    auto* image = object->AddComponent<eui::Image>(Color::Hex(0x2e7d4f));
    image->SetCornerRadius(20);
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(image);
    button->AddListener(std::move(onClick));
    GameObject* label = StartupArt::CreateElement("Caption", &object->transform());
    // The label fills the button except for 20 units at the left and right.
    label->GetComponent<eui::RectTransform>()->Stretch(20, 0, 20, 0);
    StartupArt::AddText(label, caption, 44, Color::White(), true);
    return button;
}

void RegisterBuiltInActions() {
    static bool done = false;
    if (done) return;
    // Set before the first AddAction on purpose: with the panel open, AddAction calls
    // RebuildActions, which calls this function again. The flag ends that recursion at once.
    done = true;
    Testmanager::AddAction("Win now", [] {
        if (auto* panel = Testmanager::Instance()) panel->OnWinClick();
    });
    Testmanager::AddAction("Set win deal", [] {
        if (auto* panel = Testmanager::Instance()) panel->OnbtnShowWin();
    });
    // The solver's winning line played from the table as it is; the deal then counts nowhere.
    Testmanager::AddAction("Show solution", [] {
        // The panel is closed first because its dim layer covers the table the solution is played
        // on.
        if (auto* panel = Testmanager::Instance()) panel->SetShown(false);
        if (SolutionPlayer* player = SolutionPlayer::Instance()) player->Show();
    });
    Testmanager::AddAction("Reload table", [] { engine::SceneManager::LoadScene(Contains::GamePlayScene); });
    Testmanager::AddAction("Turn screen", [] {
        // The orientation is chosen from the current size: 1920 x 1080 turns to portrait, while a
        // tall or exactly square screen turns to landscape.
        const bool wide = engine::Screen::width() > engine::Screen::height();
        engine::Screen::SetOrientation(wide ? engine::ScreenOrientation::Portrait
                                            : engine::ScreenOrientation::LandscapeLeft);
    });
    // The stored solution of the deal file read last, stepped on the table (the panel makes way).
    Testmanager::AddAction("Stored solution", [] {
        AutoPlay::Show();
        if (auto* panel = Testmanager::Instance()) panel->SetShown(false);
    });
    Testmanager::AddAction("Close", [] {
        if (auto* panel = Testmanager::Instance()) panel->SetShown(false);
    });
}

}  // namespace

// Works with or without a panel. A known caption keeps its place in the list and only its function
// changes; a new one goes to the end.
void Testmanager::AddAction(const std::string& caption, std::function<void()> action) {
    auto& actions = Actions();
    auto it =
        std::find_if(actions.begin(), actions.end(), [&](const Action& a) { return a.caption == caption; });
    if (it != actions.end()) {
        it->run = std::move(action);
    } else {
        actions.push_back({caption, std::move(action)});
    }
    // A closed panel needs nothing here, because SetShown rebuilds the buttons on opening. Only an
    // open one must be refreshed now.
    if (auto* panel = Instance(); panel && panel->IsShown()) panel->RebuildActions();
}

// Returns false when no action has that caption. It changes the list only and leaves the buttons
// as they are until the next rebuild.
bool Testmanager::RemoveAction(const std::string& caption) {
    auto& actions = Actions();
    auto it =
        std::find_if(actions.begin(), actions.end(), [&](const Action& a) { return a.caption == caption; });
    if (it == actions.end()) return false;
    actions.erase(it);
    return true;
}

std::vector<std::string> Testmanager::ActionCaptions() {
    // Registration is lazy, so each entry point that reads the list for a caller makes sure the
    // built-in actions are there first.
    RegisterBuiltInActions();
    std::vector<std::string> captions;
    for (const auto& a : Actions()) captions.push_back(a.caption);
    return captions;
}

// Returns true once the caption is found, even if its function is empty, and false for an unknown
// caption.
bool Testmanager::RunAction(const std::string& caption) {
    RegisterBuiltInActions();
    for (const auto& a : Actions()) {
        if (a.caption != caption) continue;
        // A copy: the action may add or remove actions while it runs.
        auto run = a.run;
        if (run) run();
        // Leaving at once is required as well as the copy: after an action that changed the list,
        // the loop's iterators may no longer be valid.
        return true;
    }
    return false;
}

void Testmanager::Awake() {
    Singleton::Awake();
    // A second panel must not wipe the deal already typed into the live one, so only the singleton
    // instance touches the override.
    if (!IsInstance()) return;
    // The winning deal reads the override fields while this panel lives (both empty until typed).
    DealSources::developerDeal = DeveloperDeal{};
}

// Reads both fields each time, so editing the id keeps the text and the other way round. A field
// that has not been built yet counts as empty.
void Testmanager::PublishDeveloperDeal() {
    if (!IsInstance()) return;
    DeveloperDeal fields;
    if (txtDealId) fields.id = txtDealId->text();
    if (txtDealText) fields.text = txtDealText->text();
    DealSources::developerDeal = fields;
}

void Testmanager::OnDestroy() {
    // Reset leaves no override at all, which differs from the empty one set in Awake. The instance
    // check comes before the base class handles the destruction.
    if (IsInstance()) DealSources::developerDeal.reset();
    Singleton::OnDestroy();
}

// Writes the input fields only; DealSources is filled by PublishDeveloperDeal.
void Testmanager::SetDeveloperDeal(const std::string& id, const std::string& text) {
    if (txtDealId) txtDealId->SetText(id);
    if (txtDealText) txtDealText->SetText(text);
}

bool Testmanager::IsShown() const {
    return root && root->activeSelf();
}

void Testmanager::OnSHow() {
    SetShown(!IsShown());
}

// Does nothing until Create has set the root. The buttons are rebuilt before the panel is switched
// on, so it appears with the current actions.
void Testmanager::SetShown(bool shown) {
    if (!root) return;
    if (shown) RebuildActions();
    root->SetActive(shown);
    // The deal picker is closed along with the panel, so the next opening starts without it.
    if (!shown && pnSetwin) pnSetwin->SetActive(false);
    // Brings the layout up to date within this call instead of leaving it for a later canvas
    // update.
    eui::Canvas::ForceUpdateCanvases();
}

void Testmanager::SHowLog(const std::string& log) {
    if (txtLog) txtLog->SetText(log);
}

// Needs every manager present and a game that is ready; otherwise it returns before anything has
// been changed.
void Testmanager::WinNow() {
    GameManager* manager = GameManager::Instance();
    GamePlay* play = GamePlay::Instance();
    PoolSystem* pool = PoolSystem::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    if (!manager || !play || !pool || !tableau || !foundations || !stock || !manager->IsGameReady()) return;
    // Moves still running are completed before the piles are emptied, so none is left in progress
    // while the cards are handed out again.
    if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->CompleteRunningMoves();
    // All the old places are emptied first: tableau, foundations and both stock lists. Otherwise a
    // card could be listed in its old pile and on its foundation at once.
    tableau->ResetPlayingCard();
    foundations->ResetResultCard();
    stock->cardsUsingLock.clear();
    stock->cardUsingUnlock.clear();
    // The pool is in card-number order: rank-major, so each suit goes up ace first.
    for (CardBehaviour* card : pool->GetAllCards()) {
        if (!card || !card->GetDataCard()) continue;
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        card->UnlockCard(true);
        // Card types count from 1 and foundations from 0, so type 1 goes to foundation 0 and type
        // 4 to foundation 3.
        const int suit = static_cast<int>(card->GetDataCard()->GetCardType()) - 1;
        foundations->UpdateNewCardToHolder(card, ResultCardsManager::FoundationAt(suit));
    }
    // The win check comes last, when all the cards have been handed out and the piles sorted
    // again.
    play->ResortCards();
    play->DoCheckWiningCondition();
}

void Testmanager::OnWinClick() {
    // Only a table has a deal to win.
    if (TableEvents::Instance()) {
        WinNow();
    } else {
        engine::Log::Info("Testmanager: no deal to win yet");
        SHowLog("No deal to win yet");
    }
}

void Testmanager::OnbtnShowWin() {
    if (!pnSetwin) return;
    pnSetwin->SetActive(!pnSetwin->activeSelf());
    // A change of 0 leaves the number as it is and only writes it into the text, so the picker
    // opens showing the current dealID.
    ChangeDealID(0);
}

void Testmanager::ChangeDealID(int delta) {
    // The number stops at 0: from 0 a step of -1 gives max(0, -1) = 0. There is no upper limit
    // here.
    dealID = std::max(0, dealID + delta);
    if (txtTestDealInput) txtTestDealInput->SetText(std::to_string(dealID));
}

void Testmanager::Update() {
    // This runs on the canvas object, which stays active while only its Root child is hidden, so
    // the key can also open a closed panel.
    if (engine::Input::GetKeyDown(kToggleKey)) OnSHow();
}

void Testmanager::RebuildActions() {
    RegisterBuiltInActions();
    if (!actionList) return;
    for (engine::Transform* child : actionList->transform().children())
        GameObject::Destroy(child->gameObject());
    // Two columns, filled row by row, so the list keeps clear of the deal fields below it however
    // many actions the features add.
    int index = 0;
    for (const auto& a : Actions()) {
        const std::string caption = a.caption;
        // Integer division gives the row: index 5 is in row 2, so y = -2 * 128 = -256, and as an
        // odd index it goes to the right column at x = 245.
        const float y = -(index / 2) * (kButtonHeight + kButtonGap);
        const float x = index % 2 == 0 ? -kColumnOffset : kColumnOffset;
        // The button keeps the caption, not the function, so a press looks the action up again and
        // runs whatever is registered under it at that moment.
        eui::Button* button = AddButton(&actionList->transform(), caption, y, kColumnWidth,
                                        [caption] { Testmanager::RunAction(caption); });
        // AddButton centred the button, so it is placed a second time to move it into its column.
        button->gameObject()->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {x, y},
                                                                        {kColumnWidth, kButtonHeight});
        ++index;
    }
}

// Builds the whole tree and fills the component's pointers as it goes. The lower parts are stacked
// up from the bottom edge: the log from 80 to 380, the deal picker from 420 to 660, then the two
// fields from 680 and 770, each 80 high.
GameObject* Testmanager::Create() {
    GameObject* canvas = StartupArt::CreateCanvas("Testmanager", kSortingOrder);
    auto* manager = canvas->AddComponent<Testmanager>();

    GameObject* panel = StartupArt::CreateElement("Root", &canvas->transform());
    panel->GetComponent<eui::RectTransform>()->Stretch();
    // The dim layer takes every touch so nothing underneath reacts while the panel is open.
    panel->AddComponent<eui::Image>(Color(0, 0, 0, 0.85f));
    manager->root = panel;

    GameObject* title = StartupArt::CreateElement("Title", &panel->transform());
    title->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -90}, {900, 90});
    StartupArt::AddText(title, "Developer tests", 60, StartupArt::kGold, true);

    GameObject* list = StartupArt::CreateElement("Actions", &panel->transform());
    list->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -220}, {960, 900});
    manager->actionList = list;

    GameObject* log = StartupArt::CreateElement("Log", &panel->transform());
    log->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 80}, {960, 300});
    manager->txtLog = StartupArt::AddText(log, "", 34, Color(1, 1, 1, 0.85f), false);
    manager->txtLog->SetWrap(true);
    manager->txtLog->SetAlignment(eui::TextAnchor::LowerLeft);

    GameObject* setwin = StartupArt::CreateElement("pnSetwin", &panel->transform());
    setwin->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 420}, {800, 240});
    StartupArt::AddImage(setwin, Color::Hex(0x14301f), 28)->SetRaycastTarget(true);
    GameObject* caption = StartupArt::CreateElement("Caption", &setwin->transform());
    caption->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -20}, {760, 60});
    StartupArt::AddText(caption, "Test deal", 40, Color::White(), false);
    GameObject* input = StartupArt::CreateElement("txtTestDealInput", &setwin->transform());
    input->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 40}, {240, 110});
    manager->txtTestDealInput = StartupArt::AddText(input, "0", 64, StartupArt::kGold, true);
    auto* minus = AddButton(&setwin->transform(), "-", -100, 150, [] {
        if (auto* m = Testmanager::Instance()) m->ChangeDealID(-1);
    });
    // Moves the centred button aside: at 150 wide it spans 185 to 335 units from the middle, clear
    // of the 240-wide number and inside the 800-wide picker.
    minus->transform().SetLocalPosition({-260, -100, 0});
    auto* plus = AddButton(&setwin->transform(), "+", -100, 150, [] {
        if (auto* m = Testmanager::Instance()) m->ChangeDealID(1);
    });
    plus->transform().SetLocalPosition({260, -100, 0});
    manager->pnSetwin = setwin;
    setwin->SetActive(false);

    // The winning deal's override: a deal id and a deal text, each a one-line field.
    auto addField = [&](const char* name, const char* placeholder, float y) {
        GameObject* field = StartupArt::CreateElement(name, &panel->transform());
        field->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, y}, {800, 80});
        StartupArt::AddImage(field, Color::Hex(0x14301f), 16)->SetRaycastTarget(true);
        GameObject* shown = StartupArt::CreateElement("Text", &field->transform());
        shown->GetComponent<eui::RectTransform>()->Stretch(20, 0, 20, 0);
        eui::Text* text = StartupArt::AddText(shown, "", 34, Color::White(), false);
        GameObject* hint = StartupArt::CreateElement("Placeholder", &field->transform());
        hint->GetComponent<eui::RectTransform>()->Stretch(20, 0, 20, 0);
        eui::Text* hintText = StartupArt::AddText(hint, placeholder, 34, Color(1, 1, 1, 0.4f), false);
        // The input shows one of two texts laid over the same area: the typed text or the fainter
        // placeholder.
        auto* input = field->AddComponent<eui::TextInput>();
        input->SetTextComponent(text);
        input->SetPlaceholder(hintText);
        return input;
    };
    manager->txtDealId = addField("txtDealId", "Deal id (folder/file)", 770);
    manager->txtDealText = addField("txtDealText", "Deal text (JSON)", 680);
    // The listener holds the component as a raw pointer. The fields are descendants of the
    // component's own canvas object.
    for (eui::TextInput* field : {manager->txtDealId, manager->txtDealText})
        field->onValueChanged.push_back([manager](const std::string&) { manager->PublishDeveloperDeal(); });

    // Only the panel is switched off. The canvas and its component stay active to listen for the
    // toggle key.
    panel->SetActive(false);
    return canvas;
}
