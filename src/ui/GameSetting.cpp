// The settings screen.
#include "ui/GameSetting.h"

#include "core/HostedAnalytic.h"
#include "core/ParameterName.h"
#include "core/TableEvents.h"
#include "engine/AppServices.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "flow/WinnableTracker.h"
#include "progress/Contains.h"
#include "services/NotificationManager.h"
#include "ui/DialogParts.h"
#include "ui/HudSystem.h"
#include "ui/MutilResolution.h"
#include "ui/SoundSystems.h"
#include "ui/TabOnOff.h"
#include "ui/TableLayout.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;

namespace {

// Panel sizes for the two orientations: Build always starts with the portrait one, and Relayout
// swaps between them later.
constexpr engine::Vec2 kPortraitPanel{980, 1500};
constexpr engine::Vec2 kLandscapePanel{1300, 940};
// Vertical distance from one row to the next. Captions are 10 units shorter (86), which leaves a
// small gap between neighbours.
constexpr float kRow = 96;
// Inset that keeps the scrolling viewport below the title and the close cross.
constexpr float kTop = 170;
// The order is part of the contract: a caption's index is the orientation value its tab hands to
// OnOrientationClick, so 0 is portrait, 1 landscape and 2 leaves it to the device.
constexpr const char* kOrientCaptions[3] = {"Portrait", "Landscape", "Auto"};

// The screen that Current() returns. It is not an owning pointer: Build sets it as its last step
// and the destructor clears it.
GameSetting* current = nullptr;

void PlayPress() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
}

// False when there is no game manager. IsLocked builds on this, so without a manager the time-mode
// toggle is free and the Vegas-cumulative toggle is locked.
bool IsMode(Enums::ModePlay mode) {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->ModeGamePlay == mode;
}

// A caption on the left of a row at height y of the content.
void RowCaption(engine::Transform* content, const std::string& text, float y, bool heading) {
    eui::Text* label =
        DialogParts::Label(content, "Caption", {0, 1}, {30, y}, {520, kRow - 10}, heading ? 44 : 38, heading);
    label->SetAlignment(heading ? eui::TextAnchor::MiddleCenter : eui::TextAnchor::MiddleLeft);
    label->SetText(text);
}

// Builds one state mark for a toggle that can lock. It starts hidden. The ON and OFF marks of a
// toggle get the same x and so share one place, which works because RefreshLocks never shows both.
engine::GameObject* Mark(engine::Transform* parent, const std::string& name, const std::string& text,
                         float x) {
    engine::GameObject* mark = DialogParts::Element(name, parent);
    mark->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {x, 0}, {90, 60});
    eui::Text* label = DialogParts::AddText(mark, 30, true, DialogParts::kInk);
    label->SetText(text);
    mark->SetActive(false);
    return mark;
}

}  // namespace

GameSetting::~GameSetting() {
    // Cleared only if it still points here, so destroying an older screen does not hide a newer
    // one that has taken its place.
    if (current == this) current = nullptr;
    // The slot's callbacks hold a raw pointer to this screen, so they have to go before the object
    // does.
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->gameSetting = {};
}

GameSetting* GameSetting::Current() {
    return current;
}

// Reads the stored setting rather than taking a value, so callers must store first. With the
// setting on, a 0.5 second tween takes 0.05 seconds; a scale of 1 brings back normal speed.
void GameSetting::ApplyReduceAnimation() {
    engine::Tweens::SetMotionScale(Contains::IsReduceAnimation() ? kReducedMotion : 1.0f);
}

