// The statistics dialog: its tabs, figures, chart and reset.
#include "ui/UserStatictics.h"

#include <algorithm>

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/TimeSystem.h"
#include "ui/StartupArt.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Builds the statistics dialog in code and runs it from opening to destruction. Open makes the
// widgets hidden through Build, records the dialog in current_ and calls OnShow, which loads the
// store and shows tab 0. TabID is the one path that refreshes the screen: it copies the store's
// list, then sets the figures, the chart and the tab marker, and EraseStatic ends by calling it
// again. Closing runs through OnHide and the base class's exit to CloseNow, which clears current_,
// destroys the canvas and then runs the caller's close action.
constexpr Vec2 kPanelSize{940, 1500};
// Room kept round the panel when it is scaled down to fit a short screen (landscape).
constexpr float kFitMargin = 40;
constexpr Color kPanelColour = Color::Hex(0xfdf8ee);
constexpr Color kInk = Color::Hex(0x2b2b2b);
constexpr Color kMuted = Color::Hex(0x6b6b6b);
constexpr Color kWin = Color::Hex(0x2f9a44);
constexpr Color kLoss = Color::Hex(0xd2383f);
constexpr Vec2 kChartSize{820, 260};
constexpr float kBarGap = 6;
// Bars start from a line kLossHeight + 12 = 58 above the chart's bottom, so a loss hanging 46 down
// stops 12 short of the edge.
constexpr float kLossHeight = 46;
// Added to every win, so that one with a time of 0 still shows a bar.
constexpr float kMinWinHeight = 24;
// Indexed by mode id, so the order has to follow the tabs.
constexpr EventName::EVName kResetEvents[DataSystem::kModes] = {EventName::EVName::reset_draw1_scrn,
                                                                EventName::EVName::reset_draw2_scrn,
                                                                EventName::EVName::reset_vegas_scrn};

eui::RectTransform* Rect(GameObject* object) {
    return object->GetComponent<eui::RectTransform>();
}

// The text starts empty; the caller keeps the returned pointer or sets the text itself.
eui::Text* AddText(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   int fontSize, bool bold, Color colour, eui::TextAnchor alignment) {
    GameObject* object = StartupArt::CreateElement(name, parent);
    Rect(object)->Place(anchor, position, size);
    eui::Text* text = StartupArt::AddText(object, "", fontSize, colour, bold);
    text->SetAlignment(alignment);
    return text;
}

eui::Button* AddButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                       Vec2 size, const std::string& sprite, Color fallback, const std::string& caption,
                       int fontSize, Color ink) {
    GameObject* object = StartupArt::CreateElement(name, parent);
    Rect(object)->Place(anchor, position, size);
    auto* image = object->AddComponent<eui::Image>(fallback);
    image->SetSprite(sprite);
    // Half the height as radius rounds the ends fully: the 96 by 96 cross becomes a circle, a 380
    // by 120 button a pill.
    image->SetCornerRadius(size.y / 2);
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(image);
    // An empty caption makes no label child at all. The tabs rely on this, since they add their
    // own label after the marker.
    if (!caption.empty()) {
        GameObject* label = StartupArt::CreateElement("Caption", &object->transform());
        Rect(label)->Stretch();
        StartupArt::AddText(label, caption, fontSize, ink, true);
    }
    return button;
}

void Press() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
}

}  // namespace

