// The HUD: the top bar's score, moves, time and title, and the game buttons.
#include "ui/HudSystem.h"

#include "core/TableEvents.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "flow/WinnableTracker.h"
#include "progress/Contains.h"
#include "ui/CanvasHelper.h"
#include "ui/DialogPopup.h"
#include "ui/MutilResolution.h"
#include "ui/SafeArea.h"
#include "ui/TouchEventSystem.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kGold = Color::Hex(0xf5d77e);
constexpr Color kCaption{0.82f, 0.9f, 0.85f, 0.85f};
// Alpha 0: an image in this colour draws nothing but can still be a raycast target, which is how a
// game button gets a touch area larger than its icon.
constexpr Color kClear{0, 0, 0, 0};
constexpr float kUnusableAlpha = 0.35f;
// ResetHud starts the clock's repeating call under this key, and both ResetHud and OnDestroy
// cancel it by the same key.
constexpr const char* kTimeKey = "UpdateTimeDisplay";

// The builders below make their objects through this, so each one has the RectTransform that
// Rect() expects. A null parent makes a root object, as Build does for the canvas.
GameObject* Element(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

// The result is used unchecked by the callers, so pass an object that already has a RectTransform,
// such as one from Element.
eui::RectTransform* Rect(GameObject* object) {
    return object->GetComponent<eui::RectTransform>();
}

// Makes a one-line centred label. It is no raycast target, so a label lying over a button lets the
// touch through to the button's own image.
eui::Text* AddText(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   int fontSize, bool bold, Color colour, const std::string& value = "") {
    GameObject* object = Element(name, parent);
    Rect(object)->Place(anchor, position, size);
    auto* text = object->AddComponent<eui::Text>(value, fontSize);
    text->SetBold(bold);
    text->SetColor(colour);
    text->SetAlignment(eui::TextAnchor::MiddleCenter);
    text->SetWrap(false);
    text->SetRaycastTarget(false);
    return text;
}

eui::Image* AddPanel(GameObject* object) {
    auto* image = object->AddComponent<eui::Image>(Color(1, 1, 1, 0.92f));
    image->SetSprite("UI/Control/panel_hud");
    // The borders mark the sprite's edge strips, so one small sprite can fill both the wide bars
    // and the tall side panels without stretching its corners.
    image->SetBorders({20, 20, 20, 20});
    image->SetBorderScale(1.5f);
    image->SetCornerRadius(30);
    return image;
}

// A column of the stats: caption over value.
void AddStat(engine::Transform* parent, Vec2 anchor, Vec2 centre, const std::string& caption, int valueSize,
             eui::Text*& captionText, eui::Text*& valueText) {
    // The two labels straddle the centre: with centre.y at -80 the caption sits at -58 and the
    // value at -96. The caption also names the objects, so "SCORE" gives "SCORETitle" and
    // "SCOREValue".
    captionText = AddText(parent, caption + "Title", anchor, {centre.x, centre.y + 22}, {240, 30}, 22, true,
                          kCaption, caption);
    valueText = AddText(parent, caption + "Value", anchor, {centre.x, centre.y - 16}, {260, 50}, valueSize,
                        true, Color::White(), "0");
}

// A game button: an icon with its caption below, on a touch area of the cell's size.
eui::Button* AddGameButton(engine::Transform* parent, const std::string& name, const std::string& icon,
                           const std::string& caption, Vec2 anchor, Vec2 centre, Vec2 cell, float iconSize,
                           int captionSize) {
    GameObject* object = Element(name, parent);
    Rect(object)->Place(anchor, centre, cell);
    // The clear image is the one part of the button that takes touches; the icon and the caption
    // both refuse them. Without it the button would have nothing to hit.
    auto* area = object->AddComponent<eui::Image>(kClear);
    area->SetRaycastTarget(true);
    GameObject* iconObject = Element("Icon", &object->transform());
    // Offsets follow the cell's height: in a cell 180 high the icon is raised by 23.4 and the
    // caption lowered by 54.
    Rect(iconObject)->Place({0.5f, 0.5f}, {0, cell.y * 0.13f}, {iconSize, iconSize});
    auto* iconImage = iconObject->AddComponent<eui::Image>(Color::White());
    iconImage->SetSprite("UI/Icon/" + icon);
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    AddText(&object->transform(), "Caption", {0.5f, 0.5f}, {0, -cell.y * 0.3f}, {cell.x, 36}, captionSize,
            true, Color::White(), caption);
    auto* button = object->AddComponent<eui::Button>();
    // The button's visual feedback goes to the icon, since the touch area is transparent and a
    // tint on it would not be seen.
    button->SetTargetGraphic(iconImage);
    return button;
}

// A round button with an icon (missions, leaderboard).
eui::Button* AddRoundButton(engine::Transform* parent, const std::string& name, const std::string& tone,
                            const std::string& icon, const std::string& caption, Vec2 anchor, Vec2 centre,
                            float size) {
    GameObject* object = Element(name, parent);
    Rect(object)->Place(anchor, centre, {size, size});
    // The colour tints the sprite: white keeps the art's own tone.
    auto* body = object->AddComponent<eui::Image>(Color::White());
    // The tone picks the art: "blue" loads UI/Control/button_round_blue.
    body->SetSprite("UI/Control/button_round_" + tone);
    body->SetPreserveAspect(true);
    // Half the size as radius makes the body a full circle.
    body->SetCornerRadius(size / 2);
    GameObject* iconObject = Element("Icon", &object->transform());
    Rect(iconObject)->Place({0.5f, 0.5f}, {0, size * 0.05f}, {size * 0.56f, size * 0.56f});
    auto* iconImage = iconObject->AddComponent<eui::Image>(Color::White());
    iconImage->SetSprite("UI/Icon/" + icon);
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    // The caption names the button for the driver; it is drawn transparent, the icon says it all.
    AddText(&object->transform(), "Caption", {0.5f, 0.5f}, {0, 0}, {size, size}, 10, false, kClear, caption);
    auto* button = object->AddComponent<eui::Button>();
    // Here the body is both the touch target and the graphic that shows the button's state, unlike
    // a game button, whose touch area is invisible.
    button->SetTargetGraphic(body);
    return button;
}

// Makes the wide pill button. The pivot is at the bottom centre, so position.y is the height of
// the button's lower edge and a taller button grows upwards.
eui::Button* AddAutocomplete(engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* object = Element("Autocomplete", parent);
    Rect(object)->Place(anchor, {0.5f, 0}, position, size);
    auto* body = object->AddComponent<eui::Image>(Color::White());
    body->SetSprite("UI/Control/button_pill_green");
    body->SetBorders({30, 27, 30, 29});
    // The border scale grows with the height so that the rounded ends keep their shape: a height
    // of 124 gives about 2.2, a height of 104 about 1.86.
    body->SetBorderScale(size.y / 56);
    body->SetCornerRadius(size.y / 2);
    GameObject* iconObject = Element("Icon", &object->transform());
    Rect(iconObject)->Place({0, 0.5f}, {size.y * 0.5f, 4}, {size.y * 0.6f, size.y * 0.6f});
    auto* iconImage = iconObject->AddComponent<eui::Image>(Color::White());
    iconImage->SetSprite("UI/Icon/autocomplete");
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    // The caption moves right and gives up one button height of width to clear the icon. At 520 by
    // 124 it is 396 wide and moved by 43.4, with a font size of 44 (44.64 cut to a whole number).
    AddText(&object->transform(), "Caption", {0.5f, 0.5f}, {size.y * 0.35f, 4},
            {size.x - size.y, size.y * 0.6f}, static_cast<int>(size.y * 0.36f), true, Color::White(),
            "Autocomplete");
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(body);
    return button;
}

// What one builder hands back: pointers to the parts of one arrangement that change later. Build
// copies them into the lists of HudSystem, where index 0 is portrait and index 1 is landscape.
struct Arrangement {
    GameObject* root = nullptr;
    eui::Text *timeValue = nullptr, *timeTitle = nullptr, *score = nullptr, *moves = nullptr, *mode = nullptr;
    eui::Text *scoreTitle = nullptr, *movesTitle = nullptr;
    GameObject* leader = nullptr;
    eui::RectTransform* bar = nullptr;
    eui::Button *undo = nullptr, *hint = nullptr;
    GameObject* autocomplete = nullptr;
    // The names are keys: Build picks each button's listener by them and FindButton looks buttons
    // up by them.
    std::vector<HudSystem::NamedButton> named;
    // What a left-handed player finds on the other side.
    std::vector<eui::RectTransform*> mirrored;
};

// Collects the panel's direct children only. Icons and captions lie deeper and move along with
// their button. Call it once the panel is filled, because a child added later is not picked up.
void MirrorChildren(Arrangement& a, GameObject* panel) {
    for (engine::Transform* child : panel->transform().children())
        if (auto* rect = child->gameObject()->GetComponent<eui::RectTransform>()) a.mirrored.push_back(rect);
}

// The name is the key for listeners and lookup, the icon is a file name under UI/Icon, and the
// caption is both the label on screen and the name of the button's object.
struct GameButtonEntry {
    const char* name;
    const char* icon;
    const char* caption;
};
// The order is the order on screen, and KeepGameButtons finds hint and undo by their places here
// (4 and 5). Both builders loop over exactly six entries.
constexpr GameButtonEntry kGameButtons[] = {
    {"play", "play", "Play"},       {"levels", "levelmap", "Levels"},
    {"themes", "themes", "Themes"}, {"settings", "settings", "Settings"},
    {"hint", "hint", "Hint"},       {"undo", "undo", "Undo"},
};

// The list must hold the buttons in the order of kGameButtons, since names are matched to buttons
// by index alone.
void KeepGameButtons(Arrangement& a, const std::vector<eui::Button*>& made) {
    for (size_t i = 0; i < made.size(); ++i) a.named.push_back({kGameButtons[i].name, made[i]});
    // Places 4 and 5 of kGameButtons. If the table is reordered, these must follow, or the wrong
    // buttons are greyed out.
    a.hint = made[4];
    a.undo = made[5];
}

// Builds the upright arrangement: figures in a bar at the top, game buttons in a bar at the
// bottom. The autocomplete button goes under a separate parent, so it is shown and hidden
// independently of the rest of the HUD.
Arrangement BuildPortrait(engine::Transform* canvas, engine::Transform* autocompleteParent) {
    Arrangement a;
    a.root = Element("HudPortrait", canvas);
    Rect(a.root)->Stretch();
    engine::Transform* root = &a.root->transform();

    GameObject* top = Element("TopBar", root);
    eui::RectTransform* topRect = Rect(top);
    // Anchored to both top corners, the bar follows the canvas width; the size delta of -24 leaves
    // 12 units free at each side.
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->SetPivot({0.5f, 1});
    topRect->SetSizeDelta({-24, 138});
    topRect->SetAnchoredPosition({0, -6});
    AddPanel(top);
    engine::Transform* topT = &top->transform();
    a.mode = AddText(topT, "Mode", {0.5f, 1}, {0, -20}, {560, 34}, 26, true, kGold);
    // The columns sit at fractions of the bar, so narrower canvases (tall phones) keep them clear
    // of the round buttons at the ends.
    AddStat(topT, {0.3f, 1}, {0, -80}, "SCORE", 40, a.scoreTitle, a.score);
    AddStat(topT, {0.5f, 1}, {0, -80}, "TIME", 40, a.timeTitle, a.timeValue);
    AddStat(topT, {0.7f, 1}, {0, -80}, "MOVES", 40, a.movesTitle, a.moves);
    // Each column keeps to its own fifth of the bar and a long figure (a six-digit score on a
    // tall phone's narrow canvas) shrinks rather than running into its neighbour.
    for (eui::Text* text : {a.scoreTitle, a.score, a.timeTitle, a.timeValue, a.movesTitle, a.moves}) {
        eui::RectTransform* rect = Rect(text->gameObject());
        // AddStat placed the label at a single anchor point, so the left anchor is also the
        // column's centre: 0.3 becomes the span from 0.2 to 0.4.
        const float x = rect->anchorMin().x;
        // The position is read before the anchors change and written back after, so the label
        // keeps its height in the bar.
        const engine::Vec2 position = rect->anchoredPosition();
        rect->SetAnchors({x - 0.1f, 1}, {x + 0.1f, 1});
        rect->SetSizeDelta({-8, rect->sizeDelta().y});
        rect->SetAnchoredPosition(position);
        text->SetBestFit(true, 14);
    }
    eui::Button* missions =
        AddRoundButton(topT, "Missions", "blue", "missions", "Missions", {0, 0.5f}, {70, 0}, 96);
    eui::Button* leader =
        AddRoundButton(topT, "Leaderboard", "orange", "leaderboard", "Leaderboard", {1, 0.5f}, {-70, 0}, 96);
    // Kept apart from the named buttons because ShowIconLeaderBoard switches this object on and
    // off.
    a.leader = leader->gameObject();
    a.named.push_back({"missions", missions});
    a.named.push_back({"leaderboard", leader});

    GameObject* bar = Element("BottomBar", root);
    a.bar = Rect(bar);
    a.bar->SetAnchors({0, 0}, {1, 0});
    a.bar->SetPivot({0.5f, 0});
    a.bar->SetSizeDelta({-24, 190});
    a.bar->SetAnchoredPosition({0, 8});
    AddPanel(bar);
    std::vector<eui::Button*> made;
    // Six equal cells across the bar, whatever its width (a canvas is 1080 wide at 9:16 and
    // narrower on taller phones).
    for (int i = 0; i < 6; ++i) {
        const GameButtonEntry& b = kGameButtons[i];
        // The cell's height places the icon and caption inside the button. Its width of 148 is
        // provisional, as the anchors set just below replace it.
        eui::Button* button = AddGameButton(&bar->transform(), b.caption, b.icon, b.caption,
                                            {(i + 0.5f) / 6, 0.5f}, {0, 0}, {148, 180}, 84, 25);
        // Each touch area is its own sixth of the bar (less a small gap), so on a tall phone's
        // narrow canvas neighbours never reach into each other; the caption shrinks to fit.
        eui::RectTransform* area = Rect(button->gameObject());
        // Button 2, for example, spans 2/6 to 3/6 of the bar. On a 1080 canvas the bar is 1056
        // wide, so a cell is 176 and its touch area 170.
        area->SetAnchors({i / 6.0f, 0.5f}, {(i + 1) / 6.0f, 0.5f});
        area->SetSizeDelta({-6, 180});
        area->SetAnchoredPosition({0, 0});
        // Found by the name AddGameButton gives it. If that name changes, this block is skipped
        // silently and long captions no longer shrink.
        if (engine::Transform* caption = button->transform().Find("Caption")) {
            eui::RectTransform* captionRect = Rect(caption->gameObject());
            captionRect->SetAnchors({0, 0.5f}, {1, 0.5f});
            captionRect->SetSizeDelta({0, 36});
            caption->gameObject()->GetComponent<eui::Text>()->SetBestFit(true, 14);
        }
        made.push_back(button);
    }
    KeepGameButtons(a, made);
    // The missions and leaderboard buttons, the score and the moves, the hint and the undo swap
    // ends for the other hand.
    MirrorChildren(a, top);
    MirrorChildren(a, bar);

    // The bottom bar ends at 8 + 190 = 198, so without a banner a lower edge at 232 leaves 34
    // units between the bar and this button.
    eui::Button* autocomplete = AddAutocomplete(autocompleteParent, {0.5f, 0}, {0, 232}, {520, 124});
    a.autocomplete = autocomplete->gameObject();
    a.named.push_back({"autocomplete", autocomplete});
    return a;
}

// Builds the sideways arrangement with the same set of handles: figures in a panel at the left,
// game buttons in a panel at the right. Whole panels change sides for the other hand here, not
// their contents.
Arrangement BuildLandscape(engine::Transform* canvas, engine::Transform* autocompleteParent) {
    Arrangement a;
    a.root = Element("HudLandscape", canvas);
    Rect(a.root)->Stretch();
    engine::Transform* root = &a.root->transform();
    constexpr float kPanelWidth = 236;

    GameObject* left = Element("InfoPanel", root);
    eui::RectTransform* leftRect = Rect(left);
    leftRect->SetAnchors({0, 0}, {0, 1});
    leftRect->SetPivot({0, 0.5f});
    // Fixed width, but the height follows the canvas less 32, which is 16 units at the top and at
    // the bottom.
    leftRect->SetSizeDelta({kPanelWidth, -32});
    leftRect->SetAnchoredPosition({14, 0});
    AddPanel(left);
    engine::Transform* leftT = &left->transform();
    eui::Button* missions =
        AddRoundButton(leftT, "Missions", "blue", "missions", "Missions", {0.5f, 1}, {-56, -70}, 92);
    eui::Button* leader = AddRoundButton(leftT, "Leaderboard", "orange", "leaderboard", "Leaderboard",
                                         {0.5f, 1}, {56, -70}, 92);
    a.leader = leader->gameObject();
    a.named.push_back({"missions", missions});
    a.named.push_back({"leaderboard", leader});
    a.mode = AddText(leftT, "Mode", {0.5f, 1}, {0, -160}, {kPanelWidth - 16, 44}, 28, true, kGold);
    a.mode->SetBestFit(true, 16);
    // The three figures are stacked 120 units apart, measured from the panel's top edge.
    AddStat(leftT, {0.5f, 1}, {0, -270}, "SCORE", 42, a.scoreTitle, a.score);
    AddStat(leftT, {0.5f, 1}, {0, -390}, "TIME", 42, a.timeTitle, a.timeValue);
    AddStat(leftT, {0.5f, 1}, {0, -510}, "MOVES", 42, a.movesTitle, a.moves);

    GameObject* right = Element("ButtonPanel", root);
    a.bar = Rect(right);
    a.bar->SetAnchors({1, 0}, {1, 1});
    a.bar->SetPivot({1, 0.5f});
    a.bar->SetSizeDelta({kPanelWidth, -32});
    a.bar->SetAnchoredPosition({-14, 0});
    AddPanel(right);
    std::vector<eui::Button*> made;
    for (int i = 0; i < 6; ++i) {
        const GameButtonEntry& b = kGameButtons[i];
        // Two columns by three rows, filled row by row. Cells are 114 wide and centred at -58 and
        // 58, which leaves 2 units between them and 3 to the panel's edges.
        const float x = (i % 2 == 0) ? -58.0f : 58.0f;
        // The whole-number division gives the row: button 5 has 5 / 2 = 2, so y = 220 - 440 =
        // -220, the bottom row.
        const float y = 220 - (i / 2) * 220.0f;
        eui::Button* button = AddGameButton(&right->transform(), b.caption, b.icon, b.caption, {0.5f, 0.5f},
                                            {x, y}, {114, 170}, 72, 20);
        // The caption keeps to its button's width and shrinks to fit ("Settings", "Themes").
        if (engine::Transform* caption = button->transform().Find("Caption")) {
            eui::RectTransform* captionRect = Rect(caption->gameObject());
            captionRect->SetAnchors({0, 0.5f}, {1, 0.5f});
            captionRect->SetSizeDelta({0, 30});
            caption->gameObject()->GetComponent<eui::Text>()->SetBestFit(true, 12);
        }
        made.push_back(button);
    }
    KeepGameButtons(a, made);
    // The game buttons sit under the playing hand, the figures at the other side.
    a.mirrored = {leftRect, a.bar};

    eui::Button* autocomplete = AddAutocomplete(autocompleteParent, {0.5f, 0}, {0, 24}, {440, 104});
    a.autocomplete = autocomplete->gameObject();
    a.named.push_back({"autocomplete", autocomplete});
    return a;
}

// A square screen counts as landscape.
bool IsPortrait() {
    return engine::Screen::width() < engine::Screen::height();
}

// The touch system is looked up at the moment of the tap, not when the listener is added. Build
// relies on this, since it adds the TouchEventSystem component after wiring the buttons.
void Listen(eui::Button* button, void (TouchEventSystem::*handler)()) {
    button->AddListener([handler] {
        if (TouchEventSystem* touch = TouchEventSystem::Instance()) (touch->*handler)();
    });
}

}  // namespace