// Builds the screen from top to bottom: the frame, the scrolling content, the table of controls,
// then one row per table entry and the link buttons. It ends by loading the stored values and
// hooking the screen up to the HUD and the popup manager. isShow stays false until OnShow runs.
GameSetting* GameSetting::Build(engine::Transform* canvas) {
    engine::GameObject* background = nullptr;
    engine::GameObject* dialog = DialogParts::Dialog("GameSetting", canvas, &background);
    engine::GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    auto* popup = dialog->AddComponent<GameSetting>();
    popup->backGround = background;
    popup->root = p;
    DialogParts::Label(p, "Title", {0.5f, 1}, {0, -80}, {700, 90}, 60, true)->SetText(kTitle);
    DialogParts::CloseCross(p)->AddListener([popup] { popup->OnHideSetting(); });

    engine::GameObject* viewport = DialogParts::Element("Viewport", p);
    viewport->GetComponent<eui::RectTransform>()->Stretch(40, 50, 40, kTop);
    auto* scroll = viewport->AddComponent<eui::ScrollView>();
    engine::GameObject* content = DialogParts::Element("Content", &viewport->transform());
    auto* contentRect = content->GetComponent<eui::RectTransform>();
    // Anchor and pivot both sit at the top centre, so the content grows downwards when its height
    // is set at the end, and row positions are negative offsets from its top edge.
    contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    scroll->SetContent(contentRect);
    popup->heighContent = &content->transform();
    engine::Transform* c = &content->transform();

    using S = GameSetting;
    // Wraps a member handler as a function of screen and value, so that member handlers and the
    // plain lambdas further down fit the same Control field.
    auto bind = [](void (S::*h)(bool)) { return [h](S& s, bool v) { (s.*h)(v); }; };
    // The order here is the order of the rows on the page. The names are keys: Find, IsLocked and
    // the row loop below compare them as text, so a renamed entry must be changed there too. Each
    // reader is called afresh whenever a value is needed, so no copy of a setting is kept here.
    popup->controls = {
        {"music", "Music", &Contains::IsMusicOn, bind(&S::OnMusicChange)},
        {"sound", "Sound", &Contains::IsSoundOn, bind(&S::OnSoundChange)},
        {"notifications", "Notifications", &Contains::IsNoti, bind(&S::OnNotiChange)},
        {"touchEffect", "Touch effect", &Contains::IsTouchEffect, bind(&S::OnTouchEffect)},
        {"drawThree", "Draw three", &Contains::Is3Card, bind(&S::On3CardChange)},
        {"timeMode", "Time mode", &Contains::IsTimeMode, bind(&S::OnTimeModeChange)},
        {"vegasCumulative", "Vegas cumulative", &Contains::IsvegasCumulative, bind(&S::OnvegasCumlative)},
        {"rightHanded", "Right-handed", &Contains::IsRightHanded, bind(&S::OnHandChange)},
        {"autoHint", "Auto hint", &Contains::IscanHint, bind(&S::OnAutoHintChange)},
        {"undo", "Undo", &Contains::IsUndo, bind(&S::OnUnDoChange)},
        {"noMoveAlert", "No-move alert", &Contains::IsNomoveAlert, bind(&S::OnNoMoVe)},
        {"oneTouch", "One touch", &Contains::IscanOneTouch, bind(&S::OnOneTouch)},
        {"autoComplete", "Autocomplete", &Contains::IsAutoComplete, bind(&S::OnAutoComplete)},
        {"winAnimation", "Win animation", &Contains::IsWinAnimation, bind(&S::OnWinAnimation)},
        {"cardSpots", "Card spots", &Contains::IsCardSport, bind(&S::OnCartSpotChange)},
        {"reduceAnimation", "Reduce animation", &Contains::IsReduceAnimation,
         bind(&S::OnReduceAnimationChange)},
        // The game's own switches.
        {"forgivingDrop", "Forgiving drops", &Contains::IsForgivingDrop, bind(&S::OnForgivingDropChange)},
        // The solver's help: the winnable mark (and rewind), and hints along the winning line.
        {"winnableCheck", "Winnable check", [] { return WinnableTracker::IsOptionOn(); },
         [](S&, bool v) {
             // This row has no member handler: the lambda writes the preference itself, as 1 or 0.
             engine::Prefs::SetInt(WinnableTracker::kOptionKey, v ? 1 : 0);
             PlayPress();
         }},
        {"smartHint", "Smart hint",
         [] { return engine::Prefs::GetInt(WinnableTracker::kSmartHintKey, 0) != 0; },
         [](S&, bool v) {
             // The reader above falls back to 0 for a key that was never stored, so smart hints
             // are off until this writes a 1.
             engine::Prefs::SetInt(WinnableTracker::kSmartHintKey, v ? 1 : 0);
             PlayPress();
         }},
    };

    // Running height of the next row. It only ever decreases, and its final value gives the height
    // of the content.
    float y = 0;
    // The orientation tabs first.
    RowCaption(c, "Orientation", y, false);
    y -= kRow;
    for (int i = 0; i < 3; ++i) {
        // The tabs sit at x = -290, 0 and 290; at 270 wide they leave gaps of 20 between them.
        eui::Button* tab =
            DialogParts::PillButton(c, std::string("Orient") + kOrientCaptions[i], "blue", kOrientCaptions[i],
                                    {0.5f, 1}, {(i - 1) * 290.0f, y}, {270, 84});
        // The two lists are filled in step, so one index finds both the tab and its button in
        // ShowOrient.
        popup->orients.push_back(tab->gameObject()->AddComponent<TabOnOff>());
        popup->orientButtons.push_back(tab);
        tab->AddListener([popup, i] { popup->OnOrientationClick(i); });
    }
    y -= kRow + 10;
    for (size_t i = 0; i < popup->controls.size(); ++i) {
        Control& control = popup->controls[i];
        // The heading goes in just before this entry, and every later row falls under it. A new
        // standard control therefore belongs above forgivingDrop in the table.
        if (control.name == "forgivingDrop") {
            RowCaption(c, "MORE", y, true);
            y -= kRow;
        }
        RowCaption(c, control.caption, y, false);
        engine::GameObject* toggleObject = DialogParts::Element("Toggle_" + control.name, c);
        toggleObject->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {300, y - 8}, {150, 80});
        toggleObject->AddComponent<eui::Image>(engine::Color(1, 1, 1, 0));
        auto* toggle = toggleObject->AddComponent<eui::Toggle>();
        engine::GameObject* on = DialogParts::Element("On", &toggleObject->transform());
        on->GetComponent<eui::RectTransform>()->Stretch();
        on->AddComponent<eui::Image>(engine::Color::White())->SetSprite("UI/Control/toggle_on");
        engine::GameObject* off = DialogParts::Element("Off", &toggleObject->transform());
        off->GetComponent<eui::RectTransform>()->Stretch();
        off->AddComponent<eui::Image>(engine::Color::White())->SetSprite("UI/Control/toggle_off");
        toggle->SetGraphics(on, off);
        control.toggle = toggle;
        // These are the two names IsLocked can report as locked. The other controls keep null
        // marks, which makes RefreshLocks skip them, so a newly lockable control needs its marks
        // made here as well.
        if (control.name == "timeMode" || control.name == "vegasCumulative") {
            control.markOn = Mark(&toggleObject->transform(), "MarkOn", "ON", -130);
            control.markOff = Mark(&toggleObject->transform(), "MarkOff", "OFF", -130);
        }
        // The listener keeps an index and looks the control up when it fires, since a reference
        // into the vector would dangle if the vector ever reallocated.
        const size_t index = i;
        toggle->AddListener([popup, index](bool value) {
            Control& changed = popup->controls[index];
            // Calling an empty std::function throws, so a control without a handler is passed
            // over.
            if (changed.handler) changed.handler(*popup, value);
        });
        y -= kRow;
    }
    // The links.
    const std::vector<std::pair<std::string, void (S::*)()>> links = {{"Statistics", &S::OnStaticticClick},
                                                                      {"How to play", &S::OnHowToPlayClick},
                                                                      {"Rate us", &S::OnRateUs},
                                                                      {"Contact us", &S::OnContactUsClick},
                                                                      {"Privacy policy", &S::OnPrivacyPolicy},
                                                                      {"Quit", &S::OnExitClick}};
    y -= 20;
    for (size_t i = 0; i < links.size(); ++i) {
        // Links go two to a row, even indexes left and odd ones right. At 400 wide and centred 220
        // from the middle, a pair leaves a gap of 40.
        const float x = (i % 2 == 0) ? -220.0f : 220.0f;
        // Copied out because the links vector is local to Build, while the listener lives on with
        // the button.
        auto handler = links[i].second;
        DialogParts::PillButton(c, "Link" + std::to_string(i), i + 1 == links.size() ? "red" : "green",
                                links[i].first, {0.5f, 1}, {x, y - 50}, {400, 100})
            ->AddListener([popup, handler] { (popup->*handler)(); });
        // The height moves on only after the right-hand link. The six links thus take three rows,
        // 360 units; an odd number would leave the last row out of the content height.
        if (i % 2 == 1) y -= 120;
    }
    // Turns the final negative y into a height with 40 units of margin. With 19 controls, y is
    // -202 after the tabs, -2122 after the rows and their heading, and -2502 after the links, so
    // the content is 2542 high.
    contentRect->SetSizeDelta({880, -y + 40});
    // Loads the stored values while the screen is still closed. This also gives an existing game
    // manager its difficulty from the draw-three setting without the player ever opening the
    // settings.
    popup->ShowSetting();
    // The HUD's settings button asks the popup manager, whose slot is this screen; the back key
    // closes it through the same slot.
    if (TouchEventSystem* touch = TouchEventSystem::Instance())
        popup->link_ = touch->settingRequested.Connect([] {
            // Nothing is captured: the popup manager is looked up when the request arrives.
            if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowSetting();
        });
    if (UIPopupManager* popups = UIPopupManager::Instance())
        popups->gameSetting = {[popup] {
                                   // A repeated request while the screen is open is ignored;
                                   // otherwise it would log the display event again and pass the
                                   // base class a new close action.
                                   if (!popup->isShow) popup->OnShow(nullptr, true);
                               },
                               [popup] { return popup->isShow; }, [popup] { popup->OnHideSetting(); }};
    current = popup;
    return popup;
}