UserStatictics* UserStatictics::Build() {
    GameObject* canvasObject = StartupArt::CreateCanvas("StaticticCanvas", kCanvasOrder);
    canvasObject->GetComponent<eui::Canvas>()->SetMatchWidthOrHeight(0.5f);
    GameObject* dialog = StartupArt::CreateElement("UserStatictics", &canvasObject->transform());
    Rect(dialog)->Stretch();

    GameObject* background = StartupArt::CreateElement("Background", &dialog->transform());
    Rect(background)->Stretch();
    background->AddComponent<eui::Image>(Color(0, 0, 0, 0.55f));
    background->SetActive(false);

    GameObject* panel = StartupArt::CreateElement("Panel", &dialog->transform());
    Rect(panel)->Place({0.5f, 0.5f}, {0, 0}, kPanelSize);
    auto* panelImage = panel->AddComponent<eui::Image>(kPanelColour);
    panelImage->SetSprite("UI/Control/panel_dialog");
    panelImage->SetBorders({40, 40, 40, 40});
    panelImage->SetCornerRadius(36);
    engine::Transform* p = &panel->transform();

    eui::Text* title =
        AddText(p, "Title", {0.5f, 1}, {0, -90}, {800, 90}, 62, true, kInk, eui::TextAnchor::MiddleCenter);
    title->SetText(kTitle);
    eui::Button* cross =
        AddButton(p, "Close", {1, 1}, {-70, -70}, {96, 96}, "UI/Icon/close", kLoss, "", 0, kInk);

    auto* popup = dialog->AddComponent<UserStatictics>();
    // Kept so that CloseNow can destroy the whole canvas and not just the dialog under it.
    popup->canvas_ = canvasObject;
    popup->backGround = background;
    popup->root = p;

    for (int i = 0; i < DataSystem::kModes; ++i) {
        // The centres fall at -290, 0 and 290; with tabs 270 wide that leaves gaps of 20.
        const float x = (static_cast<float>(i) - 1) * 290;
        eui::Button* tab = AddButton(p, std::string("Tab") + std::to_string(i), {0.5f, 1}, {x, -220},
                                     {270, 104}, "UI/Control/tab_off", Color::Hex(0xd9d2c3), "", 0, kInk);
        // Made before the caption, so that the caption comes later among the children and is not
        // covered by the marker.
        GameObject* marker = StartupArt::CreateElement("On", &tab->gameObject()->transform());
        Rect(marker)->Stretch();
        eui::Image* on = StartupArt::AddImage(marker, Color::Hex(0x2f7fd0), 52);
        on->SetSprite("UI/Control/tab_on");
        GameObject* label = StartupArt::CreateElement("Caption", &tab->gameObject()->transform());
        Rect(label)->Stretch();
        StartupArt::AddText(label, DataSystem::kModeCaptions[i], 40, kInk, true);
        popup->tabMarkers[i] = marker;
        // The index is captured by value, because i is gone by the time the tab is pressed.
        tab->AddListener([popup, i] { popup->TabID(i); });
    }

    for (int i = 0; i < kFigures; ++i) {
        // Rows step down by 92 and are 84 high, which leaves 8 between them; the six run from -350
        // to -810.
        const float y = -350 - static_cast<float>(i) * 92;
        GameObject* row = StartupArt::CreateElement("Row", p);
        Rect(row)->Place({0.5f, 1}, {0, y}, {820, 84});
        eui::Image* stripe = StartupArt::AddImage(row, i % 2 ? Color(0, 0, 0, 0) : Color(0, 0, 0, 0.05f), 20);
        (void)stripe;
        eui::Text* caption = AddText(&row->transform(), "Caption", {0, 0.5f}, {40, 0}, {480, 84}, 42, false,
                                     kMuted, eui::TextAnchor::MiddleLeft);
        caption->SetText(kFigureCaptions[i]);
        popup->figures[i] = AddText(&row->transform(), "Value", {1, 0.5f}, {-40, 0}, {300, 84}, 46, true,
                                    kInk, eui::TextAnchor::MiddleRight);
    }

    popup->txtChart = AddText(p, "ChartTitle", {0.5f, 1}, {0, -930}, {820, 60}, 34, true, kMuted,
                              eui::TextAnchor::MiddleCenter);
    GameObject* chart = StartupArt::CreateElement("Chart", p);
    Rect(chart)->Place({0.5f, 1}, {0, -1000}, kChartSize);
    StartupArt::AddImage(chart, Color(0, 0, 0, 0.06f), 16);
    GameObject* baseline = StartupArt::CreateElement("Baseline", &chart->transform());
    Rect(baseline)->Place({0.5f, 0}, {0, kLossHeight + 12}, {kChartSize.x - 20, 3});
    StartupArt::AddImage(baseline, kMuted);
    // 10 is kept free at each side. With 30 results a slot is 800 / 30, about 26.7 wide, and its
    // bar about 20.7.
    const float slot = (kChartSize.x - 20) / DataSystem::kRecentResults;
    for (int i = 0; i < DataSystem::kRecentResults; ++i) {
        GameObject* bar = StartupArt::CreateElement("Bar", &chart->transform());
        eui::RectTransform* rect = Rect(bar);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({slot - kBarGap, 10});
        // This point stays fixed on the baseline; ShowChart only changes the pivot and the height
        // to send a bar up or down.
        rect->SetAnchoredPosition({10 + slot * (static_cast<float>(i) + 0.5f), kLossHeight + 12});
        // Pushed from left to right, so result i of the store is drawn by bar i.
        popup->chartBars.push_back(StartupArt::AddImage(bar, kWin, 4));
        bar->SetActive(false);
    }

    eui::Button* reset = AddButton(p, "Reset", {0.5f, 0}, {-210, 110}, {380, 120},
                                   "UI/Control/button_pill_red", kLoss, kResetCaption, 46, Color::White());
    eui::Button* close = AddButton(p, "CloseButton", {0.5f, 0}, {210, 110}, {380, 120},
                                   "UI/Control/button_pill_green", kWin, kCloseCaption, 46, Color::White());
    reset->AddListener([popup] { popup->ResetClick(); });
    close->AddListener([popup] { popup->OnHide(); });
    cross->AddListener([popup] { popup->OnHide(); });

    panel->SetActive(false);
    return popup;
}