// Builds both arrangements at once and keeps both up to date for good; turning the device only
// switches which one is active. The component is added first and its lists filled afterwards. Its
// update methods loop over those lists, so a call on empty lists changes no label.
HudSystem* HudSystem::Build(engine::SpriteRenderer* background,
                            const std::vector<engine::Transform*>& stockPlaces) {
    GameObject* canvasObject = Element("HudCanvas", nullptr);
    auto* canvas = canvasObject->AddComponent<eui::Canvas>();
    canvas->SetSortingOrder(10);
    canvas->SetMatchWidthOrHeight(0.5f);
    GameObject* autocompleteParent = Element("btnAutocomplete", &canvasObject->transform());
    Rect(autocompleteParent)->Stretch();

    // The order matters: portrait must be 0 and landscape 1, the indices that ActiveIndex and
    // Update use.
    Arrangement arrangements[2] = {
        BuildPortrait(&canvasObject->transform(), &autocompleteParent->transform()),
        BuildLandscape(&canvasObject->transform(), &autocompleteParent->transform())};
    // Last among its siblings, so the autocomplete button is drawn over both arrangements.
    autocompleteParent->transform().SetAsLastSibling();
    autocompleteParent->SetActive(false);
    // Both arrangements and the autocomplete button keep inside the safe area.
    for (GameObject* panel : {arrangements[0].root, arrangements[1].root, autocompleteParent})
        panel->AddComponent<SafeArea>();
    canvasObject->AddComponent<CanvasHelper>();

    auto* system = canvasObject->AddComponent<HudSystem>();
    system->imgTheme = background;
    // Null places, and places without a sprite renderer, are passed over. What is left are the
    // marks that ShowVegasIcon changes.
    for (engine::Transform* place : stockPlaces)
        if (place)
            if (auto* mark = place->gameObject()->GetComponent<engine::SpriteRenderer>())
                system->TransformHiddenCardsNomal.push_back(mark);
    // One entry per arrangement goes into each list in the same pass, so one index means the same
    // arrangement in all of them.
    for (Arrangement& a : arrangements) {
        system->hud.push_back(a.root);
        system->UITimeDisplay.push_back(a.timeValue);
        system->UITimeTitle.push_back(a.timeTitle);
        system->UIScoreDisplay.push_back(a.score);
        // A child of the score label, so it follows the score wherever the arrangement or the
        // playing hand puts it.
        system->UIWinnableMark.push_back(AddText(&a.score->transform(), "WinnableMark", {0.5f, 0}, {0, -12},
                                                 {260, 24}, 18, false, kCaption));
        system->UIMoveDisplay.push_back(a.moves);
        system->UIModeDisplay.push_back(a.mode);
        system->iconLeader.push_back(a.leader);
        system->barMenu.push_back(a.bar);
        system->undoButton.push_back(a.undo);
        system->hintButton.push_back(a.hint);
        system->autocompleteButtons.push_back(a.autocomplete);
        system->buttons.push_back(a.named);
        for (eui::RectTransform* rect : a.mirrored) system->handMirror.Add(rect);
        // Both arrangements have their own copies of the buttons, and the name gives both copies
        // the same action. A button whose name is not tested here does nothing when tapped.
        for (const NamedButton& named : a.named) {
            eui::Button* b = named.button;
            if (named.name == "play") Listen(b, &TouchEventSystem::TouchPlayButton);
            if (named.name == "levels") Listen(b, &TouchEventSystem::TouchLevelBtn);
            if (named.name == "themes") Listen(b, &TouchEventSystem::TouchThemeButton);
            if (named.name == "settings") Listen(b, &TouchEventSystem::TouchSetting);
            if (named.name == "hint") Listen(b, &TouchEventSystem::TouchHintGame);
            if (named.name == "undo") Listen(b, &TouchEventSystem::TouchUndo);
            if (named.name == "missions") Listen(b, &TouchEventSystem::TouchDaiLyBtn);
            if (named.name == "leaderboard")
                b->AddListener([] {
                    if (TouchEventSystem* touch = TouchEventSystem::Instance())
                        touch->ShowLeaderBoard("play");
                });
            if (named.name == "autocomplete")
                b->AddListener([] {
                    if (GamePlay* play = GamePlay::Instance()) play->OnButtonAutocompleteClick();
                });
        }
    }
    // The portrait arrangement makes room for the banner at its bottom edge.
    system->safeHudPortrait.push_back(Rect(arrangements[0].root));
    // GamePlay gets the shared parent, so one switch covers both autocomplete buttons; Update
    // picks the one that fits the orientation.
    if (GamePlay* play = GamePlay::Instance()) play->btnAutocomplete = autocompleteParent;
    canvasObject->AddComponent<TouchEventSystem>();
    return system;
}