// The closeable flag is ignored: the base class is always told that the screen can be closed. The
// controls are reloaded on each showing, so settings changed elsewhere since the last time appear
// correctly.
void GameSetting::OnShow(std::function<void()> onCloseAction, bool isCloseable) {
    (void)isCloseable;
    isShow = true;
    HostedAnalytic::LogEvent(EventName::EVName::display_setting_scrn);
    DialogPopup::OnShow(std::move(onCloseAction), true);
    ShowSetting();
}

// The single way out: the cross, the popup manager's slot and the OnHide override all end here.
// The base call must stay qualified, because a plain OnHide() would come straight back to this
// method and recurse without end.
void GameSetting::OnHideSetting() {
    isShow = false;
    if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_close);
    DialogPopup::OnHide();
}

void GameSetting::ShowSetting() {
    // A standard exception from any step is logged and swallowed, so the caller carries on, but
    // the steps after the failing one are skipped.
    try {
        ShowOrient(Contains::Orient());
        if (GameManager* manager = GameManager::Instance())
            manager->ModeDificult =
                Contains::Is3Card() ? Enums::DificultMode::Hard : Enums::DificultMode::Easy;
        // Loading must not count as a tap. With notify off the handlers stay silent, so nothing is
        // written back, played or logged.
        for (Control& control : controls)
            if (control.toggle) control.toggle->SetIsOn(control.read(), /*notify=*/false);
        RefreshLocks();
        if (GamePlay* play = GamePlay::Instance()) play->UpdateShowCardSpot();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("try catch setting ") + e.what());
        HostedAnalytic::CrashLine(std::string("try catch setting ") + e.what());
    }
}