// When a dialog is already open it is returned as it is: it keeps its own close action, and the
// onClose passed here is dropped.
UserStatictics* UserStatictics::Open(std::function<void()> onClose) {
    if (current_) return current_;
    UserStatictics* popup = Build();
    current_ = popup;
    popup->OnShow(std::move(onClose), true);
    return popup;
}

void UserStatictics::Close() {
    if (current_ && current_->IsOpen()) current_->OnHide();
}

void UserStatictics::CloseNow() {
    if (!current_) return;
    UserStatictics* popup = current_;
    // Cleared first, so a second call returns at once and the close action below can open a new
    // dialog.
    current_ = nullptr;
    GameObject::Destroy(popup->canvas_ ? popup->canvas_ : popup->gameObject());
    // Opening paused the deal's clock, as every dialog does; the clock goes on unless another
    // dialog (the settings screen it was opened from) is still up.
    bool another = false;
    // The dialog being closed may still be in the list, so it is not counted as another one.
    for (const DialogPopup* open : DialogPopup::OpenDialogs()) another = another || open != popup;
    if (!another)
        if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
    if (popup->afterClose_) {
        // Taken out of the member before the call, so it runs once even if it leads back here.
        auto action = popup->afterClose_;
        popup->afterClose_ = nullptr;
        action();
    }
}

void UserStatictics::OnDestroy() {
    // The test matters when a new dialog has opened before the old one is destroyed: the new one's
    // pointer must survive.
    if (current_ == this) current_ = nullptr;
}

void UserStatictics::OnShow(std::function<void()> onCloseAction, bool) {
    // Has to come before TabID(0), which copies the store's list.
    if (DataSystem* data = DataSystem::Instance()) data->LoadUserInfor();
    afterClose_ = std::move(onCloseAction);
    // The dialog goes when its exit ends; then the caller's close action runs.
    Fit();
    DialogPopup::OnShow([this] { CloseNow(); }, true);
    TabID(0);
}

void UserStatictics::Update() {
    // Checked every frame, so a turn of the screen is followed while the dialog is open.
    Fit();
}

void UserStatictics::Fit() {
    if (!root) return;
    // The dialog is stretched over its canvas, so its own rectangle is the room available. For
    // 1920 by 1080 the height gives (1080 - 40) / 1500 = 0.69 and the width 2, so the scale is
    // 0.69; it never exceeds 1.
    const engine::Rect area = Rect(gameObject())->LocalRect();
    const float scale =
        std::min({1.0f, (area.height - kFitMargin) / kPanelSize.y, (area.width - kFitMargin) / kPanelSize.x});
    // An area no larger than the margin gives a scale of zero or less, which is skipped. An
    // unchanged scale is not written again.
    if (scale > 0 && root->localScale().x != scale) root->SetLocalScale({scale, scale, 1});
}

void UserStatictics::OnHide() {
    Press();
    DialogPopup::OnHide();
}