// Connects the HUD to the table's events. Without the hub the component still works in part,
// because Update watches the score, the moves and the layout by itself.
void HudSystem::Awake() {
    Singleton::Awake();
    // A second copy of the singleton must not connect, or it would react to each event as well.
    if (!IsInstance()) return;
    TableEvents* hub = TableEvents::Instance();
    if (!hub) return;
    // The handlers hold a bare pointer to this object. Keeping the connections lets OnDestroy cut
    // them before the pointer goes stale.
    connections_ += hub->hudReset.Connect([this] { ResetHud(); });
    connections_ += hub->undoAvailable.Connect([this](bool state) { UpdateButtonUnDo(state); });
    connections_ += hub->hudShown.Connect([this](bool isShow) { ActiveHud(isShow); });
    connections_ += hub->leaderBoardIconsShown.Connect([this](bool v) { ShowIconLeaderBoard(v); });
    connections_ += hub->scoreShown.Connect([this] { Refresh(); });
    connections_ += hub->stockEmptied.Connect([this](bool vegasMark) { ShowVegasIcon(vegasMark); });
    // Every dialog pauses the deal's clock while it opens.
    connections_ += hub->dialogOpened.Connect([] {
        // Looked up when the event fires, so a clock created after the HUD is paused too.
        if (TimeSystem* clock = TimeSystem::Instance()) clock->SetPause();
    });
}