// Returns a pointer into the controls vector, so it is good only until that vector is resized or
// reassigned.
GameSetting::Control* GameSetting::Find(const std::string& name) {
    for (Control& control : controls)
        if (control.name == name) return &control;
    return nullptr;
}

// Daily play locks both toggles, Vegas locks only the time mode, and other modes lock only
// Vegas-cumulative. Any other name, even an unknown one, counts as unlocked.
bool GameSetting::IsLocked(const std::string& name) const {
    if (name == "timeMode") return IsMode(Enums::ModePlay::VegasMode) || IsMode(Enums::ModePlay::Daily);
    if (name == "vegasCumulative") return !IsMode(Enums::ModePlay::VegasMode);
    return false;
}

void GameSetting::RefreshLocks() {
    for (Control& control : controls) {
        // markOn stands for the whole set: Build creates both marks together, after the toggle is
        // in place, so past this test all three pointers are valid.
        if (!control.markOn) continue;
        const bool locked = IsLocked(control.name);
        const bool value = control.read();
        control.toggle->SetInteractable(!locked);
        // At most one mark shows. If time mode is stored as on and the game is Vegas, ON appears
        // and OFF stays hidden; once unlocked, both are hidden.
        control.markOn->SetActive(locked && value);
        control.markOff->SetActive(locked && !value);
    }
}

bool GameSetting::Choose(const std::string& name, bool value) {
    Control* control = Find(name);
    if (!control || !control->toggle || IsLocked(name)) return false;
    // Notify is on here, unlike in ShowSetting, so the control's handler stores, applies and logs
    // as it does for a finger. The lock is worked out from the current mode, not from how the
    // toggle looks.
    control->toggle->SetIsOn(value, /*notify=*/true);
    return true;
}

void GameSetting::Event(EventName::EVName name, const char* param, bool value) {
    HostedAnalytic::LogEvent(name, param, value ? 1 : 0);
}

// --- Handlers ---