void UserStatictics::TabID(int id) {
    // An unknown id leaves the present tab and its figures as they are.
    if (!DataSystem::IsMode(id)) return;
    // Without a store the dialog keeps the list it has, which starts as default records.
    if (DataSystem* data = DataSystem::Instance()) listInfor = data->listInfor;
    Press();
    currentTab = id;
    // Taken after the copy above, since assigning the list can replace its elements.
    const UserStaticInfor& r = listInfor[id];
    // The order must match kFigureCaptions. Index 1 is the win rate, the one figure that gets a
    // percent sign: 33 is shown as "33%".
    const int values[kFigures] = {r.gameplay,    r.wintRate,   r.fastestTime,
                                  r.fewestMoves, r.heighScore, r.winstreak};
    for (int i = 0; i < kFigures; ++i)
        if (figures[i]) figures[i]->SetText(std::to_string(values[i]) + (i == 1 ? "%" : ""));
    ShowChart(id);
    ShowTap(id);
}

void UserStatictics::ShowTap(int tabID) {
    for (int i = 0; i < static_cast<int>(tabMarkers.size()); ++i)
        if (tabMarkers[i]) tabMarkers[i]->SetActive(i == tabID);
}

void UserStatictics::ShowChart(int id) {
    const DataSystem* data = DataSystem::Instance();
    // Stands in when there is no store, and lives as long as the reference below needs it.
    const std::vector<RecentResult> none;
    const std::vector<RecentResult>& results = data ? data->RecentResults(id) : none;
    // Losses are left out, so a long lost deal does not shrink the wins.
    int longest = 0;
    for (const RecentResult& r : results)
        if (r.won) longest = std::max(longest, r.time);
    // 260 - 46 - 24 - 24 = 166, so wins are 24 to 190 high. If the longest took 300, a win of 150
    // gets 24 + 166 / 2 = 107.
    const float room = kChartSize.y - kLossHeight - 24 - kMinWinHeight;
    for (int i = 0; i < static_cast<int>(chartBars.size()); ++i) {
        eui::Image* bar = chartBars[i];
        const bool used = i < static_cast<int>(results.size());
        bar->gameObject()->SetActive(used);
        if (!used) continue;
        const RecentResult& r = results[i];
        eui::RectTransform* rect = Rect(bar->gameObject());
        const Vec2 size = rect->sizeDelta();
        if (r.won) {
            // When every win has a time of 0 the share is 0, which avoids dividing by zero.
            const float share = longest > 0 ? static_cast<float>(r.time) / static_cast<float>(longest) : 0;
            // Set again each time, because the bar may have shown a loss on another tab.
            rect->SetPivot({0.5f, 0});
            rect->SetSizeDelta({size.x, kMinWinHeight + room * share});
            bar->SetColor(kWin);
        } else {
            // With the pivot at the top, the same anchored position makes the bar hang below the
            // baseline.
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({size.x, kLossHeight});
            bar->SetColor(kLoss);
        }
    }
    if (!txtChart) return;
    int wins = 0;
    for (const RecentResult& r : results) wins += r.won ? 1 : 0;
    txtChart->SetText(results.empty()
                          ? "No finished deals yet"
                          : "Last " + std::to_string(results.size()) + " deals: " + std::to_string(wins) +
                                " won, " + std::to_string(results.size() - wins) + " lost");
}

void UserStatictics::ResetClick() {
    Press();
    // Logged when the question is asked, whatever the answer.
    HostedAnalytic::LogEvent(kResetEvents[currentTab]);
    // Looks the dialog up when the answer comes instead of capturing this, because it may have
    // been destroyed while the question was up; a yes then erases nothing.
    auto erase = [] {
        if (UserStatictics* open = Current()) open->EraseStatic();
    };
    if (confirmReset)
        confirmReset(erase);
    else
        erase();
}

void UserStatictics::EraseStatic() {
    // TabID copies the store over this list, so clearing it here counts only when there is no
    // store.
    listInfor[currentTab] = UserStaticInfor{};
    if (DataSystem* data = DataSystem::Instance()) data->EraseStatictic(currentTab);
    TabID(currentTab);
}

std::vector<std::string> UserStatictics::FigureTexts() const {
    std::vector<std::string> texts;
    // A missing text gives an empty string, so the positions still match the captions that Text
    // pairs them with.
    for (const eui::Text* text : figures) texts.push_back(text ? text->plainText() : "");
    return texts;
}

std::string UserStatictics::Text() const {
    std::string text = DataSystem::kModeCaptions[currentTab];
    const std::vector<std::string> values = FigureTexts();
    for (int i = 0; i < kFigures; ++i) text += std::string("\n") + kFigureCaptions[i] + " " + values[i];
    if (txtChart) text += "\n" + txtChart->plainText();
    return text;
}