void HudSystem::OnDestroy() {
    // Only the instance made connections in Awake, so a duplicate has nothing to undo here.
    if (IsInstance()) {
        CancelInvoke(kTimeKey);
        connections_.Clear();
    }
    Singleton::OnDestroy();
}

// Brings the labels, background, layout and buttons in line with the saved settings. Undo starts
// out unusable until the undoAvailable event reports otherwise.
void HudSystem::Start() {
    ResetHud();
    UpdateTheme(Contains::ThemeID());
    OnOrientationChange();
    UpdateButtonUnDo(false);
    UpdateHint();
}

// Checks each frame for changes that nobody announces, and touches the labels and layout only when
// a value differs from the one last shown.
void HudSystem::Update() {
    const int orientation = IsPortrait() ? 0 : 1;
    if (orientation != orientation_) {
        orientation_ = orientation;
        for (size_t i = 0; i < hud.size(); ++i)
            hud[i]->SetActive(hudShown_ && static_cast<int>(i) == orientation);
        // These ignore hudShown_, because their common parent decides whether autocomplete is
        // visible at all.
        for (size_t i = 0; i < autocompleteButtons.size(); ++i)
            autocompleteButtons[i]->SetActive(static_cast<int>(i) == orientation);
        OnOrientationChange();
    }
    // A new size, safe area or hand.
    if (laidOutFor_ != MutilResolution::LayoutSerial()) OnOrientationChange();
    // The piles count moves without telling the HUD; what is shown follows at once.
    if (Contains::Score != shownScore_ || Contains::Moves != shownMoves_) Refresh();
    // The winnable mark follows the solver's check, which answers on a later frame.
    const WinnableTracker* winnable = WinnableTracker::Instance();
    // Without a tracker the verdict counts as Off, so an earlier mark is replaced by the text for
    // Off.
    const WinnableTracker::Verdict verdict = winnable ? winnable->Current() : WinnableTracker::Verdict::Off;
    if (static_cast<int>(verdict) != shownWinnable_) {
        shownWinnable_ = static_cast<int>(verdict);
        for (eui::Text* text : UIWinnableMark) text->SetText(WinnableTracker::MarkText(verdict));
    }
}