void GameSetting::OnMusicChange(bool change) {
    Contains::SetIsMusicOn(change);
    // The sound manager does the switching when it exists; otherwise the audio engine is muted
    // directly. That call takes the opposite sense, so change is negated.
    if (SoundSystems* sound = SoundSystems::Instance())
        change ? sound->EnableMusic() : sound->DisableMusic();
    else
        engine::Audio::Instance().SetMusicMuted(!change);
    PlayPress();
    Event(EventName::EVName::tap_setting_music, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnSoundChange(bool change) {
    Contains::SetIsSoundOn(change);
    if (SoundSystems* sound = SoundSystems::Instance())
        change ? sound->EnableSound() : sound->DisableSound();
    else
        engine::Audio::Instance().SetEffectsMuted(!change);
    // Requested after the switch has been applied, so the press sound meets the new state.
    PlayPress();
    Event(EventName::EVName::tap_setting_sound, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnNotiChange(bool change) {
    Contains::SetIsNoti(change);
    // The setting is already stored at this point, so anything ProcessNoti reads is the new
    // choice.
    if (NotificationManager* notifications = NotificationManager::Instance()) notifications->ProcessNoti();
    Event(EventName::EVName::tap_setting_notifications, ParameterName::kNotiStatus, change);
}

void GameSetting::OnTouchEffect(bool change) {
    Contains::SetIsTouchEffect(change);
    Event(EventName::EVName::tap_touch_effect, ParameterName::kNotiStatus, change);
}

void GameSetting::On3CardChange(bool change) {
    // The modes in which changing the draw rule calls for the notice.
    const bool prepared = IsMode(Enums::ModePlay::WiningMode) || IsMode(Enums::ModePlay::Daily) ||
                          IsMode(Enums::ModePlay::Level);
    if (!Contains::isShowmesageChangemode && prepared) {
        // Set before the popup manager is looked up, so the notice counts as given even when there
        // is none to show it. The message only informs: the setting changes below whatever the
        // player does with it.
        Contains::isShowmesageChangemode = true;
        if (UIPopupManager* popups = UIPopupManager::Instance())
            popups->ShowMessage(0, "Notice!", kModeNoticeText, nullptr, "Close", true);
    }
    Contains::SetIs3Card(change);
    // The same mapping as in ShowSetting, draw three being Hard, so the manager and the stored
    // setting stay in step.
    if (GameManager* manager = GameManager::Instance())
        manager->ModeDificult = change ? Enums::DificultMode::Hard : Enums::DificultMode::Easy;
    if (GamePlay* play = GamePlay::Instance()) play->CheckHideAutoComplete();
    PlayPress();
    Event(EventName::EVName::tap_setting_three_card, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnTimeModeChange(bool change) {
    Contains::SetIsTimeMode(change);
    // RefreshLocks reads the value back through the control's reader, so it has to follow the
    // store above.
    RefreshLocks();
    PlayPress();
    Event(EventName::EVName::tap_setting_timer_mode, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnvegasCumlative(bool change) {
    Contains::SetIsvegasCumulative(change);
    PlayPress();
    Event(EventName::EVName::tap_setting_vegas_cumulative, ParameterName::kSwitchStatus, change);
}

void GameSetting::ChangeOrientation(int oi) {
    MutilResolution::ChangeOrientation(oi);
}

void GameSetting::ShowOrient(int oi) {
    // Any value but portrait and landscape follows the device, the third tab.
    const size_t chosen = oi == 0 || oi == 1 ? static_cast<size_t>(oi) : 2;
    // Exactly one tab ends up on. The value was tested before the cast, so -1 or 7 lights the
    // third tab instead of becoming an index out of range.
    for (size_t i = 0; i < orients.size(); ++i) {
        if (i == chosen)
            orients[i]->SetOn();
        else
            orients[i]->SetOff();
        // The chosen tab is shown pressed (greyed): choosing it again changes nothing.
        if (i < orientButtons.size()) orientButtons[i]->SetInteractable(i != chosen);
    }
}

void GameSetting::OnOrientationClick(int oi) {
    ChangeOrientation(oi);
    // The tabs are redrawn here because tapping one does not change its look by itself; the tapped
    // one is then disabled and the other two enabled.
    ShowOrient(oi);
    PlayPress();
    HostedAnalytic::LogEvent(EventName::EVName::tap_setting_orientation, ParameterName::kOrientationOpt, oi);
}

void GameSetting::OnHandChange(bool change) {
    Contains::SetIsRightHanded(change);
    // The table is laid out again at once for the view in use, so the new hand takes effect in the
    // middle of a deal. Without a game in progress only the setting changes.
    if (GamePlay* play = GamePlay::Instance()) {
        if (TableLayout::IsPortraitView())
            play->UpdatePortrait();
        else
            play->UpdateLandscape();
    }
    PlayPress();
    Event(EventName::EVName::tap_setting_right_handed, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnAutoHintChange(bool change) {
    Contains::SetIscanHint(change);
    PlayPress();
    Event(EventName::EVName::tap_setting_auto_hint, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnUnDoChange(bool change) {
    Contains::SetIsUndo(change);
    if (HudSystem* hud = HudSystem::Instance()) hud->UpdateButtonUnDo(change);
    PlayPress();
    Event(EventName::EVName::tap_setting_undo, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnNoMoVe(bool change) {
    Contains::SetIsNomoveAlert(change);
    PlayPress();
    Event(EventName::EVName::tap_setting_no_move, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnOneTouch(bool change) {
    Contains::SetIscanOneTouch(change);
    PlayPress();
    Event(EventName::EVName::tap_setting_one_touch, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnAutoComplete(bool change) {
    Contains::SetIsAutoComplete(change);
    PlayPress();
    Event(EventName::EVName::tap_setting_auto_complete, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnWinAnimation(bool change) {
    Contains::SetIsWinAnimation(change);
    PlayPress();
    Event(EventName::EVName::tap_setting_win_animation, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnCartSpotChange(bool change) {
    Contains::SetIsCardSport(change);
    // The call takes no value, so the new setting is stored before it. ShowSetting makes the same
    // call when it loads the screen.
    if (GamePlay* play = GamePlay::Instance()) play->UpdateShowCardSpot();
    PlayPress();
    Event(EventName::EVName::tap_setting_card_spots, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnReduceAnimationChange(bool change) {
    Contains::SetIsReduceAnimation(change);
    // Must come after the store, since ApplyReduceAnimation reads the setting back.
    ApplyReduceAnimation();
    PlayPress();
    Event(EventName::EVName::tap_setting_reduce_animation, ParameterName::kSwitchStatus, change);
}

void GameSetting::OnForgivingDropChange(bool change) {
    Contains::SetIsForgivingDrop(change);
    PlayPress();
    // This event goes by a text name and a parameter list instead of an EVName entry, so the
    // shared Event helper cannot send it. The value is still 1 or 0.
    HostedAnalytic::LogExtraEvent("tap_setting_forgiving_drop",
                                  {{ParameterName::kSwitchStatus, int64_t{change ? 1 : 0}}});
}

void GameSetting::OnStaticticClick() {
    PlayPress();
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->OnShowStatictic();
    HostedAnalytic::LogEvent(EventName::EVName::statistic_btn);
}

void GameSetting::OnHowToPlayClick() {
    PlayPress();
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->OnShowHowToPlay();
    HostedAnalytic::LogEvent(EventName::EVName::tap_setting_how_to_play);
}

void GameSetting::OnRateUs() {
    PlayPress();
    if (UIPopupManager* popups = UIPopupManager::Instance())
        popups->ShowRateUS(
            [] {
                // The screen is looked up again when the player answers. If it has been destroyed
                // while the rating dialog was open, Current() is null and nothing happens.
                if (GameSetting* s = Current()) s->Rate();
            },
            nullptr);
    HostedAnalytic::LogEvent(EventName::EVName::rate_us_btn);
}

// Runs from the rating dialog's callback. It logs its own event, so opening the dialog
// (rate_us_btn) and going on to the store page (rate_btn) can be counted apart.
void GameSetting::Rate() {
    PlayPress();
    HostedAnalytic::LogEvent(EventName::EVName::rate_btn);
    engine::AppServices::OpenUrl(kStorePage);
}

void GameSetting::OnContactUsClick() {
    PlayPress();
    engine::AppServices::OpenUrl(kSupportMail);
    HostedAnalytic::LogEvent(EventName::EVName::tap_setting_contact_us);
}

void GameSetting::OnPrivacyPolicy() {
    HostedAnalytic::LogEvent(EventName::EVName::tap_setting_privacy_policy);
    PlayPress();
    engine::AppServices::OpenUrl(kPrivacyPolicy);
}

void GameSetting::OnExitClick() {
    PlayPress();
    // Only opens the quit dialog; nothing is closed from here.
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowQuit();
    HostedAnalytic::LogEvent(EventName::EVName::tap_setting_quit_game);
}

void GameSetting::Relayout(bool portrait) {
    // Resizing the panel is enough: the viewport is stretched inside it and follows, while the
    // content keeps its width of 880 and stays centred. In portrait the viewport is 980 - 80 = 900
    // wide, so the content just fits.
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
}
