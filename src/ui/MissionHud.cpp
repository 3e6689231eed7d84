// The missions panel's slot, the HUD button's link and the collectable mark.
#include "ui/MissionHud.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progress/MissionManager.h"
#include "ui/HudSystem.h"
#include "ui/StartupArt.h"
#include "ui/TouchEventSystem.h"
#include "ui/UIMission.h"
#include "ui/UIPopupManager.h"

namespace {
// Connects the missions panel to the rest of the table and keeps the red marks up to date. Build
// fills the popup manager's slot, routes the HUD button and the banner text through that manager,
// and adds a hidden mark to each missions button it finds. Each link is skipped if its singleton
// is missing, so those must exist before Build runs. Update then switches all marks together when
// the collectable state changes.
constexpr float kMarkSize = 30;
}  // namespace

MissionHud* MissionHud::Build() {
    auto* link = engine::GameObject::Create("MissionHud")->AddComponent<MissionHud>();
    current_ = link;
    if (UIPopupManager* popups = UIPopupManager::Instance()) {
        popups->uiMission = {[] { UIMission::ShowMission(); }, [] { return UIMission::IsShown(); },
                             [] { UIMission::Close(); }};
    }
    if (TouchEventSystem* touch = TouchEventSystem::Instance())
        link->connections_ += touch->missionsRequested.Connect([] {
            // The manager is looked up on each press and not captured, so a press without one does
            // nothing.
            if (UIPopupManager* popups = UIPopupManager::Instance()) popups->TouchBtnMission();
        });
    if (MissionManager* missions = MissionManager::Instance())
        missions->showNoti = [](const std::string& text) {
            if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowNoti(text);
        };
    if (HudSystem* hud = HudSystem::Instance())
        for (const std::vector<HudSystem::NamedButton>& set : hud->buttons)
            for (const HudSystem::NamedButton& named : set) {
                // The name must match exactly, and an entry without a button is passed over. Every
                // set is searched, so each arrangement gets its own mark.
                if (named.name != "missions" || !named.button) continue;
                engine::GameObject* mark =
                    StartupArt::CreateElement("Mark", &named.button->gameObject()->transform());
                mark->GetComponent<engine::ui::RectTransform>()->Place({1, 1}, {-8, -8},
                                                                       {kMarkSize, kMarkSize});
                // Half the size as corner radius, 15 for a 30-wide mark, makes a round dot. It
                // takes no touches, so a tap on it is left to the button below.
                StartupArt::AddImage(mark, engine::Color::Hex(0xe5322d), kMarkSize / 2)
                    ->SetRaycastTarget(false);
                // Starts hidden to agree with shown_ being false; otherwise Update would see no
                // change and leave the mark up.
                mark->SetActive(false);
                link->marks.push_back(mark);
            }
    return link;
}

void MissionHud::Update() {
    const MissionManager* missions = MissionManager::Instance();
    const bool show = missions && missions->AnyCollectable();
    // The marks are touched only when the answer changes, though the question is asked every
    // frame. A missing mission manager counts as nothing to collect.
    if (show == shown_) return;
    shown_ = show;
    for (engine::GameObject* mark : marks) mark->SetActive(show);
}

void MissionHud::OnDestroy() {
    connections_.Clear();
    // Cleared only if it still points here, so a link built later stays current.
    if (current_ == this) current_ = nullptr;
}