// Asks the screen directly instead of using orientation_, so the answer is right even before
// Update has noticed a turn.
int HudSystem::ActiveIndex() const {
    return IsPortrait() ? 0 : 1;
}

void HudSystem::Refresh() {
    UpdateScore(Contains::Score);
    UpdateMove(Contains::Moves);
}

// Runs at Start and whenever the table sends hudReset.
void HudSystem::ResetHud() {
    // Cancelled first, so repeated resets leave one ticking call, not one more per deal. The new
    // one fires at once and then every second.
    CancelInvoke(kTimeKey);
    InvokeRepeating(kTimeKey, 0, 1, [this] { UpdateTimeDisplay(); });
    UpdateMove(Contains::Moves);
    UpdateScore(Contains::Score);
    UpdateModeDisplay();
    ShowVegasIcon(false);
    // A new deal: its hint count starts again (reported with the deal's analytics). The end-of-deal
    // dialogs take themselves down when a deal starts.
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->ResetHintCount();
}

// The number is remembered as well as shown; without that, Update would see a difference and
// refresh on every frame. Both arrangements are written, so the hidden one is correct when the
// device turns.
void HudSystem::UpdateScore(int n) {
    shownScore_ = n;
    for (eui::Text* text : UIScoreDisplay) text->SetText(std::to_string(n));
}

void HudSystem::UpdateMove(int n) {
    shownMoves_ = n;
    for (eui::Text* text : UIMoveDisplay) text->SetText(std::to_string(n));
}

// Blocks the taps and fades the caption together. A null button is ignored.
void HudSystem::SetUsable(eui::Button* button, bool usable) {
    if (!button) return;
    button->SetInteractable(usable);
    if (eui::Text* caption = button->gameObject()->GetComponentInChildren<eui::Text>(true))
        caption->SetAlpha(usable ? 1.0f : kUnusableAlpha);
}

// Two conditions must hold: undo is allowed by Contains, and the table has something to undo. With
// state true but IsUndo() false, the button stays grey.
void HudSystem::UpdateButtonUnDo(bool state) {
    undoState_ = state;
    const bool usable = Contains::IsUndo() && state;
    for (eui::Button* button : undoButton) SetUsable(button, usable);
}

// No event connected in Awake leads here, so code that changes the hint setting has to call this
// for the buttons to follow.
void HudSystem::UpdateHint() {
    const bool usable = Contains::IscanHint();
    for (eui::Button* button : hintButton) SetUsable(button, usable);
}

// The flag records which mark is showing, and the same renderers carry either sprite. ResetHud
// passes false, so a Vegas mark lasts until the next deal at most.
void HudSystem::ShowVegasIcon(bool isShowVegas) {
    TransformHiddenCardsVegas = isShowVegas;
    for (engine::SpriteRenderer* mark : TransformHiddenCardsNomal)
        mark->SetSprite(isShowVegas ? kVegasMark : kNormalMark);
}

void HudSystem::ShowIconLeaderBoard(bool v) {
    for (GameObject* icon : iconLeader) icon->SetActive(v);
}

// The wish is stored in hudShown_ so that a later turn of the device does not bring a hidden HUD
// back. The autocomplete button is left alone, having its own parent.
void HudSystem::ActiveHud(bool isShow) {
    hudShown_ = isShow;
    const int active = ActiveIndex();
    for (size_t i = 0; i < hud.size(); ++i) hud[i]->SetActive(isShow && static_cast<int>(i) == active);
}

// Also saves the style through Contains, so it is both the setter and the display. Repeating the
// current style returns early; style 3 loads "Skin/BG/BG_3".
void HudSystem::UpdateTheme(int style) {
    if (style == catchThemeole) return;
    catchThemeole = style;
    Contains::SetThemeID(style);
    if (imgTheme) imgTheme->SetSprite("Skin/BG/BG_" + std::to_string(style));
}

// Does the layout work for a turn, a new size or safe area, a change of hand, and the banner. It
// can be called repeatedly, since the offsets are set outright and not added up.
void HudSystem::OnOrientationChange() {
    laidOutFor_ = MutilResolution::LayoutSerial();
    // The arrangements are built for the right hand, so mirroring is on for the left.
    handMirror.Apply(!Contains::IsRightHanded());
    for (eui::RectTransform* panel : safeHudPortrait) {
        if (!IsPortrait()) {
            // Landscape keeps no room for the banner: the bottom inset goes back to 0 while the
            // other three edges stay as they are.
            panel->SetOffsets({panel->offsetMin().x, 0}, panel->offsetMax());
            continue;
        }
        if (!isShowingBanner) continue;
        // The width is held to at least 1, so a screen that reports 0 does not divide by zero.
        const float ratio =
            static_cast<float>(engine::Screen::height()) / std::max(1, engine::Screen::width());
        const float h = ratio > 2 ? 55.0f : 65.0f;
        // A screen that does not report its density is taken as 160 dpi, where one
        // density-independent unit is one pixel.
        const float dpi = engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160.0f;
        // Turns the banner's height into pixels, then into units of a canvas 1920 high. At 1080 by
        // 2400 and 480 dpi the ratio is 2.22, so h is 55: 3 * 55 = 165 pixels, divided by 1.25
        // gives 132.
        const float bottom = (dpi / 160) * h / (static_cast<float>(engine::Screen::height()) / 1920);
        panel->SetOffsets({panel->offsetMin().x, bottom}, panel->offsetMax());
    }
}

void HudSystem::EnableBar() {
    for (eui::RectTransform* bar : barMenu) {
        // Stops a slide still under way, so that it and the new one do not pull the bar to
        // different heights.
        engine::Tweens::Kill(&bar->transform());
        engine::Log::Info("[HUD] bar height " + std::to_string(bar->transform().localPosition().y));
        engine::Vec3 to = bar->transform().localPosition();
        to.y = kBarUp;
        engine::Tweens::LocalMove(bar->transform(), to, kBarSeconds);
    }
}

void HudSystem::DisableBar() {
    for (eui::RectTransform* bar : barMenu) {
        engine::Tweens::Kill(&bar->transform());
        // Starting from the present position keeps x and z as they are; only the height is
        // animated.
        engine::Vec3 to = bar->transform().localPosition();
        to.y = 0;
        engine::Tweens::LocalMove(bar->transform(), to, kBarSeconds);
    }
}

// Falls back to the random mode's title when there is no GameManager, as it does for modes without
// a case of their own.
std::string HudSystem::ModeTitle() {
    const GameManager* manager = GameManager::Instance();
    const Enums::ModePlay mode = manager ? manager->ModeGamePlay : Enums::ModePlay::RandomMode;
    switch (mode) {
        case Enums::ModePlay::WiningMode:
            return "Winning Mode";
        case Enums::ModePlay::VegasMode:
            return "Vegas Mode";
        case Enums::ModePlay::Daily: {
            const std::string chosen = engine::Prefs::GetString("TimeChoose", "");
            std::optional<engine::DateTime> day =
                chosen.empty() ? std::nullopt : engine::DateTime::Parse(chosen);
            // Today stands in when no day was chosen or the stored text cannot be parsed. The
            // month comes first: 5 March reads "Daily 3/5".
            const engine::DateTime date = day ? *day : engine::DateTime::Now();
            return "Daily " + std::to_string(date.Month()) + "/" + std::to_string(date.Day());
        }
        case Enums::ModePlay::Level:
            return "Level " + std::to_string(engine::Prefs::GetInt("LevelChoose", 1));
        default:
            return "Random Mode";
    }
}

void HudSystem::UpdateModeDisplay() {
    const std::string title = ModeTitle();
    for (eui::Text* text : UIModeDisplay) text->SetText(title);
}

// Called once a second by the timer from ResetHud. With timing off the clock reads "00:00" and is
// faded; with timing on but no TimeSystem it reads "00:00" at full strength.
void HudSystem::UpdateTimeDisplay() {
    const bool timeMode = Contains::IsTimeMode();
    const TimeSystem* clock = TimeSystem::Instance();
    const std::string value = timeMode && clock ? clock->GetTimeDisplay() : "00:00";
    const float alpha = timeMode ? 1.0f : kTimeOffAlpha;
    for (size_t i = 0; i < UITimeDisplay.size(); ++i) {
        UITimeDisplay[i]->SetText(value);
        // This sets the whole colour, not just the alpha, so from the first tick the TIME caption
        // is white instead of the kCaption it was built with.
        UITimeDisplay[i]->SetColor(Color(1, 1, 1, alpha));
        if (i < UITimeTitle.size()) UITimeTitle[i]->SetColor(Color(1, 1, 1, alpha));
    }
}

// Searches only the arrangement on screen, so the result goes out of date when the device turns.
// An unknown name, or a call before the lists are filled, gives null.
eui::Button* HudSystem::FindButton(const std::string& name) const {
    const int active = ActiveIndex();
    if (active >= static_cast<int>(buttons.size())) return nullptr;
    for (const NamedButton& named : buttons[static_cast<size_t>(active)])
        if (named.name == name) return named.button;
    return nullptr;
}

// This and the readers below return what the visible label really shows, not the value behind it,
// so a change not yet refreshed is not seen. Before the lists are filled the text is empty.
std::string HudSystem::ScoreText() const {
    const size_t i = static_cast<size_t>(ActiveIndex());
    return i < UIScoreDisplay.size() ? UIScoreDisplay[i]->plainText() : "";
}
std::string HudSystem::MoveText() const {
    const size_t i = static_cast<size_t>(ActiveIndex());
    return i < UIMoveDisplay.size() ? UIMoveDisplay[i]->plainText() : "";
}
std::string HudSystem::TimeText() const {
    const size_t i = static_cast<size_t>(ActiveIndex());
    return i < UITimeDisplay.size() ? UITimeDisplay[i]->plainText() : "";
}
std::string HudSystem::ModeText() const {
    const size_t i = static_cast<size_t>(ActiveIndex());
    return i < UIModeDisplay.size() ? UIModeDisplay[i]->plainText() : "";
}
// Full strength is the answer when there is no time label yet.
float HudSystem::TimeAlpha() const {
    const size_t i = static_cast<size_t>(ActiveIndex());
    return i < UITimeDisplay.size() ? UITimeDisplay[i]->alpha() : 1.0f;
}
// Reads the state that SetUsable left on the visible button, so it covers both the setting and the
// table's state. A missing button counts as unusable.
bool HudSystem::IsUndoUsable() const {
    const eui::Button* b = FindButton("undo");
    return b && b->interactable();
}
bool HudSystem::IsHintUsable() const {
    const eui::Button* b = FindButton("hint");
    return b && b->interactable();
}
